// The whole life of the program: the start banner, the first entry of the
// relation, the menu loop and the closing banner.
#pragma once

#include "console/console.h"

namespace graphcomp {

// Runs the program on `console` and returns after the closing banner. The
// console's BreakPressed and ConsoleClosed pass through.
void RunProgram(Console& console);

}  // namespace graphcomp
