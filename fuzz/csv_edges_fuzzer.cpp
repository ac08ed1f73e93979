// The CSV reader on any text: it never crashes, every refusal names a line
// of the text in printable ASCII, every accepted text gives distinct,
// non-empty names without controls, and the edges written back as CSV,
// every field quoted, read back the same.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fuzz/text_target.h"
#include "input/csv_edges.h"
#include "text/utf8.h"

namespace {

using graphcomp::Graph;
using graphcomp::InputError;
using graphcomp::ReadGraph;
using graphcomp::Vertex;
using graphcomp::fuzz::LineCount;
using graphcomp::fuzz::NamedEdgesOf;

constexpr const char* kTarget = "csv_edges";

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail(kTarget, what, input);
}

std::string Quoted(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

// The graph as Gephi's shape of CSV, every field quoted, lines ended by
// CR LF.
std::string CsvOf(const Graph& graph) {
  std::string csv = "Id,Target,Weight,Source\r\n";
  std::size_t id = 0;
  for (const auto& [from, to] : NamedEdgesOf(graph)) {
    csv += std::to_string(id++) + "," + Quoted(to) + ",1," + Quoted(from) + "\r\n";
  }
  return csv;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto read = graphcomp::ReadCsvEdges(text);
  if (const auto* error = std::get_if<InputError>(&read)) {
    graphcomp::fuzz::CheckRefusal(kTarget, *error, text);
    return 0;
  }
  const ReadGraph& graph = std::get<ReadGraph>(read);
  graphcomp::fuzz::CheckNames(kTarget, graph.graph, text);
  // A text of no record, or a header alone, holds no graph: a graph of none.
  if (graph.graph.VertexCount() == 0) return 0;
  for (const std::string& name : graph.graph.Names()) {
    for (const char c : name) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Fail("a control in a name", text);
    }
  }
  if (graph.line < 2 || graph.line > LineCount(text)) Fail("a graph outside the text", text);
  const std::string written = CsvOf(graph.graph);
  const auto again = graphcomp::ReadCsvEdges(written);
  if (!std::holds_alternative<ReadGraph>(again)) Fail("what was written back is refused", text);
  if (NamedEdgesOf(std::get<ReadGraph>(again).graph) != NamedEdgesOf(graph.graph)) {
    Fail("what was written back reads otherwise", text);
  }
  return 0;
}
