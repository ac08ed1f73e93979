#include "input/nauty_formats.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "input/sorted_rows.h"
#include "text/messages.h"

namespace graphcomp {
namespace {

// Every byte of a graph past its marker carries six bits as 63 + value.
constexpr unsigned char kLowestByte = 63;
constexpr unsigned char kHighestByte = 126;
// A first count byte of 126 says that the count takes the next 3 bytes, two of
// 126 the next 6.
constexpr unsigned char kLongCount = 126;
constexpr char kIncrementalMarker = ';';

std::string_view FormatName(InputFormat format) { return FormatRow(format).name; }

// The character that starts every graph of the format, when it has one.
std::optional<char> MarkerOf(InputFormat format) {
  const char marker = FormatRow(format).marker;
  return marker == '\0' ? std::nullopt : std::optional<char>(marker);
}

std::string_view HeaderOf(InputFormat format) { return FormatRow(format).header; }

// What is wrong with a line, kept as plain values so that telling whether a
// line is well-formed builds no text; only ReadNautyLine words it.
struct Problem {
  enum class Kind {
    kEmpty,
    kOnlyHeader,
    kOtherHeader,      // other: the format whose header starts the line
    kOtherMarker,      // other: the format whose marker starts the graph
    kIncremental,      // a ';' line where a sparse6 one was wanted
    kNoMarker,         // byte, column: what stands where the marker belongs
    kNotText,          // column: a NUL byte
    kOutOfRange,       // byte, column
    kShortCount,       // length, want: the line ends before its count is complete
    kTooManyVertices,  // vertices
    kWrongLength,      // length, want, vertices
    kTooLong,          // want, vertices: the line goes on past the most it may hold
    kPadding,
  };
  Kind kind = Kind::kEmpty;
  InputFormat other = InputFormat::kGraph6;
  unsigned byte = 0;
  std::size_t column = 0;
  std::size_t length = 0;
  std::size_t want = 0;
  std::uint64_t vertices = 0;
};

// The bits of a run of six-bit bytes, most significant first, taken a few
// at a time. The bytes are known to lie in 63..126.
class SixBitReader {
 public:
  explicit SixBitReader(std::string_view bytes)
      : next_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  std::size_t BitsLeft() const {
    return static_cast<std::size_t>(available_) + 6 * static_cast<std::size_t>(end_ - next_);
  }

  // The next `count` bits (0 to 58) as a number, the first bit highest;
  // there must be that many left.
  std::uint64_t Take(int count) {
    while (available_ < count) {
      buffer_ = (buffer_ << 6) | (static_cast<unsigned char>(*next_++) - kLowestByte);
      available_ += 6;
    }
    available_ -= count;
    return (buffer_ >> available_) & ((std::uint64_t{1} << count) - 1);
  }

 private:
  const char* next_;
  const char* end_;
  std::uint64_t buffer_ = 0;
  int available_ = 0;
};

// Calls `atOne(k)` for each bit k that is 1 among the first `bits` bits of
// the six-bit bytes, in ascending order of k; the bytes hold that many.
template <typename AtOne>
void ForEachSetBit(std::string_view bytes, std::uint64_t bits, AtOne atOne) {
  for (std::uint64_t byte = 0; byte * 6 < bits; ++byte) {
    unsigned value = static_cast<unsigned char>(bytes[byte]) - kLowestByte;
    while (value != 0) {
      const int highest = std::bit_width(value) - 1;
      value &= ~(1u << highest);
      const std::uint64_t k = byte * 6 + static_cast<std::uint64_t>(5 - highest);
      if (k < bits) atOne(k);
    }
  }
}

// How many 1 bits the six-bit bytes hold, by a table: without a popcount
// instruction for the target, std::popcount is a call per byte.
std::size_t OnesIn(std::string_view bytes) {
  static constexpr auto kOnes = [] {
    std::array<unsigned char, 64> ones{};
    for (unsigned value = 0; value < ones.size(); ++value) {
      ones[value] = static_cast<unsigned char>(std::popcount(value));
    }
    return ones;
  }();
  std::size_t ones = 0;
  for (const char byte : bytes) ones += kOnes[static_cast<unsigned char>(byte) - kLowestByte];
  return ones;
}

std::optional<InputFormat> FormatOfHeader(std::string_view line) {
  // Every header starts so; most lines have none, and are told at once.
  if (!line.starts_with(">>")) return std::nullopt;
  for (const InputFormatRow& row : kInputFormats) {
    if (IsNautyFormat(row.format) && line.starts_with(row.header)) return row.format;
  }
  return std::nullopt;
}

// The line with what precedes the six-bit bytes: its columns stay those of
// the whole line.
struct LineBody {
  std::string_view line;
  std::size_t start = 0;  // the offset of the vertex count

