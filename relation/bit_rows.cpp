#include "relation/bit_rows.h"

#include <algorithm>

namespace graphcomp {
namespace {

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

BitRows SuccessorsOf(const RelationMatrix& matrix, int vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  BitRows successors{};
  for (int from = 0; from < count; ++from) {
    const char* cells = matrix.Row(from + 1);
    for (int to = 0; to < count; ++to) {
      if (cells[to] == '1') successors[from] |= SingleVertex(static_cast<unsigned>(to));
    }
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
