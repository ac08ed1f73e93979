#include "report/dot.h"

#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/graph_components.h"
#include "report/report_text.h"

namespace graphcomp {

using namespace report_text;
namespace {

using namespace std::string_view_literals;

// A control shows as its code in words ("U+000A"), which no drawing would
// show otherwise. Graphviz reads an entity such as "&amp;" or "&#97;" in a
// label as its character, so every '&' is written as "&amp;": a vertex
// named "&lt;" is drawn with that name, not as "<".
void AppendDotString(std::string& out, std::string_view text) {
  std::string escaped;
  AppendEscapedString(escaped, text, "U+", "\xEF\xBF\xBD");  // U+FFFD
  for (const char c : escaped) {
    if (c == '&') {
      out += "&amp;"sv;
    } else {
      out += c;
    }
  }
}

// What shows a component: its letters, or its vertices' labels or names
// joined by ", " when they have names of more than a letter.
std::string ComponentLabel(const Graph& graph, std::span<const Vertex> component) {
  const bool letters = GoesByLetters(graph);
  std::string label;
  for (const Vertex vertex : component) {
    if (!letters && !label.empty()) label += ", ";
    label += ShownNameOf(graph, vertex);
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
  if (HasLetters(graph)) return std::string(1, VertexLetter(static_cast<int>(vertex) + 1));
  // Appended: GCC 12 warns wrongly (-Wrestrict) of a literal joined to a
  // string in an optimised build.
  std::string id = "n";
  id += std::to_string(vertex);
  return id;
}

}  // namespace

void AppendDot(std::string& out, const Graph& graph, int number) {
  const VertexLists connected = ConnectedComponents(graph);
  const VertexLists strong = StrongComponentsInReportOrder(graph);
  const auto componentOf = ComponentOfVertex(connected, graph.VertexCount());
  const bool labelled = !GoesByLetters(graph);
  auto node = [&](Vertex vertex) {
    const std::string label = labelled ? ShownNameOf(graph, vertex) : std::string();
    return NodeId(graph, vertex) + " " +
           NodeAttributes(labelled ? &label : nullptr,
                          FillColour(static_cast<int>(componentOf[vertex]),
                                     static_cast<int>(connected.Count())));
  };

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=circle, style=filled];\n"sv;
  int cluster = 0;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    if (component.size() == 1) {
      out += "  " + node(component.front()) + "\n";
      continue;
    }
    out += "  subgraph cluster_" + std::to_string(++cluster) + " {\n";
    out += "    label="sv;
    AppendDotString(out, ComponentLabel(graph, component));
    out += ";\n"sv;
    for (const Vertex vertex : component) out += "    " + node(vertex) + "\n";
    out += "  }\n"sv;
  }
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      out += "  " + NodeId(graph, from) + " -> " + NodeId(graph, to) + ";\n";
    }
  }
  out += "}\n"sv;
}

void AppendCondensedDot(std::string& out, const Graph& graph, int number) {
  const VertexLists connected = ConnectedComponents(graph);
  const auto componentOf = ComponentOfVertex(connected, graph.VertexCount());
  const VertexLists strong = StrongComponentsInReportOrder(graph);

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=box, style=filled];\n"sv;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const std::string label = ComponentLabel(graph, strong.List(k));
    const std::string colour = FillColour(static_cast<int>(componentOf[strong.List(k).front()]),
                                          static_cast<int>(connected.Count()));
    out += "  c" + std::to_string(k) + " " + NodeAttributes(&label, colour) + "\n";
  }
  const VertexLists condensation = CondensationOf(graph, strong);
  for (std::size_t from = 0; from < condensation.Count(); ++from) {
    for (const Vertex to : condensation.List(from)) {
      out += "  c" + std::to_string(from) + " -> c" + std::to_string(to) + ";\n";
    }
  }
  out += "}\n"sv;
}

}  // namespace graphcomp
