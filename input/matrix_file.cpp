#include "input/matrix_file.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "input/input_error.h"
#include "input/line_place.h"
#include "relation/bit_rows.h"
#include "relation/number.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

std::string_view WithoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

// Whether the line is only printable ASCII without a comment, a blank or a
// CR: all of it is content and UTF-8 without a closer look.
bool IsPlainContent(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 && c != '#' && c != ' ' && c != '\t' && c != '\r';
  });
}

// A row as messages name it: by its vertex's letter up to 26 vertices, by
// its number from 0 beyond, as the reports name the vertices.
std::string RowName(Vertex vertexCount, Vertex row) {
  if (vertexCount <= static_cast<Vertex>(kMaxVertices)) {
    return std::string(1, VertexLetter(static_cast<int>(row) + 1));
  }
  return std::to_string(row);
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Whether every byte is '0' or '1', eight at a time (docs/performance.md).
bool AllZerosAndOnes(std::string_view cells) {
  std::size_t at = 0;
  for (; at + 8 <= cells.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells.data() + at, 8);
    if ((word & ~kEveryByte) != 0x30 * kEveryByte) return false;
  }
  return std::all_of(cells.begin() + static_cast<std::ptrdiff_t>(at), cells.end(),
                     [](char c) { return c == '0' || c == '1'; });
}

// Which of up to eight cells of '0' and '1' are '1', cell i as bit i: a '1'
// is the only cell byte with its low bit set. Eight at once are one word,
// whose low bits one multiplication gathers into its top byte, none of the
// partial products overlapping another; fewer are taken a byte at a time,
// since a word put together in memory from single bytes stalls its load.
unsigned OnesOfCells(std::string_view cells) {
  if (cells.size() == 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, cells.data(), 8);
    return static_cast<unsigned>(((word & kEveryByte) * 0x0102040810204080) >> 56);
  }
  unsigned ones = 0;
  for (std::size_t k = 0; k < cells.size(); ++k) {
    ones |= (static_cast<unsigned>(cells[k]) & 1u) << k;
  }
  return ones;
}

// A row of up to 32 cells of '0' and '1' as a set of its columns.
VertexSet RowOfCells(std::string_view cells) {
  VertexSet row = 0;
  for (std::size_t at = 0; at < cells.size(); at += 8) {
    row |= VertexSet{OnesOfCells(cells.substr(at, 8))} << at;
  }
  return row;
}

// Calls `one(k)` for each cell k that is '1', in order, of cells that are
// all '0' or '1', eight at a time.
template <typename One>
void ForEachOne(std::string_view cells, One one) {
  for (std::size_t at = 0; at < cells.size(); at += 8) {
    for (unsigned ones = OnesOfCells(cells.substr(at, 8)); ones != 0; ones &= ones - 1) {
      one(at + static_cast<std::size_t>(std::countr_zero(ones)));
    }
  }
}

}  // namespace

std::size_t MatrixReader::MostContent() const {
  const std::size_t cells = rowsLeft_ > 0 ? vertexCount_ : 0;
  return kMostBesideCells + 2 * cells;
}

std::size_t MatrixReader::LongestLine() const {
  return WithMarkAndCr(lineNumber_ + 1, MostContent());
}

bool MatrixReader::FailsAtOnce(std::string_view line) {
  // Only what a line may hold is looked at, so that the verdict is the same
  // however much of a longer line was given.
  const std::size_t most = MostContent();
  if (auto nul = NulFault(line, most)) {
    Fail(std::move(*nul));
    return true;
  }
  // A file whose lines end in CR alone reads as one line with CRs inside.
  if (lineNumber_ == 1 && line.substr(0, most + 1).find('\r') != std::string_view::npos) {
    Fail("line ends are CR only; want LF or CR LF");
    return true;
  }
  if (line.size() > most) {
    std::string what = LengthFault(most);
    if (rowsLeft_ > 0) what += " for a row of " + Plural(vertexCount_, "cell");
    Fail(std::move(what));
    return true;
  }
  return false;
}

bool MatrixReader::TakeLine(std::string_view line) {
  if (error_) return false;
  ++lineNumber_;
  line = WithoutCr(WithoutByteOrderMark(line, lineNumber_));
  // Most lines are rows of plain cells, which need no other look: such a row
  // holds no NUL, no CR and no more than a row may.
  if (rowsLeft_ > 0 && TakeRowOfPlainCells(line)) return rowsLeft_ == 0;
  if (FailsAtOnce(line)) return false;
  const Vertex rowsBefore = rowsLeft_;
  if (!line.empty() && IsPlainContent(line)) {
    TakeContent(line);
  } else {
    TakeLineWithCommentsOrBlanks(line);
  }
  return !error_ && rowsBefore == 1 && rowsLeft_ == 0;
}

void MatrixReader::TakeLineWithCommentsOrBlanks(std::string_view line) {
  if (const auto bad = FirstNonUtf8(line)) {
    Fail(NotUtf8(line, *bad));
    return;
  }
  const std::string_view content = TrimmedBlanks(WithoutComment(line));
  if (!content.empty()) TakeContent(content);
}

void MatrixReader::TakeContent(std::string_view content) {
  if (rowsLeft_ == 0) {
    TakeCount(content);
  } else {
    TakeRow(content);
  }
}

bool MatrixReader::Finish() {
  if (error_) return false;
  if (rowsLeft_ == 0) return true;
  // The last line is where a text that ends too soon is wrong.
  FailAsSurplusRowOr("the file ends after " + std::to_string(vertexCount_ - rowsLeft_) + " of " +
                     Plural(vertexCount_, "row") + " of the relation that starts on line " +
                     std::to_string(countLine_));
  return false;
}

