#include "formats/report_formats.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/graph_components.h"
#include "analysis/reasons.h"
#include "formats/utf8.h"
#include "relation/bit_rows.h"

namespace graphcomp {
namespace {

void AppendNumber(std::string& out, std::size_t number) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.append(digits.data(), end);
}

bool IsSmall(const Graph& graph) {
  return graph.VertexCount() <= static_cast<Vertex>(kMaxVertices);
}

// A vertex's name: the input's; else its letter up to 26 vertices, else its
// number from 0, as nauty and networkx number vertices.
std::string NameOf(const Graph& graph, Vertex vertex) {
  if (!graph.Names().empty()) return graph.Names()[vertex];
  if (IsSmall(graph)) return std::string(1, VertexLetter(static_cast<int>(vertex) + 1));
  return std::to_string(vertex);
}

// The rows as texts of "0" and "1". Every text holds digits only, so none
// needs escaping.
void AppendRows(std::string& out, const Relation& relation) {
  // Made in place: `"cells"` and ", " a row, and room for a whole row of
  // cells to be copied at once, the part past the vertex count overwritten
  // by what follows or cut off at the end. The rows are most of the line.
  const auto cells = static_cast<std::size_t>(relation.vertexCount);
  const std::size_t start = out.size();
  const std::size_t length = 2 + cells * (cells + 4) - (cells > 0 ? 2 : 0);
  out.resize(start + length + kBitRowWidth);
  char* at = out.data() + start;
  *at++ = '[';
  for (std::size_t from = 0; from < cells; ++from) {
    if (from > 0) {
      *at++ = ',';
      *at++ = ' ';
    }
    *at++ = '"';
    const auto row = ZerosAndOnesOf(relation.successors[from]);
    std::memcpy(at, row.data(), row.size());
    at += cells;
    *at++ = '"';
  }
  *at++ = ']';
  out.resize(start + length);
}

void AppendHex4(std::string& out, char32_t code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "%04X", static_cast<unsigned>(code));
  out += escape;
}

