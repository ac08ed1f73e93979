// The Matrix Market reader on any text, directed and undirected: it never
// crashes; a refusal names a line of the text in printable ASCII; the
// directed and undirected readings accept the same texts, and the
// undirected graph is the directed one taken both ways; a graph of a
// symmetric, skew-symmetric or hermitian banner is symmetric; vertices have
// no names; and the text with CR LF line ends reads as the text itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "fuzz/text_target.h"
#include "input/matrix_market.h"

namespace {

using graphcomp::Graph;
using graphcomp::InputError;
using graphcomp::ReadGraph;
using graphcomp::Vertex;
using graphcomp::fuzz::LineCount;

constexpr const char* kTarget = "matrix_market";

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail(kTarget, what, input);
}

// Matrices past this many rows are not read: a size line of a few bytes can
// ask for billions of vertices.
constexpr std::uint64_t kMostBuilt = std::uint64_t{1} << 16;

std::string_view WithoutBlanks(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  return line;
}

// The lines of the text, without their LF, to `take` until it returns false.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (!take(text.substr(0, end))) return;
    text.remove_prefix(std::min(end + 1, text.size()));
  }
}

// Whether the first line that may be the size line asks for more rows than
// are built: its first field is all digits and more than kMostBuilt.
bool AsksForManyRows(std::string_view text) {
  bool many = false;
  ForEachLine(text, [&](std::string_view line) {
    const std::string_view content = WithoutBlanks(line);
    if (content.empty() || content == "\r" || line.starts_with('%')) return true;
    const std::string_view first = content.substr(0, content.find_first_of(" \t\r"));
    const bool digits = !first.empty() && std::all_of(first.begin(), first.end(),
                                                      [](char c) { return c >= '0' && c <= '9'; });
    many = digits && (first.size() > 6 || std::stoull(std::string(first)) > kMostBuilt);
    return false;
  });
  return many;
}

// The banner's symmetry when the banner is the first line that is not blank
// (after a byte order mark).
std::string SymmetryOf(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::string symmetry;
  ForEachLine(text, [&](std::string_view line) {
    if (WithoutBlanks(line).empty() || WithoutBlanks(line) == "\r") return true;
    const std::size_t last = line.find_last_not_of(" \t\r");
    const std::size_t start = line.find_last_of(" \t", last);
    if (last != std::string_view::npos && start != std::string_view::npos) {
      for (const char c : line.substr(start + 1, last - start)) {
        symmetry += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      }
    }
    return false;
  });
  return symmetry;
}

using Edges = std::set<std::pair<Vertex, Vertex>>;

Edges EdgesOf(const Graph& graph) {
  Edges edges;
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) edges.emplace(from, to);
  }
  return edges;
}

void CheckGraph(const ReadGraph& read, std::string_view text) {
  if (!read.graph.Names().empty()) Fail("vertices with names", text);
  if (read.graph.VertexCount() > 0 && (read.line < 1 || read.line > LineCount(text))) {
    Fail("a graph outside the text", text);
  }
}

bool SameReading(const std::variant<ReadGraph, InputError>& one,
                 const std::variant<ReadGraph, InputError>& other) {
  if (one.index() != other.index()) return false;
  if (const auto* error = std::get_if<InputError>(&one)) {
    const auto& otherError = std::get<InputError>(other);
    return error->line == otherError.line && error->what == otherError.what;
  }
  const auto& read = std::get<ReadGraph>(one);
  const auto& otherRead = std::get<ReadGraph>(other);
  return read.line == otherRead.line && read.graph == otherRead.graph;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (AsksForManyRows(text)) return 0;
  const auto directed = graphcomp::ReadMatrixMarket(text);
  const auto undirected = graphcomp::ReadMatrixMarket(text, true);
  if (directed.index() != undirected.index()) Fail("directed and undirected disagree", text);
  if (const auto* error = std::get_if<InputError>(&directed)) {
    graphcomp::fuzz::CheckRefusal(kTarget, *error, text);
  } else {
    const auto& one = std::get<ReadGraph>(directed);
    const auto& both = std::get<ReadGraph>(undirected);
    CheckGraph(one, text);
    CheckGraph(both, text);
    if (one.graph.VertexCount() != both.graph.VertexCount()) Fail("different vertices", text);
    Edges bothWays = EdgesOf(one.graph);
    for (const auto& [from, to] : EdgesOf(one.graph)) bothWays.emplace(to, from);
    if (EdgesOf(both.graph) != bothWays) Fail("undirected is not both ways", text);
    if (SymmetryOf(text) != "general" && EdgesOf(one.graph) != bothWays) {
      Fail("a symmetric matrix read as a graph that is not", text);
    }
  }
  if (text.find('\r') == std::string_view::npos) {
    std::string withCrLf;
    for (const char c : text) withCrLf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    if (!SameReading(directed, graphcomp::ReadMatrixMarket(withCrLf))) {
      Fail("CR LF line ends read otherwise", text);
    }
  }
  return 0;
}
