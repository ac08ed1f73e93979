// The nauty line readers on any bytes, as each of the three formats: they
// never crash; a refusal is one line of printable text and leaves an empty
// relation; an accepted line gives a relation with nothing past its vertex
// count, symmetric where the format is undirected, which written out again
// reads back the same (and, for graph6 and digraph6 with a one-byte count, is
// the very line read); and the format of a first line is one that reads it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "formats/nauty_formats.h"
#include "fuzz/text_target.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("nauty_formats", what, input);
}

using graphcomp::NautyFormat;
using graphcomp::Relation;

// Bits packed six to a byte, first bit highest, padded with `padding`.
class SixBitWriter {
 public:
  explicit SixBitWriter(std::string& out) : out_(out) {}
  void Put(bool bit) {
    value_ = value_ * 2 + (bit ? 1 : 0);
    if (++count_ == 6) Flush();
  }
  void PutNumber(unsigned value, int width) {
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

std::string Encoded(NautyFormat format, const Relation& relation) {
  const int n = relation.vertexCount;
  std::string line;
  if (format == NautyFormat::kSparse6) line += ':';
  if (format == NautyFormat::kDigraph6) line += '&';
  line += static_cast<char>(63 + n);
  SixBitWriter bits(line);
  switch (format) {
    case NautyFormat::kGraph6:
      for (int j = 1; j < n; ++j) {
        for (int i = 0; i < j; ++i) bits.Put(relation.HasEdge(i + 1, j + 1));
      }
      bits.Pad(false);
      break;
    case NautyFormat::kDigraph6:
      for (int from = 0; from < n; ++from) {
        for (int to = 0; to < n; ++to) bits.Put(relation.HasEdge(from + 1, to + 1));
      }
      bits.Pad(false);
      break;
    case NautyFormat::kSparse6: {
      int width = 0;
      while (n > 1 && (1 << width) < n) ++width;
      int current = 0;
      for (int v = 0; v < n; ++v) {
        for (int u = 0; u <= v; ++u) {
          if (!relation.HasEdge(u + 1, v + 1)) continue;
          if (v == current) {
            bits.Put(false);
          } else if (v == current + 1) {
            bits.Put(true);
          } else {
            bits.Put(true);
            bits.PutNumber(static_cast<unsigned>(v), width);
            bits.Put(false);
          }
          current = v;
          bits.PutNumber(static_cast<unsigned>(u), width);
        }
      }
      // 1-bits alone would read as a loop at n - 1 when n is a power of two
      // and the padding holds a whole pair.
      if (n > 1 && n == (1 << width) && bits.BitsToPad() > width && current < n - 1) {
        bits.Put(false);
      }
      bits.Pad(true);
      break;
    }
  }
  return line;
}

bool Symmetric(const Relation& relation) {
  for (int from = 1; from <= relation.vertexCount; ++from) {
    for (int to = 1; to <= relation.vertexCount; ++to) {
      if (relation.HasEdge(from, to) != relation.HasEdge(to, from)) return false;
    }
  }
  return true;
}

bool HasLoop(const Relation& relation) {
  for (int vertex = 1; vertex <= relation.vertexCount; ++vertex) {
    if (relation.HasEdge(vertex, vertex)) return true;
  }
  return false;
}

bool NothingPastVertexCount(const Relation& relation) {
  if (relation.vertexCount < 0 || relation.vertexCount > graphcomp::kMaxVertices) return false;
  for (int row = 0; row < graphcomp::kBitRowWidth; ++row) {
    const graphcomp::VertexSet allowed =
        row < relation.vertexCount ? graphcomp::AllVertices(relation.vertexCount) : 0;
    if ((relation.successors[row] & ~allowed) != 0) return false;
  }
  return true;
}

bool PrintableLine(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < ' ' || c > '~') return false;
  }
  return true;
}

// The line without a header of its format, and whether its count takes one
// byte: then graph6 and digraph6 have exactly one way to write the graph.
std::string_view Body(NautyFormat format, std::string_view line) {
  const std::string_view header = graphcomp::NautyHeader(format);
  if (line.substr(0, header.size()) == header) line.remove_prefix(header.size());
  return line;
}

void Check(NautyFormat format, std::string_view line) {
  Relation relation;
  relation.vertexCount = 5;
  relation.successors[3] = 7;
  const std::optional<std::string> error = graphcomp::ReadNautyLine(format, line, relation);
  if (error) {
    if (!PrintableLine(*error)) Fail("a refusal that is not one printable line", line);
    if (relation != Relation{}) Fail("a refusal leaves a relation behind", line);
    return;
  }
  if (!NothingPastVertexCount(relation)) Fail("bits past the vertex count", line);
  if (format != NautyFormat::kDigraph6 && !Symmetric(relation))
    Fail("an undirected edge one way", line);
  if (format == NautyFormat::kGraph6 && HasLoop(relation)) Fail("a loop in graph6", line);

  const std::string again = Encoded(format, relation);
  Relation back;
  if (graphcomp::ReadNautyLine(format, again, back)) Fail("the line written out is refused", line);
  if (back != relation) Fail("the line written out reads back different", line);
  const std::string_view body = Body(format, line);
  const std::size_t countAt = format == NautyFormat::kGraph6 ? 0 : 1;
  if (format != NautyFormat::kSparse6 && body.size() > countAt && body[countAt] != '~' &&
      body != again) {
    Fail("graph6 or digraph6 read from a line other than the one it writes", line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view line(reinterpret_cast<const char*>(data), size);
  for (const NautyFormat format :
       {NautyFormat::kGraph6, NautyFormat::kSparse6, NautyFormat::kDigraph6}) {
    Check(format, line);
  }
  if (const std::optional<NautyFormat> format = graphcomp::NautyFormatOfLine(line)) {
    Relation relation;
    const bool headed =
        line.substr(0, graphcomp::NautyHeader(*format).size()) == graphcomp::NautyHeader(*format);
    if (!headed && graphcomp::ReadNautyLine(*format, line, relation)) {
      Fail("the format of the line does not read it", line);
    }
  }
  return 0;
}
