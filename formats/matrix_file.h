// Relations kept in the program's own text format: the same lines that a
// user types, the vertex count and then one row per vertex, several
// relations one after the other. UTF-8 with an optional byte order mark;
// lines end in LF or CR LF; "#" starts a comment up to the end of its line;
// blank and comment lines are skipped. A count line is read as the count
// prompt reads it (1 to 26); a row holds that many cells "0" or "1", blanks
// and tabs between cells allowed. A text without any relation is an error.
//
// The reader takes one line at a time, so that a file of any length passes
// through in the memory of one relation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/named_relation.h"
#include "relation/relation.h"

namespace graphcomp {

// What a line may hold beside the cells of a row (blanks, a comment), and
// all that a count, blank or comment line may hold, without its line end.
inline constexpr std::size_t kMostBesideCells = 4096;

class MatrixReader {
 public:
  // The next line of the text, without its LF (a CR before the LF is taken
  // off here). True when the line completes a relation, which Relation()
  // then holds until the next call. After an error every call returns false
  // and Error() says what.
  //
  // A line may hold kMostBesideCells bytes, a row two bytes more a cell;
  // one longer, or one with a NUL byte, is refused. Only its first
  // LongestLine() + 1 bytes are looked at, or its bytes up to a NUL among
  // them, so that a reader need not wait for the end of such a line: it can
  // give what it has.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: false, with Error() set, when it ends inside a
  // relation or holds none at all.
  bool Finish();

  const NamedRelation& Relation() const { return relation_; }
  const std::optional<InputError>& Error() const { return error_; }

 private:
  void TakeLineWithCommentsOrBlanks(std::string_view line);
  void TakeContent(std::string_view content);
  void TakeCount(std::string_view content);
  void TakeRow(std::string_view content);
  bool TakeRowOfPlainCells(std::string_view content);
  // A count line that may be one row too many of the relation before it.
  bool LooksLikeSurplusRow(std::string_view content) const;
  void FailAsSurplusRowOr(std::string what);
  void Fail(std::string what);
  // The most that the next line may hold without its line end.
  std::size_t MostContent() const;
  // What makes a line wrong whatever the rest of it holds, when its
  // beginning shows it.
  bool FailsAtOnce(std::string_view line);

  NamedRelation relation_;
  std::optional<InputError> error_;
  int lineNumber_ = 0;
  int rowsLeft_ = 0;
  int relationsRead_ = 0;
  // The relation before the one being read, while the line that started
  // this one might instead be a row too many of that one.
  int previousVertexCount_ = 0;
  int previousLine_ = 0;
  int suspectLine_ = 0;
};

// The cells of a relation: '1' for each edge, '0' everywhere else.
RelationMatrix MatrixOf(const Relation& relation);

// A relation as read from a whole text.
struct FileRelation {
  std::int16_t vertexCount = 0;
  // Cells of rows and columns 1..vertexCount hold '0' or '1', all others '0'.
  RelationMatrix matrix;
  // The line of its count, 1 for the first line of the text.
  int line = 0;
};

struct RelationFileContents {
  std::vector<FileRelation> relations;  // empty when there is an error
  std::optional<InputError> error;
};

// Every relation of `text`, or the first thing wrong with it.
RelationFileContents ReadRelations(std::string_view text);

// The relations as a file that ReadRelations reads back as the same.
std::string WriteRelations(const std::vector<FileRelation>& relations);

// The rows of `relation`, one "0"/"1" text per vertex.
std::vector<std::string> RelationRows(const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