// `text` in double quotes, the quote and the backslash escaped, each control
// character as `controlPrefix` and its code in four hex digits, each byte that
// is not part of valid UTF-8 (which only a file's name can hold) as
// `notUtf8`; every other character as it stands. So the string is valid in
// its format (JSON, DOT) whatever bytes the text holds.
void AppendEscapedString(std::string& out, std::string_view text, std::string_view controlPrefix,
                         std::string_view notUtf8) {
  out += '"';
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      out += notUtf8;
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = DecodeUtf8(text.substr(0, length));
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (IsControl(code)) {
      out += controlPrefix;
      AppendHex4(out, code);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out += '"';
}

void AppendJsonString(std::string& out, std::string_view text) {
  AppendEscapedString(out, text, "\\u", "\\uFFFD");
}

// Every vertex's name as a JSON string, quoted and escaped once: a vertex
// stands in the line three or four times, and copying beats escaping anew.
class QuotedNames {
 public:
  explicit QuotedNames(const Graph& graph) {
    ends_.reserve(graph.VertexCount());
    for (Vertex v = 0; v < graph.VertexCount(); ++v) {
      if (graph.Names().empty()) {
        text_ += '"';
        if (IsSmall(graph)) {
          text_ += VertexLetter(static_cast<int>(v) + 1);
        } else {
          AppendNumber(text_, v);
        }
        text_ += '"';
      } else {
        AppendJsonString(text_, graph.Names()[v]);
      }
      ends_.push_back(text_.size());
    }
  }

  std::string_view Of(Vertex v) const {
    const std::size_t start = v == 0 ? 0 : ends_[v - 1];
    return std::string_view(text_).substr(start, ends_[v] - start);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// `[name, name, ...]`.
template <typename Vertices, typename NameOfVertex>
void AppendNameList(std::string& out, const Vertices& vertices, NameOfVertex name) {
  out += '[';
  bool first = true;
  for (const auto vertex : vertices) {
    if (!first) out += ", ";
    first = false;
    out += name(vertex);
  }
  out += ']';
}

// `, "key": [[names], ...]`.
void AppendLists(std::string& out, std::string_view key, const VertexLists& lists,
                 const QuotedNames& names) {
  out += ", \"";
  out += key;
  out += "\": [";
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    if (k > 0) out += ", ";
    AppendNameList(out, lists.List(k), [&](Vertex v) { return names.Of(v); });
  }
  out += ']';
}

void AppendSource(std::string& out, std::string_view file, int line) {
  out += ", \"source\": {\"file\": ";
  AppendJsonString(out, file);
  out += ", \"line\": ";
  out += std::to_string(line);
  out += '}';
}

// Each edge of the condensation as [from, to], in the order of its rows.
void AppendCondensation(std::string& out, const Graph& condensation) {
  out += ", \"condensation\": [";
  bool first = true;
  for (Vertex from = 0; from < condensation.VertexCount(); ++from) {
    for (const Vertex to : condensation.Successors(from)) {
      if (!first) out += ", ";
      first = false;
      out += '[';
      AppendNumber(out, from);
      out += ", ";
      AppendNumber(out, to);
      out += ']';
    }
  }
  out += ']';
}

// The closed walks through every vertex of each component, which the bit
// rows of a small graph find; `strong` in the line's order.
void AppendWalks(std::string& out, const Relation& relation, const VertexLists& strong,
                 const QuotedNames& names) {
  // The components as the walks take them: vertex numbers from 1.
  std::array<std::uint8_t, kMaxVertices> numbers;
  std::array<ComponentVertices, kMaxVertices> components;
  for (std::size_t v = 0; v < strong.vertices.size(); ++v) {
    numbers[v] = static_cast<std::uint8_t>(strong.vertices[v] + 1);
  }
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    components[k] = ComponentVertices(numbers).subspan(strong.starts[k], strong.List(k).size());
  }
  out += ", \"walks\": [";
  bool first = true;
  ForEachClosedWalk(relation, std::span(components).first(strong.Count()),
                    [&](std::span<const std::uint8_t> walk) {
                      if (!first) out += ", ";
                      first = false;
                      AppendNameList(out, walk,
                                     [&](std::uint8_t vertex) { return names.Of(vertex - 1u); });
                    });
  out += ']';
}

// A control shows as its code in words ("U+000A"), which no drawing would
// show otherwise.
void AppendDotString(std::string& out, std::string_view text) {
  AppendEscapedString(out, text, "U+", "\xEF\xBF\xBD");  // U+FFFD
}

// What shows a component: its letters, or its vertices' names joined by
// ", " when they have names of more than a letter.
std::string ComponentLabel(const Graph& graph, std::span<const Vertex> component) {
  const bool letters = IsSmall(graph) && graph.Names().empty();
  std::string label;
  for (const Vertex vertex : component) {
    if (!letters && !label.empty()) label += ", ";
    label += NameOf(graph, vertex);
  }
  return label;
}

// Hues spread evenly around the colour wheel, light enough for black
// letters, one for each of `count` components.
std::string FillColour(int component, int count) {
  char colour[32];
  std::snprintf(colour, sizeof colour, "%.3f 0.350 1.000", static_cast<double>(component) / count);
  return colour;
}

// The connected component of each vertex, 0-based.
std::vector<std::size_t> ComponentOfVertex(const VertexLists& lists, Vertex vertexCount) {
  std::vector<std::size_t> componentOf(vertexCount);
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    for (const Vertex vertex : lists.List(k)) componentOf[vertex] = k;
  }
  return componentOf;
}

// "[label=..., fillcolor=...];" or without the label when there is none.
std::string NodeAttributes(const std::string* label, const std::string& colour) {
  std::string attributes = "[";
  if (label) {
    attributes += "label=";
    AppendDotString(attributes, *label);
    attributes += ", ";
  }
  attributes += "fillcolor=\"" + colour + "\"];";
  return attributes;
}

