// The report writers on any graph, of up to 26 vertices or beyond, with any
// names, labels and file name: the JSON line parses (nlohmann) and gives
// back the graph, its components as the analyses find them, the names, the
// labels and the file; the DOT digraph and the condensed one parse with
// Graphviz's own parser (cgraph) and hold exactly the nodes, edges and
// labels of the graph, no name ever breaking out of its quotes; the census
// counts the components that the JSON line lists.
#include <graphviz/cgraph.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/graph_components.h"
#include "fuzz/text_target.h"
#include "relation/bit_rows.h"
#include "relation/graph.h"
#include "report/census.h"
#include "report/dot.h"
#include "report/json.h"
#include "text/utf8.h"

namespace {

using graphcomp::Graph;
using graphcomp::GraphBuilder;
using graphcomp::Vertex;
using graphcomp::VertexLists;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("report_writers", what, input);
}

// Below this first byte a graph is small: its vertex count is the byte mod
// 26, plus 1, and its cells follow, a bit each, row by row. From it on the
// graph is large: 27 vertices and 8 more for each step past it, and its
// edges follow as a count byte and that many pairs of two-byte vertices
// (low byte first, mod the count).
constexpr unsigned kFirstLargeByte = 8 * graphcomp::kMaxVertices;

// What the writers are given, from the input: byte 0 the size, as above;
// byte 1 whether the vertices are named (bit 0), labelled too (bit 1), a
// large graph's chain through all its vertices in order (bit 2) closed into
// a cycle (bit 3), and the graph's number and line (the rest); then its
// edges; then the file's name, the vertices' names and their labels, each
// ended by 0xFF (a vertex without a piece of its own is v<number>, a label
// without one its name).
struct WritersInput {
  Graph graph;
  std::string file;
  int number = 0;
};

class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  unsigned Take() {
    if (data_.empty()) return 0;
    const auto byte = static_cast<unsigned char>(data_.front());
    data_.remove_prefix(1);
    return byte;
  }
  std::vector<std::string> Pieces() {
    std::vector<std::string> pieces;
    for (std::size_t end; !data_.empty(); data_.remove_prefix(end + (end < data_.size()))) {
      end = std::min(data_.find('\xFF'), data_.size());
      pieces.emplace_back(data_.substr(0, end));
    }
    return pieces;
  }

 private:
  std::string_view data_;
};

Graph SmallGraphOf(Bytes& bytes, Vertex count) {
  GraphBuilder builder(count);
  unsigned bits = 0;
  for (Vertex cell = 0; cell < count * count; ++cell) {
    if (cell % 8 == 0) bits = bytes.Take();
    if ((bits >> (cell % 8)) & 1) builder.AddEdge(cell / count, cell % count);
  }
  return builder.Build();
}

Graph LargeGraphOf(Bytes& bytes, Vertex count, unsigned flags) {
  GraphBuilder builder(count);
  if ((flags & 4) != 0) {
    for (Vertex v = 0; v + 1 < count; ++v) builder.AddEdge(v, v + 1);
    if ((flags & 8) != 0) builder.AddEdge(count - 1, 0);
  }
  const unsigned edges = bytes.Take();
  const auto vertex = [&] {
    const unsigned low = bytes.Take();
    return static_cast<Vertex>((low | bytes.Take() << 8) % count);
  };
  for (unsigned k = 0; k < edges; ++k) {
    const Vertex from = vertex();
    builder.AddEdge(from, vertex());
  }
  return builder.Build();
}

WritersInput InputOf(std::string_view data) {
  Bytes bytes(data);
  WritersInput input;
  const unsigned size = bytes.Take();
  const unsigned flags = bytes.Take();
  input.number = static_cast<int>(flags >> 4) + 1;
  const bool small = size < kFirstLargeByte;
  const Vertex count = small ? 1 + size % graphcomp::kMaxVertices
                             : graphcomp::kMaxVertices + 1 + (size - kFirstLargeByte) * 8;
  input.graph = small ? SmallGraphOf(bytes, count) : LargeGraphOf(bytes, count, flags);
  const std::vector<std::string> pieces = bytes.Pieces();
  if (!pieces.empty()) input.file = pieces.front();
  if ((flags & 1) == 0) return input;
  const auto pieceOr = [&](std::size_t at, std::string otherwise) {
    return at < pieces.size() ? pieces[at] : otherwise;
  };
  std::vector<std::string> names;
  for (Vertex v = 0; v < count; ++v) names.push_back(pieceOr(1 + v, "v" + std::to_string(v)));
  if ((flags & 2) != 0) {
    std::vector<std::string> labels;
    for (Vertex v = 0; v < count; ++v) labels.push_back(pieceOr(1 + count + v, names[v]));
    input.graph.SetNames(std::move(names));
    input.graph.SetLabels(std::move(labels));
  } else {
    input.graph.SetNames(std::move(names));
  }
  return input;
}

