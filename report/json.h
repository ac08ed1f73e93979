// The components of a graph as one line of JSON, for other programs; for
// graphs of every size.
#pragma once

#include <string>
#include <string_view>

#include "relation/graph.h"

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

}  // namespace graphcomp
