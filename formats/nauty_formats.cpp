#include "formats/nauty_formats.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace graphcomp {
namespace {

// Every byte of a graph past its marker carries six bits as 63 + value.
constexpr unsigned char kLowestByte = 63;
constexpr unsigned char kHighestByte = 126;
// A first count byte of 126 says that the count takes the next 3 bytes, two of
// 126 the next 6.
constexpr unsigned char kLongCount = 126;
constexpr char kSparse6Marker = ':';
constexpr char kIncrementalMarker = ';';
constexpr char kDigraph6Marker = '&';

constexpr std::array<NautyFormat, 3> kFormats = {NautyFormat::kGraph6, NautyFormat::kSparse6,
                                                 NautyFormat::kDigraph6};

std::string_view FormatName(NautyFormat format) {
  switch (format) {
    case NautyFormat::kGraph6:
      return "graph6";
    case NautyFormat::kSparse6:
      return "sparse6";
    case NautyFormat::kDigraph6:
      return "digraph6";
  }
  return "graph6";
}

// The character that starts every graph of the format, when it has one.
std::optional<char> MarkerOf(NautyFormat format) {
  switch (format) {
    case NautyFormat::kGraph6:
      return std::nullopt;
    case NautyFormat::kSparse6:
      return kSparse6Marker;
    case NautyFormat::kDigraph6:
      return kDigraph6Marker;
  }
  return std::nullopt;
}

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
    kOutOfRange,       // byte, column
    kShortCount,       // length, want: the line ends before its count is complete
    kTooManyVertices,  // vertices
    kWrongLength,      // length, want, vertices
    kTooLong,          // want, vertices: the line goes on past the most it may hold
    kPadding,
  };
  Kind kind = Kind::kEmpty;
  NautyFormat other = NautyFormat::kGraph6;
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

  // The next `count` bits (0 to kBitRowWidth - 6) as a number, the first
  // bit highest; there must be that many left.
  std::uint32_t Take(int count) {
    while (available_ < count) {
      buffer_ = (buffer_ << 6) | (static_cast<unsigned char>(*next_++) - kLowestByte);
      available_ += 6;
    }
    available_ -= count;
    return static_cast<std::uint32_t>((buffer_ >> available_) & ((std::uint64_t{1} << count) - 1));
  }

  // Whether the bits not taken, all within the last byte read, are zero.
  bool RestOfByteIsZero() const { return (buffer_ & ((std::uint64_t{1} << available_) - 1)) == 0; }

 private:
  const char* next_;
  const char* end_;
  std::uint64_t buffer_ = 0;
  int available_ = 0;
};

constexpr std::uint32_t Reversed32(std::uint32_t bits) {
  bits = ((bits >> 1) & 0x55555555u) | ((bits & 0x55555555u) << 1);
  bits = ((bits >> 2) & 0x33333333u) | ((bits & 0x33333333u) << 2);
  bits = ((bits >> 4) & 0x0F0F0F0Fu) | ((bits & 0x0F0F0F0Fu) << 4);
  bits = ((bits >> 8) & 0x00FF00FFu) | ((bits & 0x00FF00FFu) << 8);
  return (bits >> 16) | (bits << 16);
}

