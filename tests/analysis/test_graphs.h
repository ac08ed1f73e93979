// Graphs for the analysis tests, written the way a reader thinks of them:
// "ab ba" is the edges a->b and b->a.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/components.h"
#include "relation/relation.h"

namespace graphcomp::test {

// A matrix of '0's with an edge for each space-separated pair of letters.
inline RelationMatrix MatrixWithEdges(std::string_view edges) {
  RelationMatrix matrix;
  matrix.Fill('0');
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (edges[i] == ' ') continue;
    matrix.At(edges[i] - 'a' + 1, edges[i + 1] - 'a' + 1) = '1';
    ++i;
  }
  return matrix;
}

// Every edge between two distinct vertices of 1..vertexCount.
inline std::string CompleteEdges(int vertexCount) {
  std::string edges;
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (from == to) continue;
      edges += VertexLetter(from);
      edges += VertexLetter(to);
      edges += ' ';
    }
  }
  return edges;
}

// Each edge of 1..vertexCount present with the given probability; self-loops
// only when asked for, since most of the interesting cases lack them.
inline RelationMatrix RandomMatrix(std::mt19937& random, int vertexCount, double density,
                                   bool selfLoops) {
  std::bernoulli_distribution edge(density);
  RelationMatrix matrix;
  matrix.Fill('0');
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (from == to && !selfLoops) continue;
      if (edge(random)) matrix.At(from, to) = '1';
    }
  }
  return matrix;
}

using Components = std::vector<std::vector<int>>;

inline Components AsVectors(const ComponentList& list) {
  Components components;
  for (int k = 0; k < list.count; ++k) {
    const auto component = list.Component(k);
    components.emplace_back(component.begin(), component.end());
  }
  return components;
}

// The graph in matrix form, for failure messages.
inline std::string Describe(const RelationMatrix& matrix, int vertexCount) {
  std::string text = std::to_string(vertexCount) + " vertices:\n";
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) text += matrix.At(from, to) == '1' ? '1' : '.';
    text += '\n';
  }
  return text;
}

}  // namespace graphcomp::test
