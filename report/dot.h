// The components of a graph as a Graphviz digraph: of its vertices, with
// the strong components as clusters and the connected ones as colours, or
// of its strong components alone; for graphs of every size.
#pragma once

#include <string>

#include "relation/graph.h"

namespace graphcomp {

// A digraph named relation_<number>, appended to `out`: a node per vertex,
// an edge per edge (loops too), each strongly connected component of two or
// more vertices a cluster labelled with its vertices (cluster_1 for the
// first that menu key 2 lists), and the vertices of each connected component
// filled with a colour of their own. Up to 26 vertices a node is named by
// its letter and labelled with its label or name when the input named it;
// beyond, a node is n<number> and always labelled with its label or name.
// A cluster's label joins its vertices' labels or names. Graphviz draws
// every label as it stands, a control aside (shown by its code, "U+000A"):
// a quote and a backslash are escaped, and each '&' is written "&amp;",
// which Graphviz would otherwise read as the start of an entity ("&lt;").
void AppendDot(std::string& out, const Graph& graph, int number);

// The graph of strong components as a digraph named relation_<number>: a
// node c<k> for the k-th component of "strong" in the JSON line, labelled
// with its letters or its vertices' labels or names joined by ", ", filled
// with the colour of its connected component; an edge per pair of the
// condensation.
void AppendCondensedDot(std::string& out, const Graph& graph, int number);

}  // namespace graphcomp
