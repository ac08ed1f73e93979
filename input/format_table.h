// Every input format the program reads, one row each: the name that
// --input-format gives it, the header that may open its files, the reader
// that reads it and how a file whose format is not given is found to be of
// it, and whether --delimiter applies to it. A new format is a new row (and
// its reader).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "input/input_error.h"
#include "input/read_graph.h"

namespace graphcomp {

enum class InputFormat {
  kMatrix,
  kGraph6,
  kSparse6,
  kDigraph6,
  kEdges,
  kAdjacencyList,
  kCsv,
  kDot,
  kMatrixMarket
};

// The reader of a format's files.
enum class FormatReader {
  kLines,          // a graph after another, a line at a time (input/line_formats.h)
  kEdgeList,       // one graph of FROM TO lines (input/edge_list.h)
  kAdjacencyList,  // one graph of lines of a vertex and its successors (input/edge_list.h)
  kCsv,            // one graph of CSV records with a header (input/csv_edges.h)
  kDot,            // a graph after another, by cgraph (input/dot_input.h)
  kMatrixMarket,   // one graph of a size line and entries (input/matrix_market.h)
};

// How a file whose format is not given is found to be of the format. The
// rows are tried in the table's order (DetectedFormat, input/format_detection.h).
enum class Detection {
  kDotKeyword,  // its first word is strict, graph or digraph
  kHeaderLine,  // its first line that is not blank starts with the header
  kNautyLine,   // its first line that is not blank starts with the header or is a graph of it
  kOtherwise,   // the format of a text that no row claims
  kOnlyGiven,   // never guessed: its lines look like those of other formats
};

// Whether --delimiter may say what separates the fields of a format's lines.
enum class Delimiter {
  kFixed,     // the format's own syntax separates its fields: --delimiter is refused
  kSettable,  // its fields are apart by blanks (a comma for CSV) or by the one --delimiter gives
};

struct InputFormatRow {
  InputFormat format;
  std::string_view name;
  // What may stand before the first graph; empty when the format has none.
  std::string_view header;
  // The byte that starts every graph of the format; '\0' for none.
  char marker;
  FormatReader reader;
  Detection detection;
  Delimiter delimiter;
};

inline constexpr std::array<InputFormatRow, 9> kInputFormats = {{
    {InputFormat::kMatrix, "matrix", "", '\0', FormatReader::kLines, Detection::kOtherwise,
     Delimiter::kFixed},
    {InputFormat::kGraph6, "graph6", ">>graph6<<", '\0', FormatReader::kLines,
     Detection::kNautyLine, Delimiter::kFixed},
    {InputFormat::kSparse6, "sparse6", ">>sparse6<<", ':', FormatReader::kLines,
     Detection::kNautyLine, Delimiter::kFixed},
    {InputFormat::kDigraph6, "digraph6", ">>digraph6<<", '&', FormatReader::kLines,
     Detection::kNautyLine, Delimiter::kFixed},
    {InputFormat::kEdges, "edges", "", '\0', FormatReader::kEdgeList, Detection::kOnlyGiven,
     Delimiter::kSettable},
    {InputFormat::kAdjacencyList, "adjlist", "", '\0', FormatReader::kAdjacencyList,
     Detection::kOnlyGiven, Delimiter::kSettable},
    {InputFormat::kCsv, "csv", "", '\0', FormatReader::kCsv, Detection::kOnlyGiven,
     Delimiter::kSettable},
    {InputFormat::kDot, "dot", "", '\0', FormatReader::kDot, Detection::kDotKeyword,
     Delimiter::kFixed},
    {InputFormat::kMatrixMarket, "mtx", "%%MatrixMarket", '\0', FormatReader::kMatrixMarket,
     Detection::kHeaderLine, Delimiter::kFixed},
}};

// Whether row i of the table is the row of the format numbered i, which
// makes FormatRow a look-up by position.
constexpr bool RowsInFormatOrder() {
  for (std::size_t i = 0; i < kInputFormats.size(); ++i) {
    if (static_cast<std::size_t>(kInputFormats[i].format) != i) return false;
  }
  return true;
}
static_assert(RowsInFormatOrder(), "the rows of kInputFormats follow InputFormat's order");

// The row of `format`.
constexpr const InputFormatRow& FormatRow(InputFormat format) {
  return kInputFormats[static_cast<std::size_t>(format)];
}

// Whether --delimiter applies to the files of `format`.
constexpr bool TakesDelimiter(InputFormat format) {
  return FormatRow(format).delimiter == Delimiter::kSettable;
}

// The format --input-format names so; nothing for a name of none.
std::optional<InputFormat> InputFormatNamed(std::string_view name);

// The format whose graphs start with `marker`, among those with a marker.
std::optional<InputFormat> InputFormatOfMarker(char marker);

// How much of a file's beginning is looked at for bytes that no text holds.
inline constexpr std::size_t kFirstBlock = 4096;

// The first byte of `beginning`, a file's first bytes, that no text holds:
// NUL and the control bytes other than BEL, BS, TAB, LF, VT, FF, CR and ESC,
// and DEL, which is what makes the `file` program call a file data. A
// program, an image or a compressed file holds one in its first bytes. Bytes
// past 0x7F are no sign, since DOT may be Latin-1. The error names its line
// and says "the file is not text: byte 0xHH at column C".
std::optional<InputError> NotText(std::string_view beginning);

}  // namespace graphcomp
