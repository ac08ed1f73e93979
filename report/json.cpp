#include "report/json.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/graph_components.h"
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
  explicit QuotedNames(const Graph& graph) : letters_(GoesByLetters(graph)) {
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

// A list of vertices. Letters, the names of most lines, take five bytes a
// vertex, `"a", `, each copied as one word into room past the end.
void AppendList(std::string& out, std::span<const Vertex> vertices, const QuotedNames& names) {
  if (!names.AreLetters()) {
    AppendNameList(out, vertices, [&](Vertex vertex) { return names.Of(vertex); });
    return;
  }
  const std::string_view entries = QuotedNames::kLetterEntries;
  const std::size_t start = out.size();
  out.resize(start + 1 + 5 * vertices.size() + 3);
  char* at = out.data() + start;
  *at++ = '[';
  for (const Vertex vertex : vertices) {
    std::memcpy(at, entries.data() + 8 * vertex, 8);
    at += 5;
  }
  if (!vertices.empty()) at -= 2;  // the last name's ", "
  *at++ = ']';
  out.resize(static_cast<std::size_t>(at - out.data()));
}

// Every vertex that may go by a letter: the first `count` are the list of
// all the vertices of a graph named by letters.
constexpr std::array<Vertex, kMaxVertices> kLetteredVertices = [] {
  std::array<Vertex, kMaxVertices> vertices{};
  for (std::size_t k = 0; k < vertices.size(); ++k) vertices[k] = static_cast<Vertex>(k);
  return vertices;
}();

// The names of all the vertices.
void AppendNames(std::string& out, Vertex count, const QuotedNames& names) {
  if (names.AreLetters()) {
    AppendList(out, std::span(kLetteredVertices).first(count), names);
  } else {
    AppendNameList(out, FirstVertices(count), [&](Vertex v) { return names.Of(v); });
  }
}

// `opening` (`, "key": [`), the lists, `]`.
void AppendLists(std::string& out, std::string_view opening, const VertexLists& lists,
                 const QuotedNames& names) {
  out += opening;
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    if (k > 0) out += ", "sv;
    AppendList(out, lists.List(k), names);
  }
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
void AppendCondensation(std::string& out, const VertexLists& condensation) {
  out += ", \"condensation\": ["sv;
  bool first = true;
  for (std::size_t from = 0; from < condensation.Count(); ++from) {
    for (const Vertex to : condensation.List(from)) {
      AppendPair(out, from, to, first);
      first = false;
    }
  }
  out += ']';
}

// The rows as texts of "0" and "1", for a graph that keeps them as bits:
// up to 26 vertices, as they grow faster than the graph.
void AppendRelation(std::string& out, const Graph& graph) {
  if (const RelationBothWays* bits = graph.KeptBitRows()) {
    out += ", \"relation\": "sv;
    AppendRows(out, bits->relation);
  }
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
  AppendNames(out, graph.VertexCount(), names);
  if (!graph.Labels().empty()) {
    out += ", \"labels\": ["sv;
    for (Vertex v = 0; v < graph.VertexCount(); ++v) {
      if (v > 0) out += ", "sv;
      AppendJsonString(out, graph.Labels()[v]);
    }
    out += ']';
  }
  AppendRelation(out, graph);
  AppendLists(out, R"(, "connected": [)", ConnectedComponents(graph), names);
  const VertexLists strong = StrongComponentsInReportOrder(graph);
  AppendLists(out, R"(, "strong": [)", strong, names);
  AppendSource(out, quotedFile_, line);
  AppendCondensation(out, CondensationOf(graph, strong));
  if (VertexLists walks; ClosedWalks(graph, strong, walks)) {
    AppendLists(out, R"(, "walks": [)", walks, names);
  }
  AppendLists(out, R"(, "cycles": [)", ShortestCycles(graph, strong), names);
  out += "}\n"sv;
}

}  // namespace graphcomp