  std::string_view Rest(std::size_t from) const { return line.substr(start + from); }
};

std::optional<Problem> FirstByteOutOfRange(InputFormat format, const LineBody& body) {
  for (std::size_t at = body.start; at < body.line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(body.line[at]);
    if (byte < kLowestByte || byte > kHighestByte) {
      Problem problem{.kind = byte == 0 ? Problem::Kind::kNotText : Problem::Kind::kOutOfRange,
                      .other = format};
      problem.byte = byte;
      problem.column = at + 1;
      return problem;
    }
  }
  return std::nullopt;
}

// Strips the header and the marker, and checks what is left for bytes
// outside the six-bit range.
std::optional<Problem> SplitLine(InputFormat format, std::string_view line, LineBody& body) {
  body.line = line;
  body.start = 0;
  const std::optional<InputFormat> header = FormatOfHeader(line);
  if (header && *header != format) {
    return Problem{.kind = Problem::Kind::kOtherHeader, .other = *header};
  }
  if (header) body.start = HeaderOf(format).size();
  if (body.start == line.size()) {
    return Problem{.kind = body.start == 0 ? Problem::Kind::kEmpty : Problem::Kind::kOnlyHeader};
  }
  const char first = line[body.start];
  const std::optional<char> marker = MarkerOf(format);
  if (marker != first) {
    if (format == InputFormat::kSparse6 && first == kIncrementalMarker) {
      return Problem{.kind = Problem::Kind::kIncremental};
    }
    if (const std::optional<InputFormat> other = InputFormatOfMarker(first);
        other && IsNautyFormat(*other)) {
      return Problem{.kind = Problem::Kind::kOtherMarker, .other = *other};
    }
    if (marker) {
      Problem problem{.kind = first == '\0' ? Problem::Kind::kNotText : Problem::Kind::kNoMarker};
      problem.byte = static_cast<unsigned char>(first);
      problem.column = body.start + 1;
      return problem;
    }
  }
  if (marker) ++body.start;
  return FirstByteOutOfRange(format, body);
}

// A line split into its parts, its vertex count read.
struct Layout {
  LineBody body;
  std::size_t countBytes = 0;  // how many bytes the vertex count takes
  std::uint64_t vertices = 0;

