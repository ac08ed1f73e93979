// The large graphs the benchmarks time, made the same way every run: a
// chain of a million vertices, the deep case for any search, and a million
// vertices with ten million edges drawn at random (one weak component, one
// giant strong one and about ninety small), the shape of the SNAP
// collection's files.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "relation/graph.h"

namespace graphcomp::bench {

using Edges = std::vector<std::pair<Vertex, Vertex>>;

struct LargeGraph {
  std::string name;
  Vertex vertexCount;
  Edges edges;
};

inline constexpr Vertex kLargeVertices = 1'000'000;
inline constexpr std::size_t kRandomEdges = 10'000'000;
inline constexpr std::uint64_t kRandomSeed = 20240101;

inline LargeGraph Chain() {
  LargeGraph graph{"chain_1M", kLargeVertices, {}};
  graph.edges.reserve(kLargeVertices - 1);
  for (Vertex v = 0; v + 1 < kLargeVertices; ++v) graph.edges.emplace_back(v, v + 1);
  return graph;
}

// Both ends of each edge uniform over the vertices, from a 64-bit Mersenne
// twister whose sequence the standard fixes, so every machine draws the
// same graph.
inline LargeGraph RandomEdges() {
  LargeGraph graph{"random_1M_10M", kLargeVertices, {}};
  std::mt19937_64 random(kRandomSeed);
  graph.edges.reserve(kRandomEdges);
  for (std::size_t k = 0; k < kRandomEdges; ++k) {
    const auto from = static_cast<Vertex>(random() % kLargeVertices);
    const auto to = static_cast<Vertex>(random() % kLargeVertices);
    graph.edges.emplace_back(from, to);
  }
  return graph;
}

inline Graph Build(const LargeGraph& large) {
  GraphBuilder builder(large.vertexCount);
  builder.ReserveEdges(large.edges.size());
  for (const auto& [from, to] : large.edges) builder.AddEdge(from, to);
  return builder.Build();
}

}  // namespace graphcomp::bench
