// Boost.Graph's components of a relation, the oracle that the analyses and
// their formats are checked against: each component as its vertex numbers
// ascending, the components in ascending order of their lowest vertex.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/strong_components.hpp>
#include <vector>

#include "relation/relation.h"
#include "tests/analysis/test_graphs.h"

namespace graphcomp::test {

template <typename Graph>
Graph BoostGraph(const RelationMatrix& matrix, int vertexCount) {
  Graph graph(vertexCount);
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (matrix.At(from, to) == '1') boost::add_edge(from - 1, to - 1, graph);
    }
  }
  return graph;
}

// Boost's labels as vertex sets, each ascending, in ascending order of their
// lowest vertex.
inline Components PartitionByLabel(const std::vector<int>& labels) {
  Components components;
  std::vector<int> slotOfLabel(labels.size(), -1);
  for (std::size_t v = 0; v < labels.size(); ++v) {
    int& slot = slotOfLabel[labels[v]];
    if (slot < 0) {
      slot = static_cast<int>(components.size());
      components.emplace_back();
    }
    components[slot].push_back(static_cast<int>(v) + 1);
  }
  return components;
}

inline Components BoostConnected(const RelationMatrix& matrix, int vertexCount) {
  using Undirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
  const Undirected graph = BoostGraph<Undirected>(matrix, vertexCount);
  std::vector<int> labels(vertexCount);
  boost::connected_components(graph, labels.data());
  return PartitionByLabel(labels);
}

inline Components BoostStrong(const RelationMatrix& matrix, int vertexCount) {
  using Directed = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
  const Directed graph = BoostGraph<Directed>(matrix, vertexCount);
  std::vector<int> labels(vertexCount);
  boost::strong_components(
      graph, boost::make_iterator_property_map(labels.begin(), get(boost::vertex_index, graph)));
  return PartitionByLabel(labels);
}

}  // namespace graphcomp::test
