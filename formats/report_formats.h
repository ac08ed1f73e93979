// The components of a relation written for other programs: a line of JSON
// and a Graphviz digraph, both from the same ComponentLists that the menu's
// reports print.
#pragma once

#include <cstdint>
#include <string>

#include "relation/relation.h"

namespace graphcomp {

// One JSON object on one line, ended by LF:
//   {"vertices": 4, "relation": ["0100", ...], "connected": ["abc", "d"],
//    "strong": ["abc", "d"]}
// "connected" as menu key 1 lists the components; "strong" first the
// components of two or more vertices as menu key 2 lists them, then each
// single vertex, ascending.
std::string ComponentsJsonLine(const RelationMatrix& matrix, std::int16_t vertexCount);

// A digraph named relation_<number>: a node per vertex named by its letter,
// an edge per "1" cell (loops too), each strongly connected component of two
// or more vertices a cluster labelled with its letters (cluster_1 for the
// first that menu key 2 lists), and the vertices of each connected component
// filled with a colour of their own.
std::string ComponentsDot(const RelationMatrix& matrix, std::int16_t vertexCount, int number);

}  // namespace graphcomp
