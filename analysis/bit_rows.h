// The relation packed as one machine word per vertex: bit rows. With at most
// 26 vertices a set of vertices fits one word, so a step along the edges of a
// whole set is a handful of AND/OR operations instead of a loop over matrix
// cells.
//
// Cost: packing reads the 26 rows of the matrix once, one load per row with
// AVX2, two with SSE2, four portably; everything else here is a few word
// operations per row. Bits past the vertex count are always zero.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "relation/relation.h"

namespace graphcomp {

// A set of vertices: bit b (0-based) stands for vertex b + 1.
using VertexSet = std::uint32_t;

// The bits of one row, which is also how many rows a square bit matrix has.
inline constexpr int kBitRowWidth = std::numeric_limits<VertexSet>::digits;
static_assert(kMaxVertices <= kBitRowWidth, "every vertex needs a bit of its own");
static_assert(RelationMatrix::kRowStride == kBitRowWidth,
              "a row of cells packs byte for bit into one row of bits");

// Entry b is a set of vertices belonging to the vertex of bit b (its
// successors, say). The array is square, kBitRowWidth entries rather than 26,
// so that a bit-matrix transpose applies; entries and bits past the vertex
// count are always zero.
using BitRows = std::array<VertexSet, kBitRowWidth>;

// The vertices 1..vertexCount.
constexpr VertexSet AllVertices(int vertexCount) {
  return vertexCount >= kBitRowWidth ? ~VertexSet{0} : (VertexSet{1} << vertexCount) - 1;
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
// Each packer comes in a portable version, the reference the others are
// tested against, an SSE2 one and an AVX2 one; all that the target can run
// stay callable so that each can be checked against the portable one. The
// unsuffixed name picks the fastest the processor running it has.
BitRows PackRowsPortable(const RelationMatrix& matrix, int vertexCount);
#if defined(__SSE2__)
BitRows PackRowsSse2(const RelationMatrix& matrix, int vertexCount);
#endif
#if defined(__x86_64__)
// Only where HasAvx2() says so.
BitRows PackRowsAvx2(const RelationMatrix& matrix, int vertexCount);
#endif
BitRows PackRows(const RelationMatrix& matrix, int vertexCount);

// The neighbours of each vertex with every edge taken in either direction:
// its successors and its predecessors.
BitRows PackNeighboursPortable(const RelationMatrix& matrix, int vertexCount);
#if defined(__SSE2__)
BitRows PackNeighboursSse2(const RelationMatrix& matrix, int vertexCount);
#endif
#if defined(__x86_64__)
// Only where HasAvx2() says so.
BitRows PackNeighboursAvx2(const RelationMatrix& matrix, int vertexCount);
#endif
BitRows PackNeighbours(const RelationMatrix& matrix, int vertexCount);

// The vertices b whose entry holds no vertex of `within` but perhaps b
// itself: over successors and within the vertices left, the vertices with no
// edge out to them but a self-loop. Bits past the entries in use come out
// set, as their entries are empty. A portable version, the reference, and an
// AVX2 one that tests eight entries per compare.
VertexSet NoneWithinPortable(const BitRows& rows, VertexSet within);
#if defined(__x86_64__)
// Only where HasAvx2() says so.
VertexSet NoneWithinAvx2(const BitRows& rows, VertexSet within);
#endif
VertexSet NoneWithin(const BitRows& rows, VertexSet within);

// The vertices that some entry other than their own holds: over successors,
// the vertices entered by an edge that is not a self-loop. A portable
// version, the reference, and an AVX2 one that ORs eight entries at a time.
VertexSet HeldByOthersPortable(const BitRows& rows);
#if defined(__x86_64__)
// Only where HasAvx2() says so.
VertexSet HeldByOthersAvx2(const BitRows& rows);
#endif
VertexSet HeldByOthers(const BitRows& rows);

// Whether every entry holds only bits above its own (and perhaps its own):
// over successors, whether every edge but a self-loop leads to a higher
// vertex, so that no cycle but a self-loop exists. A portable version, the
// reference, and an AVX2 one that tests eight entries per instruction.
bool OnlyHigherPortable(const BitRows& rows);
#if defined(__x86_64__)
// Only where HasAvx2() says so.
bool OnlyHigherAvx2(const BitRows& rows);
#endif
bool OnlyHigher(const BitRows& rows);

// Whether the processor running the program has AVX2 and the BMI1/BMI2 bit
// instructions, which the AVX2 paths may use too. False on other
// architectures.
bool HasAvx2();

// The transposed bit matrix: where `rows` holds successors, the result holds
// predecessors.
BitRows Transpose(BitRows rows);

}  // namespace graphcomp
