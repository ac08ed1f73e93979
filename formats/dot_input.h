// Graphviz DOT files read by Graphviz's own parser, cgraph, when the program
// was built with it: every graph of a file as a relation named by its nodes.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "formats/named_relation.h"

namespace graphcomp {

// Whether this build reads DOT at all: false when cgraph was missing when it
// was built, and then ReadDot refuses every text.
bool DotInputBuilt();

// Whether `text` looks like DOT rather than some other graph file: its first
// word, after blanks, "//" and "/* */" comments and "#" lines, is "strict",
// "graph" or "digraph" in any case.
bool LooksLikeDot(std::string_view text);

// Whether LooksLikeDot gives the same answer for every longer text that
// begins with `text`: something follows its first word, or stands where a
// word would. A reader of a pipe looks no further than that, so a relation
// that arrives alone is reported without waiting for more.
bool FirstDotWordSettled(std::string_view text);

// Reads every graph of a DOT text, in order. A "graph" takes each edge both
// ways; a "digraph" does too when `undirected`. Vertices are the nodes in
// cgraph's order, named by their names (converted to UTF-8 when the graph
// says its charset is Latin-1); attributes are ignored. A relation's line is
// the line of the first keyword of its graph. The first error that cgraph
// reports, a graph of more than 26 nodes, a name that is not UTF-8 or a text
// without any graph is an error.
std::variant<std::vector<NamedRelation>, InputError> ReadDot(std::string_view text,
                                                             bool undirected);

}  // namespace graphcomp
