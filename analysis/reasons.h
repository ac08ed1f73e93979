// Why the strong components are what they are, on bit rows, as pure
// functions of the relation and of its list of strong components: the edges
// that run between the components, and for each component a closed walk that
// shows every one of its vertices reaching every other. A Graph of up to 26
// vertices takes them through graph_components.h. Vertices are numbered from
// 0, bit b for vertex b.
#pragma once

#include <span>

#include "analysis/vertex_lists.h"
#include "relation/bit_rows.h"

namespace graphcomp {

// One strong component's vertices, in the order the report lists them.
using ComponentVertices = std::span<const Vertex>;

// `strong` is the list of strong components in the order the JSON report
// gives them: first each component of two or more vertices in the order
// StrongComponents lists them, then each single vertex ascending.

// The condensation: row k lists the positions in `strong` of the components
// that an edge of `relation` leads into from the component at position k,
// ascending; no loops.
VertexLists CondensationOf(const Relation& relation, const VertexLists& strong);

// For each component of two or more vertices, and each single vertex with a
// loop, a closed walk through all its vertices: from its first vertex (as
// listed) the shortest path inside the component to the second, on to the
// third, and so on, back to the first. Shortest paths are those a breadth
// first search finds that tries successors in increasing order and keeps,
// for each vertex, the one that reached it first, so the walk is exactly
// defined. In strong's order, each walk with its first vertex repeated at
// the end ("abca" is {0,1,2,0}; a loop on d is {3,3}), into `walks`, which
// starts empty: filled where it stands, as the lists are long.
void ClosedWalks(const RelationBothWays& relation, const VertexLists& strong, VertexLists& walks);

// For each component with an edge inside it, in strong's order, the least,
// compared as sequences of vertices, of the shortest closed walks inside it
// through its first vertex as listed, with that vertex at both ends ("aba"
// is {0,1,0}; a loop on d is {3,3}). The same cycles as the compressed rows'
// ShortestCycles, found with sets of vertices.
VertexLists ShortestCycles(const RelationBothWays& relation, const VertexLists& strong);

}  // namespace graphcomp
