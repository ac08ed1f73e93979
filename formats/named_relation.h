// What the readers of other programs' graph files give: a relation with the
// names its file gave the vertices, or the one thing wrong with the file.
#pragma once

#include <string>
#include <vector>

#include "relation/bit_rows.h"
#include "relation/graph.h"

namespace graphcomp {

// A relation read from a file, with where it starts and, where the input had
// them, the names of its vertices (names[i] names vertex i+1; UTF-8; empty
// when the input had none).
struct NamedRelation {
  Relation relation;
  int line = 0;
  std::vector<std::string> names;
  // What a person sees of each vertex, when the input labelled them apart
  // from their names (Graph::Labels); empty otherwise.
  std::vector<std::string> labels;
};

// A graph of any size read from a file, with the line it starts on; its
// names are the input's, when it had them.
struct ReadGraph {
  Graph graph;
  int line = 0;
};

// The relation of a graph of at most 26 vertices, for the code that still
// takes bit rows.
inline NamedRelation NamedRelationOf(const ReadGraph& read) {
  return NamedRelation{.relation = RelationOf(read.graph),
                       .line = read.line,
                       .names = read.graph.Names(),
                       .labels = read.graph.Labels()};
}

// How a person knows each vertex: its labels when the input had them, else
// its names.
inline const std::vector<std::string>& ShownNames(const NamedRelation& read) {
  return read.labels.empty() ? read.names : read.labels;
}

// One thing wrong with an input: its line (1 for the first) and what, as one
// line of text that never holds a raw byte of the input below 0x20 or 0x7F and
// above (such bytes are shown escaped, U+XXXX for valid UTF-8, \xHH
// otherwise; long quotes are cut with "...").
struct InputError {
  int line = 0;
  std::string what;
};

}  // namespace graphcomp