  std::string_view Bits() const { return body.Rest(countBytes); }
};

// Reads N(n) at the start of the body: one byte, or 126 and 3 bytes, or 126
// 126 and 6 bytes.
std::optional<Problem> ReadVertexCount(Layout& layout) {
  const std::string_view rest = layout.body.Rest(0);
  const auto value = [&](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(rest[i]) - kLowestByte);
  };
  if (rest.empty() || static_cast<unsigned char>(rest[0]) != kLongCount) {
    layout.countBytes = 1;
  } else if (rest.size() >= 2 && static_cast<unsigned char>(rest[1]) == kLongCount) {
    layout.countBytes = 8;
  } else {
    layout.countBytes = 4;
  }
  if (rest.size() < layout.countBytes) {
    Problem problem{.kind = Problem::Kind::kShortCount};
    problem.length = layout.body.line.size();
    problem.want = layout.body.start + layout.countBytes;
    return problem;
  }
  if (layout.countBytes == 1) {
    layout.vertices = value(0);
  } else {
    layout.vertices = 0;
    for (std::size_t i = layout.countBytes == 4 ? 1 : 2; i < layout.countBytes; ++i) {
      layout.vertices = (layout.vertices << 6) | value(i);
    }
  }
  if (layout.vertices > kMostNautyVertices) {
    Problem problem{.kind = Problem::Kind::kTooManyVertices};
    problem.vertices = layout.vertices;
    return problem;
  }
  return std::nullopt;
}

// Everything up to the bits of the graph: header, marker, range, count.
std::optional<Problem> ReadStart(InputFormat format, std::string_view line, Layout& layout) {
  if (auto problem = SplitLine(format, line, layout.body)) return problem;
  return ReadVertexCount(layout);
}

// The bits that graph6 (the upper triangle) and digraph6 (the whole
// matrix) give a graph of n vertices; none for sparse6, whose length varies.
std::uint64_t MatrixBits(InputFormat format, std::uint64_t n) {
  if (format == InputFormat::kDigraph6) return n * n;
  return n == 0 ? 0 : n * (n - 1) / 2;
}

constexpr std::uint64_t BytesForBits(std::uint64_t bits) { return (bits + 5) / 6; }

// graph6 and digraph6 have exactly the bytes their count makes, padded with
// 0 bits.
std::optional<Problem> CheckMatrixBits(InputFormat format, const Layout& layout) {
  const std::uint64_t bits = MatrixBits(format, layout.vertices);
  const std::uint64_t bytes = BytesForBits(bits);
  const std::string_view given = layout.Bits();
  if (given.size() != bytes) {
    Problem problem{.kind = Problem::Kind::kWrongLength, .other = format};
    problem.length = layout.body.line.size();
    problem.want = layout.body.start + layout.countBytes + bytes;
    problem.vertices = layout.vertices;
    return problem;
  }
  const auto padding = static_cast<int>(6 * bytes - bits);
  if (padding > 0) {
    const unsigned last = static_cast<unsigned char>(given.back()) - kLowestByte;
    if ((last & ((1u << padding) - 1)) != 0) return Problem{.kind = Problem::Kind::kPadding};
  }
  return std::nullopt;
}

// The whole line checked without building its graph.
std::optional<Problem> Examine(InputFormat format, std::string_view line, Layout& layout) {
  if (auto problem = ReadStart(format, line, layout)) return problem;
  if (format == InputFormat::kSparse6) return std::nullopt;
  return CheckMatrixBits(format, layout);
}

// graph6: the upper triangle column by column, (0,1), (0,2), (1,2), (0,3)...,
// so bit k is in column j where j(j-1)/2 <= k < j(j+1)/2. Row v gets the
// vertices below it while column v is read and those above it in the
// columns after: each row comes out ascending, and two passes, one counting
// and one dealing out, make the rows without sorting them.
template <typename AtEdge>
void ForEachGraph6Edge(const Layout& layout, AtEdge atEdge) {
  std::uint64_t column = 1;
  std::uint64_t columnStart = 0;
  ForEachSetBit(layout.Bits(), MatrixBits(InputFormat::kGraph6, layout.vertices),
                [&](std::uint64_t k) {
                  while (k >= columnStart + column) columnStart += column++;
                  atEdge(static_cast<Vertex>(k - columnStart), static_cast<Vertex>(column));
                });
}

Graph Graph6Graph(const Layout& layout) {
  const auto n = static_cast<std::size_t>(layout.vertices);
  std::vector<std::size_t> offsets(n + 1, 0);
  ForEachGraph6Edge(layout, [&](Vertex i, Vertex j) {
    ++offsets[i + 1];
    ++offsets[j + 1];
  });
  for (std::size_t v = 0; v < n; ++v) offsets[v + 1] += offsets[v];
  std::vector<Vertex> targets(offsets[n]);
  std::vector<std::size_t> next(offsets.begin(), offsets.end() - 1);
  ForEachGraph6Edge(layout, [&](Vertex i, Vertex j) {
    targets[next[i]++] = j;
    targets[next[j]++] = i;
  });
  return Graph::OfSortedRows(std::move(offsets), std::move(targets));
}

// digraph6: the whole adjacency matrix row by row, so rows come out in order.
// The rows go into the arrays of `previous`.
Graph Digraph6Graph(const Layout& layout, bool bothWays, Graph&& previous) {
  const std::uint64_t n = layout.vertices;
  SortedRows rows(static_cast<Vertex>(n), OnesIn(layout.Bits()),
                  std::move(previous).TakeRowStorage());
  std::uint64_t row = 0;
  ForEachSetBit(layout.Bits(), MatrixBits(InputFormat::kDigraph6, n), [&](std::uint64_t k) {
    for (; row < k / n; ++row) rows.EndRow();
    rows.Add(static_cast<Vertex>(k % n));
  });
  for (; row < n; ++row) rows.EndRow();
  return std::move(rows).Build(bothWays);
}

// sparse6: pairs of a bit b and a k-bit vertex x, k the width of n - 1. A b
// of 1 moves the current vertex v on by one; then an x above v moves v to x,
// any other x is an edge x-v. The line ends in padding of 1 bits (a 0 first
// when 1s alone would read as a loop at n - 1), which moves v to n or past
// it or leaves an incomplete pair; either ends the edges. nauty's own
// width for n = 1 is 0, so that its loop at vertex 0 reads back; networkx
// writes 1 there, which reads the same.
void AddSparse6Edges(const Layout& layout, GraphBuilder& builder) {
  const std::uint64_t n = layout.vertices;
  const int width = n > 1 ? std::bit_width(n - 1) : 0;
  const auto pairBits = static_cast<std::size_t>(1 + width);
  SixBitReader reader(layout.Bits());
  std::uint64_t current = 0;
  while (current < n && reader.BitsLeft() >= pairBits) {
    if (reader.Take(1) != 0) ++current;
    const std::uint64_t x = reader.Take(width);
    if (x > current) {
      current = x;
    } else if (current < n) {
      builder.AddEdge(static_cast<Vertex>(x), static_cast<Vertex>(current));
    }
  }
}

// `previous`, the graph of the line before, lends its arrays where they
// fit.
Graph GraphOfLine(InputFormat format, const Layout& layout, bool bothWays, Graph&& previous) {
  switch (format) {
    case InputFormat::kGraph6:
      return Graph6Graph(layout);
    case InputFormat::kDigraph6:
      return Digraph6Graph(layout, bothWays, std::move(previous));
    default: {
      GraphBuilder builder(static_cast<Vertex>(layout.vertices));
      AddSparse6Edges(layout, builder);
      return builder.Build(true);
    }
  }
}

std::string Bytes(std::uint64_t count) { return Plural(count, "byte"); }

std::string OfVertices(std::uint64_t vertices) { return Plural(vertices, "vertex", "vertices"); }

std::string WhatIsWrong(const Problem& problem, InputFormat format) {
  const std::string name(FormatName(format));
  const std::string other(FormatName(problem.other));
  using Kind = Problem::Kind;
  switch (problem.kind) {
    case Kind::kEmpty:
      return "the line is empty, want a " + name + " graph";
    case Kind::kOnlyHeader:
      return "the line holds only the header " + std::string(HeaderOf(format)) +
             ", want a graph after it";
    case Kind::kOtherHeader:
      return "the header " + std::string(HeaderOf(problem.other)) + " does not fit a " + name +
             " file";
    case Kind::kOtherMarker:
      return "a " + other + " graph ('" + *MarkerOf(problem.other) + "' first) does not fit a " +
             name + " file";
    case Kind::kIncremental:
      return "an incremental sparse6 graph (';' first) is not supported, want ':' first";
    case Kind::kNoMarker:
      return ByteInColumn(problem.byte, problem.column) + " does not start a " + name +
             " graph, want '" + *MarkerOf(format) + "'";
    case Kind::kNotText:
      return NotTextByte(0, problem.column);
    case Kind::kOutOfRange:
      return ByteInColumn(problem.byte, problem.column) + " is outside the " + name +
             " range 63..126";
    case Kind::kShortCount:
      return "the line is " + Bytes(problem.length) + " long and ends inside the vertex count, " +
             "want at least " + std::to_string(problem.want);
    case Kind::kTooManyVertices:
      return "a graph of " + std::to_string(problem.vertices) + " vertices, want at most " +
             std::to_string(kMostNautyVertices);
    case Kind::kWrongLength:
      return "the line is " + Bytes(problem.length) + " long, want " +
             std::to_string(problem.want) + " for a " + name + " graph of " +
             OfVertices(problem.vertices);
    case Kind::kTooLong: {
      const std::string graph = " graph of " + OfVertices(problem.vertices);
      if (format == InputFormat::kSparse6) {
        return "the line is longer than " + Bytes(problem.want) + ", the most for a " + name +
               graph;
      }
      return "the line is longer than the " + Bytes(problem.want) + " of a " + name + graph;
    }
    case Kind::kPadding:
      return "the padding bits of the last byte are not zero";
  }
  return "the line is not a " + name + " graph";
}

// The fault of a line read alone: its line is the caller's to tell.
InputError Fault(const Problem& problem, InputFormat format) {
  return InputError{.line = 0, .what = WhatIsWrong(problem, format)};
}

// a * b, or kUnboundedNautyLine when that is more.
std::uint64_t BoundedProduct(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > kUnboundedNautyLine / a) return kUnboundedNautyLine;
  return std::min<std::uint64_t>(a * b, kUnboundedNautyLine);
}

}  // namespace

