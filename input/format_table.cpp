/*
 * Looks up the rows of kInputFormats by name or by marker, and searches a file's beginning for the
 * first byte that no text holds.
 */
#include "input/format_table.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {

std::optional<InputFormat> InputFormatNamed(std::string_view name) {
  for (const InputFormatRow& row : kInputFormats) {
    if (row.name == name) return row.format;
  }
  return std::nullopt;
}

std::optional<InputFormat> InputFormatOfMarker(char marker) {
  for (const InputFormatRow& row : kInputFormats) {
    // Rows without a marker hold '\0', so without the first test a NUL byte would be taken as the
    // marker of the first such row, matrix.
    if (row.marker != '\0' && row.marker == marker) return row.format;
  }
  return std::nullopt;
}

namespace {

bool IsBinaryByte(unsigned char byte) {
  constexpr unsigned char kBel = 0x07;
  constexpr unsigned char kCr = 0x0D;
  constexpr unsigned char kEsc = 0x1B;
  constexpr unsigned char kDel = 0x7F;
  return byte < kBel || (byte > kCr && byte < ' ' && byte != kEsc) || byte == kDel;
}

}  // namespace

std::optional<InputError> NotText(std::string_view beginning) {
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < beginning.size(); ++at) {
    const auto byte = static_cast<unsigned char>(beginning[at]);
    if (byte == '\n') {
      ++line;
      lineStart = at + 1;
    } else if (IsBinaryByte(byte)) {
      return InputError{.line = line,
                        .what = NotTextByte(beginning.substr(lineStart), at - lineStart)};
    }
  }
  return std::nullopt;
}

}  // namespace graphcomp
