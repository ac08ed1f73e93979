// The analyses of a graph of any size: its connected components, its
// strongly connected components, the condensation between them and the
// shortest cycle through each. Each takes time linear in vertices plus edges
// and a few words of memory per vertex and per edge, and none recurses, so
// a chain of ten million vertices is as safe as a triangle. For a graph of
// up to 26 vertices the components are exactly those of components.h.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "relation/graph.h"

namespace graphcomp {

// Lists of vertices one after another: components, or closed walks.
struct VertexLists {
  // The lists' vertices, list after list.
  std::vector<Vertex> vertices;
  // List k is vertices[starts[k]] up to vertices[starts[k + 1]].
  std::vector<std::size_t> starts{0};

  std::size_t Count() const { return starts.size() - 1; }
  std::span<const Vertex> List(std::size_t k) const {
    return std::span<const Vertex>(vertices).subspan(starts[k], starts[k + 1] - starts[k]);
  }
  void Add(std::span<const Vertex> list) {
    vertices.insert(vertices.end(), list.begin(), list.end());
    starts.push_back(vertices.size());
  }
  friend bool operator==(const VertexLists&, const VertexLists&) = default;
};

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

// The graph whose vertex k is the component at position k of `strong` (any
// partition of the vertices), with an edge from one component to another
// wherever an edge of `graph` leads from the first into the second; no loops.
Graph CondensationOf(const Graph& graph, const VertexLists& strong);

// For each component of `strong` (strongly connected components, in any
// order) that has an edge inside it, in that order: the least, compared as
// sequences of vertices, of the shortest closed walks inside it through its
// first vertex, with that vertex at both ends. A loop is {v, v}.
VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong);

}  // namespace graphcomp
