// How the edge-list and DOT readers word what they quote from a file.
#pragma once

#include <string>
#include <string_view>

namespace graphcomp {

// A vertex's name from the file in single quotes, made printable and cut
// after 40 characters (see EscapedForMessage).
std::string QuotedName(std::string_view text);

// "27th", "1st", "22nd".
std::string Ordinal(int number);

}  // namespace graphcomp
