/*
 * Words vertex names, columns and ordinals for messages about an input file.
 */
#include "formats/input_text.h"

#include <algorithm>
#include <cstddef>

#include "formats/outside_text.h"
#include "text/utf8.h"

namespace graphcomp {

std::string QuotedName(std::string_view text) {
  constexpr std::size_t kMostShownOfAName = 40;
  return "'" + EscapedForMessage(text, kMostShownOfAName, Backslash::kAsIs) + "'";
}

std::size_t ColumnOf(std::string_view line, std::size_t at) {
  std::size_t column = 1;
  // Moves on by at least one byte a round, so the loop ends; in "aéb", offset 3 is reached by way
  // of 0 and 1, as column 3.
  for (std::size_t i = 0; i < at; ++column)
    i += std::max<std::size_t>(1, Utf8Length(line.substr(i)));
  return column;
}

std::string Ordinal(int number) {
  const int lastTwo = number % 100;
  const int last = number % 10;
  const char* suffix = "th";
  // 11 to 13 keep "th": 112 leaves 12, while 22 gets "nd".
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

}  // namespace graphcomp
