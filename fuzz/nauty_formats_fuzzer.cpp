// The nauty line readers on any bytes, as each of the three formats: they
// never crash; a refusal is one line of printable text and leaves an empty
// graph; an accepted line gives a graph with rows in order, symmetric where
// the format is undirected, which written out again reads back the same
// (and, for graph6 and digraph6 with a one-byte count, is the very line
// read); digraph6 taken both ways is each edge both ways; and the format of
// a first line is one that reads it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/text_target.h"
#include "input/nauty_formats.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("nauty_formats", what, input);
}

using graphcomp::Graph;
using graphcomp::InputFormat;
using graphcomp::Vertex;
using graphcomp::fuzz::BothWays;
using graphcomp::fuzz::RowsAscend;

// Graphs past this many vertices are only looked at, not built: a few bytes
// of sparse6 can ask for billions of vertices.
constexpr std::uint64_t kMostBuilt = std::uint64_t{1} << 16;

// Bits packed six to a byte, first bit highest, padded with `padding`.
class SixBitWriter {
 public:
  explicit SixBitWriter(std::string& out) : out_(out) {}
  void Put(bool bit) {
    value_ = value_ * 2 + (bit ? 1 : 0);
    if (++count_ == 6) Flush();
  }
  void PutNumber(std::uint64_t value, int width) {
    for (int bit = width - 1; bit >= 0; --bit) Put(((value >> bit) & 1) != 0);
  }
  int BitsToPad() const { return count_ == 0 ? 0 : 6 - count_; }
  void Pad(bool padding) {
    while (count_ != 0) Put(padding);
  }

 private:
  void Flush() {
    out_ += static_cast<char>(63 + value_);
    value_ = 0;
    count_ = 0;
  }
  std::string& out_;
  int value_ = 0;
  int count_ = 0;
};

void PutCount(std::string& line, std::uint64_t n) {
  SixBitWriter bits(line);
  if (n < 63) {
    bits.PutNumber(n, 6);
  } else if (n <= 258047) {
    line += '~';
    bits.PutNumber(n, 18);
  } else {
    line += "~~";
    bits.PutNumber(n, 36);
  }
}

void PutSparse6Edges(SixBitWriter& bits, const Graph& graph) {
  const std::uint64_t n = graph.VertexCount();
  int width = 0;
  while (n > 1 && (std::uint64_t{1} << width) < n) ++width;
  std::uint64_t current = 0;
  for (Vertex v = 0; v < n; ++v) {
    for (const Vertex u : graph.Successors(v)) {
      if (u > v) break;
      if (v == current) {
        bits.Put(false);
      } else if (v == current + 1) {
        bits.Put(true);
      } else {
        bits.Put(true);
        bits.PutNumber(v, width);
        bits.Put(false);
      }
      current = v;
      bits.PutNumber(u, width);
    }
  }
  // 1-bits alone would read as a loop at n - 1 when n is a power of two
  // and the padding holds a whole pair.
  if (n > 1 && n == (std::uint64_t{1} << width) && bits.BitsToPad() > width && current < n - 1) {
    bits.Put(false);
  }
  bits.Pad(true);
}

std::string Encoded(InputFormat format, const Graph& graph) {
  const Vertex n = graph.VertexCount();
  std::string line;
  if (format == InputFormat::kSparse6) line += ':';
  if (format == InputFormat::kDigraph6) line += '&';
  PutCount(line, n);
  SixBitWriter bits(line);
  switch (format) {
    case InputFormat::kGraph6:
      for (Vertex j = 1; j < n; ++j) {
        for (Vertex i = 0; i < j; ++i) bits.Put(graph.HasEdge(i, j));
      }
      bits.Pad(false);
      break;
    case InputFormat::kDigraph6:
      for (Vertex from = 0; from < n; ++from) {
        for (Vertex to = 0; to < n; ++to) bits.Put(graph.HasEdge(from, to));
      }
      bits.Pad(false);
      break;
    default:
      PutSparse6Edges(bits, graph);
      break;
  }
  return line;
}

bool Symmetric(const Graph& graph) {
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (!graph.HasEdge(to, from)) return false;
    }
  }
  return true;
}

