#include "formats/matrix_file.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "formats/outside_text.h"
#include "relation/bit_rows.h"
#include "relation/number.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view WithoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

// A character as a message quotes it: 'x' when it is printable ASCII, its
// code point otherwise, so that no control byte reaches the user's terminal.
std::string Quoted(std::string_view character) {
  const char32_t code = DecodeUtf8(character);
  if (code > ' ' && code < 0x7F) return std::string{'\'', static_cast<char>(code), '\''};
  return CodePointName(code);
}

std::string Plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// The high bit of each byte of the word that is zero.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) {
  return (word - kEveryByte) & ~word & (0x80 * kEveryByte);
}

constexpr std::uint64_t BytesHolding(std::uint64_t word, char value) {
  return ZeroBytes(word ^ (static_cast<unsigned char>(value) * kEveryByte));
}

// Whether the line is only printable ASCII without a comment, a blank or a
// CR: all of it is content and UTF-8 without a closer look. Most lines of a
// relation file are, so this looks at eight bytes at a time.
bool IsPlainContent(std::string_view line) {
  std::uint64_t unusual = 0;
  for (std::size_t at = 0; at < line.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, line.data() + at, std::min<std::size_t>(8, line.size() - at));
    // The bytes past the line's end are zero, which is none of these.
    unusual |= (word & (0x80 * kEveryByte)) | BytesHolding(word, '#') | BytesHolding(word, ' ') |
               BytesHolding(word, '\t') | BytesHolding(word, '\r');
  }
  return unusual == 0;
}

// "second", "third", ... for the row that a line would be.
std::string WithOrdinal(int number) {
  static constexpr std::array<std::string_view, 28> kOrdinals = {"",
                                                                 "a first",
                                                                 "a second",
                                                                 "a third",
                                                                 "a fourth",
                                                                 "a fifth",
                                                                 "a sixth",
                                                                 "a seventh",
                                                                 "an eighth",
                                                                 "a ninth",
                                                                 "a tenth",
                                                                 "an eleventh",
                                                                 "a twelfth",
                                                                 "a thirteenth",
                                                                 "a fourteenth",
                                                                 "a fifteenth",
                                                                 "a sixteenth",
                                                                 "a seventeenth",
                                                                 "an eighteenth",
                                                                 "a nineteenth",
                                                                 "a twentieth",
                                                                 "a twenty-first",
                                                                 "a twenty-second",
                                                                 "a twenty-third",
                                                                 "a twenty-fourth",
                                                                 "a twenty-fifth",
                                                                 "a twenty-sixth",
                                                                 "a twenty-seventh"};
  return std::string(kOrdinals[static_cast<std::size_t>(number)]);
}

}  // namespace

std::size_t MatrixReader::MostContent() const {
  const std::size_t cells =
      rowsLeft_ > 0 ? static_cast<std::size_t>(relation_.relation.vertexCount) : 0;
  return kMostBesideCells + 2 * cells;
}

std::size_t MatrixReader::LongestLine() const {
  const std::size_t byteOrderMark = lineNumber_ == 0 ? kUtf8ByteOrderMark.size() : 0;
  return byteOrderMark + MostContent() + 1;  // and a CR
}

bool MatrixReader::FailsAtOnce(std::string_view line) {
  // Only what a line may hold is looked at, so that the verdict is the same
  // however much of a longer line was given.
  const std::size_t most = MostContent();
  const std::string_view head = line.substr(0, most + 1);
  if (const std::size_t nul = head.find('\0'); nul != std::string_view::npos) {
    Fail("a NUL byte at column " + std::to_string(nul + 1) + ", want text");
    return true;
  }
  // A file whose lines end in CR alone reads as one line with CRs inside.
  if (lineNumber_ == 1 && head.find('\r') != std::string_view::npos) {
    Fail("line ends are CR only; want LF or CR LF");
    return true;
  }
  if (line.size() > most) {
    std::string what = "the line is longer than " + std::to_string(most) + " bytes, want at most " +
                       std::to_string(most);
    if (rowsLeft_ > 0) what += " for a row of " + Plural(relation_.relation.vertexCount, "cell");
    Fail(std::move(what));
    return true;
  }
  return false;
}

bool MatrixReader::TakeLine(std::string_view line) {
  if (error_) return false;
  ++lineNumber_;
  if (lineNumber_ == 1 && line.starts_with(kUtf8ByteOrderMark)) {
    line.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (FailsAtOnce(line)) return false;
  const int rowsBefore = rowsLeft_;
  // Most lines are rows of plain cells, which need no other look.
  const bool plainRow = rowsLeft_ > 0 && TakeRowOfPlainCells(line);
  if (!plainRow && !line.empty() && IsPlainContent(line)) {
    TakeContent(line);
  } else if (!plainRow) {
    TakeLineWithCommentsOrBlanks(line);
  }
  if (error_ || rowsBefore != 1 || rowsLeft_ != 0) return false;
  ++relationsRead_;
  return true;
}

void MatrixReader::TakeLineWithCommentsOrBlanks(std::string_view line) {
  if (const auto bad = FirstNonUtf8(line)) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line[*bad]));
    Fail("byte " + std::string(byte) + " at column " + std::to_string(*bad + 1) +
         " is not UTF-8, want UTF-8 text");
    return;
  }
  const std::string_view content = Trimmed(WithoutComment(line));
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
  // The last line is where a text that ends too soon is wrong; an empty text
  // has no line, and its first is named.
  const int lastLine = lineNumber_ > 0 ? lineNumber_ : 1;
  if (rowsLeft_ > 0) {
    const int vertexCount = relation_.relation.vertexCount;
    lineNumber_ = lastLine;
    FailAsSurplusRowOr("the file ends after " + std::to_string(vertexCount - rowsLeft_) + " of " +
                       Plural(vertexCount, "row") + " of the relation that starts on line " +
                       std::to_string(relation_.line));
    return false;
  }
  if (relationsRead_ == 0) {
    error_ = InputError{.line = lastLine, .what = "the file holds no relation, want at least one"};
    return false;
  }
  return true;
}

