// Matrix Market's coordinate format, as scipy.io.mmwrite writes it and the
// SuiteSparse collection keeps its graphs: the banner
// "%%MatrixMarket matrix coordinate FIELD SYMMETRY", comment lines, the size
// line "ROWS COLUMNS ENTRIES", then an entry a line, "ROW COLUMN [VALUE]",
// numbered from 1. Read a line at a time, so that a file of any length
// passes through in the memory of its graph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "input/input_error.h"
#include "input/line_place.h"
#include "input/read_graph.h"
#include "relation/graph_memory.h"

namespace graphcomp {

// The longest line taken (without its line end), comments included; the
// format's own lines are a few dozen bytes.
inline constexpr std::size_t kMostMatrixMarketLine = 65536;

// Reads one graph: the matrix's rows, which are its columns too, are the
// vertices, and each entry (i, j) is an edge from vertex i-1 to vertex j-1,
// as scipy.io.mmread and networkx.from_scipy_sparse_array read it: an entry
// whose value is 0 is an edge as well, and an entry given twice is one
// edge. FIELD is pattern (no value), integer, real (one value) or complex
// (two); each value must be a number of its field. SYMMETRY is general, or
// symmetric, skew-symmetric or hermitian, which store one triangle: their
// entries are edges both ways, since the other triangle's entries, whatever
// their values, stand where these do. The banner's words after
// "%%MatrixMarket" are read in any case. Lines starting with '%' and blank
// lines are skipped anywhere after the banner, as scipy skips them. Lines
// end in LF or CR LF; an optional byte order mark may come first. A text
// without a banner holds no graph, and neither does a matrix of 0 rows.
class MatrixMarketReader {
 public:
  // `undirected`: every edge taken both ways. A size line whose graph
  // cannot fit under `memory` is refused.
  explicit MatrixMarketReader(bool undirected, MemoryRule memory = MemoryRule::Unlimited())
      : undirected_(undirected), memory_(memory) {}

  // As EdgeListReader::TakeLine.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: the graph, or the first thing wrong with the text.
  std::variant<ReadGraph, InputError> Finish();

  const std::optional<InputError>& Error() const { return place_.Error(); }
  // Matrix Market has nothing to warn of.
  std::vector<InputError> TakeWarnings() { return {}; }

 private:
  enum class Field { kPattern, kInteger, kReal, kComplex };
  enum class Part { kBanner, kSize, kEntries };

  std::optional<std::string> LineFault(std::string_view line) const;
  bool TakeBanner(std::string_view line);
  bool TakeSize(std::string_view line);
  bool TakeEntry(std::string_view line);

  bool undirected_;
  MemoryRule memory_;
  LinePlace place_;
  Part part_ = Part::kBanner;
  Field field_ = Field::kPattern;
  // Whether the file stores one triangle of a matrix that is symmetric in
  // its pattern.
  bool oneTriangle_ = false;
  int bannerLine_ = 0;
  Vertex vertexCount_ = 0;
  std::uint64_t entries_ = 0;
  std::uint64_t entriesRead_ = 0;
  GraphBuilder builder_;
};

// The graph of a whole text, as MatrixMarketReader reads it.
std::variant<ReadGraph, InputError> ReadMatrixMarket(std::string_view text,
                                                     bool undirected = false);

}  // namespace graphcomp