std::size_t LongestNautyLine(InputFormat format, std::string_view start) {
  Layout layout;
  if (ReadStart(format, start, layout)) return start.size();
  const std::size_t before = layout.body.start + layout.countBytes;
  const std::uint64_t n = layout.vertices;
  if (format != InputFormat::kSparse6) {
    return before + static_cast<std::size_t>(BytesForBits(MatrixBits(format, n)));
  }
  const std::uint64_t width = n > 1 ? static_cast<std::uint64_t>(std::bit_width(n - 1)) : 0;
  const std::uint64_t edgesAndLoops =
      n % 2 == 0 ? BoundedProduct(n / 2, n + 1) : BoundedProduct(n, (n + 1) / 2);
  const std::uint64_t bits = BoundedProduct(BoundedProduct(2, edgesAndLoops), 1 + width);
  // One byte more for the padding, which may add a pair of its own.
  return std::min<std::size_t>(before + BytesForBits(bits) + 1, kUnboundedNautyLine);
}

std::optional<StatedSize> NautyStatedSize(InputFormat format, std::string_view start) {
  Layout layout;
  if (ReadStart(format, start, layout)) return std::nullopt;
  const std::uint64_t before = layout.body.start + layout.countBytes;
  const std::uint64_t bits =
      format == InputFormat::kSparse6 ? 0 : MatrixBits(format, layout.vertices);
  return StatedSize{.vertices = layout.vertices, .lineBytes = before + BytesForBits(bits)};
}

