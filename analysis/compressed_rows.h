// The analyses of graph_components.h on a graph's compressed rows, the way
// of a graph of any size: graph_components.h chooses them for a graph
// without bit rows, and the tests hold them to the bit rows' on graphs that
// have both.
#pragma once

#include "analysis/vertex_lists.h"
#include "relation/graph.h"

namespace graphcomp::by_rows {

VertexLists ConnectedComponents(const Graph& graph);
VertexLists StrongComponents(const Graph& graph);
VertexLists CondensationOf(const Graph& graph, const VertexLists& strong);
VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong);

}  // namespace graphcomp::by_rows
