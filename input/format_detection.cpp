/*
 * Finds a text's format by asking each row of the table in turn whether it claims the clues, so
 * the order of the rows settles a text that two of them would claim.
 */
#include "input/format_detection.h"

#include <algorithm>

#include "input/dot_filter.h"
#include "input/nauty_formats.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// The beginning from its first line that is not blank, after a byte order
// mark.
std::string_view PastBlankLines(std::string_view beginning) {
  if (beginning.starts_with(kUtf8ByteOrderMark)) beginning.remove_prefix(kUtf8ByteOrderMark.size());
  // In a beginning of blanks alone the search gives npos, which min cuts to the size: the result
  // is then empty, where removing more than the size would be undefined.
  beginning.remove_prefix(std::min(beginning.find_first_not_of(" \t\r\n"), beginning.size()));
  return beginning;
}

bool Claims(const InputFormatRow& row, const FormatClues& clues) {
  switch (row.detection) {
    case Detection::kDotKeyword:
      return LooksLikeDot(clues.beginning);
    case Detection::kHeaderLine:
      // An empty header is ruled out first, as every text starts with the empty string.
      return !row.header.empty() && PastBlankLines(clues.beginning).starts_with(row.header);
    case Detection::kNautyLine:
      return clues.firstLine && NautyFormatOfLine(*clues.firstLine) == row.format;
    case Detection::kOtherwise:
    case Detection::kOnlyGiven:
      return false;
  }
  return false;
}

}  // namespace

std::optional<InputFormat> DetectedFormat(const FormatClues& clues,
                                          std::span<const InputFormatRow> rows) {
  std::optional<InputFormat> otherwise;
  for (const InputFormatRow& row : rows) {
    if (Claims(row, clues)) return row.format;
    if (row.detection == Detection::kOtherwise && !otherwise) otherwise = row.format;
  }
  // The fallback waits for the first line, by which a kNautyLine row may still claim the text.
  return clues.firstLine ? otherwise : std::nullopt;
}

}  // namespace graphcomp
