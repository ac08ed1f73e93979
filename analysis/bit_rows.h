// The relation packed as one 32-bit word per vertex. With at most 26 vertices
// a set of vertices fits one word, so a step along the edges of a whole set
// is a handful of AND/OR operations instead of a loop over matrix cells.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "relation/relation.h"

namespace graphcomp {

// Bit v - 1 stands for vertex v.
using VertexSet = std::uint32_t;

// Entry v - 1 is a set of vertices belonging to vertex v (its successors, say).
// The array has 32 entries, not 26, so that a square bit-matrix transpose
// applies; entries and bits past the vertex count are always zero.
using BitRows = std::array<VertexSet, 32>;

// The vertices 1..vertexCount.
constexpr VertexSet AllVertices(int vertexCount) {
  return vertexCount >= 32 ? ~VertexSet{0} : (VertexSet{1} << vertexCount) - 1;
}

// Bit numbers are unsigned so that, used as indices, they need no sign
// extension in the tight loops.
constexpr VertexSet SingleVertex(unsigned bit) { return VertexSet{1} << bit; }

constexpr unsigned LowestBit(VertexSet set) { return static_cast<unsigned>(std::countr_zero(set)); }

// The analyses are promised 1 to 26 vertices; any other count is held to
// what the matrix has, so that a bad one can never read outside it.
constexpr int UsableVertexCount(std::int16_t vertexCount) {
  return std::clamp<int>(vertexCount, 0, kMaxVertices);
}

// The successors of each vertex: rows and columns 1..vertexCount (0 to 26)
// of the matrix, where a cell is an edge exactly when it holds '1'.
//
// Each packer comes in a portable version for targets without SSE2 and an
// SSE2 one; both stay callable so that each can be checked against the
// other, and the unsuffixed name picks the fastest the target has.
BitRows PackRowsPortable(const RelationMatrix& matrix, int vertexCount);
#if defined(__SSE2__)
BitRows PackRowsSse2(const RelationMatrix& matrix, int vertexCount);
#endif
BitRows PackRows(const RelationMatrix& matrix, int vertexCount);

// The neighbours of each vertex with every edge taken in either direction:
// its successors and its predecessors.
BitRows PackNeighboursPortable(const RelationMatrix& matrix, int vertexCount);
#if defined(__SSE2__)
BitRows PackNeighboursSse2(const RelationMatrix& matrix, int vertexCount);
#endif
BitRows PackNeighbours(const RelationMatrix& matrix, int vertexCount);

// The transposed bit matrix: where `rows` holds successors, the result holds
// predecessors.
BitRows Transpose(BitRows rows);

}  // namespace graphcomp