bool IsSmall(const Graph& graph) { return graph.VertexCount() <= Vertex{graphcomp::kMaxVertices}; }

// A vertex as the JSON line and the lists write it: its name, else its
// letter up to 26 vertices, else its number.
std::string NameOf(const Graph& graph, Vertex vertex) {
  if (!graph.Names().empty()) return graph.Names()[vertex];
  if (IsSmall(graph)) return std::string(1, graphcomp::VertexLetter(static_cast<int>(vertex) + 1));
  return std::to_string(vertex);
}

// What labels a vertex in a drawing: its label, else its name.
std::string ShownNameOf(const Graph& graph, Vertex vertex) {
  if (!graph.Labels().empty()) return graph.Labels()[vertex];
  return NameOf(graph, vertex);
}

// A vertex's node in the digraph.
std::string NodeName(const Graph& graph, Vertex vertex) {
  if (IsSmall(graph)) return std::string(1, graphcomp::VertexLetter(static_cast<int>(vertex) + 1));
  return "n" + std::to_string(vertex);
}

// `text` as JSON gives it back: each byte that is not part of valid UTF-8 as
// U+FFFD.
std::string AsJsonKeepsIt(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t length = graphcomp::Utf8Length(text);
    kept += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(0, length);
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return kept;
}

// `text` as cgraph gives back a DOT label that the writer made of it: the
// quote unescaped, a backslash kept doubled (Graphviz's own escape for it),
// each '&' as "&amp;" (so that no entity is read in it), each control (C0, DEL, C1) as U+XXXX and
// each byte that is not UTF-8 as U+FFFD.
std::string AsDotLabelKeepsIt(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t length = graphcomp::Utf8Length(text);
    if (length == 0) {
      kept += "\xEF\xBF\xBD";
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = graphcomp::DecodeUtf8(text.substr(0, length));
    if (code == '\\') {
      kept += "\\\\";
    } else if (code == '&') {
      kept += "&amp;";
    } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      char shown[8];
      std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
      kept += shown;
    } else {
      kept += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return kept;
}

// Outside its quoted strings, a DOT text the writers make holds only the
// letters, digits and signs of its own statements; inside one, no raw
// control and no quote that is not escaped.
void CheckQuotes(std::string_view dot, std::string_view input) {
  bool quoted = false;
  for (std::size_t i = 0; i < dot.size(); ++i) {
    const auto byte = static_cast<unsigned char>(dot[i]);
    if (quoted) {
      if (byte < 0x20 || byte == 0x7F) Fail("a raw control in a DOT string", input);
      if (dot[i] == '\\') {
        ++i;
      } else if (dot[i] == '"') {
        quoted = false;
      }
      continue;
    }
    if (dot[i] == '"') {
      quoted = true;
      continue;
    }
    const bool own = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                     std::string_view(" _\n;{}[]=,->").find(dot[i]) != std::string_view::npos;
    if (!own) Fail("a DOT byte outside the writer's statements", input);
  }
  if (quoted) Fail("a DOT string left open", input);
}

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};
using ParsedGraph = std::unique_ptr<Agraph_t, GraphCloser>;

ParsedGraph ParsedDot(const std::string& dot, std::string_view input) {
  CheckQuotes(dot, input);
  ParsedGraph graph(agmemread(dot.c_str()));
  if (!graph) Fail("cgraph refuses the DOT", input);
  if (!agisdirected(graph.get())) Fail("the DOT is not a digraph", input);
  return graph;
}

std::string AttributeOf(void* object, const char* name) {
  const char* value = agget(object, const_cast<char*>(name));
  return value ? value : "";
}

// The label of a component given by its vertices, as both DOT writers make
// it: a small graph's letters run together when it has no names, else the
// labels or names joined by ", ".
std::string ComponentLabel(const Graph& graph, std::span<const Vertex> component) {
  const bool letters = IsSmall(graph) && graph.Names().empty();
  std::string label;
  for (const Vertex vertex : component) {
    if (!letters && !label.empty()) label += ", ";
    label += letters ? NameOf(graph, vertex) : AsDotLabelKeepsIt(ShownNameOf(graph, vertex));
  }
  return label;
}

