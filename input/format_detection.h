// How the format of a file that --input-format does not name is found: the
// rows of the table of formats (input/format_table.h) are tried in their
// order, each by its Detection, and the first that claims the text is its
// format.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "input/format_table.h"

namespace graphcomp {

// What a text's format is found from: its first bytes, as far as they have
// been read, and, once a reader has read it, its first line that is not
// blank (without line 1's byte order mark and its line end).
struct FormatClues {
  std::string_view beginning;
  std::optional<std::string_view> firstLine;
};

// The format of the first of `rows`, in their order, that claims the text:
// a kDotKeyword row when the beginning's first DOT word is strict, graph or
// digraph (comments before it skipped); a kHeaderLine row when the
// beginning's first line that is not blank starts with the row's header; a
// kNautyLine row when the first line is a header or a graph of the row's
// format (NautyFormatOfLine). A kOtherwise row takes the text when no row
// claims it, which can only be known once the first line is; a kOnlyGiven
// row never claims a text. Nothing when no row claims the text and its
// first line is not known yet: the reader of the line formats then decides
// from that line.
std::optional<InputFormat> DetectedFormat(const FormatClues& clues,
                                          std::span<const InputFormatRow> rows = kInputFormats);

}  // namespace graphcomp
