// The cgraph side of the DOT reader: Graphviz's parser reading one text,
// which reaches it through a DotFilter, with the disciplines that keep the
// names of the nodes, keep a failed allocation from returning into cgraph
// and collect cgraph's messages; and the graph, names and labels that each
// of cgraph's graphs makes. Only a build with cgraph (GRAPHCOMP_HAVE_CGRAPH)
// reads; any other refuses every text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "input/input_error.h"
#include "input/read_graph.h"

namespace graphcomp {

// Whether this build reads DOT at all: false when cgraph was missing when it
// was built, and then every DOT text is refused.
bool DotInputBuilt();

// The next piece of a DOT text each time it is called; empty at its end.
using DotSource = std::function<std::string_view()>;

// cgraph reading the graphs of one text from `source`, one at a time, as
// DotReader says; only one may live at a time, as cgraph's scanner and its
// handler of messages are the process's.
class CgraphReading {
 public:
  CgraphReading(DotSource source, bool undirected, std::function<void()> outOfMemory);
  ~CgraphReading();
  CgraphReading(const CgraphReading&) = delete;
  CgraphReading& operator=(const CgraphReading&) = delete;

  // The next graph; nothing after the last one or at the first error, which
  // goes to `error`.
  std::optional<ReadGraph> Next(std::optional<InputError>& error);
  // cgraph's warnings since the last call.
  std::vector<InputError> TakeWarnings();

 private:
  class Session;
  std::unique_ptr<Session> session_;
};

}  // namespace graphcomp
