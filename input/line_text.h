// What the readers do to the text of their lines, said once: a line cut
// from line 1's byte order mark and from the CR of a CR LF, the room a line
// needs for those two, blanks trimmed, ASCII letters lowered.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace graphcomp {

// The blanks between fields and around them: space and tab.
inline constexpr std::string_view kBlanks = " \t";

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `line`, the line numbered `lineNumber` (1 for the first), without the
// byte order mark that may open the text.
inline std::string_view WithoutByteOrderMark(std::string_view line, int lineNumber) {
  if (lineNumber == 1 && line.starts_with(kUtf8ByteOrderMark)) {
    line.remove_prefix(kUtf8ByteOrderMark.size());
  }
  return line;
}

// `line` without the CR of a CR LF line end.
constexpr std::string_view WithoutCr(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

// The bytes a reader may be given of the line numbered `lineNumber` when it
// holds at most `mostBytes`: room too for line 1's byte order mark and a CR.
constexpr std::size_t WithMarkAndCr(int lineNumber, std::size_t mostBytes) {
  const std::size_t byteOrderMark = lineNumber == 1 ? kUtf8ByteOrderMark.size() : 0;
  return byteOrderMark + mostBytes + 1;
}

// `text` without the blanks at its ends.
constexpr std::string_view TrimmedBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The letter in lower case, for the words that formats read in any case;
// every other byte as it stands.
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return LowerAscii(c); });
  return lower;
}

// Whether `text` in lower case is `lower`.
constexpr bool SameIgnoringCase(std::string_view text, std::string_view lower) {
  return std::equal(text.begin(), text.end(), lower.begin(), lower.end(),
                    [](char a, char b) { return LowerAscii(a) == b; });
}

}  // namespace graphcomp
