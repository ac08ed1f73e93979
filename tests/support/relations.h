// The relations the tests build, every way they build them: from the rows a
// user types, from edges written the way a reader thinks of them ("ab ba" is
// the edges a->b and b->a), from a rule or at random, and the shapes that
// the benchmarks time (from shapes/, which the two share). Rules are asked
// cell by cell in the order a user types the cells, row by row, so that a
// test drawing from a seeded generator gets the same relation whichever
// helper it goes through.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/components.h"
#include "relation/relation.h"
#include "shapes/shaped_graphs.h"

namespace graphcomp::test {

using shapes::MatrixWhere;
using shapes::MatrixWithEdges;
using shapes::NamedGraph;
using shapes::NoEdges;
using shapes::RandomMatrix;
using shapes::ShapedGraphs;

// Every one of the 26 x 26 cells, those past any vertex count too, set to
// cellOf(from, to).
template <typename CellOf>
RelationMatrix MatrixOfCells(CellOf cellOf) {
  RelationMatrix matrix;
  for (int from = 1; from <= kMaxVertices; ++from) {
    for (int to = 1; to <= kMaxVertices; ++to) matrix.At(from, to) = cellOf(from, to);
  }
  return matrix;
}

// The rows as a user types them, row i of `rows` for vertex i + 1, each cell
// copied as it is; every cell outside the rows holds `outside`.
inline RelationMatrix MatrixFromRows(const std::vector<std::string>& rows, char outside = '0') {
  RelationMatrix matrix;
  matrix.Fill(outside);
  for (std::size_t from = 0; from < rows.size(); ++from) {
    for (std::size_t to = 0; to < rows[from].size(); ++to) {
      matrix.At(static_cast<int>(from) + 1, static_cast<int>(to) + 1) = rows[from][to];
    }
  }
  return matrix;
}

// The first vertexCount cells of row `from`, as they are held.
inline std::string RowOf(const RelationMatrix& matrix, int from, int vertexCount) {
  std::string row;
  for (int to = 1; to <= vertexCount; ++to) row += matrix.At(from, to);
  return row;
}

inline std::vector<std::string> RowsOf(const RelationMatrix& matrix, int vertexCount) {
  std::vector<std::string> rows;
  for (int from = 1; from <= vertexCount; ++from) rows.push_back(RowOf(matrix, from, vertexCount));
  return rows;
}

// The rows of vertexCount vertices as typed, '1' where hasEdge(from, to)
// holds (vertices numbered from 1).
template <typename HasEdge>
std::vector<std::string> RowsWhere(int vertexCount, HasEdge hasEdge) {
  return RowsOf(MatrixWhere(vertexCount, hasEdge), vertexCount);
}

// The rows as the program's relation file holds them: the vertex count on
// its own line, then each row on a line.
inline std::string RelationFileText(const std::vector<std::string>& rows) {
  std::string text = std::to_string(rows.size()) + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Every edge between two distinct vertices of 1..vertexCount.
inline std::string CompleteEdges(int vertexCount) {
  std::string edges;
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (from == to) continue;
      edges += VertexLetter(from);
      edges += VertexLetter(to);
      edges += ' ';
    }
  }
  return edges;
}

using Components = std::vector<std::vector<int>>;

// The lists with their vertices numbered from 1, as the menu's letters
// number them.
inline Components AsVectors(const VertexLists& lists) {
  Components components;
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    components.emplace_back();
    for (const Vertex vertex : lists.List(k)) {
      components.back().push_back(static_cast<int>(vertex) + 1);
    }
  }
  return components;
}

// The graph in matrix form, for failure messages.
inline std::string Describe(const RelationMatrix& matrix, int vertexCount) {
  std::string text = std::to_string(vertexCount) + " vertices:\n";
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) text += matrix.At(from, to) == '1' ? '1' : '.';
    text += '\n';
  }
  return text;
}

}  // namespace graphcomp::test
