// Boost.Graph's answers for a relation, the reference the analyses are
// checked and timed against. The relation is given as its vertex count and a
// predicate hasEdge(from, to) on Boost's 0-based vertex indices, so that a
// matrix, a screen's rows or anything else can be asked.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/strong_components.hpp>
#include <vector>

#include "relation/relation.h"

namespace graphcomp::test {

using BoostUndirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using BoostDirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

// Components as lists of vertex indices.
using IndexComponents = std::vector<std::vector<int>>;

template <typename Graph, typename HasEdge>
Graph BoostGraphOf(int vertexCount, HasEdge hasEdge) {
  Graph graph(static_cast<std::size_t>(vertexCount));
  for (int from = 0; from < vertexCount; ++from) {
    for (int to = 0; to < vertexCount; ++to) {
      if (hasEdge(from, to)) boost::add_edge(from, to, graph);
    }
  }
  return graph;
}

// Boost's labels as vertex sets, each ascending, in ascending order of their
// lowest vertex.
inline IndexComponents PartitionByLabel(const std::vector<int>& labels) {
  IndexComponents components;
  std::vector<int> slotOfLabel(labels.size(), -1);
  for (std::size_t v = 0; v < labels.size(); ++v) {
    int& slot = slotOfLabel[static_cast<std::size_t>(labels[v])];
    if (slot < 0) {
      slot = static_cast<int>(components.size());
      components.emplace_back();
    }
    components[static_cast<std::size_t>(slot)].push_back(static_cast<int>(v));
  }
  return components;
}

// The connected components with every edge taken either way.
template <typename HasEdge>
IndexComponents BoostConnected(int vertexCount, HasEdge hasEdge) {
  std::vector<int> labels(static_cast<std::size_t>(vertexCount));
  boost::connected_components(BoostGraphOf<BoostUndirected>(vertexCount, hasEdge), labels.data());
  return PartitionByLabel(labels);
}

// The strongly connected components, each ascending, by lowest vertex.
template <typename HasEdge>
IndexComponents BoostStrong(int vertexCount, HasEdge hasEdge) {
  const BoostDirected graph = BoostGraphOf<BoostDirected>(vertexCount, hasEdge);
  std::vector<int> labels(static_cast<std::size_t>(vertexCount));
  boost::strong_components(
      graph, boost::make_iterator_property_map(labels.begin(), get(boost::vertex_index, graph)));
  return PartitionByLabel(labels);
}

// The matrix's cells as Boost's 0-based edge predicate.
inline auto EdgesOf(const RelationMatrix& matrix) {
  return [&matrix](int from, int to) { return matrix.At(from + 1, to + 1) == '1'; };
}

// The same components with every index raised by `offset` (1 for vertex
// numbers).
inline IndexComponents Offset(IndexComponents components, int offset) {
  for (auto& component : components) {
    for (int& v : component) v += offset;
  }
  return components;
}

// The components of a relation matrix in vertex numbers (1-based), for the
// tests that hold the relation as the program does.
inline IndexComponents BoostConnected(const RelationMatrix& matrix, int vertexCount) {
  return Offset(BoostConnected(vertexCount, EdgesOf(matrix)), 1);
}

inline IndexComponents BoostStrong(const RelationMatrix& matrix, int vertexCount) {
  return Offset(BoostStrong(vertexCount, EdgesOf(matrix)), 1);
}

}  // namespace graphcomp::test
