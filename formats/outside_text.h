// Text from outside the program (file contents, file names, arguments) as a
// message may show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

// `text` as a message may show it: printable ASCII as itself, every other
// character escaped, so that nothing from outside can move the cursor or
// start a line; at most `maxShown` characters, then "...".
std::string EscapedForMessage(std::string_view text, std::size_t maxShown = 60);

}  // namespace graphcomp