// Every vertex in exactly one of the lists.
void CheckPartition(const VertexLists& lists, Vertex count, std::string_view input) {
  std::vector<bool> seen(count);
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    if (lists.List(k).empty()) Fail("an empty component", input);
    for (const Vertex vertex : lists.List(k)) {
      if (vertex >= count || seen[vertex]) {
        Fail("components that are not a partition of the vertices", input);
      }
      seen[vertex] = true;
    }
  }
  if (std::find(seen.begin(), seen.end(), false) != seen.end()) {
    Fail("a vertex in no component", input);
  }
}

// The JSON's lists are the analyses' lists, vertex for vertex by name.
void CheckLists(const nlohmann::json& lists, const VertexLists& expected, const Graph& graph,
                const char* what, std::string_view input) {
  if (!lists.is_array() || lists.size() != expected.Count()) Fail(what, input);
  for (std::size_t k = 0; k < expected.Count(); ++k) {
    const auto vertices = expected.List(k);
    if (lists[k].size() != vertices.size()) Fail(what, input);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      if (lists[k][i] != AsJsonKeepsIt(NameOf(graph, vertices[i]))) Fail(what, input);
    }
  }
}

// Each closed walk of the JSON's cycles, by the vertices the analyses give,
// goes along edges of the graph from the first vertex of its component
// back to it.
void CheckCycles(const Graph& graph, const VertexLists& strong, std::string_view input) {
  const VertexLists cycles = graphcomp::ShortestCycles(graph, strong);
  std::size_t next = 0;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    const bool inside = std::any_of(component.begin(), component.end(), [&](Vertex v) {
      const auto row = graph.Successors(v);
      return std::any_of(row.begin(), row.end(), [&](Vertex to) {
        return std::find(component.begin(), component.end(), to) != component.end();
      });
    });
    if (!inside) continue;
    if (next == cycles.Count()) Fail("a component with an edge inside and no cycle", input);
    const auto cycle = cycles.List(next++);
    if (cycle.size() < 2 || cycle.front() != cycle.back() || cycle.front() != component.front()) {
      Fail("a cycle that does not close at its component's first vertex", input);
    }
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
      if (!graph.HasEdge(cycle[i], cycle[i + 1])) Fail("a cycle off the edges", input);
    }
  }
  if (next != cycles.Count()) Fail("a cycle of a component without an edge inside", input);
}

nlohmann::json CheckJson(const WritersInput& given, std::string_view input) {
  const Graph& graph = given.graph;
  std::string line;
  graphcomp::AppendJsonLine(line, graph, given.file, given.number);
  if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) {
    Fail("the JSON is not one line", input);
  }
  const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) Fail("the JSON does not parse", input);
  const Vertex count = graph.VertexCount();
  if (json.at("vertices") != count) Fail("the JSON's vertex count", input);
  if (json.at("edges") != graph.EdgeCount()) Fail("the JSON's edge count", input);
  if (IsSmall(graph)) {
    for (Vertex from = 0; from < count; ++from) {
      const std::string row = json.at("relation").at(from);
      if (row.size() != count) Fail("the JSON's relation is not the graph", input);
      for (Vertex to = 0; to < count; ++to) {
        if ((row.at(to) == '1') != graph.HasEdge(from, to)) {
          Fail("the JSON's relation is not the graph", input);
        }
      }
    }
    if (!json.at("walks").is_array()) Fail("a small graph's walks", input);
  } else if (json.contains("relation") || json.contains("walks")) {
    Fail("the rows or the walks of a large graph", input);
  }
  const VertexLists connected = graphcomp::ConnectedComponents(graph);
  const VertexLists strong = graphcomp::InReportOrder(graphcomp::StrongComponents(graph));
  CheckPartition(connected, count, input);
  CheckPartition(strong, count, input);
  CheckLists(json.at("connected"), connected, graph, "the JSON's connected components", input);
  CheckLists(json.at("strong"), strong, graph, "the JSON's strong components", input);
  CheckCycles(graph, strong, input);
  CheckLists(json.at("cycles"), graphcomp::ShortestCycles(graph, strong), graph,
             "the JSON's cycles", input);
  if (json.at("names").size() != count) Fail("not one name a vertex", input);
  for (Vertex v = 0; v < count; ++v) {
    if (json.at("names").at(v) != AsJsonKeepsIt(NameOf(graph, v))) {
      Fail("a name that the JSON does not give back", input);
    }
  }
  if (json.contains("labels") != !graph.Labels().empty()) Fail("labels present or not", input);
  for (std::size_t v = 0; v < graph.Labels().size(); ++v) {
    if (json.at("labels").at(v) != AsJsonKeepsIt(graph.Labels()[v])) {
      Fail("a label that the JSON does not give back", input);
    }
  }
  if (json.at("source").at("file") != AsJsonKeepsIt(given.file)) Fail("the JSON's file", input);
  if (json.at("source").at("line") != given.number) Fail("the JSON's line", input);
  for (const auto& pair : json.at("condensation")) {
    if (pair.size() != 2 || pair[0] >= json.at("strong").size() ||
        pair[1] >= json.at("strong").size()) {
      Fail("a condensation edge outside the strong components", input);
    }
  }
  return json;
}

