// Entering the relation row by row, and showing it as a labelled table.
#pragma once

#include <cstdint>

#include "console/console.h"
#include "relation/relation.h"

namespace graphcomp {

// Asks for the number of vertices (1 to 26), then for each vertex its row of
// "0" and "1", one character per vertex, asking again for the same vertex
// after a refused row. Sets `vertexCount` first; writes only the cells of
// rows and columns 1..vertexCount, and returns with all of them accepted.
void EnterRelation(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount);

// The relation as a table: a title, the vertex letters as column heads, and
// a line per vertex with its letter and its cells. Reads only the cells of
// rows and columns 1..vertexCount.
void ShowRelation(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
