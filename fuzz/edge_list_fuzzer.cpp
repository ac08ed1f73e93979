// The edge list reader on any text, directed and undirected: it never
// crashes, every refusal names a line of the text in printable ASCII, and
// every accepted text gives 1 to 26 distinct, non-empty UTF-8 names, one per
// vertex, and no edge outside them; undirected, every edge goes both ways
// and the edges are the directed reading's taken both ways.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "formats/edge_list.h"
#include "fuzz/text_target.h"
#include "text/utf8.h"

namespace {

using graphcomp::fuzz::LineCount;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("edge_list", what, input);
}

bool IsPrintableAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return false;
  }
  return true;
}

void CheckRefusal(const graphcomp::InputError& error, std::string_view text) {
  if (error.line < 1 || error.line > LineCount(text)) Fail("an error outside the text", text);
  if (error.what.empty()) Fail("the error says nothing", text);
  if (!IsPrintableAscii(error.what)) Fail("a raw byte in the error", text);
}

void CheckRelation(const graphcomp::NamedRelation& read, std::string_view text) {
  const int count = read.relation.vertexCount;
  if (count < 1 || count > graphcomp::kMaxVertices) Fail("a vertex count outside 1..26", text);
  if (read.names.size() != static_cast<std::size_t>(count)) Fail("not one name a vertex", text);
  if (std::set<std::string>(read.names.begin(), read.names.end()).size() != read.names.size()) {
    Fail("two vertices of one name", text);
  }
  for (const std::string& name : read.names) {
    if (name.empty() || !graphcomp::IsUtf8(name)) Fail("an empty or non-UTF-8 name", text);
    if (name.find_first_of(" \t\r\n#") != std::string::npos) Fail("a name with a blank", text);
  }
  if (read.line < 1 || read.line > LineCount(text)) Fail("a relation outside the text", text);
  for (int from = 1; from <= graphcomp::kBitRowWidth; ++from) {
    const graphcomp::VertexSet row = read.relation.successors[from - 1];
    if (from > count ? row != 0 : (row & ~graphcomp::AllVertices(count)) != 0) {
      Fail("an edge outside the vertices", text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto directed = graphcomp::ReadEdgeList(text, false);
  const auto undirected = graphcomp::ReadEdgeList(text, true);
  if (directed.index() != undirected.index()) Fail("directed and undirected disagree", text);
  if (const auto* error = std::get_if<graphcomp::InputError>(&directed)) {
    CheckRefusal(*error, text);
    return 0;
  }
  const auto& one = std::get<graphcomp::NamedRelation>(directed);
  const auto& both = std::get<graphcomp::NamedRelation>(undirected);
  CheckRelation(one, text);
  CheckRelation(both, text);
  if (one.names != both.names || one.line != both.line) Fail("different vertices", text);
  const int count = one.relation.vertexCount;
  for (int from = 1; from <= count; ++from) {
    for (int to = 1; to <= count; ++to) {
      const bool expected = one.relation.HasEdge(from, to) || one.relation.HasEdge(to, from);
      if (both.relation.HasEdge(from, to) != expected) Fail("undirected is not both ways", text);
    }
  }
  return 0;
}
