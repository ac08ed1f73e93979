// The components of a graph written for other programs: a line of JSON, a
// Graphviz digraph, and a census of many graphs; for graphs of every size.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "relation/graph.h"
#include "relation/relation.h"

namespace graphcomp {

// One JSON object on one line, ended by LF, appended to `out`:
//   {"vertices": 4, "edges": 3, "names": ["a", "b", "c", "d"],
//    "relation": ["0100", "0010", "1000", "0000"],
//    "connected": [["a", "b", "c"], ["d"]], "strong": [["a", "b", "c"], ["d"]],
//    "source": {"file": "graph.txt", "line": 1}, "condensation": [],
//    "walks": [["a", "b", "c", "a"]], "cycles": [["a", "b", "c", "a"]]}
// A vertex is written as its name: the input's, else its letter up to 26
// vertices, else its number from 0. "labels", only when the graph has labels,
// follows "names": each vertex's label. "connected" as menu key 1 lists the
// components; "strong" in menu key 2's order. "relation" (the rows) and
// "walks" (for each strong component with an edge inside, in the order of
// "strong", a closed walk through all its vertices) only up to 26 vertices,
// as they grow faster than the graph. "cycles": for each strong component
// with an edge inside, in the order of "strong", the least shortest closed
// walk through its first vertex. "source": `file` as the command line
// named it ("-" for standard input) and the line the graph starts on.
// "condensation": the edges between strong components as pairs of
// positions in "strong". Every string is valid JSON whatever bytes the
// names and `file` hold: a byte that is not part of valid UTF-8 is written
// as U+FFFD, controls as \u00XX.
void AppendJsonLine(std::string& out, const Graph& graph, std::string_view file, int line);

// The JSON lines of the graphs of one file, as AppendJsonLine writes them:
// the file's name is quoted once, not on each of the millions of lines
// that a stream of small graphs makes.
class JsonLineWriter {
 public:
  explicit JsonLineWriter(std::string_view file);
  void Append(std::string& out, const Graph& graph, int line) const;

 private:
  std::string quotedFile_;
};

// A digraph named relation_<number>, appended to `out`: a node per vertex,
// an edge per edge (loops too), each strongly connected component of two or
// more vertices a cluster labelled with its vertices (cluster_1 for the
// first that menu key 2 lists), and the vertices of each connected component
// filled with a colour of their own. Up to 26 vertices a node is named by
// its letter and labelled with its label or name when the input named it;
// beyond, a node is n<number> and always labelled with its label or name.
// A cluster's label joins its vertices' labels or names. Graphviz draws
// every label as it stands, a control aside (shown by its code, "U+000A"):
// a quote and a backslash are escaped, and each '&' is written "&amp;",
// which Graphviz would otherwise read as the start of an entity ("&lt;").
void AppendDot(std::string& out, const Graph& graph, int number);

// The graph of strong components as a digraph named relation_<number>: a
// node c<k> for the k-th component of "strong" in the JSON line, labelled
// with its letters or its vertices' labels or names joined by ", ", filled
// with the colour of its connected component; an edge per pair of the
// condensation.
void AppendCondensedDot(std::string& out, const Graph& graph, int number);

// How many graphs had each pair of counts: connected components, then
// strongly connected components, single vertices included.
class Census {
 public:
  void Count(const Graph& graph);
  // A header line "connected<TAB>strong<TAB>relations", then a line per pair
  // that occurred, ascending.
  std::string Table() const;

 private:
  void Add(std::size_t connected, std::size_t strong);

  // Counts of up to 26 each, which millions of small graphs have, in a
  // table indexed by the two; the others by pair.
  std::array<std::array<std::uint64_t, kMaxVertices + 1>, kMaxVertices + 1> small_{};
  std::map<std::pair<std::size_t, std::size_t>, std::uint64_t> large_;
};

}  // namespace graphcomp