bool HasLoop(const Graph& graph) {
  for (Vertex vertex = 0; vertex < graph.VertexCount(); ++vertex) {
    if (graph.HasEdge(vertex, vertex)) return true;
  }
  return false;
}

// The line without a header of its format.
std::string_view Body(InputFormat format, std::string_view line) {
  const std::string_view header = graphcomp::FormatRow(format).header;
  if (line.substr(0, header.size()) == header) line.remove_prefix(header.size());
  return line;
}

// The vertex count a line of the format says, when its bytes hold one.
std::optional<std::uint64_t> CountOf(InputFormat format, std::string_view line) {
  std::string_view body = Body(format, line);
  if (format != InputFormat::kGraph6) {
    if (body.empty()) return std::nullopt;
    body.remove_prefix(1);
  }
  std::size_t first = 0;
  std::size_t bytes = 1;
  if (!body.empty() && body[0] == '~') {
    first = body.size() > 1 && body[1] == '~' ? 2 : 1;
    bytes = first == 2 ? 6 : 3;
  }
  if (body.size() < first + bytes) return std::nullopt;
  std::uint64_t count = 0;
  for (std::size_t i = first; i < first + bytes; ++i) {
    count = count * 64 + static_cast<unsigned char>(body[i]) - 63;
  }
  return count;
}

void Check(InputFormat format, std::string_view line) {
  if (CountOf(format, line).value_or(0) > kMostBuilt) return;
  Graph graph = graphcomp::GraphBuilder(5).Build();
  const std::optional<graphcomp::InputError> error = graphcomp::ReadNautyLine(format, line, graph);
  if (error) {
    if (error->what.empty() || !graphcomp::fuzz::IsPrintableAscii(error->what))
      Fail("a refusal that is not one printable line", line);
    if (graph != Graph{}) Fail("a refusal leaves a graph behind", line);
    return;
  }
  if (!RowsAscend(graph)) Fail("a row out of order or past the count", line);
  if (format != InputFormat::kDigraph6 && !Symmetric(graph)) {
    Fail("an undirected edge one way", line);
  }
  if (format == InputFormat::kGraph6 && HasLoop(graph)) Fail("a loop in graph6", line);
  Graph bothWays;
  if (graphcomp::ReadNautyLine(format, line, bothWays, true)) Fail("both ways refused", line);
  if (bothWays != BothWays(graph)) Fail("both ways is not every edge both ways", line);

  const std::string again = Encoded(format, graph);
  Graph back;
  if (graphcomp::ReadNautyLine(format, again, back)) Fail("the line written out is refused", line);
  if (back != graph) Fail("the line written out reads back different", line);
  const std::string_view body = Body(format, line);
  const std::size_t countAt = format == InputFormat::kGraph6 ? 0 : 1;
  if (format != InputFormat::kSparse6 && body.size() > countAt && body[countAt] != '~' &&
      body != again) {
    Fail("graph6 or digraph6 read from a line other than the one it writes", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  for (const InputFormat format :
       {InputFormat::kGraph6, InputFormat::kSparse6, InputFormat::kDigraph6}) {
    Check(format, line);
  }
  if (const std::optional<InputFormat> format = graphcomp::NautyFormatOfLine(line)) {
    if (!graphcomp::IsNautyFormat(*format)) Fail("a nauty line of another format", line);
    const std::string_view header = graphcomp::FormatRow(*format).header;
    const bool headed = line.substr(0, header.size()) == header;
    if (headed || CountOf(*format, line).value_or(0) > kMostBuilt) return 0;
    // A well-formed line, or one that goes on past it in six-bit bytes,
    // which the reader of a file refuses as too long. A line that starts
    // with a marker or a long count is the format's whatever follows, and
    // may be refused in the format's own words.
    Graph graph;
    const std::optional<graphcomp::InputError> error =
        graphcomp::ReadNautyLineOfFile(*format, line, graph);
    const bool marked = line.starts_with(':') || line.starts_with('&') || line.starts_with('~');
    if (error && !marked && !error->what.starts_with("the line is longer than")) {
      Fail("the format of the line does not read it", line);
    }
  }
  return 0;
}
