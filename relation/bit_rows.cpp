#include "relation/bit_rows.h"

#include <algorithm>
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

// Bit i of the result says whether byte i of the word is `value`, by the
// carry-free zero-byte test, which never takes a byte like 0xB1 or '0' for
// a '1'; one multiply gathers the eight flags, byte i's into bit 56 + i.
VertexSet CellsAmongEightHolding(std::uint64_t word, char value) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowSeven = 0x7F * kEveryByte;
  constexpr std::uint64_t kHighBit = 0x80 * kEveryByte;
  const std::uint64_t zeroWhereOne = word ^ (static_cast<unsigned char>(value) * kEveryByte);
  const std::uint64_t highWhereNonzero = ((zeroWhereOne & kLowSeven) + kLowSeven) | zeroWhereOne;
  const std::uint64_t lowWhereOne = (~highWhereNonzero & kHighBit) >> 7;
  constexpr std::uint64_t kGather = 0x0102040810204080;
  return static_cast<VertexSet>((lowWhereOne * kGather) >> 56);
}

VertexSet CellsOfRowHolding(const char* row, char value) {
  VertexSet cells = 0;
  for (int group = 0; group < kBitRowWidth / kCellsPerWord; ++group) {
    cells |= CellsAmongEightHolding(LoadEightCells(row + kCellsPerWord * group), value)
             << (kCellsPerWord * group);
  }
  return cells;
}

// '0' or '1' for each of the eight bits of a byte, the lowest bit first.
constexpr int kCellsPerByte = 8;
constexpr std::array<std::array<char, kCellsPerByte>, 256> CellsOfEveryByte() {
  std::array<std::array<char, kCellsPerByte>, 256> cells{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned bit = 0; bit < kCellsPerByte; ++bit) {
      cells[byte][bit] = ((byte >> bit) & 1) != 0 ? '1' : '0';
    }
  }
  return cells;
}

constexpr std::array<std::array<char, kCellsPerByte>, 256> kCellsOfByte = CellsOfEveryByte();

}  // namespace

// A byte of edges at a time (docs/performance.md).
std::array<char, kBitRowWidth> ZerosAndOnesOf(VertexSet edges) {
  std::array<char, kBitRowWidth> cells;
  for (int group = 0; group < kBitRowWidth / kCellsPerByte; ++group) {
    const auto& eight = kCellsOfByte[(edges >> (kCellsPerByte * group)) & 0xFF];
    std::copy(eight.begin(), eight.end(), cells.begin() + kCellsPerByte * group);
  }
  return cells;
}

// Four words of eight cells a row (docs/performance.md says why).
BitRows SuccessorsOf(const RelationMatrix& matrix, int vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const VertexSet columns = AllVertices(count);
  BitRows successors{};
  for (int row = 0; row < count; ++row) {
    successors[row] = CellsOfRowHolding(matrix.Row(row + 1), '1') & columns;
  }
  return successors;
}

Relation RelationOf(const RelationMatrix& matrix, int vertexCount) {
  return {.vertexCount = UsableVertexCount(vertexCount),
          .successors = SuccessorsOf(matrix, vertexCount)};
}

// Edge by edge: the graphs are small or sparse enough that this beats a
// transpose of the whole square, whose cost is the same for six vertices
// as for 32.
BitRows PredecessorsOf(const BitRows& successors) {
  BitRows predecessors{};
  for (unsigned from = 0; from < static_cast<unsigned>(kBitRowWidth); ++from) {
    for (VertexSet to = successors[from]; to != 0; to = WithoutLowestVertex(to)) {
      predecessors[LowestVertexBit(to)] |= SingleVertex(from);
    }
  }
  return predecessors;
}

BitRows NeighboursOf(const BitRows& successors) {
  BitRows neighbours = PredecessorsOf(successors);
  for (int bit = 0; bit < kBitRowWidth; ++bit) neighbours[bit] |= successors[bit];
  return neighbours;
}

}  // namespace graphcomp
