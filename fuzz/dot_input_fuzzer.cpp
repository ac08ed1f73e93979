// The DOT reader on any text: it never crashes; every refusal names a line
// of the text in printable ASCII; every graph, of any size, has at least one
// vertex, one UTF-8 name each, no edge outside them, labels that are one
// UTF-8 line each for every vertex or none, and lines in order within the
// text; the text given a few bytes at a time reads as it does whole; and
// after it, whatever it left unfinished, a known graph reads exactly right.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/text_target.h"
#include "input/dot_input.h"
#include "text/utf8.h"

namespace {

using graphcomp::Graph;
using graphcomp::InputError;
using graphcomp::ReadGraph;
using graphcomp::Vertex;
using graphcomp::fuzz::LineCount;

constexpr const char* kTarget = "dot_input";

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail(kTarget, what, input);
}

void CheckLabels(const Graph& graph, std::string_view text) {
  const std::vector<std::string>& labels = graph.Labels();
  if (labels.empty()) return;
  if (labels.size() != graph.VertexCount()) Fail("not one label a vertex", text);
  bool anyOwn = false;
  for (Vertex v = 0; v < graph.VertexCount(); ++v) {
    if (!graphcomp::IsUtf8(labels[v])) Fail("a label that is not UTF-8", text);
    // A node without a label of its own has its name, whatever that holds.
    if (labels[v] == graph.Names()[v]) continue;
    anyOwn = true;
    if (labels[v].empty()) Fail("an empty label", text);
    if (labels[v].find('\n') != std::string::npos) Fail("a label of two lines", text);
  }
  if (!anyOwn) Fail("labels that are all the names", text);
}

void CheckGraph(const ReadGraph& read, int previousLine, std::string_view text) {
  const Graph& graph = read.graph;
  const Vertex count = graph.VertexCount();
  if (count < 1) Fail("a graph without vertices", text);
  if (graph.Names().size() != count) Fail("not one name a vertex", text);
  for (const std::string& name : graph.Names()) {
    if (!graphcomp::IsUtf8(name)) Fail("a name that is not UTF-8", text);
  }
  CheckLabels(graph, text);
  if (read.line < previousLine || read.line > LineCount(text)) Fail("a graph out of place", text);
  std::size_t edges = 0;
  for (Vertex from = 0; from < count; ++from) {
    const auto row = graph.Successors(from);
    edges += row.size();
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (row[k] >= count) Fail("an edge outside the vertices", text);
      if (k > 0 && row[k - 1] >= row[k]) Fail("a row not ascending", text);
    }
  }
  if (edges != graph.EdgeCount()) Fail("an edge count unlike the rows", text);
}

struct Reading {
  std::vector<ReadGraph> graphs;
  std::optional<InputError> error;
};

Reading ReadInPieces(std::string_view text, std::size_t pieceLength) {
  std::size_t at = 0;
  graphcomp::DotReader reader(
      [&] {
        const std::string_view piece = text.substr(at, pieceLength);
        at += piece.size();
        return piece;
      },
      false);
  Reading reading;
  while (std::optional<ReadGraph> graph = reader.Next()) {
    reading.graphs.push_back(std::move(*graph));
  }
  reading.error = reader.Error();
  return reading;
}

bool SameGraphs(const std::vector<ReadGraph>& one, const std::vector<ReadGraph>& other) {
  if (one.size() != other.size()) return false;
  for (std::size_t k = 0; k < one.size(); ++k) {
    if (one[k].graph != other[k].graph || one[k].line != other[k].line) return false;
  }
  return true;
}

// Two graphs, the first comment of which would hide the first graph from a
// scanner left inside a comment.
void CheckAFreshRead(std::string_view input) {
  const Reading known =
      ReadInPieces("digraph G { a -> b } /* end */\ndigraph H { c -> d }\n", std::string::npos);
  if (known.error || known.graphs.size() != 2) Fail("the known graphs misread after", input);
  const ReadGraph& first = known.graphs[0];
  const ReadGraph& second = known.graphs[1];
  if (first.graph.Names() != std::vector<std::string>{"a", "b"} || first.line != 1 ||
      second.graph.Names() != std::vector<std::string>{"c", "d"} || second.line != 2 ||
      first.graph.EdgeCount() != 1 || !first.graph.HasEdge(0, 1) || second.graph.EdgeCount() != 1 ||
      !second.graph.HasEdge(0, 1)) {
    Fail("the known graphs misread after", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading whole = ReadInPieces(text, std::string::npos);
  if (whole.error) graphcomp::fuzz::CheckRefusal(kTarget, *whole.error, text);
  int previousLine = 1;
  for (const ReadGraph& graph : whole.graphs) {
    CheckGraph(graph, previousLine, text);
    previousLine = graph.line;
  }
  CheckAFreshRead(text);
  // Two faults on one line may be found in either order, so only the line
  // of an error is the same however the text arrives.
  const Reading pieces = ReadInPieces(text, 7);
  if (!SameGraphs(whole.graphs, pieces.graphs) ||
      whole.error.has_value() != pieces.error.has_value() ||
      (whole.error && whole.error->line != pieces.error->line)) {
    Fail("the text in pieces reads otherwise than whole", text);
  }
  CheckAFreshRead(text);
  return 0;
}
