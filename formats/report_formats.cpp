#include "formats/report_formats.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/components.h"
#include "analysis/reasons.h"
#include "formats/matrix_file.h"
#include "formats/utf8.h"

namespace graphcomp {
namespace {

using Component = ComponentVertices;

void AppendLetters(std::string& out, std::span<const std::uint8_t> vertices) {
  for (const std::uint8_t vertex : vertices) out += VertexLetter(vertex);
}

// `"letters"`, with ", " before every one but the first.
void AppendQuotedLetters(std::string& out, Component component, bool first) {
  if (!first) out += ", ";
  out += '"';
  AppendLetters(out, component);
  out += '"';
}

// Key 2's order: the components of several vertices as listed, then the
// single vertices, which the list holds in ascending order.
template <typename Visit>
void ForEachInReportOrder(const ComponentList& strong, Visit visit) {
  for (int k = 0; k < strong.count; ++k) {
    if (strong.Component(k).size() > 1) visit(strong.Component(k));
  }
  for (int k = 0; k < strong.count; ++k) {
    if (strong.Component(k).size() == 1) visit(strong.Component(k));
  }
}

// The strong components in the JSON line's order, as reasons.h takes them:
// views into the list, which must outlive them.
class InReportOrder {
 public:
  explicit InReportOrder(const ComponentList& strong) {
    ForEachInReportOrder(strong, [&](Component component) { components_[count_++] = component; });
  }
  std::span<const Component> Components() const { return {components_.data(), count_}; }

