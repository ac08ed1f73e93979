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

// Bit i of the result says whether byte i of the word is `value`. The test
// for a zero byte is the carry-free one, which never takes a byte like 0xB1
// or '0' for a '1'.
VertexSet CellsAmongEightHolding(std::uint64_t word, char value) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kLowSeven = 0x7F * kEveryByte;
  constexpr std::uint64_t kHighBit = 0x80 * kEveryByte;
  const std::uint64_t zeroWhereOne = word ^ (static_cast<unsigned char>(value) * kEveryByte);
  const std::uint64_t highWhereNonzero = ((zeroWhereOne & kLowSeven) + kLowSeven) | zeroWhereOne;
  const std::uint64_t lowWhereOne = (~highWhereNonzero & kHighBit) >> 7;
  // Multiplying gathers the eight flag bits, byte i's into bit 56 + i.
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

// Each byte of the word is '0' or '1' exactly when it XORs with '0' to 0 or
// 1; then multiplying gathers those low bits, byte i's into bit 56 + i.
bool ZerosAndOnesAmongEight(std::uint64_t word, VertexSet& ones) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  constexpr std::uint64_t kGather = 0x0102040810204080;
  const std::uint64_t bits = word ^ ('0' * kEveryByte);
  ones = static_cast<VertexSet>((bits * kGather) >> 56);
  return (bits & ~kEveryByte) == 0;
}

// '0' or '1' for each of the eight bits of a byte, the lowest bit first.
constexpr std::array<std::array<char, kCellsPerWord>, 256> CellsOfEveryByte() {
  std::array<std::array<char, kCellsPerWord>, 256> cells{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned bit = 0; bit < kCellsPerWord; ++bit) {
      cells[byte][bit] = ((byte >> bit) & 1) != 0 ? '1' : '0';
    }
  }
  return cells;
}

constexpr std::array<std::array<char, kCellsPerWord>, 256> kCellsOfByte = CellsOfEveryByte();

}  // namespace

std::array<char, kBitRowWidth> ZerosAndOnesOf(VertexSet edges) {
  // A byte of edges at a time: the rows are most of what a report writes.
  std::array<char, kBitRowWidth> cells;
  for (int group = 0; group < kBitRowWidth / kCellsPerWord; ++group) {
    const auto& eight = kCellsOfByte[(edges >> (kCellsPerWord * group)) & 0xFF];
    std::copy(eight.begin(), eight.end(), cells.begin() + kCellsPerWord * group);
  }
  return cells;
}

std::optional<VertexSet> EdgesOfZerosAndOnes(std::string_view cells) {
  constexpr std::uint64_t kAllZeros = '0' * 0x0101010101010101;
  const std::size_t count = std::min<std::size_t>(cells.size(), kBitRowWidth);
  VertexSet edges = 0;
  bool allZerosAndOnes = true;
  const auto take = [&](std::uint64_t word, std::size_t first) {
    VertexSet ones = 0;
    allZerosAndOnes &= ZerosAndOnesAmongEight(word, ones);
    edges |= ones << first;
  };
  std::size_t at = 0;
  for (; at + kCellsPerWord <= count; at += kCellsPerWord)
    take(LoadEightCells(cells.data() + at), at);
  const std::size_t rest = count - at;
  if (rest == 0) return allZerosAndOnes ? std::optional(edges) : std::nullopt;
  // The last cells: read as the end of the word that ends with the row where
  // the row is that long, so that every read is of eight bytes; the cells
  // past the row read as '0', which is no edge and is allowed.
  std::uint64_t last = kAllZeros;
  if (count >= kCellsPerWord) {
    last = LoadEightCells(cells.data() + count - kCellsPerWord) >> (8 * (kCellsPerWord - rest));
  } else {
    std::memcpy(&last, cells.data(), rest);
    if constexpr (std::endian::native == std::endian::big) last = __builtin_bswap64(last);
  }
  take(last | (kAllZeros << (8 * rest)), at);
  return allZerosAndOnes ? std::optional(edges) : std::nullopt;
}

BitRows SuccessorsOf(const RelationMatrix& matrix, int vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const VertexSet columns = AllVertices(count);
  BitRows successors{};
  for (int row = 0; row < count; ++row)
    successors[row] = CellsOfRowHolding(matrix.Row(row + 1), '1') & columns;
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