bool MatrixReader::LooksLikeSurplusRow(std::string_view content) const {
  if (previousVertexCount_ == 0) return false;
  std::size_t cells = 0;
  for (const char c : content) {
    if (c == ' ' || c == '\t') continue;
    if (c != '0' && c != '1') return false;
    ++cells;
  }
  return cells == previousVertexCount_;
}

void MatrixReader::TakeCount(std::string_view content) {
  previousVertexCount_ = vertexCount_;
  previousLine_ = countLine_;
  suspectLine_ = LooksLikeSurplusRow(content) ? lineNumber_ : 0;
  const auto count = ParseInteger(content);
  if (!count) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about a
    // one-character literal followed by a string.
    std::string what(1, '\'');
    what += EscapedForMessage(content);
    what += "' is not a vertex count, want a number 1 or more";
    FailAsSurplusRowOr(std::move(what));
    return;
  }
  if (*count < 1) {
    FailAsSurplusRowOr("count " + EscapedForMessage(content) + " is below 1, want 1 or more");
    return;
  }
  // Each row is read whole, a byte a cell at the least.
  const auto vertices = static_cast<std::uint64_t>(*count);
  if (auto tooLarge = WhyItCannotFit(memory_, {.vertices = vertices, .lineBytes = vertices})) {
    Fail(std::move(*tooLarge));
    return;
  }
  vertexCount_ = static_cast<Vertex>(*count);
  countLine_ = lineNumber_;
  rowsLeft_ = vertexCount_;
  // Room for as many edges as the graph before had, up to a bound, so that a
  // stream of graphs of one size grows no array edge by edge.
  constexpr std::size_t kMostEdgesReserved = std::size_t{1} << 16;
  constexpr Vertex kMostRowsReserved = Vertex{1} << 16;
  rows_ = SortedRows(std::min(vertexCount_, kMostRowsReserved),
                     std::min(lastEdgeCount_, kMostEdgesReserved),
                     std::move(read_.graph).TakeRowStorage());
}

// A row of exactly the count's cells, no blanks between them: the usual
// case.
bool MatrixReader::TakeRowOfPlainCells(std::string_view content) {
  if (content.size() != vertexCount_ || !AllZerosAndOnes(content)) return false;
  if (vertexCount_ <= static_cast<Vertex>(kMaxVertices)) {
    rows_.AddRow(RowOfCells(content));
  } else {
    ForEachOne(content, [&](std::size_t to) { rows_.Add(static_cast<Vertex>(to)); });
  }
  FinishRow();
  return true;
}

void MatrixReader::TakeRow(std::string_view content) {
  if (TakeRowOfPlainCells(content)) return;
  const Vertex from = vertexCount_ - rowsLeft_;
  const std::string row = RowName(vertexCount_, from);
  std::size_t cells = 0;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t length = Utf8Length(content.substr(at));
    const std::string_view character = content.substr(at, length);
    at += length;
    if (character == " " || character == "\t") continue;
    ++cells;
    if (character != "0" && character != "1") {
      FailAsSurplusRowOr("cell " + std::to_string(cells) + " of row " + row + " is " +
                         QuotedCharacter(character) + ", want 0 or 1");
      return;
    }
    // An edge past the row's end does no harm: the row is refused below.
    if (character == "1" && cells <= vertexCount_) rows_.Add(static_cast<Vertex>(cells - 1));
  }
  if (cells != vertexCount_) {
    FailAsSurplusRowOr("row " + row + " has " + Plural(cells, "cell") + ", want " +
                       std::to_string(vertexCount_));
    return;
  }
  FinishRow();
}

void MatrixReader::FinishRow() {
  rows_.EndRow();
  if (--rowsLeft_ > 0) return;
  read_ = ReadGraph{.graph = std::move(rows_).Build(undirected_), .line = countLine_};
  lastEdgeCount_ = read_.graph.EdgeCount();
}

// A line after a whole graph that is a row of its width was read as the next
// count; when that reading fails, the row is what is wrong.
void MatrixReader::FailAsSurplusRowOr(std::string what) {
  if (suspectLine_ == 0) {
    Fail(std::move(what));
    return;
  }
  error_ = InputError{.line = suspectLine_,
                      .what = "the relation on line " + std::to_string(previousLine_) + " has " +
                              Plural(previousVertexCount_, "row") + "; line " +
                              std::to_string(suspectLine_) + " looks like " +
                              WithOrdinal(std::uint64_t{previousVertexCount_} + 1)};
}

void MatrixReader::Fail(std::string what) {
  error_ = InputError{.line = lineNumber_, .what = std::move(what)};
}

RelationMatrix MatrixOf(const Relation& relation) {
  // Every row whole, as Fill('0') would leave it where there is no edge: a
  // text report turns every relation into a matrix.
  RelationMatrix matrix;
  const VertexSet vertices = AllVertices(UsableVertexCount(relation.vertexCount));
  for (int from = 1; from <= kMaxVertices; ++from) {
    const VertexSet edges = SingleVertex(static_cast<unsigned>(from - 1)) & vertices
                                ? relation.successors[static_cast<std::size_t>(from - 1)] & vertices
                                : 0;
    const auto cells = ZerosAndOnesOf(edges);
    for (int to = 1; to <= kMaxVertices; ++to) matrix.At(from, to) = cells[to - 1];
  }
  return matrix;
}

MatrixFileContents ReadMatrixFile(std::string_view text, bool undirected) {
  MatrixReader reader(undirected);
  MatrixFileContents contents;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (reader.TakeLine(line)) contents.graphs.push_back(reader.Read());
    if (reader.Error()) break;
  }
  if (!reader.Error()) reader.Finish();
  if (reader.Error()) return {.graphs = {}, .error = reader.Error()};
  return contents;
}

}  // namespace graphcomp
