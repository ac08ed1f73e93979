// Edges from CSV as spreadsheets, Gephi and pandas write it (RFC 4180): a
// header row naming the columns, then a record an edge. Read a line at a
// time; a quoted field may hold line ends and so span lines.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/input_error.h"
#include "input/line_place.h"
#include "input/name_table.h"
#include "input/read_graph.h"

namespace graphcomp {

// The longest record taken, in bytes, its line ends included.
inline constexpr std::size_t kMostCsvRecord = std::size_t{1} << 18;

struct CsvSettings {
  // Every edge taken both ways.
  bool undirected = false;
  // What separates the fields.
  char delimiter = ',';
};

// Reads one graph. The first record is the header; the edge of each record
// after it leads from its field in the column named "source" to its field in
// the column named "target" (in any case, blanks around the header's names
// aside), or, when the header names no such pair, from the first field to
// the second; the other fields are ignored. A field may be quoted ("...",
// "" for a quote inside), and then holds the delimiter and line ends as
// they stand; spaces are part of a field. Lines end in LF or CR LF; the text
// is UTF-8 with an optional byte order mark, without NUL; empty lines are
// skipped. A name is not empty and holds no control character. Vertices are
// numbered from 0 in the order in which their names first appear; the
// graph's line is the first record's after the header. A text without any
// vertex is an error.
class CsvEdgeReader {
 public:
  explicit CsvEdgeReader(const CsvSettings& settings) : settings_(settings) {}

  // As EdgeListReader::TakeLine.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: the graph, or the first thing wrong with the text.
  // A text that names no vertex holds no graph: a graph of no vertices.
  std::variant<ReadGraph, InputError> Finish();

  const std::optional<InputError>& Error() const { return place_.Error(); }
  // CSV has nothing to warn of.
  std::vector<InputError> TakeWarnings() { return {}; }

 private:
  std::optional<std::string> LineFault(std::string_view line) const;
  bool TakeCharacters(std::string_view line);
  bool EndRecord();
  bool TakeHeader();
  bool TakeEdge();
  std::optional<Vertex> VertexOfField(std::size_t column, std::string_view role);

  CsvSettings settings_;
  LinePlace place_;

  // The record being read: its fields so far, the field being read, whether
  // that one is quoted and, then, still open; the line the record started on
  // and its bytes so far.
  std::vector<std::string> fields_;
  std::string field_;
  bool quoted_ = false;
  bool inQuotes_ = false;
  int recordLine_ = 0;
  int quoteLine_ = 0;
  std::size_t recordBytes_ = 0;

  // The source's and the target's columns, once the header is read.
  std::optional<std::pair<std::size_t, std::size_t>> columns_;
  int firstLine_ = 0;
  NameTable names_;
  GraphBuilder builder_;
};

// The graph of a whole text, as CsvEdgeReader reads it.
std::variant<ReadGraph, InputError> ReadCsvEdges(std::string_view text,
                                                 const CsvSettings& settings = {});

}  // namespace graphcomp
