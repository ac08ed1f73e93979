// Graphs written out in the program's matrix format, for the tests and the
// fuzz target that read them back: the program itself writes no such file.
#pragma once

#include <string>
#include <vector>

#include "relation/graph.h"

namespace graphcomp {

// The rows of `graph`, one "0"/"1" text per vertex.
inline std::vector<std::string> MatrixRows(const Graph& graph) {
  std::vector<std::string> rows;
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    std::string row(graph.VertexCount(), '0');
    for (const Vertex to : graph.Successors(from)) row[to] = '1';
    rows.push_back(std::move(row));
  }
  return rows;
}

// The graphs as a file that ReadMatrixFile reads back as the same.
inline std::string WriteMatrixFile(const std::vector<Graph>& graphs) {
  std::string text;
  for (const Graph& graph : graphs) {
    if (!text.empty()) text += '\n';
    text += std::to_string(graph.VertexCount()) + '\n';
    for (const std::string& row : MatrixRows(graph)) text += row + '\n';
  }
  return text;
}

}  // namespace graphcomp
