// What the readers of graph files give: a graph of any size with the line it
// starts on. Its vertices keep the names (and labels) the file gave them.
#pragma once

#include "relation/graph.h"

namespace graphcomp {

struct ReadGraph {
  Graph graph;
  int line = 0;
};

}  // namespace graphcomp
