// The graphs of a file named on the command line, in whichever format it
// holds, handed on one at a time as they are read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "formats/input_formats.h"
#include "formats/messages.h"
#include "formats/read_graph.h"
#include "relation/graph_memory.h"

namespace graphcomp {

struct ReadSettings {
  // Nothing: each file's format is found from its beginning.
  std::optional<InputFormat> format;
  // Every edge taken both ways.
  bool undirected = false;
  // What separates the fields of an edge list, an adjacency list or CSV in
  // place of blanks (of a comma for CSV).
  std::optional<char> delimiter;
  // What a graph whose size the file states may need: one that needs more
  // is refused at its size line.
  MemoryRule memory = MemoryRule::Unlimited();
};

// What the reading asks of its caller as it goes.
struct ReadHooks {
  // Called whenever the next read would wait for input.
  std::function<void()> beforeWaiting;
  // Asked before every read: once it says true, the file reads as ended.
  std::function<bool()> stopped;
};

// Hands every graph of the file `path` ("-" is standard input) to `take` in
// order, until `take` returns false. The line formats (the matrix format,
// graph6, sparse6, digraph6) and edge lists are read a line at a time, each
// line refused as soon as it is known to be wrong, DOT a graph at a time. A
// file without any graph gives none, and no error. When the format is
// found from the file, a file whose first block holds a byte that no text
// holds is refused as not text. cgraph's warnings on a DOT file go to
// standard error as they come, one line each. When cgraph runs out of
// memory, hooks.beforeWaiting is called before the program ends with
// "graphcomp: FILE: out of memory" on standard error and status 1 (cgraph
// cannot go on after a failed allocation, nor be left by an exception).
// Returns the first thing
// wrong, its file `path` (line 0 for a fault of the file as a whole, such
// as one that cannot be opened); nothing when there was nothing wrong.
std::optional<InputError> ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                                          const ReadHooks& hooks,
                                          const std::function<bool(const ReadGraph&)>& take);

}  // namespace graphcomp
