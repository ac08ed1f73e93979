// What the fuzz targets of the text readers share: how a finding is
// reported, how many lines a text has as the readers count them, and the
// checks that every reader's refusals and graphs must pass.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "input/input_error.h"
#include "relation/graph.h"
#include "text/utf8.h"

namespace graphcomp::fuzz {

// Names the target and what was wrong, shows the input (its bytes in hex,
// since it may hold anything), and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* target, const char* what, std::string_view input) {
  std::fprintf(stderr, "%s: %s\ninput (%zu bytes):", target, what, input.size());
  for (const char byte : input) std::fprintf(stderr, " %02x", static_cast<unsigned char>(byte));
  std::fprintf(stderr, "\n");
  std::abort();
}

// The lines of a text; an empty text has none, and its refusal names the
// first, so it counts as one.
inline int LineCount(std::string_view text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines > 0 ? lines : 1;
}

inline bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
}

// A refusal names a line of the text and says what, in printable ASCII.
inline void CheckRefusal(const char* target, const InputError& error, std::string_view text) {
  if (error.line < 1 || error.line > LineCount(text))
    Fail(target, "an error outside the text", text);
  if (error.what.empty()) Fail(target, "the error says nothing", text);
  if (!IsPrintableAscii(error.what)) Fail(target, "a raw byte in the error", text);
}

// The names of a graph from a format that names its vertices: none, and no
// edge, in a graph of no vertices; else one a vertex, no two alike, each
// UTF-8 and not empty.
inline void CheckNames(const char* target, const Graph& graph, std::string_view text) {
  const auto& names = graph.Names();
  if (graph.VertexCount() == 0) {
    if (!names.empty() || graph.EdgeCount() != 0) {
      Fail(target, "an empty graph with names or edges", text);
    }
    return;
  }
  if (names.size() != graph.VertexCount()) Fail(target, "not one name a vertex", text);
  if (std::set<std::string>(names.begin(), names.end()).size() != names.size()) {
    Fail(target, "two vertices of one name", text);
  }
  for (const std::string& name : names) {
    if (name.empty() || !IsUtf8(name)) Fail(target, "an empty or non-UTF-8 name", text);
  }
}

using NamedEdges = std::set<std::pair<std::string, std::string>>;

// The edges of a graph by the names of their ends.
inline NamedEdges NamedEdgesOf(const Graph& graph) {
  NamedEdges edges;
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      edges.emplace(graph.Names()[from], graph.Names()[to]);
    }
  }
  return edges;
}

// Whether every row lists vertices of the graph, each once, in ascending
// order.
inline bool RowsAscend(const Graph& graph) {
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    const auto row = graph.Successors(from);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row[i] >= graph.VertexCount() || (i > 0 && row[i - 1] >= row[i])) return false;
    }
  }
  return true;
}

// The graph with each of its edges taken both ways.
inline Graph BothWays(const Graph& graph) {
  GraphBuilder builder(graph.VertexCount());
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) builder.AddEdge(from, to);
  }
  return builder.Build(true);
}

}  // namespace graphcomp::fuzz
