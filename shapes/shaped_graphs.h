// The 26-vertex graphs the analyses are timed on and checked against
// Boost.Graph with: the extremes of density, and the shapes that make
// components hard to find (many small ones, one long one, one vertex
// everything passes through). The benchmarks time them and the tests check
// them, so they stand in a folder of their own that neither owns, with the
// few ways of building a relation matrix that they are made with.
#pragma once

#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "relation/relation.h"

namespace graphcomp::shapes {

// '1' where hasEdge(from, to) holds for two vertices of 1..vertexCount, '0'
// in every other cell.
template <typename HasEdge>
RelationMatrix MatrixWhere(int vertexCount, HasEdge hasEdge) {
  RelationMatrix matrix;
  matrix.Fill('0');
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (hasEdge(from, to)) matrix.At(from, to) = '1';
    }
  }
  return matrix;
}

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

// Each edge of 1..vertexCount present with the given probability; self-loops
// only when asked for, since most of the interesting cases lack them.
inline RelationMatrix RandomMatrix(std::mt19937& random, int vertexCount, double density,
                                   bool selfLoops) {
  std::bernoulli_distribution edge(density);
  return MatrixWhere(vertexCount,
                     [&](int from, int to) { return (from != to || selfLoops) && edge(random); });
}

// A shape and its name in benchmark and test lists.
struct NamedGraph {
  std::string name;
  RelationMatrix matrix;
};

// Names the graph in test lists and failure messages.
inline void PrintTo(const NamedGraph& graph, std::ostream* out) { *out << graph.name; }

inline RelationMatrix NoEdges() { return MatrixWithEdges(""); }

// a->b->...->z.
inline RelationMatrix Chain() {
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v < kMaxVertices; ++v) matrix.At(v, v + 1) = '1';
  return matrix;
}

inline RelationMatrix Cycle() {
  RelationMatrix matrix = Chain();
  matrix.At(kMaxVertices, 1) = '1';
  return matrix;
}

// The cycle with an edge from every third vertex to the one five ahead, and
// one back from every seventh to the one four behind.
inline RelationMatrix CycleWithChords() {
  RelationMatrix matrix = Cycle();
  for (int v = 1; v <= kMaxVertices; v += 3) matrix.At(v, (v + 4) % kMaxVertices + 1) = '1';
  for (int v = 7; v <= kMaxVertices; v += 7) matrix.At(v, v - 4) = '1';
  return matrix;
}

// Thirteen strong components a<->b, c<->d, ..., y<->z.
inline RelationMatrix TwoCycles() {
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v < kMaxVertices; v += 2) {
    matrix.At(v, v + 1) = '1';
    matrix.At(v + 1, v) = '1';
  }
  return matrix;
}

// Every vertex has an edge to m and one from m.
inline RelationMatrix Star() {
  constexpr int kHub = 13;
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v <= kMaxVertices; ++v) {
    if (v == kHub) continue;
    matrix.At(v, kHub) = '1';
    matrix.At(kHub, v) = '1';
  }
  return matrix;
}

// Each edge between distinct vertices with the given probability, from a
// fixed seed so that every run times the same graph.
inline RelationMatrix RandomGraph(double edgeProbability) {
  std::mt19937 random(2024);
  return RandomMatrix(random, kMaxVertices, edgeProbability, false);
}

inline RelationMatrix Complete() {
  return MatrixWhere(kMaxVertices, [](int from, int to) { return from != to; });
}

inline std::vector<NamedGraph> ShapedGraphs() {
  return {{"no_edges", NoEdges()},
          {"chain", Chain()},
          {"cycle", Cycle()},
          {"two_cycles", TwoCycles()},
          {"chorded_cycle", CycleWithChords()},
          {"star", Star()},
          {"p0.05", RandomGraph(0.05)},
          {"p0.1", RandomGraph(0.1)},
          {"p0.15", RandomGraph(0.15)},
          {"p0.3", RandomGraph(0.3)},
          {"p0.9", RandomGraph(0.9)},
          {"complete", Complete()}};
}

}  // namespace graphcomp::shapes