// A node's name in the digraph: its letter up to 26 vertices, so that a
// small graph's drawing reads as the screens do; beyond, n and its number,
// safe whatever the names hold.
std::string NodeId(const Graph& graph, Vertex vertex) {
  if (IsSmall(graph)) return std::string(1, VertexLetter(static_cast<int>(vertex) + 1));
  return "n" + std::to_string(vertex);
}

}  // namespace

void AppendJsonLine(std::string& out, const Graph& graph, std::string_view file, int line) {
  const QuotedNames names(graph);
  out += "{\"vertices\": ";
  AppendNumber(out, graph.VertexCount());
  out += ", \"edges\": ";
  AppendNumber(out, graph.EdgeCount());
  out += ", \"names\": ";
  std::vector<Vertex> all(graph.VertexCount());
  for (Vertex v = 0; v < graph.VertexCount(); ++v) all[v] = v;
  AppendNameList(out, all, [&](Vertex v) { return names.Of(v); });
  std::optional<Relation> relation;
  if (IsSmall(graph)) {
    relation = RelationOf(graph);
    out += ", \"relation\": ";
    AppendRows(out, *relation);
  }
  AppendLists(out, "connected", ConnectedComponents(graph), names);
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  AppendLists(out, "strong", strong, names);
  AppendSource(out, file, line);
  AppendCondensation(out, CondensationOf(graph, strong));
  if (relation) AppendWalks(out, *relation, strong, names);
  AppendLists(out, "cycles", ShortestCycles(graph, strong), names);
  out += "}\n";
}

void AppendDot(std::string& out, const Graph& graph, int number) {
  const VertexLists connected = ConnectedComponents(graph);
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  const auto componentOf = ComponentOfVertex(connected, graph.VertexCount());
  const bool labelled = !IsSmall(graph) || !graph.Names().empty();
  auto node = [&](Vertex vertex) {
    const std::string label = labelled ? NameOf(graph, vertex) : std::string();
    return NodeId(graph, vertex) + " " +
           NodeAttributes(labelled ? &label : nullptr,
                          FillColour(static_cast<int>(componentOf[vertex]),
                                     static_cast<int>(connected.Count())));
  };

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=circle, style=filled];\n";
  int cluster = 0;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    if (component.size() == 1) {
      out += "  " + node(component.front()) + "\n";
      continue;
    }
    out += "  subgraph cluster_" + std::to_string(++cluster) + " {\n";
    out += "    label=";
    AppendDotString(out, ComponentLabel(graph, component));
    out += ";\n";
    for (const Vertex vertex : component) out += "    " + node(vertex) + "\n";
    out += "  }\n";
  }
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      out += "  " + NodeId(graph, from) + " -> " + NodeId(graph, to) + ";\n";
    }
  }
  out += "}\n";
}

void AppendCondensedDot(std::string& out, const Graph& graph, int number) {
  const VertexLists connected = ConnectedComponents(graph);
  const auto componentOf = ComponentOfVertex(connected, graph.VertexCount());
  const VertexLists strong = InReportOrder(StrongComponents(graph));

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=box, style=filled];\n";
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const std::string label = ComponentLabel(graph, strong.List(k));
    const std::string colour = FillColour(static_cast<int>(componentOf[strong.List(k).front()]),
                                          static_cast<int>(connected.Count()));
    out += "  c" + std::to_string(k) + " " + NodeAttributes(&label, colour) + "\n";
  }
  const Graph condensation = CondensationOf(graph, strong);
  for (Vertex from = 0; from < condensation.VertexCount(); ++from) {
    for (const Vertex to : condensation.Successors(from)) {
      out += "  c" + std::to_string(from) + " -> c" + std::to_string(to) + ";\n";
    }
  }
  out += "}\n";
}

void Census::Count(const Graph& graph) {
  ++graphs_[{ConnectedComponents(graph).Count(), StrongComponents(graph).Count()}];
}

std::string Census::Table() const {
  std::string table = "connected\tstrong\trelations\n";
  for (const auto& [counts, graphs] : graphs_) {
    table += std::to_string(counts.first) + '\t' + std::to_string(counts.second) + '\t' +
             std::to_string(graphs) + '\n';
  }
  return table;
}

}  // namespace graphcomp
