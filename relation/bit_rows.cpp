#include "relation/bit_rows.h"

#include <cstring>

namespace graphcomp {
namespace {

static_assert(RelationMatrix::kRowStride == kBitRowWidth,
              "a row of cells packs byte for bit into one row of bits");

constexpr int kCellsPerWord = 8;

// Byte i of the word is cell i of the group, whatever the byte order.
std::uint64_t LoadEightCells(const char* cells) {
  std::uint64_t word;
  std::memcpy(&word, cells, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// Bit i of the result says whether byte i of the word is '1'. The test for a
// zero byte is the carry-free one, which never takes a byte like 0xB1 or '0'
// for a match.
VertexSet EdgesAmongEightCells(std::uint64_t word) {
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

VertexSet EdgesOfRow(const char* row) {
  VertexSet edges = 0;
  for (int group = 0; group < RelationMatrix::kRowStride / kCellsPerWord; ++group) {
    edges |= EdgesAmongEightCells(LoadEightCells(row + kCellsPerWord * group))
             << (kCellsPerWord * group);
  }
  return edges;
}

}  // namespace

BitRows SuccessorsOf(const RelationMatrix& matrix, int vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const VertexSet columns = AllVertices(count);
  BitRows successors{};
  for (int row = 0; row < count; ++row) successors[row] = EdgesOfRow(matrix.Row(row + 1)) & columns;
  return successors;
}

Relation RelationOf(const RelationMatrix& matrix, int vertexCount) {
  return {.vertexCount = UsableVertexCount(vertexCount),
          .successors = SuccessorsOf(matrix, vertexCount)};
}

// The recursive block-swap transpose: at each of the five levels, the upper
// half of every block row trades places with the lower half of its partner
// row, a fixed number of word operations whatever the number of edges.
BitRows PredecessorsOf(const BitRows& successors) {
  BitRows rows = successors;
  VertexSet lowHalf = AllVertices(kBitRowWidth / 2);
  for (int width = kBitRowWidth / 2; width != 0; width >>= 1, lowHalf ^= lowHalf << width) {
    for (int k = 0; k < kBitRowWidth; k = ((k | width) + 1) & ~width) {
      const VertexSet swapped = ((rows[k] >> width) ^ rows[k | width]) & lowHalf;
      rows[k | width] ^= swapped;
      rows[k] ^= swapped << width;
    }
  }
  return rows;
}

BitRows NeighboursOf(const BitRows& successors) {
  BitRows neighbours = PredecessorsOf(successors);
  for (int bit = 0; bit < kBitRowWidth; ++bit) neighbours[bit] |= successors[bit];
  return neighbours;
}

}  // namespace graphcomp
