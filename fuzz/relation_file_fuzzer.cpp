// The relation file reader on any text: it never crashes, every refusal
// names a line of the text, and every accepted text gives relations that
// come back the same when written out as a file and read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "formats/matrix_file.h"
#include "fuzz/text_target.h"

namespace {

using graphcomp::fuzz::LineCount;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("relation_file", what, input);
}

bool SameRelations(const graphcomp::FileRelation& a, const graphcomp::FileRelation& b) {
  if (a.vertexCount != b.vertexCount) return false;
  for (int from = 1; from <= graphcomp::kMaxVertices; ++from) {
    for (int to = 1; to <= graphcomp::kMaxVertices; ++to) {
      if (a.matrix.At(from, to) != b.matrix.At(from, to)) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const graphcomp::RelationFileContents contents = graphcomp::ReadRelations(text);
  if (contents.error) {
    if (contents.error->line < 1 || contents.error->line > LineCount(text)) {
      Fail("the error names a line outside the text", text);
    }
    if (contents.error->what.empty()) Fail("the error says nothing", text);
    if (!contents.relations.empty()) Fail("relations beside an error", text);
    return 0;
  }
  if (contents.relations.empty()) Fail("accepted without a relation", text);
  int previousLine = 0;
  for (const graphcomp::FileRelation& relation : contents.relations) {
    if (relation.vertexCount < 1 || relation.vertexCount > graphcomp::kMaxVertices) {
      Fail("a vertex count outside 1..26", text);
    }
    if (relation.line <= previousLine || relation.line > LineCount(text)) {
      Fail("a relation starts on a line out of order", text);
    }
    previousLine = relation.line;
    for (int from = 1; from <= graphcomp::kMaxVertices; ++from) {
      for (int to = 1; to <= graphcomp::kMaxVertices; ++to) {
        const char cell = relation.matrix.At(from, to);
        const bool inside = from <= relation.vertexCount && to <= relation.vertexCount;
        if (inside ? cell != '0' && cell != '1' : cell != '0')
          Fail("a cell that is not 0 or 1", text);
      }
    }
  }
  const graphcomp::RelationFileContents again =
      graphcomp::ReadRelations(graphcomp::WriteRelations(contents.relations));
  if (again.error) Fail("the relations written out are refused", text);
  if (again.relations.size() != contents.relations.size()) Fail("a different count back", text);
  for (std::size_t i = 0; i < again.relations.size(); ++i) {
    if (!SameRelations(again.relations[i], contents.relations[i])) {
      Fail("a relation written out reads back different", text);
    }
  }
  return 0;
}
