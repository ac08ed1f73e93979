#include "relation/graph.h"

#include <algorithm>
#include <bit>

namespace graphcomp {
namespace {

// Running sums: entry v becomes the sum of the counts before it, and one
// entry more holds the total.
std::vector<std::size_t> StartsOf(const std::vector<std::size_t>& counts) {
  std::vector<std::size_t> starts(counts.size() + 1);
  for (std::size_t v = 0; v < counts.size(); ++v) starts[v + 1] = starts[v] + counts[v];
  return starts;
}

// The edges' tails, bucketed by head: tails[headStarts[t]..headStarts[t+1])
// lead to t, in no particular order.
struct ByHead {
  std::vector<std::size_t> headStarts;
  std::vector<Vertex> tails;
};

}  // namespace

bool Graph::HasEdge(Vertex from, Vertex to) const {
  const auto row = Successors(from);
  return std::binary_search(row.begin(), row.end(), to);
}

Graph GraphBuilder::Build(bool bothWays) {
  const std::size_t vertices = vertexCount_;
  std::vector<std::size_t> headCounts(vertices);
  std::vector<std::size_t> rowCounts(vertices);
  for (const auto& [from, to] : edges_) {
    ++headCounts[to];
    ++rowCounts[from];
    if (bothWays) {
      ++headCounts[from];
      ++rowCounts[to];
    }
  }
  ByHead byHead{.headStarts = StartsOf(headCounts), .tails = {}};
  byHead.tails.resize(byHead.headStarts.back());
  {
    std::vector<std::size_t>& next = headCounts;  // reused as each bucket's fill point
    std::copy(byHead.headStarts.begin(), byHead.headStarts.end() - 1, next.begin());
    for (const auto& [from, to] : edges_) {
      byHead.tails[next[to]++] = from;
      if (bothWays) byHead.tails[next[from]++] = to;
    }
  }
  edges_ = {};

  // Heads dealt out in ascending order: each row fills sorted, and a repeat
  // of an edge lands right after its first copy, where it is dropped.
  Graph graph;
  graph.vertexCount_ = vertexCount_;
  std::vector<std::size_t> rowStarts = StartsOf(rowCounts);
  std::vector<std::size_t>& rowEnds = rowCounts;  // reused as each row's fill point
  std::copy(rowStarts.begin(), rowStarts.end() - 1, rowEnds.begin());
  graph.targets_.resize(rowStarts.back());
  for (Vertex to = 0; to < vertexCount_; ++to) {
    for (std::size_t k = byHead.headStarts[to]; k < byHead.headStarts[to + 1]; ++k) {
      const Vertex from = byHead.tails[k];
      std::size_t& end = rowEnds[from];
      if (end > rowStarts[from] && graph.targets_[end - 1] == to) continue;
      graph.targets_[end++] = to;
    }
  }
  byHead = {};

  // The rows closed up over the room the repeats left.
  graph.offsets_.assign(vertices + 1, 0);
  std::size_t kept = 0;
  for (std::size_t from = 0; from < vertices; ++from) {
    for (std::size_t k = rowStarts[from]; k < rowEnds[from]; ++k) {
      graph.targets_[kept++] = graph.targets_[k];
    }
    graph.offsets_[from + 1] = kept;
  }
  graph.targets_.resize(kept);
  graph.targets_.shrink_to_fit();
  vertexCount_ = 0;
  return graph;
}

Graph Graph::OfSortedRows(std::vector<std::size_t> offsets, std::vector<Vertex> targets) {
  assert(!offsets.empty() && offsets.front() == 0 && offsets.back() == targets.size());
  Graph graph;
  graph.vertexCount_ = static_cast<Vertex>(offsets.size() - 1);
  graph.offsets_ = std::move(offsets);
  graph.targets_ = std::move(targets);
  return graph;
}

// Bit rows are sorted and free of repeats already, so the rows are copied
// as they stand.
Graph GraphOf(const Relation& relation) {
  const auto count = static_cast<std::size_t>(UsableVertexCount(relation.vertexCount));
  std::vector<std::size_t> offsets(count + 1, 0);
  std::vector<Vertex> targets;
  std::size_t edges = 0;
  for (std::size_t from = 0; from < count; ++from)
    edges += std::popcount(relation.successors[from]);
  targets.reserve(edges);
  for (std::size_t from = 0; from < count; ++from) {
    for (VertexSet to = relation.successors[from]; to != 0; to = WithoutLowestVertex(to)) {
      targets.push_back(LowestVertexBit(to));
    }
    offsets[from + 1] = targets.size();
  }
  return Graph::OfSortedRows(std::move(offsets), std::move(targets));
}

Relation RelationOf(const Graph& graph) {
  assert(graph.VertexCount() <= static_cast<Vertex>(kMaxVertices));
  Relation relation{.vertexCount = static_cast<int>(graph.VertexCount())};
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) relation.successors[from] |= SingleVertex(to);
  }
  return relation;
}

}  // namespace graphcomp
