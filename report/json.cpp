#include "report/json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/components.h"
#include "analysis/graph_components.h"
#include "analysis/reasons.h"
#include "analysis/report_order.h"
#include "relation/bit_rows.h"
#include "report/report_text.h"

namespace graphcomp {

using namespace report_text;
namespace {

// Literals appended as views: their length is known, and a line appends
// dozens of them.
using namespace std::string_view_literals;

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

void AppendJsonString(std::string& out, std::string_view text) {
  AppendEscapedString(out, text, "\\u", "\\uFFFD");
}

// Every vertex's name as a JSON string, quoted and escaped once: a vertex
// stands in the line three or four times, and copying beats escaping anew.
// A small graph's letters are copied from a table, which most lines need.
class QuotedNames {
 public:
  explicit QuotedNames(const Graph& graph) : letters_(IsSmall(graph) && graph.Names().empty()) {
    if (letters_) return;
    ends_.reserve(graph.VertexCount());
    for (Vertex v = 0; v < graph.VertexCount(); ++v) {
      if (graph.Names().empty()) {
        text_ += '"';
        AppendNumber(text_, v);
        text_ += '"';
      } else {
        AppendJsonString(text_, graph.Names()[v]);
      }
      ends_.push_back(text_.size());
    }
  }

  bool AreLetters() const { return letters_; }

  // Each letter quoted, with `, ` after it, in eight bytes: a list of
  // letters copies a word a vertex.
  static constexpr std::string_view kLetterEntries =
      R"("a",    "b",    "c",    "d",    "e",    "f",    "g",    "h",    "i",    "j",    "k",    )"
      R"("l",    "m",    "n",    "o",    "p",    "q",    "r",    "s",    "t",    "u",    "v",    )"
      R"("w",    "x",    "y",    "z",    )";
  static_assert(kLetterEntries.size() == 8 * kMaxVertices);

  std::string_view Of(Vertex v) const {
    if (letters_) return kLetterEntries.substr(8 * v, 3);
    const std::size_t start = v == 0 ? 0 : ends_[v - 1];
    return std::string_view(text_).substr(start, ends_[v] - start);
  }

 private:
  bool letters_;
  std::string text_;
  std::vector<std::size_t> ends_;
};

// Every vertex a small graph may have, numbered from 1 as the bit rows'
// analyses number them: the first `count` are the list of all its vertices.
constexpr std::array<std::uint8_t, kMaxVertices> kSmallGraphVertices = [] {
  std::array<std::uint8_t, kMaxVertices> vertices{};
  for (std::size_t k = 0; k < vertices.size(); ++k) vertices[k] = static_cast<std::uint8_t>(k + 1);
  return vertices;
}();

// The vertices 0 to count - 1 as a list of vertices, without holding them:
// the names of a graph are the list of all its vertices. (clang 14 cannot take
// the standard library's iota view as a range.)
class FirstVertices {
 public:
  explicit FirstVertices(Vertex count) : count_(count) {}

  class Iterator {
   public:
    explicit Iterator(Vertex vertex) : vertex_(vertex) {}
    Vertex operator*() const { return vertex_; }
    Iterator& operator++() {
      ++vertex_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return vertex_ != other.vertex_; }

   private:
    Vertex vertex_;
  };

  Iterator begin() const { return Iterator(0); }
  Iterator end() const { return Iterator(count_); }
  bool empty() const { return count_ == 0; }

