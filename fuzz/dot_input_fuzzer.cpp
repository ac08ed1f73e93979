// The DOT reader on any text: it never crashes; every refusal names a line
// of the text in printable ASCII; every graph has 1 to 26 vertices, one
// UTF-8 name each, no edge outside them, and lines in order within the text;
// the text given a few bytes at a time reads as it does whole; and after it,
// whatever it left unfinished, a known graph reads exactly right.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/dot_input.h"
#include "fuzz/text_target.h"
#include "text/utf8.h"

namespace {

using graphcomp::InputError;
using graphcomp::NamedRelation;
using graphcomp::fuzz::LineCount;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("dot_input", what, input);
}

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

void CheckRelation(const NamedRelation& read, int previousLine, std::string_view text) {
  const int count = read.relation.vertexCount;
  if (count < 1 || count > graphcomp::kMaxVertices) Fail("a vertex count outside 1..26", text);
  if (read.names.size() != static_cast<std::size_t>(count)) Fail("not one name a vertex", text);
  for (const std::string& name : read.names) {
    if (!graphcomp::IsUtf8(name)) Fail("a name that is not UTF-8", text);
  }
  if (read.line < previousLine || read.line > LineCount(text)) Fail("a graph out of place", text);
  for (int from = 1; from <= graphcomp::kBitRowWidth; ++from) {
    const graphcomp::VertexSet row = read.relation.successors[from - 1];
    if (from > count ? row != 0 : (row & ~graphcomp::AllVertices(count)) != 0) {
      Fail("an edge outside the vertices", text);
    }
  }
}

struct Reading {
  std::vector<NamedRelation> relations;
  std::optional<InputError> error;
};

Reading ReadInPieces(std::string_view text, std::size_t pieceLength) {
  std::size_t at = 0;
  graphcomp::DotReader reader(
      [&] {
        const std::string_view piece = text.substr(at, pieceLength);
        at += piece.size();
        return piece;
      },
      false);
  Reading reading;
  while (std::optional<NamedRelation> relation = reader.Next()) {
    reading.relations.push_back(std::move(*relation));
  }
  reading.error = reader.Error();
  return reading;
}

bool SameRelations(const std::vector<NamedRelation>& one, const std::vector<NamedRelation>& other) {
  if (one.size() != other.size()) return false;
  for (std::size_t k = 0; k < one.size(); ++k) {
    if (one[k].names != other[k].names || one[k].line != other[k].line ||
        one[k].relation.successors != other[k].relation.successors) {
      return false;
    }
  }
  return true;
}

// Two graphs, the first comment of which would hide the first graph from a
// scanner left inside a comment.
void CheckAFreshRead(std::string_view input) {
  const Reading known =
      ReadInPieces("digraph G { a -> b } /* end */\ndigraph H { c -> d }\n", std::string::npos);
  if (known.error || known.relations.size() != 2) Fail("the known graphs misread after", input);
  const NamedRelation& first = known.relations[0];
  const NamedRelation& second = known.relations[1];
  if (first.names != std::vector<std::string>{"a", "b"} || first.line != 1 ||
      second.names != std::vector<std::string>{"c", "d"} || second.line != 2 ||
      !first.relation.HasEdge(1, 2) || first.relation.HasEdge(2, 1) ||
      !second.relation.HasEdge(1, 2) || second.relation.HasEdge(2, 1)) {
    Fail("the known graphs misread after", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Reading whole = ReadInPieces(text, std::string::npos);
  if (whole.error) {
    if (whole.error->line < 1 || whole.error->line > LineCount(text)) {
      Fail("an error outside the text", text);
    }
    if (whole.error->what.empty()) Fail("the error says nothing", text);
    if (!IsPrintableAscii(whole.error->what)) Fail("a raw byte in the error", text);
  }
  int previousLine = 1;
  for (const NamedRelation& relation : whole.relations) {
    CheckRelation(relation, previousLine, text);
    previousLine = relation.line;
  }
  CheckAFreshRead(text);
  // Two faults on one line may be found in either order, so only the line
  // of an error is the same however the text arrives.
  const Reading pieces = ReadInPieces(text, 7);
  if (!SameRelations(whole.relations, pieces.relations) ||
      whole.error.has_value() != pieces.error.has_value() ||
      (whole.error && whole.error->line != pieces.error->line)) {
    Fail("the text in pieces reads otherwise than whole", text);
  }
  CheckAFreshRead(text);
  return 0;
}
