// Edge lists as networkx's write_edgelist and many other tools write them:
// one edge a line, the names of its two vertices. Reading is a pure function
// from the text to the relation or to the first thing wrong with it.
#pragma once

#include <string_view>
#include <variant>

#include "formats/named_relation.h"

namespace graphcomp {

// Reads one graph. Each line holds FROM TO separated by blanks (spaces or
// tabs); further fields are ignored ("0 1 {'weight': 3}"), a line of one name
// is a vertex without edges. "#" starts a comment up to the end of its line;
// blank and comment lines are skipped. Lines end in LF or CR LF; the text is
// UTF-8 with an optional byte order mark. Vertices are numbered in the order
// in which their names first appear, at most 26 of them; the edges are
// directed, or taken both ways when `undirected`. The relation's line is the
// first line that names a vertex. A text without any vertex is an error.
std::variant<NamedRelation, InputError> ReadEdgeList(std::string_view text, bool undirected);

}  // namespace graphcomp
