// The whole life of the program: the start banner, the first entry of the
// relation, the menu loop and the closing banner; and the screens of the
// reports alone, for a relation given in a file.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "relation/relation.h"

namespace graphcomp {

// Runs the program on `console` and returns after the closing banner. The
// console's BreakPressed and ConsoleClosed pass through.
void RunProgram(Console& console);

// The same with `first` (cells 1..vertexCount) in place of the first typed
// relation: after the start banner, its table and the menu.
void RunProgram(Console& console, const RelationMatrix& first, std::int16_t vertexCount);

// What the screen shows of the relation after menu key 1 (its table and the
// connected components), then the strongly connected components as key 2
// shows them after the table.
void ShowReports(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
