// The graphs of one text in whichever format it holds, from a source of its
// lines and pieces, handed on one at a time as they are read: the format
// found from the text's beginning when none is given, then the one driver
// loop over the reader that the format's row names (input/graph_reader.h).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "input/format_table.h"
#include "input/graph_reader.h"
#include "input/input_error.h"
#include "input/read_graph.h"
#include "input/text_source.h"

namespace graphcomp {

// What the reading of a text tells its caller besides its graphs.
struct ReadReports {
  // A reader's warning, its file filled in and its what begun with
  // "warning: "; the reading goes on.
  std::function<void(const InputError&)> warn;
  // Called when cgraph runs out of memory; it must not return (cgraph
  // cannot go on after a failed allocation, nor be left by an exception).
  std::function<void()> outOfMemory;
};

// Hands every graph of the text that `file` gives, of the file named `path`
// ("-" for standard input), to `take` in order, until `take` returns false. The line formats (the
// matrix format, graph6, sparse6, digraph6) and edge lists are read a line at a time, each line
// refused as soon as it is known to be wrong, DOT a graph at a time. A text without any graph gives
// none, and no error. When the format is found from the text, a text whose first block holds a byte
// that no text holds is refused as not text. Returns the first thing wrong, its file `path` (line 0
// for a fault of the file as a whole, such as a failed read); nothing when there was nothing wrong.
std::optional<InputError> ReadGraphsFrom(TextSource& file, const std::string& path,
                                         const ReadSettings& settings, const ReadReports& reports,
                                         const std::function<bool(const ReadGraph&)>& take);

}  // namespace graphcomp