std::optional<InputFormat> NautyFormatOfLine(std::string_view line) {
  if (const std::optional<InputFormat> header = FormatOfHeader(line)) return header;
  if (line.empty()) return std::nullopt;
  const std::optional<InputFormat> marker = InputFormatOfMarker(line.front());
  const bool marked = marker && IsNautyFormat(*marker);
  const InputFormat format = marked ? *marker : InputFormat::kGraph6;
  Layout layout;
  const std::optional<Problem> problem = Examine(format, line, layout);
  if (!problem) return format;
  // A graph whose line goes on in bytes of the six-bit range: a line too
  // long for its count, or one cut where it went past the most it may hold.
  const bool longer = problem->kind == Problem::Kind::kWrongLength && line.size() > problem->want;
  if (longer && !Examine(format, line.substr(0, problem->want), layout)) return format;
  // A marker, or graph6's long vertex count, starts no count of the matrix
  // format and no word: a line that starts so and holds six-bit bytes alone
  // is a nauty graph whatever is wrong with its length or count, and its own
  // reader says what. A graph6 line of a one-byte count is one only when
  // well-formed, since a word typed for a count ("four") looks like one.
  if (!marked && static_cast<unsigned char>(line.front()) != kLongCount) return std::nullopt;
  const std::optional<Problem> start = ReadStart(format, line, layout);
  const bool sixBitBytes = !start || start->kind == Problem::Kind::kShortCount ||
                           start->kind == Problem::Kind::kTooManyVertices;
  return sixBitBytes ? std::optional<InputFormat>(format) : std::nullopt;
}

std::optional<InputError> ReadNautyLine(InputFormat format, std::string_view line, Graph& graph,
                                        bool bothWays) {
  Layout layout;
  if (const std::optional<Problem> problem = Examine(format, line, layout)) {
    graph = Graph{};
    return Fault(*problem, format);
  }
  graph = GraphOfLine(format, layout, bothWays, std::move(graph));
  return std::nullopt;
}

std::optional<InputError> ReadNautyLineOfFile(InputFormat format, std::string_view line,
                                              Graph& graph, bool bothWays) {
  const std::size_t longest = LongestNautyLine(format, line.substr(0, kNautyLineStart));
  if (line.size() <= longest + 1 && line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() <= longest) return ReadNautyLine(format, line, graph, bothWays);
  // One byte past the most the line may hold: wrong within those bytes, or
  // too long whatever follows.
  graph = Graph{};
  Layout layout;
  const std::optional<Problem> problem = Examine(format, line.substr(0, longest + 1), layout);
  if (problem && problem->kind != Problem::Kind::kWrongLength) return Fault(*problem, format);
  Problem tooLong{.kind = Problem::Kind::kTooLong, .other = format};
  tooLong.want = longest;
  tooLong.vertices = layout.vertices;
  return Fault(tooLong, format);
}

}  // namespace graphcomp
