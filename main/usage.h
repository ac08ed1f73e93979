// What --help writes: the synopsis, what the program does, the options made
// from the command line's own table (main/options.h), the input formats and
// the keys of the screens from the screens' own texts (screens/screens.h).
#pragma once

#include <string>

namespace graphcomp {

std::string Usage();

}  // namespace graphcomp