bool MatrixReader::LooksLikeSurplusRow(std::string_view content) const {
  if (previousVertexCount_ == 0) return false;
  int cells = 0;
  for (const char c : content) {
    if (c == ' ' || c == '\t') continue;
    if (c != '0' && c != '1') return false;
    ++cells;
  }
  return cells == previousVertexCount_;
}

void MatrixReader::TakeCount(std::string_view content) {
  previousVertexCount_ = relationsRead_ > 0 ? relation_.relation.vertexCount : 0;
  previousLine_ = relation_.line;
  suspectLine_ = LooksLikeSurplusRow(content) ? lineNumber_ : 0;
  const auto count = ParseInteger(content);
  if (!count) {
    // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about a
    // one-character literal followed by a string.
    std::string what(1, '\'');
    what += EscapedForMessage(content);
    what += "' is not a vertex count, want a number 1.." + std::to_string(kMaxVertices);
    FailAsSurplusRowOr(std::move(what));
    return;
  }
  if (*count < 1 || *count > kMaxVertices) {
    FailAsSurplusRowOr("count " + EscapedForMessage(content) + " is outside 1.." +
                       std::to_string(kMaxVertices));
    return;
  }
  relation_ = NamedRelation{};
  relation_.relation.vertexCount = *count;
  relation_.line = lineNumber_;
  rowsLeft_ = *count;
}

// A row of exactly the count's cells, no blanks between them: the usual
// case, taken eight cells to a word.
bool MatrixReader::TakeRowOfPlainCells(std::string_view content) {
  const int vertexCount = relation_.relation.vertexCount;
  if (content.size() != static_cast<std::size_t>(vertexCount)) return false;
  const std::optional<VertexSet> edges = EdgesOfZerosAndOnes(content);
  if (!edges) return false;
  relation_.relation.successors[vertexCount - rowsLeft_] = *edges;
  --rowsLeft_;
  return true;
}

void MatrixReader::TakeRow(std::string_view content) {
  if (TakeRowOfPlainCells(content)) return;
  const int vertexCount = relation_.relation.vertexCount;
  const int vertex = vertexCount - rowsLeft_ + 1;
  const char letter = VertexLetter(vertex);
  std::size_t cells = 0;
  VertexSet ones = 0;
  for (std::size_t at = 0; at < content.size();) {
    const std::size_t length = Utf8Length(content.substr(at));
    const std::string_view character = content.substr(at, length);
    at += length;
    if (character == " " || character == "\t") continue;
    ++cells;
    if (character != "0" && character != "1") {
      FailAsSurplusRowOr("cell " + std::to_string(cells) + " of row " + letter + " is " +
                         Quoted(character) + ", want 0 or 1");
      return;
    }
    if (character == "1" && cells <= static_cast<std::size_t>(vertexCount)) {
      ones |= SingleVertex(static_cast<unsigned>(cells - 1));
    }
  }
  if (cells != static_cast<std::size_t>(vertexCount)) {
    FailAsSurplusRowOr("row " + std::string(1, letter) + " has " + Plural(cells, "cell") +
                       ", want " + std::to_string(vertexCount));
    return;
  }
  relation_.relation.successors[vertex - 1] = ones;
  --rowsLeft_;
}

// A line after a whole relation that is a row of its width was read as the
// next count; when that reading fails, the row is what is wrong.
void MatrixReader::FailAsSurplusRowOr(std::string what) {
  if (suspectLine_ == 0) {
    Fail(std::move(what));
    return;
  }
  error_ = InputError{.line = suspectLine_,
                      .what = "the relation on line " + std::to_string(previousLine_) + " has " +
                              Plural(previousVertexCount_, "row") + "; line " +
                              std::to_string(suspectLine_) + " looks like " +
                              WithOrdinal(previousVertexCount_ + 1)};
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

RelationFileContents ReadRelations(std::string_view text) {
  MatrixReader reader;
  RelationFileContents contents;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (reader.TakeLine(line)) {
      const NamedRelation& read = reader.Relation();
      contents.relations.push_back(
          {.vertexCount = static_cast<std::int16_t>(read.relation.vertexCount),
           .matrix = MatrixOf(read.relation),
           .line = read.line});
    }
    if (reader.Error()) break;
  }
  if (!reader.Error()) reader.Finish();
  if (reader.Error()) return {.relations = {}, .error = reader.Error()};
  return contents;
}

std::vector<std::string> RelationRows(const RelationMatrix& matrix, std::int16_t vertexCount) {
  std::vector<std::string> rows;
  for (int from = 1; from <= vertexCount; ++from) {
    std::string row;
    for (int to = 1; to <= vertexCount; ++to) row += matrix.At(from, to) == '1' ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

std::string WriteRelations(const std::vector<FileRelation>& relations) {
  std::string text;
  for (const FileRelation& relation : relations) {
    if (!text.empty()) text += '\n';
    text += std::to_string(relation.vertexCount) + '\n';
    for (const std::string& row : RelationRows(relation.matrix, relation.vertexCount)) {
      text += row + '\n';
    }
  }
  return text;
}

}  // namespace graphcomp
