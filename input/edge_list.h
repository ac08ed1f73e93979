// Edge lists and adjacency lists as networkx's write_edgelist and
// write_adjlist and many other tools write them: lines of vertex names. Read
// a line at a time, so that a file of any length passes through in the
// memory of its graph.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "input/input_error.h"
#include "input/line_place.h"
#include "input/name_table.h"
#include "input/read_graph.h"

namespace graphcomp {

// The longest name taken, in bytes.
inline constexpr std::size_t kMostNameBytes = 65536;
// The longest line of an edge list taken (without its line end): two names
// and room for blanks, further fields and a comment.
inline constexpr std::size_t kMostEdgeListLine = 2 * kMostNameBytes + 4096;
// The longest line of an adjacency list: a vertex with all its successors,
// a million short names and more.
inline constexpr std::size_t kMostAdjacencyListLine = std::size_t{1} << 26;

enum class NameLines {
  // FROM TO: an edge a line, further fields ignored ("0 1 {'weight': 3}").
  kEdges,
  // FROM TO...: a vertex and every vertex it leads to.
  kAdjacency,
};

struct NameLineSettings {
  NameLines lines = NameLines::kEdges;
  // Every edge taken both ways.
  bool undirected = false;
  // What separates the fields: nothing for runs of blanks (spaces or tabs);
  // else that character alone, a space or a tab too: the blanks at the ends
  // of a line are dropped, those beside a delimiter are part of the names.
  std::optional<char> delimiter = std::nullopt;
};

// Reads one graph. "#" starts a comment up to the end of its line; blank and
// comment lines are skipped, and a line of one name is a vertex without
// edges. Lines end in LF or CR LF; the text is UTF-8 with an optional byte
// order mark, without NUL. Vertices are numbered from 0 in the order in which
// their names first appear, as many as memory holds. The graph's line is the
// first line that names a vertex. A text without any vertex is an error.
class EdgeListReader {
 public:
  explicit EdgeListReader(const NameLineSettings& settings);

  // The next line of the text, without its LF. False, with Error() set, when
  // it is wrong; after an error every call returns false. A line longer than
  // LongestLine(), or one with a NUL byte, is refused, and only its first
  // LongestLine() + 1 bytes, or those up to a NUL among them, decide how: a
  // reader may give such a line as soon as it holds that much.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: the graph, or the first thing wrong with the text.
  // A text that names no vertex holds no graph: a graph of no vertices.
  std::variant<ReadGraph, InputError> Finish();

  const std::optional<InputError>& Error() const { return place_.Error(); }

  // What was doubtful and read anyway, since the last call: at most one
  // warning a text, at the first edge-list line whose third field is neither
  // a weight nor networkx's {...} data, the sign of an adjacency list.
  std::vector<InputError> TakeWarnings();

 private:
  std::size_t MostLineBytes() const;
  std::optional<std::string> LineFault(std::string_view line) const;
  bool TakeNames(std::string_view text);
  std::optional<Vertex> VertexNamed(std::string_view name);
  void WarnOfThirdField(std::string_view field);

  NameLineSettings settings_;
  LinePlace place_;
  int firstLine_ = 0;
  NameTable names_;
  GraphBuilder builder_;
  bool warned_ = false;
  std::vector<InputError> warnings_;
};

// The graph of a whole text, as EdgeListReader reads it.
std::variant<ReadGraph, InputError> ReadEdgeList(std::string_view text,
                                                 const NameLineSettings& settings = {});

}  // namespace graphcomp
