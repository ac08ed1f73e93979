// What --help writes: the synopsis and the options, both made from the
// command line's own table (main/options.h), what the program does, the
// input formats and the keys of the screens from the screens' own texts
// (screens/screens.h).
#pragma once

#include <string>

namespace graphcomp {

std::string Usage();

}  // namespace graphcomp
