// The relation packed as one machine word per vertex: bit rows. With at most
// 26 vertices a set of vertices fits one word, so a step along the edges of a
// whole set is a handful of AND/OR operations instead of a loop over cells.
// The screens' analyses take their graph in this form, and so do the JSON
// line and the census of a graph of up to 26 vertices: such a Graph keeps
// its rows as bits beside its compressed rows, filled as the rows arrive
// (SortedRows) or from them (Graph::KeepBitRows), never through a matrix of
// cells.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "relation/relation.h"

namespace graphcomp {

// A set of vertices: bit b (0-based) stands for vertex b + 1.
using VertexSet = std::uint32_t;

inline constexpr int kBitRowWidth = std::numeric_limits<VertexSet>::digits;
static_assert(kMaxVertices <= kBitRowWidth, "every vertex needs a bit of its own");

// Entry b is a set of vertices belonging to the vertex of bit b: its
// successors, or its neighbours. A row of cells is as wide (RelationMatrix's
// stride), so that rows pack one for one; entries and bits past the vertex
// count are always zero.
using BitRows = std::array<VertexSet, kBitRowWidth>;

// A relation as the bit-row analyses and the reports of a small graph take
// it: the successors of each of the vertices 1..vertexCount.
struct Relation {
  int vertexCount = 0;
  BitRows successors{};

  bool HasEdge(int from, int to) const { return ((successors[from - 1] >> (to - 1)) & 1) != 0; }
  void AddEdge(int from, int to) { successors[from - 1] |= VertexSet{1} << (to - 1); }
  friend bool operator==(const Relation&, const Relation&) = default;
};

// A relation with the predecessors of each vertex beside its successors:
// the closed walks and cycles are found backwards along the edges.
struct RelationBothWays {
  Relation relation;
  BitRows predecessors{};
  friend bool operator==(const RelationBothWays&, const RelationBothWays&) = default;
};

// The vertices 1..vertexCount.
constexpr VertexSet AllVertices(int vertexCount) {
  return vertexCount >= kBitRowWidth ? ~VertexSet{0} : (VertexSet{1} << vertexCount) - 1;
}

constexpr VertexSet SingleVertex(unsigned bit) { return VertexSet{1} << bit; }

// The bit of the lowest vertex of a set that is not empty.
constexpr unsigned LowestVertexBit(VertexSet set) {
  return static_cast<unsigned>(std::countr_zero(set));
}

// The set without its lowest vertex.
constexpr VertexSet WithoutLowestVertex(VertexSet set) { return set & (set - 1); }

constexpr bool IsSingleVertex(VertexSet set) { return set != 0 && WithoutLowestVertex(set) == 0; }

// The analyses are promised 1 to 26 vertices; any other count is held to
// what the matrix has, so that a bad one can never read outside it.
constexpr int UsableVertexCount(int vertexCount) {
  return std::clamp<int>(vertexCount, 0, kMaxVertices);
}

// A row of edges as cells, '1' for each vertex of the set and
// '0' for each other, cell i for bit i.
std::array<char, kBitRowWidth> ZerosAndOnesOf(VertexSet edges);

// The successors of each vertex: rows and columns 1..vertexCount (0 to 26)
// of the matrix, where a cell is an edge exactly when it holds '1'; the other
// cells may hold anything.
BitRows SuccessorsOf(const RelationMatrix& matrix, int vertexCount);

// The relation of rows and columns 1..vertexCount of the matrix.
Relation RelationOf(const RelationMatrix& matrix, int vertexCount);

// Where `successors` says which vertices each vertex leads to, the result
// says which vertices lead to it.
BitRows PredecessorsOf(const BitRows& successors);

// The neighbours of each vertex with every edge taken in either direction:
// its successors and its predecessors.
BitRows NeighboursOf(const BitRows& successors);

}  // namespace graphcomp
