// The components of a relation written for other programs: a line of JSON,
// a Graphviz digraph, and a census of many relations; all from the same
// ComponentLists that the menu's reports print.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "relation/bit_rows.h"
#include "relation/relation.h"

namespace graphcomp {

// One JSON object on one line, ended by LF, appended to `out`:
//   {"vertices": 4, "relation": ["0100", ...], "connected": ["abc", "d"],
//    "strong": ["abc", "d"]}
// "connected" as menu key 1 lists the components; "strong" first the
// components of two or more vertices as menu key 2 lists them, then each
// single vertex, ascending.
void AppendJsonLine(std::string& out, const Relation& relation);

// A digraph named relation_<number>, appended to `out`: a node per vertex
// named by its letter, an edge per edge (loops too), each strongly connected
// component of two or more vertices a cluster labelled with its letters
// (cluster_1 for the first that menu key 2 lists), and the vertices of each
// connected component filled with a colour of their own.
void AppendDot(std::string& out, const Relation& relation, int number);

// The same of rows and columns 1..vertexCount of a matrix, as whole texts.
std::string ComponentsJsonLine(const RelationMatrix& matrix, std::int16_t vertexCount);
std::string ComponentsDot(const RelationMatrix& matrix, std::int16_t vertexCount, int number);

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
