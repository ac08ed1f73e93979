// The graphs of a file named on the command line, in whichever format it
// holds, handed on one at a time as they are read: the file opened here,
// its text read by input/read_graphs.h.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "input/input_error.h"
#include "input/read_graph.h"
#include "input/read_graphs.h"

namespace graphcomp {

// What the reading asks of its caller as it goes.
struct ReadHooks {
  // Called whenever the next read would wait for input.
  std::function<void()> beforeWaiting;
  // Asked before every read: once it says true, the file reads as ended.
  std::function<bool()> stopped;
};

// Hands every graph of the file `path` ("-" is standard input) to `take` in
// order, until `take` returns false, as ReadGraphsFrom reads them. cgraph's
// warnings on a DOT file, and the other readers' warnings, go to standard
// error as they come, one line each. When cgraph runs out of memory,
// hooks.beforeWaiting is called before the program ends with
// "graphcomp: FILE: out of memory" on standard error and status 1 (cgraph
// cannot go on after a failed allocation, nor be left by an exception).
// Returns the first thing wrong, its file `path` (line 0 for a fault of the
// file as a whole, such as one that cannot be opened); nothing when there
// was nothing wrong.
std::optional<InputError> ReadGraphsOf(const std::string& path, const ReadSettings& settings,
                                       const ReadHooks& hooks,
                                       const std::function<bool(const ReadGraph&)>& take);

}  // namespace graphcomp
