// Why the strong components are what they are, as pure functions of the
// relation and of its list of strong components: the edges that run between
// the components, and for each component a closed walk that shows every one
// of its vertices reaching every other.
#pragma once

#include <utility>
#include <vector>

#include "relation/bit_rows.h"

namespace graphcomp {

// `strong` is the list of strong components in the order the JSON report
// gives them: first each component of two or more vertices in the order
// StrongComponents lists them, then each single vertex ascending. Each
// component's vertices in StrongComponents' order (vertex numbers 1-based).

// The edges between strong components, as pairs of positions in `strong`,
// each pair once, ascending (lexicographic), no pair (i,i).
std::vector<std::pair<int, int>> CondensationEdges(const Relation& relation,
                                                   const std::vector<std::vector<int>>& strong);

// For each component of two or more vertices, and each single vertex with a
// loop, a closed walk through all its vertices: from its first vertex (as
// listed) the shortest path inside the component to the second, on to the
// third, and so on, back to the first. Shortest paths are found breadth
// first, trying successors in increasing order, so the walk is exactly
// defined. In strong's order; each walk as vertex numbers, its first vertex
// repeated at the end ("abca" is {1,2,3,1}; a loop on d is {4,4}).
std::vector<std::vector<int>> ClosedWalks(const Relation& relation,
                                          const std::vector<std::vector<int>>& strong);

}  // namespace graphcomp
