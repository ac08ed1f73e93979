// Edge lists as networkx's write_edgelist and many other tools write them:
// one edge a line, the names of its two vertices. Read a line at a time, so
// that a file of any length passes through in the memory of its graph.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <variant>

#include "formats/named_relation.h"

namespace graphcomp {

// The longest name taken, in bytes.
inline constexpr std::size_t kMostNameBytes = 65536;
// The longest line taken (without its line end): two names and room for
// blanks, further fields and a comment.
inline constexpr std::size_t kMostEdgeListLine = 2 * kMostNameBytes + 4096;

// Reads one graph. Each line holds FROM TO separated by blanks (spaces or
// tabs); further fields are ignored ("0 1 {'weight': 3}"), a line of one name
// is a vertex without edges. "#" starts a comment up to the end of its line;
// blank and comment lines are skipped. Lines end in LF or CR LF; the text is
// UTF-8 with an optional byte order mark, without NUL. Vertices are numbered
// in the order in which their names first appear, at most 26 of them; the
// edges are directed, or taken both ways when `undirected`. The relation's
// line is the first line that names a vertex. A text without any vertex is an
// error.
class EdgeListReader {
 public:
  explicit EdgeListReader(bool undirected) : undirected_(undirected) {}

  // The next line of the text, without its LF. False, with Error() set, when
  // it is wrong; after an error every call returns false. A line longer than
  // LongestLine(), or one with a NUL byte, is refused, and only its first
  // LongestLine() + 1 bytes, or those up to a NUL among them, decide how: a
  // reader may give such a line as soon as it holds that much.
  bool TakeLine(std::string_view line);
  std::size_t LongestLine() const;

  // The text has ended: the graph, or the first thing wrong with the text.
  std::variant<NamedRelation, InputError> Finish();

  const std::optional<InputError>& Error() const { return error_; }

 private:
  std::optional<std::string> LineFault(std::string_view line) const;
  std::optional<int> VertexNamed(std::string_view name);
  std::string TooManyVertices(std::string_view name) const;

  bool undirected_;
  int lineNumber_ = 0;
  NamedRelation result_;
  std::optional<InputError> error_;
};

// The graph of a whole text, as EdgeListReader reads it.
std::variant<NamedRelation, InputError> ReadEdgeList(std::string_view text, bool undirected);

}  // namespace graphcomp
