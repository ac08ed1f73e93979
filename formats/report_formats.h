// The components of a relation written for other programs: a line of JSON,
// a Graphviz digraph, and a census of many relations; all from the same
// ComponentLists that the menu's reports print.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/named_relation.h"
#include "relation/bit_rows.h"
#include "relation/relation.h"

namespace graphcomp {

// One JSON object on one line, ended by LF, appended to `out`:
//   {"vertices": 4, "relation": ["0100", ...], "connected": ["abc", "d"],
//    "strong": ["abc", "d"], "names": ["alice", ...],
//    "source": {"file": "graph.txt", "line": 1},
//    "condensation": [[0, 1]], "walks": ["abca"]}
// "connected" as menu key 1 lists the components; "strong" first the
// components of two or more vertices as menu key 2 lists them, then each
// single vertex, ascending. "names" only when the input named the vertices
// (the i-th names vertex i). "source": `file` as the command line named it
// ("-" for standard input) and the line the relation starts on. Every string
// is valid JSON whatever bytes `file` holds: a byte that is not part of
// valid UTF-8 is written as U+FFFD, controls as \u00XX. "condensation": the
// edges between strong components as pairs of positions in "strong";
// "walks": for each component of two or more vertices and each looped single
// vertex, in the order of "strong", a closed walk through all its vertices.
void AppendJsonLine(std::string& out, const NamedRelation& named, std::string_view file);

// A digraph named relation_<number>, appended to `out`: a node per vertex
// named by its letter and labelled with its name when the input named it,
// an edge per edge (loops too), each strongly connected component of two or
// more vertices a cluster labelled with its letters or its vertices' names
// (cluster_1 for the first that menu key 2 lists), and the vertices of each
// connected component filled with a colour of their own.
void AppendDot(std::string& out, const NamedRelation& named, int number);

// The graph of strong components as a digraph named relation_<number>: a
// node c<k> for the k-th component of "strong" in the JSON line, labelled
// with its letters or its vertices' names joined by ", ", filled with the
// colour of its connected component; an edge per pair of the condensation.
void AppendCondensedDot(std::string& out, const NamedRelation& named, int number);

// How many relations had each pair of counts: connected components, then
// strongly connected components, single vertices included.
class Census {
 public:
  void Count(const Relation& relation);
  // A header line "connected<TAB>strong<TAB>relations", then a line per pair
  // that occurred, ascending.
  std::string Table() const;

 private:
  // Indexed by the two counts, 0 to 26 each.
  std::array<std::array<std::uint64_t, kMaxVertices + 1>, kMaxVertices + 1> relations_{};
};

}  // namespace graphcomp
