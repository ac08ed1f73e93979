// The rows of a graph whose edges arrive row after row, each row's heads
// ascending and without repeats, as the matrix format and digraph6 give
// them: taken as they stand. GraphBuilder would sort what needs no sorting,
// and for the many small graphs of a stream its sorting and allocations
// cost more than the rest of the reading.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "relation/graph.h"

namespace graphcomp {

class SortedRows {
 public:
  // Room for `vertices` rows and `edges` edges, in the arrays of
  // `storage` where it has them.
  SortedRows(Vertex vertices, std::size_t edges, Graph::RowStorage storage = {})
      : offsets_(std::move(storage.offsets)), targets_(std::move(storage.targets)) {
    offsets_.reserve(static_cast<std::size_t>(vertices) + 1);
    offsets_.push_back(0);
    targets_.reserve(edges);
  }

  // An edge to `to` in the current row, past those before it.
  void Add(Vertex to) { targets_.push_back(to); }
  void EndRow() { offsets_.push_back(targets_.size()); }

  // The graph of the rows ended; with `bothWays`, each edge taken in both
  // directions.
  Graph Build(bool bothWays) && {
    Graph graph = Graph::OfSortedRows(std::move(offsets_), std::move(targets_));
    if (!bothWays) return graph;
    GraphBuilder builder(graph.VertexCount());
    builder.ReserveEdges(graph.EdgeCount());
    for (Vertex from = 0; from < graph.VertexCount(); ++from) {
      for (const Vertex to : graph.Successors(from)) builder.AddEdge(from, to);
    }
    return builder.Build(true);
  }

 private:
  std::vector<std::size_t> offsets_;
  std::vector<Vertex> targets_;
};

}  // namespace graphcomp