// A row of `count` bits as the formats write it, vertex 0 first and so
// highest, as a vertex set, where vertex 0 is the lowest bit.
constexpr VertexSet RowAsSet(std::uint32_t row, int count) {
  return count == 0 ? 0 : Reversed32(row) >> (kBitRowWidth - count);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::optional<NautyFormat> FormatOfHeader(std::string_view line) {
  for (const NautyFormat format : kFormats) {
    if (StartsWith(line, NautyHeader(format))) return format;
  }
  return std::nullopt;
}

std::optional<NautyFormat> FormatOfMarker(char first) {
  for (const NautyFormat format : kFormats) {
    if (MarkerOf(format) == first) return format;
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

std::optional<Problem> FirstByteOutOfRange(NautyFormat format, const LineBody& body) {
  for (std::size_t at = body.start; at < body.line.size(); ++at) {
    const auto byte = static_cast<unsigned char>(body.line[at]);
    if (byte < kLowestByte || byte > kHighestByte) {
      Problem problem{.kind = Problem::Kind::kOutOfRange, .other = format};
      problem.byte = byte;
      problem.column = at + 1;
      return problem;
    }
  }
  return std::nullopt;
}

// Strips the header and the marker, and checks what is left for bytes
// outside the six-bit range.
std::optional<Problem> SplitLine(NautyFormat format, std::string_view line, LineBody& body) {
  body.line = line;
  body.start = 0;
  const std::optional<NautyFormat> header = FormatOfHeader(line);
  if (header && *header != format) {
    return Problem{.kind = Problem::Kind::kOtherHeader, .other = *header};
  }
  if (header) body.start = NautyHeader(format).size();
  if (body.start == line.size()) {
    return Problem{.kind = body.start == 0 ? Problem::Kind::kEmpty : Problem::Kind::kOnlyHeader};
  }
  const char first = line[body.start];
  const std::optional<char> marker = MarkerOf(format);
  if (marker != first) {
    if (format == NautyFormat::kSparse6 && first == kIncrementalMarker) {
      return Problem{.kind = Problem::Kind::kIncremental};
    }
    if (const std::optional<NautyFormat> other = FormatOfMarker(first)) {
      return Problem{.kind = Problem::Kind::kOtherMarker, .other = *other};
    }
    if (marker) {
      Problem problem{.kind = Problem::Kind::kNoMarker};
      problem.byte = static_cast<unsigned char>(first);
      problem.column = body.start + 1;
      return problem;
    }
  }
  if (marker) ++body.start;
  return FirstByteOutOfRange(format, body);
}

// Reads N(n) at the start of the body: one byte, or 126 and 3 bytes, or 126
// 126 and 6 bytes. On success `countBytes` is how many it took.
std::optional<Problem> ReadVertexCount(const LineBody& body, std::uint64_t& vertices,
                                       std::size_t& countBytes) {
  const std::string_view rest = body.Rest(0);
  const auto value = [&](std::size_t i) {
    return static_cast<std::uint64_t>(static_cast<unsigned char>(rest[i]) - kLowestByte);
  };
  if (rest.empty() || static_cast<unsigned char>(rest[0]) != kLongCount) {
    countBytes = 1;
  } else if (rest.size() >= 2 && static_cast<unsigned char>(rest[1]) == kLongCount) {
    countBytes = 8;
  } else {
    countBytes = 4;
  }
  if (rest.size() < countBytes) {
    Problem problem{.kind = Problem::Kind::kShortCount};
    problem.length = body.line.size();
    problem.want = body.start + countBytes;
    return problem;
  }
  if (countBytes == 1) {
    vertices = value(0);
    return std::nullopt;
  }
  vertices = 0;
  for (std::size_t i = countBytes == 4 ? 1 : 2; i < countBytes; ++i) {
    vertices = (vertices << 6) | value(i);
  }
  return std::nullopt;
}

std::optional<Problem> CheckLength(NautyFormat format, const LineBody& body, std::size_t wantBytes,
                                   int vertices) {
  const std::size_t want = body.start + wantBytes;
  if (body.line.size() == want) return std::nullopt;
  Problem problem{.kind = Problem::Kind::kWrongLength, .other = format};
  problem.length = body.line.size();
  problem.want = want;
  problem.vertices = static_cast<std::uint64_t>(vertices);
  return problem;
}

constexpr std::size_t BytesForBits(std::size_t bits) { return (bits + 5) / 6; }

// graph6: the upper triangle column by column, (0,1), (0,2), (1,2), (0,3)...,
// so column j is the set of vertices below j that j is joined to.
std::optional<Problem> DecodeGraph6(const LineBody& body, std::size_t countBytes, int vertices,
                                    Relation& relation) {
  const auto bits = static_cast<std::size_t>(vertices * (vertices - 1) / 2);
  if (auto problem =
          CheckLength(NautyFormat::kGraph6, body, countBytes + BytesForBits(bits), vertices)) {
    return problem;
  }
  SixBitReader reader(body.Rest(countBytes));
  for (int j = 1; j < vertices; ++j) {
    const VertexSet below = RowAsSet(reader.Take(j), j);
    relation.successors[j] |= below;
    for (VertexSet rest = below; rest != 0; rest = WithoutLowestVertex(rest)) {
      relation.successors[LowestVertexBit(rest)] |= SingleVertex(static_cast<unsigned>(j));
    }
  }
  if (!reader.RestOfByteIsZero()) return Problem{.kind = Problem::Kind::kPadding};
  return std::nullopt;
}

// digraph6: the whole adjacency matrix row by row.
std::optional<Problem> DecodeDigraph6(const LineBody& body, std::size_t countBytes, int vertices,
                                      Relation& relation) {
  const auto bits = static_cast<std::size_t>(vertices * vertices);
  if (auto problem =
          CheckLength(NautyFormat::kDigraph6, body, countBytes + BytesForBits(bits), vertices)) {
    return problem;
  }
  SixBitReader reader(body.Rest(countBytes));
  for (int from = 0; from < vertices; ++from) {
    relation.successors[from] = RowAsSet(reader.Take(vertices), vertices);
  }
  if (!reader.RestOfByteIsZero()) return Problem{.kind = Problem::Kind::kPadding};
  return std::nullopt;
}

// sparse6: pairs of a bit b and a k-bit vertex x, k the width of n - 1. A b
// of 1 moves the current vertex v on by one; then an x above v moves v to x,
// any other x is an edge x-v. The line ends in padding of 1 bits (a 0 first
// when 1s alone would read as a loop at n - 1), which moves v to n or past
// it or leaves an incomplete pair; either ends the edges. nauty's own
// width for n = 1 is 0, so that its loop at vertex 0 reads back; networkx
// writes 1 there, which reads the same.
void DecodeSparse6(const LineBody& body, std::size_t countBytes, int vertices, Relation& relation) {
  const int width = vertices > 1 ? std::bit_width(static_cast<unsigned>(vertices - 1)) : 0;
  const auto pairBits = static_cast<std::size_t>(1 + width);
  SixBitReader reader(body.Rest(countBytes));
  std::uint32_t current = 0;
  const auto n = static_cast<std::uint32_t>(vertices);
  while (current < n && reader.BitsLeft() >= pairBits) {
    if (reader.Take(1) != 0) ++current;
    const std::uint32_t x = reader.Take(width);
    if (x > current) {
      current = x;
    } else if (current < n) {
      relation.successors[x] |= SingleVertex(current);
      relation.successors[current] |= SingleVertex(x);
    }
  }
}

std::optional<Problem> Decode(NautyFormat format, std::string_view line, Relation& relation) {
  relation = Relation{};
  LineBody body;
  if (auto problem = SplitLine(format, line, body)) return problem;
  std::uint64_t vertices = 0;
  std::size_t countBytes = 0;
  if (auto problem = ReadVertexCount(body, vertices, countBytes)) return problem;
  if (vertices > static_cast<std::uint64_t>(kMaxVertices)) {
    Problem problem{.kind = Problem::Kind::kTooManyVertices};
    problem.vertices = vertices;
    return problem;
  }
  const int n = static_cast<int>(vertices);
  std::optional<Problem> problem;
  switch (format) {
    case NautyFormat::kGraph6:
      problem = DecodeGraph6(body, countBytes, n, relation);
      break;
    case NautyFormat::kSparse6:
      DecodeSparse6(body, countBytes, n, relation);
      break;
    case NautyFormat::kDigraph6:
      problem = DecodeDigraph6(body, countBytes, n, relation);
      break;
  }
  if (problem) {
    relation = Relation{};
    return problem;
  }
  relation.vertexCount = n;
  return std::nullopt;
}

template <typename... Values>
std::string Printed(const char* pattern, Values... values) {
  char text[200];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

std::string Bytes(std::size_t count) {
  return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string Worded(const Problem& problem, NautyFormat format) {
  const std::string name(FormatName(format));
  const std::string other(FormatName(problem.other));
  using Kind = Problem::Kind;
  switch (problem.kind) {
    case Kind::kEmpty:
      return "the line is empty, want a " + name + " graph";
    case Kind::kOnlyHeader:
      return "the line holds only the header " + std::string(NautyHeader(format)) +
             ", want a graph after it";
    case Kind::kOtherHeader:
      return "the header " + std::string(NautyHeader(problem.other)) + " does not fit a " + name +
             " file";
    case Kind::kOtherMarker:
      return "a " + other + " graph ('" + *MarkerOf(problem.other) + "' first) does not fit a " +
             name + " file";
    case Kind::kIncremental:
      return "an incremental sparse6 graph (';' first) is not supported, want ':' first";
    case Kind::kNoMarker:
      return Printed("byte 0x%02x at column %zu does not start a %s graph, want '%c'", problem.byte,
                     problem.column, name.c_str(), *MarkerOf(format));
    case Kind::kOutOfRange:
      return Printed("byte 0x%02x at column %zu is outside the %s range 63..126", problem.byte,
                     problem.column, name.c_str());
    case Kind::kShortCount:
      return "the line is " + Bytes(problem.length) + " long and ends inside the vertex count, " +
             "want at least " + std::to_string(problem.want);
    case Kind::kTooManyVertices:
      return "a graph of " + std::to_string(problem.vertices) + " vertices, want at most " +
             std::to_string(kMaxVertices);
    case Kind::kWrongLength:
      return "the line is " + Bytes(problem.length) + " long, want " +
             std::to_string(problem.want) + " for a " + name + " graph of " +
             std::to_string(problem.vertices) + (problem.vertices == 1 ? " vertex" : " vertices");
    case Kind::kTooLong: {
      const std::string graph = " graph of " + std::to_string(problem.vertices) +
                                (problem.vertices == 1 ? " vertex" : " vertices");
      if (format == NautyFormat::kSparse6) {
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

}  // namespace

std::string_view NautyHeader(NautyFormat format) {
  switch (format) {
    case NautyFormat::kGraph6:
      return ">>graph6<<";
    case NautyFormat::kSparse6:
      return ">>sparse6<<";
    case NautyFormat::kDigraph6:
      return ">>digraph6<<";
  }
  return ">>graph6<<";
}

std::size_t LongestNautyLine(NautyFormat format, std::string_view start) {
  LineBody body;
  std::uint64_t vertices = 0;
  std::size_t countBytes = 0;
  if (SplitLine(format, start, body) || ReadVertexCount(body, vertices, countBytes) ||
      vertices > static_cast<std::uint64_t>(kMaxVertices)) {
    return start.size();
  }
  const std::size_t before = body.start + countBytes;
  const auto n = static_cast<std::size_t>(vertices);
  switch (format) {
    case NautyFormat::kGraph6:
      return before + BytesForBits(n * (n == 0 ? 0 : n - 1) / 2);
    case NautyFormat::kDigraph6:
      return before + BytesForBits(n * n);
    case NautyFormat::kSparse6: {
      const std::size_t width = n > 1 ? std::bit_width(n - 1) : 0;
      const std::size_t edgesAndLoops = n * (n + 1) / 2;
      // One byte more for the padding, which may add a pair of its own.
      return before + BytesForBits(2 * edgesAndLoops * (1 + width)) + 1;
    }
  }
  return start.size();
}

std::optional<NautyFormat> NautyFormatOfLine(std::string_view line) {
  if (const std::optional<NautyFormat> header = FormatOfHeader(line)) return header;
  if (line.empty()) return std::nullopt;
  const NautyFormat format = FormatOfMarker(line.front()).value_or(NautyFormat::kGraph6);
  Relation scratch;
  if (Decode(format, line, scratch)) return std::nullopt;
  return format;
}

std::optional<std::string> ReadNautyLine(NautyFormat format, std::string_view line,
                                         Relation& relation) {
  const std::optional<Problem> problem = Decode(format, line, relation);
  if (!problem) return std::nullopt;
  return Worded(*problem, format);
}

std::optional<std::string> ReadNautyLineOfFile(NautyFormat format, std::string_view line,
                                               Relation& relation) {
  const std::size_t longest = LongestNautyLine(format, line.substr(0, kNautyLineStart));
  if (line.size() <= longest + 1 && line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() <= longest) return ReadNautyLine(format, line, relation);
  // One byte past the most the line may hold: wrong within those bytes, or
  // too long whatever follows.
  std::optional<Problem> problem = Decode(format, line.substr(0, longest + 1), relation);
  if (problem && problem->kind != Problem::Kind::kWrongLength) return Worded(*problem, format);
  const std::uint64_t vertices =
      problem ? problem->vertices : static_cast<std::uint64_t>(relation.vertexCount);
  relation = Relation{};
  Problem tooLong{.kind = Problem::Kind::kTooLong, .other = format};
  tooLong.want = longest;
  tooLong.vertices = vertices;
  return Worded(tooLong, format);
}

}  // namespace graphcomp
