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

#include "fuzz/text_target.h"
#include "input/edge_list.h"
#include "text/utf8.h"

namespace {

using graphcomp::Graph;
using graphcomp::InputError;
using graphcomp::NameLines;
using graphcomp::ReadGraph;
using graphcomp::Vertex;
using graphcomp::fuzz::LineCount;
using graphcomp::fuzz::NamedEdges;
using graphcomp::fuzz::NamedEdgesOf;

constexpr const char* kTarget = "edge_list";

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail(kTarget, what, input);
}

void CheckGraph(const ReadGraph& read, std::string_view text, std::string_view separators) {
  const Graph& graph = read.graph;
  graphcomp::fuzz::CheckNames(kTarget, graph, text);
  // A text that names no vertex holds no graph: a graph of none, with nothing in it.
  if (graph.VertexCount() == 0) return;
  for (const std::string& name : graph.Names()) {
    if (name.find_first_of(separators) != std::string::npos) Fail("a name with a separator", text);
  }
  if (read.line < 1 || read.line > LineCount(text)) Fail("a graph outside the text", text);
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
  if (const auto* error = std::get_if<InputError>(&adjacency))
    graphcomp::fuzz::CheckRefusal(kTarget, *error, text);
  if (const auto* error = std::get_if<InputError>(&directed)) {
    graphcomp::fuzz::CheckRefusal(kTarget, *error, text);
    return;
  }
  const auto& one = std::get<ReadGraph>(directed);
  const auto& both = std::get<ReadGraph>(undirected);
  CheckGraph(one, text, separators);
  CheckGraph(both, text, separators);
  if (one.graph.Names() != both.graph.Names() || one.line != both.line) {
    Fail("different vertices", text);
  }
  NamedEdges bothWays = NamedEdgesOf(one.graph);
  for (const auto& [from, to] : NamedEdgesOf(one.graph)) bothWays.emplace(to, from);
  if (NamedEdgesOf(both.graph) != bothWays) Fail("undirected is not both ways", text);
  if (const auto* read = std::get_if<ReadGraph>(&adjacency)) {
    CheckGraph(*read, text, separators);
    const auto& names = read->graph.Names();
    const std::set<std::string> all(names.begin(), names.end());
    for (const std::string& name : one.graph.Names()) {
      if (!all.contains(name)) Fail("a name of the edge list not in the adjacency list", text);
    }
    const NamedEdges adjacent = NamedEdgesOf(read->graph);
    for (const auto& edge : NamedEdgesOf(one.graph)) {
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
