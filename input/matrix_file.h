// Graphs kept in the program's own text format: the same lines that a user
// types, the vertex count and then one row per vertex, several graphs one
// after the other. UTF-8 with an optional byte order mark; lines end in LF or
// CR LF; "#" starts a comment up to the end of its line; blank and comment
// lines are skipped. A count line is read as the count prompt reads it, but
// takes any count of 1 or more; a row holds that many cells "0" or "1",
// blanks and tabs between cells allowed. A text without any graph holds no
// graph, which is no error.
//
// The reader takes one line at a time, so that a file of any length passes
// through in the memory of one graph.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/input_error.h"
#include "input/read_graph.h"
#include "input/sorted_rows.h"
#include "relation/graph.h"
#include "relation/graph_memory.h"
#include "relation/relation.h"

namespace graphcomp {

// What a line may hold beside the cells of a row (blanks, a comment), and
// all that a count, blank or comment line may hold, without its line end.
inline constexpr std::size_t kMostBesideCells = 4096;

class MatrixReader {
 public:
  // `undirected`: every edge taken both ways. A count whose graph cannot fit
  // under `memory` is refused at its line.
  explicit MatrixReader(bool undirected = false, MemoryRule memory = MemoryRule::Unlimited())
      : undirected_(undirected), memory_(memory) {}

  // The next line of the text, without its LF (a CR before the LF is taken
  // off here). True when the line completes a graph, which Read() then
  // holds until the next call. After an error every call returns false and
  // Error() says what.
  //
  // A line may hold kMostBesideCells bytes, a row two bytes more a cell;
  // one longer, or one with a NUL byte, is refused. Only its first
  // LongestLine() + 1 bytes are looked at, or its bytes up to a NUL among
  // them, so that a reader need not wait for the end of such a line: it can
  // give what it has.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: false, with Error() set, when it ends inside a
  // graph.
  bool Finish();

  const ReadGraph& Read() const { return read_; }
  const std::optional<InputError>& Error() const { return error_; }

 private:
  void TakeLineWithCommentsOrBlanks(std::string_view line);
  void TakeContent(std::string_view content);
  void TakeCount(std::string_view content);
  void TakeRow(std::string_view content);
  bool TakeRowOfPlainCells(std::string_view content);
  void FinishRow();
  // A count line that may be one row too many of the graph before it.
  bool LooksLikeSurplusRow(std::string_view content) const;
  void FailAsSurplusRowOr(std::string what);
  void Fail(std::string what);
  // The most that the next line may hold without its line end.
  std::size_t MostContent() const;
  // What makes a line wrong whatever the rest of it holds, when its
  // beginning shows it.
  bool FailsAtOnce(std::string_view line);

  bool undirected_;
  MemoryRule memory_;
  SortedRows rows_{0, 0};
  ReadGraph read_;
  std::optional<InputError> error_;
  int lineNumber_ = 0;
  // The graph being read: its count, the line of its count and the rows
  // still to come.
  Vertex vertexCount_ = 0;
  int countLine_ = 0;
  Vertex rowsLeft_ = 0;
  // The graph before the one being read, while the line that started this
  // one might instead be a row too many of that one.
  Vertex previousVertexCount_ = 0;
  int previousLine_ = 0;
  int suspectLine_ = 0;
  // How many edges the last graph had: room for as many in the next.
  std::size_t lastEdgeCount_ = 0;
};

// The cells of a relation: '1' for each edge, '0' everywhere else.
RelationMatrix MatrixOf(const Relation& relation);

struct MatrixFileContents {
  std::vector<ReadGraph> graphs;  // empty when there is an error
  std::optional<InputError> error;
};

// Every graph of `text`, or the first thing wrong with it.
MatrixFileContents ReadMatrixFile(std::string_view text, bool undirected = false);

}  // namespace graphcomp
