#include "formats/report_formats.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/components.h"
#include "formats/matrix_file.h"

namespace graphcomp {
namespace {

std::string Letters(std::span<const std::uint8_t> component) {
  std::string letters;
  for (const std::uint8_t vertex : component) letters += VertexLetter(vertex);
  return letters;
}

// Key 2's order: the components of several vertices as listed, then the
// single vertices, which the list holds in ascending order.
std::vector<std::string> StrongInReportOrder(const ComponentList& strong) {
  std::vector<std::string> several;
  std::vector<std::string> singles;
  for (int k = 0; k < strong.count; ++k) {
    const auto component = strong.Component(k);
    (component.size() == 1 ? singles : several).push_back(Letters(component));
  }
  several.insert(several.end(), singles.begin(), singles.end());
  return several;
}

std::vector<std::string> InListOrder(const ComponentList& list) {
  std::vector<std::string> components;
  for (int k = 0; k < list.count; ++k) components.push_back(Letters(list.Component(k)));
  return components;
}

// Every text holds letters and digits only, so none needs escaping.
std::string JsonStrings(const std::vector<std::string>& texts) {
  std::string json = "[";
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) json += ", ";
    json += '"' + texts[i] + '"';
  }
  return json + "]";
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

}  // namespace

std::string ComponentsJsonLine(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return "{\"vertices\": " + std::to_string(vertexCount) +
         ", \"relation\": " + JsonStrings(RelationRows(matrix, vertexCount)) +
         ", \"connected\": " + JsonStrings(InListOrder(ConnectedComponents(matrix, vertexCount))) +
         ", \"strong\": " +
         JsonStrings(StrongInReportOrder(StrongComponents(matrix, vertexCount))) + "}\n";
}

std::string ComponentsDot(const RelationMatrix& matrix, std::int16_t vertexCount, int number) {
  const ComponentList connected = ConnectedComponents(matrix, vertexCount);
  const ComponentList strong = StrongComponents(matrix, vertexCount);
  const auto componentOf = ComponentOfVertex(connected);
  auto node = [&](std::uint8_t vertex) {
    return std::string(1, VertexLetter(vertex)) + " [fillcolor=\"" +
           FillColour(componentOf[vertex], connected.count) + "\"];";
  };

  std::string dot = "digraph relation_" + std::to_string(number) + " {\n";
  dot += "  node [shape=circle, style=filled];\n";
  int cluster = 0;
  for (int k = 0; k < strong.count; ++k) {
    const auto component = strong.Component(k);
    if (component.size() == 1) continue;
    dot += "  subgraph cluster_" + std::to_string(++cluster) + " {\n";
    dot += "    label=\"" + Letters(component) + "\";\n";
    for (const std::uint8_t vertex : component) dot += "    " + node(vertex) + "\n";
    dot += "  }\n";
  }
  for (int k = 0; k < strong.count; ++k) {
    const auto component = strong.Component(k);
    if (component.size() == 1) dot += "  " + node(component.front()) + "\n";
  }
  for (int from = 1; from <= vertexCount; ++from) {
    for (int to = 1; to <= vertexCount; ++to) {
      if (matrix.At(from, to) != '1') continue;
      dot += std::string("  ") + VertexLetter(from) + " -> " + VertexLetter(to) + ";\n";
    }
  }
  return dot + "}\n";
}

}  // namespace graphcomp
