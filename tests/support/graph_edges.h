// The edges of a Graph as the tests compare them: by vertex, in the order of
// its rows or as a set, and by the names of their ends.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "relation/graph.h"

namespace graphcomp::test {

using Edge = std::pair<Vertex, Vertex>;

// Every edge as the rows hold it, row after row, so that a repeat or a row
// out of order shows; `eachEdgeOnce` lists an undirected graph's edge once,
// lower vertex first.
inline std::vector<Edge> EdgesInRowOrder(const Graph& graph, bool eachEdgeOnce = false) {
  std::vector<Edge> edges;
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (!eachEdgeOnce || to >= from) edges.emplace_back(from, to);
    }
  }
  return edges;
}

inline std::set<Edge> EdgesOf(const Graph& graph) {
  const std::vector<Edge> edges = EdgesInRowOrder(graph);
  return {edges.begin(), edges.end()};
}

using EdgeNames = std::set<std::pair<std::string, std::string>>;

// The edges of a graph with names as pairs of the names of their ends.
inline EdgeNames EdgesByName(const Graph& graph) {
  EdgeNames edges;
  for (const auto& [from, to] : EdgesInRowOrder(graph)) {
    edges.emplace(graph.Names().at(from), graph.Names().at(to));
  }
  return edges;
}

}  // namespace graphcomp::test
