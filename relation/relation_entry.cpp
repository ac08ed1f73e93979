#include "relation/relation_entry.h"

#include <string>

#include "relation/number_prompt.h"

namespace graphcomp {
namespace {

void WriteRowPrompt(Console& console, int vertex, std::int16_t vertexCount) {
  console.WriteText("\r\nVvedite svyazi dlya verwiny ");
  console.WriteChar(VertexLetter(vertex), 0);
  console.WriteText("   dlina stroki = ");
  console.WriteNumber(vertexCount, 0);
  console.EndLine();
}

// "!" over the first and the last character of a row of the right length.
void WriteRuler(Console& console, std::int16_t vertexCount) {
  console.WriteChar('!', 0);
  for (int position = 2; position <= vertexCount - 1; ++position) console.WriteChar('-', 0);
  console.WriteChar('!', 0);
  console.EndLine();
}

// Stores the row of `vertex` cell by cell. A refused row may have stored
// the cells ahead of its first bad character; the accepted row for the
// vertex overwrites them all.
bool StoreRow(Console& console, const std::string& row, int vertex, std::int16_t vertexCount,
              RelationMatrix& matrix) {
  if (row.size() != static_cast<std::size_t>(vertexCount)) {
    console.WriteText("owibka:nepravelynaya dlina stroki svyazey verwiny");
    console.EndLine();
    return false;
  }
  for (int to = 1; to <= vertexCount; ++to) {
    const char cell = row[to - 1];
    if (cell != '0' && cell != '1') {
      console.WriteText("owibka: vvodity mojno tolko 0 ili 1");
      console.EndLine();
      return false;
    }
    matrix.At(vertex, to) = cell;
  }
  return true;
}

}  // namespace

void EnterRelation(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
  vertexCount = ReadBoundedInt(console, 1, kMaxVertices, "Vvedite 4islo vershin grafa ");
  for (int vertex = 1; vertex <= vertexCount; ++vertex) {
    for (;;) {
      WriteRowPrompt(console, vertex, vertexCount);
      WriteRuler(console, vertexCount);
      if (StoreRow(console, console.ReadLine(), vertex, vertexCount, matrix)) break;
    }
  }
}

void ShowRelation(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount) {
  constexpr int kHeadWidth = 3;
  constexpr int kCellWidth = 4;
  console.WriteText(" matrica binarnyh otnoweniy - svyazey verwin grafa");
  console.EndLine();
  console.EndLine();
  console.WriteChar(' ', kHeadWidth);
  for (int to = 1; to <= vertexCount; ++to) console.WriteChar(VertexLetter(to), kCellWidth);
  console.EndLine();
  console.EndLine();
  for (int from = 1; from <= vertexCount; ++from) {
    console.WriteChar(VertexLetter(from), kHeadWidth);
    for (int to = 1; to <= vertexCount; ++to) console.WriteChar(matrix.At(from, to), kCellWidth);
    console.EndLine();
  }
  console.EndLine();
}

}  // namespace graphcomp
