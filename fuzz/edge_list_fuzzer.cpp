// The edge and adjacency list readers on any text, directed and undirected,
// with blanks and with a comma between fields: they never crash, every
// refusal names a line of the text in printable ASCII, and every accepted
// text gives distinct, non-empty UTF-8 names, one per vertex; undirected,
// the edges are the directed reading's taken both ways; and the adjacency
// list reading holds every name and edge of the edge list reading.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "formats/edge_list.h"
#include "fuzz/text_target.h"
#include "text/utf8.h"

namespace {

using graphcomp::Graph;
using graphcomp::InputError;
using graphcomp::NameLines;
using graphcomp::ReadGraph;
using graphcomp::Vertex;
using graphcomp::fuzz::LineCount;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("edge_list", what, input);
}

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

void CheckRefusal(const InputError& error, std::string_view text) {
  if (error.line < 1 || error.line > LineCount(text)) Fail("an error outside the text", text);
  if (error.what.empty()) Fail("the error says nothing", text);
  if (!IsPrintableAscii(error.what)) Fail("a raw byte in the error", text);
}

void CheckGraph(const ReadGraph& read, std::string_view text, std::string_view separators) {
  const Graph& graph = read.graph;
  const auto& names = graph.Names();
  // A text that names no vertex holds no graph: a graph of none, with nothing in it.
  if (graph.VertexCount() == 0) {
    if (!names.empty() || graph.EdgeCount() != 0) Fail("an empty graph with names or edges", text);
    return;
  }
  if (names.size() != graph.VertexCount()) Fail("not one name a vertex", text);
  if (std::set<std::string>(names.begin(), names.end()).size() != names.size()) {
    Fail("two vertices of one name", text);
  }
  for (const std::string& name : names) {
    if (name.empty() || !graphcomp::IsUtf8(name)) Fail("an empty or non-UTF-8 name", text);
    if (name.find_first_of(separators) != std::string::npos) Fail("a name with a separator", text);
  }
  if (read.line < 1 || read.line > LineCount(text)) Fail("a graph outside the text", text);
}

using NamedEdges = std::set<std::pair<std::string, std::string>>;

NamedEdges EdgesOf(const Graph& graph) {
  NamedEdges edges;
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      edges.emplace(graph.Names()[from], graph.Names()[to]);
    }
  }
  return edges;
}

// The readings of one way of separating fields, checked against each other.
void CheckReadings(std::string_view text, std::optional<char> delimiter,
                   std::string_view separators) {
  const auto directed = graphcomp::ReadEdgeList(text, {.delimiter = delimiter});
  const auto undirected =
      graphcomp::ReadEdgeList(text, {.undirected = true, .delimiter = delimiter});
  const auto adjacency =
      graphcomp::ReadEdgeList(text, {.lines = NameLines::kAdjacency, .delimiter = delimiter});
  if (directed.index() != undirected.index()) Fail("directed and undirected disagree", text);
  if (const auto* error = std::get_if<InputError>(&adjacency)) CheckRefusal(*error, text);
  if (const auto* error = std::get_if<InputError>(&directed)) {
    CheckRefusal(*error, text);
    return;
  }
  const auto& one = std::get<ReadGraph>(directed);
  const auto& both = std::get<ReadGraph>(undirected);
  CheckGraph(one, text, separators);
  CheckGraph(both, text, separators);
  if (one.graph.Names() != both.graph.Names() || one.line != both.line) {
    Fail("different vertices", text);
  }
  NamedEdges bothWays = EdgesOf(one.graph);
  for (const auto& [from, to] : EdgesOf(one.graph)) bothWays.emplace(to, from);
  if (EdgesOf(both.graph) != bothWays) Fail("undirected is not both ways", text);
  if (const auto* read = std::get_if<ReadGraph>(&adjacency)) {
    CheckGraph(*read, text, separators);
    const auto& names = read->graph.Names();
    const std::set<std::string> all(names.begin(), names.end());
    for (const std::string& name : one.graph.Names()) {
      if (!all.contains(name)) Fail("a name of the edge list not in the adjacency list", text);
    }
    const NamedEdges adjacent = EdgesOf(read->graph);
    for (const auto& edge : EdgesOf(one.graph)) {
      if (!adjacent.contains(edge))
        Fail("an edge of the edge list not in the adjacency list", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckReadings(text, std::nullopt, " \t\r\n#");
  CheckReadings(text, ',', ",\r\n#");
  return 0;
}
