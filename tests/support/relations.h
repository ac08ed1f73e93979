// The relations the tests build, every way they build them: from the rows a
// user types, from edges written the way a reader thinks of them ("ab ba" is
// the edges a->b and b->a), from a rule or at random, and the shapes the
// analyses are timed on. Rules are asked cell by cell in the order a user
// types the cells, row by row, so that a test drawing from a seeded generator
// gets the same relation whichever helper it goes through.
#pragma once

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/components.h"
#include "relation/relation.h"

namespace graphcomp::test {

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

// '1' where hasEdge(from, to) holds for two vertices of 1..vertexCount, '0'
// in every other cell.
template <typename HasEdge>
RelationMatrix MatrixWhere(int vertexCount, HasEdge hasEdge) {
  RelationMatrix matrix;
  matrix.Fill('0');
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (hasEdge(from, to)) matrix.At(from, to) = '1';
    }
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

// A matrix of '0's with an edge for each space-separated pair of letters.
inline RelationMatrix MatrixWithEdges(std::string_view edges) {
  RelationMatrix matrix;
  matrix.Fill('0');
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    if (edges[i] == ' ') continue;
    matrix.At(edges[i] - 'a' + 1, edges[i + 1] - 'a' + 1) = '1';
    ++i;
  }
  return matrix;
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

// Each edge of 1..vertexCount present with the given probability; self-loops
// only when asked for, since most of the interesting cases lack them.
inline RelationMatrix RandomMatrix(std::mt19937& random, int vertexCount, double density,
                                   bool selfLoops) {
  std::bernoulli_distribution edge(density);
  return MatrixWhere(vertexCount,
                     [&](int from, int to) { return (from != to || selfLoops) && edge(random); });
}

using Components = std::vector<std::vector<int>>;

inline Components AsVectors(const ComponentList& list) {
  Components components;
  for (int k = 0; k < list.count; ++k) {
    const auto component = list.Component(k);
    components.emplace_back(component.begin(), component.end());
  }
  return components;
}

// The shapes the analyses are timed on, each over all 26 vertices: the
// extremes of density, and the shapes that make components hard to find (many
// small ones, one long one, one vertex everything passes through).
struct NamedGraph {
  std::string name;
  RelationMatrix matrix;
};

// Names the graph in test lists and failure messages.
inline void PrintTo(const NamedGraph& graph, std::ostream* out) { *out << graph.name; }

inline RelationMatrix NoEdges() { return MatrixWithEdges(""); }

// a->b->...->z.
inline RelationMatrix Chain() {
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v < kMaxVertices; ++v) matrix.At(v, v + 1) = '1';
  return matrix;
}

inline RelationMatrix Cycle() {
  RelationMatrix matrix = Chain();
  matrix.At(kMaxVertices, 1) = '1';
  return matrix;
}

// The cycle with an edge from every third vertex to the one five ahead, and
// one back from every seventh to the one four behind.
inline RelationMatrix CycleWithChords() {
  RelationMatrix matrix = Cycle();
  for (int v = 1; v <= kMaxVertices; v += 3) matrix.At(v, (v + 4) % kMaxVertices + 1) = '1';
  for (int v = 7; v <= kMaxVertices; v += 7) matrix.At(v, v - 4) = '1';
  return matrix;
}

// Thirteen strong components a<->b, c<->d, ..., y<->z.
inline RelationMatrix TwoCycles() {
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v < kMaxVertices; v += 2) {
    matrix.At(v, v + 1) = '1';
    matrix.At(v + 1, v) = '1';
  }
  return matrix;
}

// Every vertex has an edge to m and one from m.
inline RelationMatrix Star() {
  constexpr int kHub = 13;
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v <= kMaxVertices; ++v) {
    if (v == kHub) continue;
    matrix.At(v, kHub) = '1';
    matrix.At(kHub, v) = '1';
  }
  return matrix;
}

// Each edge between distinct vertices with the given probability, from a
// fixed seed so that every run times the same graph.
inline RelationMatrix RandomGraph(double edgeProbability) {
  std::mt19937 random(2024);
  return RandomMatrix(random, kMaxVertices, edgeProbability, false);
}

inline RelationMatrix Complete() {
  return MatrixWhere(kMaxVertices, [](int from, int to) { return from != to; });
}

inline std::vector<NamedGraph> ShapedGraphs() {
  return {{"no_edges", NoEdges()},
          {"chain", Chain()},
          {"cycle", Cycle()},
          {"two_cycles", TwoCycles()},
          {"chorded_cycle", CycleWithChords()},
          {"star", Star()},
          {"p0.05", RandomGraph(0.05)},
          {"p0.1", RandomGraph(0.1)},
          {"p0.15", RandomGraph(0.15)},
          {"p0.3", RandomGraph(0.3)},
          {"p0.9", RandomGraph(0.9)},
          {"complete", Complete()}};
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
