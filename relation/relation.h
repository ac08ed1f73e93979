// The relation that the user enters: a directed graph of up to 26 vertices
// named a to z, held as its adjacency matrix of "0"/"1" characters.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <string_view>

namespace graphcomp {

inline constexpr int kMaxVertices = 26;
inline constexpr std::string_view kVertexLetters = "abcdefghijklmnopqrstuvwxyz";

// Vertex numbers run from 1 to 26; vertex i is named by the i-th letter.
constexpr bool IsVertex(int vertex) { return vertex >= 1 && vertex <= kMaxVertices; }
constexpr char VertexLetter(int vertex) {
  assert(IsVertex(vertex));
  return kVertexLetters[vertex - 1];
}

// 26 x 26 cells, indexed [from][to] by 1-based vertex numbers. Cell [i][j] is
// '1' when an edge leads from vertex i to vertex j; any other character means
// no edge. Cells outside the vertices in use keep whatever they last held.
class RelationMatrix {
 public:
  // Each row is stored in kRowStride bytes so that a row can be read with a
  // few whole-word loads; the bytes past column 26 are always zero.
  static constexpr int kRowStride = 32;
  static_assert(kRowStride >= kMaxVertices);

  char& At(int from, int to) {
    assert(IsVertex(from) && IsVertex(to));
    return cells_[from - 1][to - 1];
  }
  char At(int from, int to) const {
    assert(IsVertex(from) && IsVertex(to));
    return cells_[from - 1][to - 1];
  }

  // The kRowStride bytes of row `from`, column 1 first.
  const char* Row(int from) const {
    assert(IsVertex(from));
    return cells_[from - 1].data();
  }

  // Sets all 26 x 26 cells to `cell`.
  void Fill(char cell) {
    for (auto& row : cells_) {
      for (int to = 0; to < kMaxVertices; ++to) row[to] = cell;
    }
  }

 private:
  alignas(kRowStride) std::array<std::array<char, kRowStride>, kMaxVertices> cells_{};
};

}  // namespace graphcomp
