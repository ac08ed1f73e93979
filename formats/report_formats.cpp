#include "formats/report_formats.h"

#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "analysis/components.h"
#include "formats/matrix_file.h"

namespace graphcomp {
namespace {

using Component = std::span<const std::uint8_t>;

void AppendLetters(std::string& out, Component component) {
  for (const std::uint8_t vertex : component) out += VertexLetter(vertex);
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

// '0' or '1' for each of the eight bits of a byte, the lowest bit first.
constexpr std::array<std::array<char, 8>, 256> CellsOfEveryByte() {
  std::array<std::array<char, 8>, 256> cells{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned bit = 0; bit < 8; ++bit) cells[byte][bit] = ((byte >> bit) & 1) != 0 ? '1' : '0';
  }
  return cells;
}

inline constexpr std::array<std::array<char, 8>, 256> kCellsOfByte = CellsOfEveryByte();

// The rows as texts of "0" and "1", a byte of edges at a time: the rows are
// most of a report's bytes. Every text holds digits only, so none needs
// escaping.
void AppendRows(std::string& out, const Relation& relation) {
  out += '[';
  // A quote, the cells (written eight at a time, so up to 32), a quote.
  std::array<char, 2 + kBitRowWidth> row;
  row[0] = '"';
  const auto cells = static_cast<std::size_t>(relation.vertexCount);
  for (int from = 0; from < relation.vertexCount; ++from) {
    if (from > 0) out += ", ";
    const VertexSet edges = relation.successors[static_cast<std::size_t>(from)];
    for (unsigned byte = 0; byte < kBitRowWidth / 8; ++byte) {
      const auto& eight = kCellsOfByte[(edges >> (8 * byte)) & 0xFF];
      std::copy(eight.begin(), eight.end(), row.begin() + 1 + 8 * byte);
    }
    row[1 + cells] = '"';
    out.append(row.data(), cells + 2);
  }
  out += ']';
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

void AppendJsonLine(std::string& out, const Relation& relation) {
  out += "{\"vertices\": ";
  out += std::to_string(relation.vertexCount);
  out += ", \"relation\": ";
  AppendRows(out, relation);
  out += ", \"connected\": [";
  const ComponentList connected = ConnectedComponents(relation);
  for (int k = 0; k < connected.count; ++k)
    AppendQuotedLetters(out, connected.Component(k), k == 0);
  out += "], \"strong\": [";
  bool first = true;
  ForEachInReportOrder(StrongComponents(relation), [&](Component component) {
    AppendQuotedLetters(out, component, first);
    first = false;
  });
  out += "]}\n";
}

void AppendDot(std::string& out, const Relation& relation, int number) {
  const ComponentList connected = ConnectedComponents(relation);
  const ComponentList strong = StrongComponents(relation);
  const auto componentOf = ComponentOfVertex(connected);
  auto node = [&](std::uint8_t vertex) {
    return std::string(1, VertexLetter(vertex)) + " [fillcolor=\"" +
           FillColour(componentOf[vertex], connected.count) + "\"];";
  };

  out += "digraph relation_" + std::to_string(number) + " {\n";
  out += "  node [shape=circle, style=filled];\n";
  int cluster = 0;
  for (int k = 0; k < strong.count; ++k) {
    const Component component = strong.Component(k);
    if (component.size() == 1) continue;
    out += "  subgraph cluster_" + std::to_string(++cluster) + " {\n";
    out += "    label=\"";
    AppendLetters(out, component);
    out += "\";\n";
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

std::string ComponentsJsonLine(const RelationMatrix& matrix, std::int16_t vertexCount) {
  std::string out;
  AppendJsonLine(out, RelationOf(matrix, vertexCount));
  return out;
}

std::string ComponentsDot(const RelationMatrix& matrix, std::int16_t vertexCount, int number) {
  std::string out;
  AppendDot(out, RelationOf(matrix, vertexCount), number);
  return out;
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