 private:
  std::array<Component, kMaxVertices> components_;
  std::size_t count_ = 0;
};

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

void AppendNames(std::string& out, const std::vector<std::string>& names) {
  out += ", \"names\": [";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += ", ";
    AppendJsonString(out, names[i]);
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

// A position among the strong components, below 100 (there are at most 26).
void AppendPosition(std::string& out, unsigned position) {
  if (position >= 10) out += static_cast<char>('0' + position / 10);
  out += static_cast<char>('0' + position % 10);
}

// Each edge of the condensation as [from, to], in the order of its rows.
void AppendCondensation(std::string& out, const Relation& condensation) {
  out += ", \"condensation\": [";
  bool first = true;
  for (unsigned from = 0; from < static_cast<unsigned>(condensation.vertexCount); ++from) {
    for (VertexSet to = condensation.successors[from]; to != 0; to = WithoutLowestVertex(to)) {
      if (!first) out += ", ";
      first = false;
      out += '[';
      AppendPosition(out, from);
      out += ", ";
      AppendPosition(out, LowestVertexBit(to));
      out += ']';
    }
  }
  out += ']';
}

void AppendWalks(std::string& out, const Relation& relation, std::span<const Component> strong) {
  out += ", \"walks\": [";
  bool first = true;
  ForEachClosedWalk(relation, strong, [&](std::span<const std::uint8_t> walk) {
    AppendQuotedLetters(out, walk, first);
    first = false;
  });
  out += ']';
}

// A control shows as its code in words ("U+000A"), which no drawing would
// show otherwise.
void AppendDotString(std::string& out, std::string_view text) {
  AppendEscapedString(out, text, "U+", "\xEF\xBF\xBD");  // U+FFFD
}

// What shows a component: its letters, or its vertices' names joined by ", ".
template <typename Vertices>
std::string ComponentLabel(const Vertices& component, const std::vector<std::string>& names) {
  std::string label;
  for (const int vertex : component) {
    if (names.empty()) {
      label += VertexLetter(vertex);
      continue;
    }
    if (!label.empty()) label += ", ";
    label += names[vertex - 1];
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

// The connected component of each vertex, 0-based, indexed by vertex number.
std::array<int, kMaxVertices + 1> ComponentOfVertex(const ComponentList& list) {
  std::array<int, kMaxVertices + 1> componentOf{};
  for (int k = 0; k < list.count; ++k) {
    for (const std::uint8_t vertex : list.Component(k)) componentOf[vertex] = k;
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

}  // namespace

void AppendJsonLine(std::string& out, const NamedRelation& named, std::string_view file) {
  const Relation& relation = named.relation;
  out += "{\"vertices\": ";
  out += std::to_string(relation.vertexCount);
  out += ", \"relation\": ";
  AppendRows(out, relation);
  out += ", \"connected\": [";
  const ComponentList connected = ConnectedComponents(relation);
  for (int k = 0; k < connected.count; ++k)
    AppendQuotedLetters(out, connected.Component(k), k == 0);
  out += "], \"strong\": [";
  const ComponentList strong = StrongComponents(relation);
  bool first = true;
  ForEachInReportOrder(strong, [&](Component component) {
    AppendQuotedLetters(out, component, first);
    first = false;
  });
  out += ']';
  if (!named.names.empty()) AppendNames(out, named.names);
  AppendSource(out, file, named.line);
  const InReportOrder ordered(strong);
  AppendCondensation(out, CondensationOf(relation, ordered.Components()));
  AppendWalks(out, relation, ordered.Components());
  out += "}\n";
}

void AppendDot(std::string& out, const NamedRelation& named, int number) {
  const Relation& relation = named.relation;
  const ComponentList connected = ConnectedComponents(relation);
  const ComponentList strong = StrongComponents(relation);
  const auto componentOf = ComponentOfVertex(connected);
  auto node = [&](std::uint8_t vertex) {
    const std::string* label = named.names.empty() ? nullptr : &named.names[vertex - 1];
    return std::string(1, VertexLetter(vertex)) + " " +
           NodeAttributes(label, FillColour(componentOf[vertex], connected.count));
  };

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=circle, style=filled];\n";
  int cluster = 0;
  for (int k = 0; k < strong.count; ++k) {
    const Component component = strong.Component(k);
    if (component.size() == 1) continue;
    out += "  subgraph cluster_" + std::to_string(++cluster) + " {\n";
    out += "    label=";
    AppendDotString(out, ComponentLabel(component, named.names));
    out += ";\n";
    for (const std::uint8_t vertex : component) out += "    " + node(vertex) + "\n";
    out += "  }\n";
  }
  for (int k = 0; k < strong.count; ++k) {
    const Component component = strong.Component(k);
    if (component.size() == 1) out += "  " + node(component.front()) + "\n";
  }
  for (int from = 1; from <= relation.vertexCount; ++from) {
    for (int to = 1; to <= relation.vertexCount; ++to) {
      if (!relation.HasEdge(from, to)) continue;
      out += std::string("  ") + VertexLetter(from) + " -> " + VertexLetter(to) + ";\n";
    }
  }
  out += "}\n";
}

void AppendCondensedDot(std::string& out, const NamedRelation& named, int number) {
  const Relation& relation = named.relation;
  const ComponentList connected = ConnectedComponents(relation);
  const auto componentOf = ComponentOfVertex(connected);
  const ComponentList strong = StrongComponents(relation);
  const InReportOrder inOrder(strong);
  const std::span<const Component> ordered = inOrder.Components();

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=box, style=filled];\n";
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const std::string label = ComponentLabel(ordered[k], named.names);
    const std::string colour = FillColour(componentOf[ordered[k].front()], connected.count);
    out += "  c" + std::to_string(k) + " " + NodeAttributes(&label, colour) + "\n";
  }
  const Relation condensation = CondensationOf(relation, ordered);
  for (int from = 0; from < condensation.vertexCount; ++from) {
    for (VertexSet to = condensation.successors[static_cast<std::size_t>(from)]; to != 0;
         to = WithoutLowestVertex(to)) {
      out += "  c" + std::to_string(from) + " -> c" + std::to_string(LowestVertexBit(to)) + ";\n";
    }
  }
  out += "}\n";
}

void Census::Count(const Relation& relation) {
  ++relations_[ConnectedComponents(relation).count][StrongComponents(relation).count];
}

std::string Census::Table() const {
  std::string table = "connected\tstrong\trelations\n";
  for (std::size_t connected = 0; connected < relations_.size(); ++connected) {
    for (std::size_t strong = 0; strong < relations_[connected].size(); ++strong) {
      const std::uint64_t relations = relations_[connected][strong];
      if (relations == 0) continue;
      table += std::to_string(connected) + '\t' + std::to_string(strong) + '\t' +
               std::to_string(relations) + '\n';
    }
  }
  return table;
}

}  // namespace graphcomp
