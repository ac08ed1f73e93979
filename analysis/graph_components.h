// The analyses of a graph of any size, the one interface of the reports:
// its connected components, its strongly connected components, the
// condensation between them, the shortest cycle through each and, up to 26
// vertices, the closed walks. Each chooses its way inside: a graph that
// keeps bit rows (Graph::KeptBitRows) is analysed on them (components.h,
// reasons.h), many times faster on the millions of small graphs a report is
// often of; any other on its compressed rows (compressed_rows.h), in time
// linear in vertices plus edges, a few words of memory per vertex and per
// edge and no recursion, so a chain of ten million vertices is as safe as a
// triangle. Both ways give the same lists.
#pragma once

#include "analysis/vertex_lists.h"
#include "relation/graph.h"

namespace graphcomp {

// The connected components with every edge taken in either direction, in
// ascending order of their lowest vertex, each ascending.
VertexLists ConnectedComponents(const Graph& graph);

// The strongly connected components, single vertices included, in
// ascending order of their lowest vertex. Each begins with its lowest
// vertex; the others follow in the order in which a depth-first search from
// it, trying successors in increasing order and staying inside the
// component, first reaches them.
VertexLists StrongComponents(const Graph& graph);

// The same components in menu key 2's order (report_order.h), the order of
// the JSON line's "strong".
VertexLists InReportOrder(const VertexLists& strong);

// StrongComponents in that order.
VertexLists StrongComponentsInReportOrder(const Graph& graph);

// The condensation: the graph whose vertex k is the component at position k
// of `strong` (any partition of the vertices), with an edge from one
// component to another wherever an edge of `graph` leads from the first into
// the second; no loops. Row k lists the positions that component k leads
// to, ascending.
VertexLists CondensationOf(const Graph& graph, const VertexLists& strong);

// For each component of `strong` (strongly connected components, in any
// order) that has an edge inside it, in that order: the least, compared as
// sequences of vertices, of the shortest closed walks inside it through its
// first vertex, with that vertex at both ends. A loop is {v, v}.
VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong);

// For a graph of up to 26 vertices, for each component of `strong` (its
// strongly connected components in report order) of two or more vertices,
// and each single vertex with a loop, a closed walk through all its
// vertices, as ClosedWalks of reasons.h makes it, into `walks` (empty
// before); false, and no walks, for a larger graph, whose walks would grow
// faster than the graph. Given room rather than returned, as the walks are
// long and a report writes them from where they are made.
bool ClosedWalks(const Graph& graph, const VertexLists& strong, VertexLists& walks);

}  // namespace graphcomp
