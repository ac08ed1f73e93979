// Graphviz DOT files read by Graphviz's own parser, cgraph, when the program
// was built with it: every graph of a file as a graph named by its nodes.
// The reader ties the parts of DOT together: the check pass before cgraph
// (dot_filter.h, which also finds whether a text looks like DOT), the
// reading of labels (dot_labels.h) and cgraph's side (dot_cgraph.h).
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "input/dot_cgraph.h"
#include "input/dot_filter.h"
#include "input/dot_labels.h"
#include "input/input_error.h"
#include "input/read_graph.h"

namespace graphcomp {

// The graphs of one DOT text, read one at a time as the text arrives from
// its source, so that a text of any number of graphs is read in a fixed
// amount of memory beyond the largest graph. A "graph" takes each edge both
// ways; a "digraph" does too when `undirected`. Vertices are the nodes in
// cgraph's order, of any number, named by their names (converted to UTF-8
// when the graph says its charset is Latin-1). A node's `label`, unless it is
// "\N" or an HTML label, is its label as DotLabelAsShown reads it; an empty
// one is none. The graph has labels only when some node's label reads
// otherwise than its name. Other attributes are ignored. A graph's line is
// the line of the first keyword of its graph.
//
// Errors: the first error that cgraph reports; a NUL byte or an '@' outside
// strings (cgraph would take either as the end of the text); a name or
// string longer than kMaxDotToken; a label longer than kMaxDotToken once
// its \N and \G are put in (on its graph's line); a text that ends inside a comment, a
// quoted string or an HTML string; a graph without nodes; a name or label
// that is not UTF-8; a text without any graph. Each file starts with a
// fresh scanner, whatever the text before it left unfinished.
//
// cgraph keeps its scanner in one global state, so only one reader may live
// at a time.
//
// cgraph checks none of its allocations, so it cannot be told that one
// failed and go on: when an allocation of its memory fails, `outOfMemory`
// is called, and it must not return (it ends the process). Without one, or
// should it return, the process aborts. Only cgraph's own allocations go
// through it; the scanner's buffers (small, as no token is longer than
// kMaxDotToken) are cgraph's own malloc, and the reader's memory is C++'s,
// which throws std::bad_alloc.
class DotReader {
 public:
  DotReader(DotSource source, bool undirected, std::function<void()> outOfMemory = {});
  ~DotReader();
  DotReader(const DotReader&) = delete;
  DotReader& operator=(const DotReader&) = delete;

  // The next graph; nothing after the last one or at the first error, which
  // Error() then holds.
  std::optional<ReadGraph> Next();
  const std::optional<InputError>& Error() const;
  // cgraph's warnings since the last call, each on its line; the reading
  // goes on after them.
  std::vector<InputError> TakeWarnings();

 private:
  CgraphReading cgraph_;
  std::optional<InputError> error_;
};

// Every graph of a whole text, in order, or its first error; cgraph's
// warnings go to `warnings` when it is given.
std::variant<std::vector<ReadGraph>, InputError> ReadDot(
    std::string_view text, bool undirected, std::vector<InputError>* warnings = nullptr);

}  // namespace graphcomp
