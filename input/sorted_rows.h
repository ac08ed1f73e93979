// The rows of a graph whose edges arrive row after row, each row's heads
// ascending and without repeats, as the matrix format and digraph6 give
// them: taken as they stand. GraphBuilder would sort what needs no sorting,
// and for the many small graphs of a stream its sorting and allocations
// cost more than the rest of the reading.
#pragma once

#include <cassert>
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
      : offsets_(std::move(storage.offsets)),
        targets_(std::move(storage.targets)),
        small_(vertices <= static_cast<Vertex>(kMaxVertices)) {
    offsets_.reserve(static_cast<std::size_t>(vertices) + 1);
    offsets_.push_back(0);
    targets_.reserve(edges);
  }

  // An edge to `to` in the current row, past those before it.
  void Add(Vertex to) {
    targets_.push_back(to);
    if (small_) AddBits(to);
  }
  // The edges of the current row of a graph of up to 26 vertices, as the
  // set of their heads.
  void AddRow(VertexSet heads) {
    assert(small_);
    for (; heads != 0; heads = WithoutLowestVertex(heads)) {
      targets_.push_back(LowestVertexBit(heads));
      AddBits(LowestVertexBit(heads));
    }
  }
  void EndRow() { offsets_.push_back(targets_.size()); }

  // The graph of the rows ended; with `bothWays`, each edge taken in both
  // directions.
  Graph Build(bool bothWays) && {
    bitRows_.relation.vertexCount = static_cast<int>(offsets_.size() - 1);
    Graph graph = small_ ? Graph::OfSortedRows(std::move(offsets_), std::move(targets_), bitRows_)
                         : Graph::OfSortedRows(std::move(offsets_), std::move(targets_));
    if (!bothWays) return graph;
    GraphBuilder builder(graph.VertexCount());
    builder.ReserveEdges(graph.EdgeCount());
    for (Vertex from = 0; from < graph.VertexCount(); ++from) {
      for (const Vertex to : graph.Successors(from)) builder.AddEdge(from, to);
    }
    return builder.Build(true);
  }

 private:
  void AddBits(Vertex to) {
    const auto from = static_cast<unsigned>(offsets_.size() - 1);
    bitRows_.relation.successors[from] |= SingleVertex(to);
    bitRows_.predecessors[to] |= SingleVertex(from);
  }

  std::vector<std::size_t> offsets_;
  std::vector<Vertex> targets_;
  // The rows as bits too, for a graph of up to 26 vertices, which the graph
  // keeps: made here as the rows come, they cost no second pass.
  bool small_;
  RelationBothWays bitRows_{};
};

}  // namespace graphcomp