 private:
  Vertex count_;
};

// `[name, name, ...]`, made in place: the lists of names are most of the
// line, and one resize beats a check of room for every piece.
template <typename Vertices, typename NameOfVertex>
void AppendNameList(std::string& out, const Vertices& vertices, NameOfVertex name) {
  std::size_t length = 2;
  for (const auto vertex : vertices) length += name(vertex).size() + 2;
  if (!vertices.empty()) length -= 2;
  const std::size_t start = out.size();
  out.resize(start + length);
  char* at = out.data() + start;
  *at++ = '[';
  bool first = true;
  for (const auto vertex : vertices) {
    if (!first) {
      *at++ = ',';
      *at++ = ' ';
    }
    first = false;
    const std::string_view text = name(vertex);
    // Most names are a quoted letter: three bytes copied without a call.
    if (text.size() == 3) {
      at[0] = text[0];
      at[1] = text[1];
      at[2] = text[2];
    } else {
      std::memcpy(at, text.data(), text.size());
    }
    at += text.size();
  }
  *at = ']';
}

// The same of a small graph's vertices, numbered from 1 as the bit rows'
// analyses give them. Letters, the names of most such lines, take five bytes
// a vertex, `"a", `, each copied as one word into room past the end.
void AppendSmallList(std::string& out, std::span<const std::uint8_t> vertices,
                     const QuotedNames& names) {
  if (!names.AreLetters()) {
    AppendNameList(out, vertices, [&](std::uint8_t vertex) { return names.Of(vertex - 1u); });
    return;
  }
  const std::string_view entries = QuotedNames::kLetterEntries;
  const std::size_t start = out.size();
  out.resize(start + 1 + 5 * vertices.size() + 3);
  char* at = out.data() + start;
  *at++ = '[';
  for (const std::uint8_t vertex : vertices) {
    std::memcpy(at, entries.data() + 8 * (vertex - 1u), 8);
    at += 5;
  }
  if (!vertices.empty()) at -= 2;  // the last name's ", "
  *at++ = ']';
  out.resize(static_cast<std::size_t>(at - out.data()));
}

// `opening` (`, "key": [`), the lists, `]`; listAt(k) is list k, which
// appendList(list) appends.
template <typename ListAt, typename AppendList>
void AppendLists(std::string& out, std::string_view opening, std::size_t count, ListAt listAt,
                 AppendList appendList) {
  out += opening;
  for (std::size_t k = 0; k < count; ++k) {
    if (k > 0) out += ", "sv;
    appendList(listAt(k));
  }
  out += ']';
}

void AppendLists(std::string& out, std::string_view opening, const VertexLists& lists,
                 const QuotedNames& names) {
  AppendLists(
      out, opening, lists.Count(), [&](std::size_t k) { return lists.List(k); },
      [&](std::span<const Vertex> list) {
        AppendNameList(out, list, [&](Vertex v) { return names.Of(v); });
      });
}

// `opening` (`, "key": [`), then the walks or cycles that `forEach` gives,
// as vertex numbers from 1, and `]`.
template <typename ForEach>
void AppendWalkLists(std::string& out, std::string_view opening, ForEach forEach,
                     const QuotedNames& names) {
  out += opening;
  bool first = true;
  auto appendWalk = [&](std::span<const std::uint8_t> walk) {
    if (!first) out += ", "sv;
    first = false;
    AppendSmallList(out, walk, names);
  };
  // By reference, which std::function holds without an allocation; the
  // lambda itself is too large for it.
  forEach(std::ref(appendWalk));
  out += ']';
}

// `, "source": {"file": ..., "line": ...}` with the file quoted beforehand.
void AppendSource(std::string& out, std::string_view quotedFile, int line) {
  out += ", \"source\": {\"file\": "sv;
  out += quotedFile;
  out += ", \"line\": "sv;
  AppendNumber(out, static_cast<std::size_t>(line));
  out += '}';
}

// `[from, to]`, after ", " unless it is the first: made in one piece, as a
// line may hold dozens of them.
void AppendPair(std::string& out, std::size_t from, std::size_t to, bool first) {
  constexpr std::size_t kDigits = std::numeric_limits<std::size_t>::digits10 + 1;
  std::array<char, 2 * kDigits + 6> text;
  char* at = text.data();
  if (!first) {
    *at++ = ',';
    *at++ = ' ';
  }
  *at++ = '[';
  at = std::to_chars(at, at + kDigits, from).ptr;
  *at++ = ',';
  *at++ = ' ';
  at = std::to_chars(at, at + kDigits, to).ptr;
  *at++ = ']';
  out.append(text.data(), at);
}

// Each edge of the condensation as [from, to], in the order of its rows.
void AppendCondensation(std::string& out, const Graph& condensation) {
  out += ", \"condensation\": ["sv;
  bool first = true;
  for (Vertex from = 0; from < condensation.VertexCount(); ++from) {
    for (const Vertex to : condensation.Successors(from)) {
      AppendPair(out, from, to, first);
      first = false;
    }
  }
  out += ']';
}

// The same from the bit rows of a small graph's condensation.
void AppendCondensation(std::string& out, const Relation& condensation) {
  out += ", \"condensation\": ["sv;
  bool first = true;
  for (unsigned from = 0; from < static_cast<unsigned>(condensation.vertexCount); ++from) {
    for (VertexSet to = condensation.successors[from]; to != 0; to = WithoutLowestVertex(to)) {
      AppendPair(out, from, LowestVertexBit(to), first);
      first = false;
    }
  }
  out += ']';
}

// The strong components of a small graph in the line's order, as the bit
// rows' reasons take them: views into the list, which must outlive them.
class InReportOrderOfList {
 public:
  explicit InReportOrderOfList(const ComponentList& strong) {
    ForEachInReportOrder(
        static_cast<std::size_t>(strong.count),
        [&](std::size_t k) { return strong.Component(static_cast<int>(k)).size(); },
        [&](std::size_t k) { components_[count_++] = strong.Component(static_cast<int>(k)); });
  }
  std::span<const ComponentVertices> Components() const { return {components_.data(), count_}; }

