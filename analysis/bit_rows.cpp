#include "analysis/bit_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace graphcomp {
namespace {

static_assert(RelationMatrix::kRowStride == 32, "a row packs as two 16-byte or four 8-byte loads");

// Byte i of the word is cell i of the group, whatever the byte order of the
// target.
std::uint64_t LoadEightCells(const char* cells) {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  if constexpr (std::endian::native == std::endian::big) {
    std::uint64_t reversed = 0;
    for (int i = 0; i < 8; ++i, word >>= 8) reversed = (reversed << 8) | (word & 0xFF);
    word = reversed;
  }
  return word;
}

// Bit i of the result says whether byte i of the word is '1'. The test for a
// zero byte is the carry-free one, which never reports a byte like 0xB1 or
// '0' as a match.
VertexSet OnesAmongEightCells(std::uint64_t word) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowSeven = 0x7F * kEveryByte;
  constexpr std::uint64_t kHighBit = 0x80 * kEveryByte;
  const std::uint64_t zeroWhereOne = word ^ ('1' * kEveryByte);
  const std::uint64_t highWhereNonzero = ((zeroWhereOne & kLowSeven) + kLowSeven) | zeroWhereOne;
  const std::uint64_t lowWhereOne = (~highWhereNonzero & kHighBit) >> 7;
  // Multiplying gathers the eight flag bits, byte i's into bit 56 + i.
  constexpr std::uint64_t kGather = 0x0102040810204080;
  return static_cast<VertexSet>((lowWhereOne * kGather) >> 56);
}

// All ones for a vertex bit below the count, none above, so that the loops
// over all 26 rows need no branch on the count.
VertexSet KeepIfBelow(int bit, int vertexCount) {
  return bit < vertexCount ? ~VertexSet{0} : VertexSet{0};
}

VertexSet PackRowPortable(const char* row) {
  VertexSet bits = 0;
  for (int group = 0; group < RelationMatrix::kRowStride / 8; ++group) {
    bits |= OnesAmongEightCells(LoadEightCells(row + 8 * group)) << (8 * group);
  }
  return bits;
}

#if defined(__SSE2__)
// The two halves of a row compared against '1': a byte of all ones per edge.
struct RowEdges {
  __m128i low;
  __m128i high;
};

RowEdges CompareRow(const char* row, __m128i ones) {
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 16));
  return {_mm_cmpeq_epi8(low, ones), _mm_cmpeq_epi8(high, ones)};
}

VertexSet EdgeBits(RowEdges edges) {
  const auto low = static_cast<VertexSet>(_mm_movemask_epi8(edges.low));
  const auto high = static_cast<VertexSet>(_mm_movemask_epi8(edges.high));
  return low | (high << 16);
}

// Four vectors; a struct, since std::array would drop the vector type's
// alignment attributes.
struct FourVectors {
  __m128i part[4];
};

// Byte j of vector g (sixteen columns of rows 8g..8g+7, one bit per row)
// becomes byte g of word j: the columns as sets of rows.
FourVectors ColumnWords(const FourVectors& groups) {
  const __m128i low01 = _mm_unpacklo_epi8(groups.part[0], groups.part[1]);
  const __m128i low23 = _mm_unpacklo_epi8(groups.part[2], groups.part[3]);
  const __m128i high01 = _mm_unpackhi_epi8(groups.part[0], groups.part[1]);
  const __m128i high23 = _mm_unpackhi_epi8(groups.part[2], groups.part[3]);
  return {_mm_unpacklo_epi16(low01, low23), _mm_unpackhi_epi16(low01, low23),
          _mm_unpacklo_epi16(high01, high23), _mm_unpackhi_epi16(high01, high23)};
}
#endif

}  // namespace

BitRows PackRowsPortable(const RelationMatrix& matrix, int vertexCount) {
  const VertexSet columns = AllVertices(vertexCount);
  BitRows rows;
  for (int row = 0; row < kMaxVertices; ++row) {
    rows[row] = PackRowPortable(matrix.Row(row + 1)) & columns & KeepIfBelow(row, vertexCount);
  }
  for (int row = kMaxVertices; row < 32; ++row) rows[row] = 0;
  return rows;
}

BitRows PackNeighboursPortable(const RelationMatrix& matrix, int vertexCount) {
  BitRows neighbours = PackRowsPortable(matrix, vertexCount);
  const BitRows predecessors = Transpose(neighbours);
  for (int v = 0; v < 32; ++v) neighbours[v] |= predecessors[v];
  return neighbours;
}

