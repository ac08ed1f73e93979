// How the edge-list and DOT readers word what they quote from a file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

// A vertex's name from the file in single quotes, made printable and cut
// after 40 characters (see EscapedForMessage).
std::string QuotedName(std::string_view text);

// The column of the byte at `at` of a line: the characters before it plus
// one, each byte that is not part of UTF-8 counting as one character.
std::size_t ColumnOf(std::string_view line, std::size_t at);

// "27th", "1st", "22nd".
std::string Ordinal(int number);

}  // namespace graphcomp