 private:
  std::array<ComponentVertices, kMaxVertices> components_;
  std::size_t count_ = 0;
};

// The rest of a small graph's line, by the bit rows: the same components,
// condensation and cycles as the graph's own analyses give, at a fraction
// of their cost on lines of a few vertices, and the rows and the walks.
void AppendSmallGraphRest(std::string& out, const Relation& relation, const BitRows& predecessors,
                          const QuotedNames& names, std::string_view quotedFile, int line) {
  out += ", \"relation\": "sv;
  AppendRows(out, relation);
  const auto appendList = [&](ComponentVertices list) { AppendSmallList(out, list, names); };
  const ComponentList connected = ConnectedComponents(relation);
  AppendLists(
      out, R"(, "connected": [)", static_cast<std::size_t>(connected.count),
      [&](std::size_t k) { return connected.Component(static_cast<int>(k)); }, appendList);
  const ComponentList strongList = StrongComponents(relation);
  const InReportOrderOfList ordered(strongList);
  const std::span<const ComponentVertices> strong = ordered.Components();
  AppendLists(
      out, R"(, "strong": [)", strong.size(), [&](std::size_t k) { return strong[k]; }, appendList);
  AppendSource(out, quotedFile, line);
  AppendCondensation(out, CondensationOf(relation, strong));
  AppendWalkLists(
      out, R"(, "walks": [)",
      [&](const auto& visit) { ForEachClosedWalk(relation, predecessors, strong, visit); }, names);
  AppendWalkLists(
      out, R"(, "cycles": [)",
      [&](const auto& visit) { ForEachShortestCycle(relation, predecessors, strong, visit); },
      names);
}

// The rest of the line of a graph of any size, by its own analyses.
void AppendGraphRest(std::string& out, const Graph& graph, const QuotedNames& names,
                     std::string_view quotedFile, int line) {
  AppendLists(out, R"(, "connected": [)", ConnectedComponents(graph), names);
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  AppendLists(out, R"(, "strong": [)", strong, names);
  AppendSource(out, quotedFile, line);
  AppendCondensation(out, CondensationOf(graph, strong));
  AppendLists(out, R"(, "cycles": [)", ShortestCycles(graph, strong), names);
}

}  // namespace

JsonLineWriter::JsonLineWriter(std::string_view file) { AppendJsonString(quotedFile_, file); }

void AppendJsonLine(std::string& out, const Graph& graph, std::string_view file, int line) {
  JsonLineWriter(file).Append(out, graph, line);
}

void JsonLineWriter::Append(std::string& out, const Graph& graph, int line) const {
  const QuotedNames names(graph);
  out += "{\"vertices\": "sv;
  AppendNumber(out, graph.VertexCount());
  out += ", \"edges\": "sv;
  AppendNumber(out, graph.EdgeCount());
  out += ", \"names\": "sv;
  if (IsSmall(graph)) {
    AppendSmallList(out, std::span(kSmallGraphVertices).first(graph.VertexCount()), names);
  } else {
    AppendNameList(out, FirstVertices(graph.VertexCount()), [&](Vertex v) { return names.Of(v); });
  }
  if (!graph.Labels().empty()) {
    out += ", \"labels\": ["sv;
    for (Vertex v = 0; v < graph.VertexCount(); ++v) {
      if (v > 0) out += ", "sv;
      AppendJsonString(out, graph.Labels()[v]);
    }
    out += ']';
  }
  if (IsSmall(graph)) {
    AppendSmallGraphRest(out, RelationOf(graph), PredecessorsOf(graph), names, quotedFile_, line);
  } else {
    AppendGraphRest(out, graph, names, quotedFile_, line);
  }
  out += "}\n"sv;
}

}  // namespace graphcomp