#if defined(__SSE2__)
BitRows PackRowsSse2(const RelationMatrix& matrix, int vertexCount) {
  const VertexSet columns = AllVertices(vertexCount);
  const __m128i ones = _mm_set1_epi8('1');
  BitRows rows;
  for (int row = 0; row < kMaxVertices; ++row) {
    rows[row] =
        EdgeBits(CompareRow(matrix.Row(row + 1), ones)) & columns & KeepIfBelow(row, vertexCount);
  }
  for (int row = kMaxVertices; row < 32; ++row) rows[row] = 0;
  return rows;
}

// One pass over the matrix gives both directions: the compare results give
// the rows through movemask, and, collected eight rows to a byte, the
// columns, which saves a separate bit-matrix transpose.
BitRows PackNeighboursSse2(const RelationMatrix& matrix, int vertexCount) {
  const __m128i ones = _mm_set1_epi8('1');
  BitRows neighbours;
  FourVectors columnsLow;
  FourVectors columnsHigh;
  for (int group = 0; group < 4; ++group) {
    __m128i low = _mm_setzero_si128();
    __m128i high = _mm_setzero_si128();
    const int first = 8 * group;
    // From the highest row down: each doubling moves the rows already added
    // up one bit, and subtracting the all-ones compare bytes adds the new row.
    for (int row = std::min(first + 8, kMaxVertices) - 1; row >= first; --row) {
      const RowEdges edges = CompareRow(matrix.Row(row + 1), ones);
      neighbours[row] = EdgeBits(edges);
      low = _mm_sub_epi8(_mm_add_epi8(low, low), edges.low);
      high = _mm_sub_epi8(_mm_add_epi8(high, high), edges.high);
    }
    columnsLow.part[group] = low;
    columnsHigh.part[group] = high;
  }
  for (int row = kMaxVertices; row < 32; ++row) neighbours[row] = 0;
  const FourVectors predecessorsLow = ColumnWords(columnsLow);
  const FourVectors predecessorsHigh = ColumnWords(columnsHigh);

  // Only the square in use counts: cells of other rows and columns can hold
  // anything.
  const __m128i columns = _mm_set1_epi32(static_cast<int>(AllVertices(vertexCount)));
  const __m128i count = _mm_set1_epi32(vertexCount);
  __m128i rowNumbers = _mm_setr_epi32(0, 1, 2, 3);
  for (int quad = 0; quad < 8; ++quad, rowNumbers = _mm_add_epi32(rowNumbers, _mm_set1_epi32(4))) {
    auto* words = reinterpret_cast<__m128i*>(&neighbours[4 * quad]);
    const __m128i predecessors =
        quad < 4 ? predecessorsLow.part[quad] : predecessorsHigh.part[quad - 4];
    const __m128i inUse = _mm_and_si128(columns, _mm_cmplt_epi32(rowNumbers, count));
    _mm_storeu_si128(words,
                     _mm_and_si128(_mm_or_si128(_mm_loadu_si128(words), predecessors), inUse));
  }
  return neighbours;
}
#endif

BitRows PackRows(const RelationMatrix& matrix, int vertexCount) {
#if defined(__SSE2__)
  return PackRowsSse2(matrix, vertexCount);
#else
  return PackRowsPortable(matrix, vertexCount);
#endif
}

BitRows PackNeighbours(const RelationMatrix& matrix, int vertexCount) {
#if defined(__SSE2__)
  return PackNeighboursSse2(matrix, vertexCount);
#else
  return PackNeighboursPortable(matrix, vertexCount);
#endif
}

// The recursive block-swap transpose: at each of the five levels, the upper
// half of every block row trades places with the lower half of its partner
// row, which is 80 word operations instead of one per edge.
BitRows Transpose(BitRows rows) {
  VertexSet lowHalf = 0x0000FFFF;
  for (int width = 16; width != 0; width >>= 1, lowHalf ^= lowHalf << width) {
    for (int k = 0; k < 32; k = ((k | width) + 1) & ~width) {
      const VertexSet swapped = ((rows[k] >> width) ^ rows[k | width]) & lowHalf;
      rows[k | width] ^= swapped;
      rows[k] ^= swapped << width;
    }
  }
  return rows;
}

}  // namespace graphcomp