void CheckDot(const WritersInput& given, const nlohmann::json& json, std::string_view input) {
  const Graph& graph = given.graph;
  std::string dot;
  graphcomp::AppendDot(dot, graph, given.number);
  const ParsedGraph parsed = ParsedDot(dot, input);
  const Vertex count = graph.VertexCount();
  if (std::string(agnameof(parsed.get())) != "relation_" + std::to_string(given.number)) {
    Fail("the DOT graph's name", input);
  }
  if (agnnodes(parsed.get()) != static_cast<int>(count)) Fail("the DOT's node count", input);
  // Only a small graph without names draws its letters alone, and then
  // cgraph knows no label attribute.
  const bool labelled = !IsSmall(graph) || !graph.Names().empty();
  std::vector<Agnode_t*> nodes;
  for (Vertex v = 0; v < count; ++v) {
    std::string name = NodeName(graph, v);
    Agnode_t* node = agnode(parsed.get(), name.data(), 0);
    if (!node) Fail("a vertex without its node", input);
    const std::string expected = labelled ? AsDotLabelKeepsIt(ShownNameOf(graph, v)) : "";
    if (AttributeOf(node, "label") != expected) Fail("a node's label is not its label", input);
    nodes.push_back(node);
  }
  if (agnedges(parsed.get()) != static_cast<int>(graph.EdgeCount())) {
    Fail("the DOT's edge count", input);
  }
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (!agedge(parsed.get(), nodes[from], nodes[to], nullptr, 0)) {
        Fail("an edge without its DOT edge", input);
      }
    }
  }
  std::size_t clusters = 0;
  for (const auto& component : json.at("strong")) clusters += component.size() > 1;
  std::size_t subgraphs = 0;
  for (Agraph_t* sub = agfstsubg(parsed.get()); sub; sub = agnxtsubg(sub)) {
    ++subgraphs;
    std::vector<Vertex> vertices;
    for (Agnode_t* node = agfstnode(sub); node; node = agnxtnode(sub, node)) {
      const auto at = std::find(nodes.begin(), nodes.end(), node);
      vertices.push_back(static_cast<Vertex>(at - nodes.begin()));
    }
    if (AttributeOf(sub, "label") != ComponentLabel(graph, vertices)) {
      Fail("a cluster's label is not its vertices'", input);
    }
  }
  if (subgraphs != clusters) Fail("not one cluster per strong component of two", input);
}

void CheckCondensedDot(const WritersInput& given, const nlohmann::json& json,
                       std::string_view input) {
  const Graph& graph = given.graph;
  std::string dot;
  graphcomp::AppendCondensedDot(dot, graph, given.number);
  const ParsedGraph parsed = ParsedDot(dot, input);
  const VertexLists strong = graphcomp::InReportOrder(graphcomp::StrongComponents(graph));
  if (agnnodes(parsed.get()) != static_cast<int>(json.at("strong").size())) {
    Fail("condensed node count", input);
  }
  if (agnedges(parsed.get()) != static_cast<int>(json.at("condensation").size())) {
    Fail("condensed edge count", input);
  }
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    std::string name = "c" + std::to_string(k);
    Agnode_t* node = agnode(parsed.get(), name.data(), 0);
    if (!node) Fail("a strong component without its node", input);
    if (AttributeOf(node, "label") != ComponentLabel(graph, strong.List(k))) {
      Fail("a condensed node's label is not its component's", input);
    }
  }
}

void CheckCensus(const WritersInput& given, const nlohmann::json& json, std::string_view input) {
  graphcomp::Census census;
  census.Count(given.graph);
  const std::string expected = "connected\tstrong\trelations\n" +
                               std::to_string(json.at("connected").size()) + "\t" +
                               std::to_string(json.at("strong").size()) + "\t1\n";
  if (census.Table() != expected) Fail("the census is not the JSON's counts", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const WritersInput given = InputOf(input);
  const nlohmann::json json = CheckJson(given, input);
  CheckDot(given, json, input);
  CheckCondensedDot(given, json, input);
  CheckCensus(given, json, input);
  return 0;
}
