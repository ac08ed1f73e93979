// The labels of DOT nodes as a person reads them: the \N and \G of a
// label put in as Graphviz puts them in, the length that makes counted
// without making it, and the label as the one line that a drawing shows.
// Needs nothing of cgraph.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

// What Graphviz draws for a node's `label` (not an HTML one), as one line:
// \N is the node's name and \G the graph's, \E (an edge's name) is
// nothing; \n, \l and \r (which end a line centred, left- or
// right-justified) and a line end in the string end a line, and the lines
// that hold anything are joined by a blank; a backslash before any other
// byte stands for that byte ("\\" for one backslash). The names are put in
// before the rest is read, as Graphviz does.
std::string DotLabelAsShown(std::string_view label, std::string_view nodeName,
                            std::string_view graphName);

// The length of a label once its \N and \G are put in (the node's name
// and the graph's, of the lengths given), counted without making it, so that
// a label of many \N is refused before it takes the memory of all its names.
std::size_t LengthWithNamesPutIn(std::string_view label, std::size_t nodeNameLength,
                                 std::size_t graphNameLength);

}  // namespace graphcomp
