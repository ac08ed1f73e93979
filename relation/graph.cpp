#include "relation/graph.h"

#include <algorithm>
#include <array>

namespace graphcomp {
namespace {

// Running sums: entry v becomes the sum of the counts before it, and one
// entry more holds the total.
std::vector<std::size_t> StartsOf(const std::vector<std::size_t>& counts) {
  std::vector<std::size_t> starts(counts.size() + 1);
  for (std::size_t v = 0; v < counts.size(); ++v) starts[v + 1] = starts[v] + counts[v];
  return starts;
}

// Rows of up to this many edges are sorted where they stand, in cache, the
// fastest way for the rows most graphs have; longer rows are sorted all
// together by a counting sort over their heads, so that no row costs more
// than time linear in its length.
constexpr std::size_t kLongestSortedInPlace = 64;

std::size_t RowLength(const std::vector<std::size_t>& rowStarts, std::size_t from) {
  return rowStarts[from + 1] - rowStarts[from];
}

// The long rows' heads bucketed by head, then dealt back to their rows in
// ascending order of head.
void SortLongRows(std::vector<Vertex>& targets, const std::vector<std::size_t>& rowStarts) {
  const std::size_t vertices = rowStarts.size() - 1;
  std::vector<std::size_t> headCounts(vertices);
  std::size_t longEdges = 0;
  for (std::size_t from = 0; from < vertices; ++from) {
    if (RowLength(rowStarts, from) <= kLongestSortedInPlace) continue;
    longEdges += RowLength(rowStarts, from);
    for (std::size_t k = rowStarts[from]; k < rowStarts[from + 1]; ++k) ++headCounts[targets[k]];
  }
  if (longEdges == 0) return;
  std::vector<std::size_t> headStarts = StartsOf(headCounts);
  std::vector<std::size_t>& next = headCounts;  // reused as each bucket's fill point
  std::copy(headStarts.begin(), headStarts.end() - 1, next.begin());
  std::vector<Vertex> tails(longEdges);
  for (std::size_t from = 0; from < vertices; ++from) {
    if (RowLength(rowStarts, from) <= kLongestSortedInPlace) continue;
    for (std::size_t k = rowStarts[from]; k < rowStarts[from + 1]; ++k) {
      tails[next[targets[k]]++] = static_cast<Vertex>(from);
    }
  }
  std::vector<std::size_t> fill(rowStarts.begin(), rowStarts.end() - 1);
  for (std::size_t to = 0; to < vertices; ++to) {
    for (std::size_t k = headStarts[to]; k < headStarts[to + 1]; ++k) {
      targets[fill[tails[k]]++] = static_cast<Vertex>(to);
    }
  }
}

}  // namespace

bool Graph::HasEdge(Vertex from, Vertex to) const {
  const auto row = Successors(from);
  return std::binary_search(row.begin(), row.end(), to);
}

// The edges dealt out to their tails' rows, then each row sorted and its
// repeats dropped as the rows are closed up.
Graph GraphBuilder::Build(bool bothWays) {
  const std::size_t vertices = vertexCount_;
  std::vector<std::size_t> rowCounts(vertices);
  for (const auto& [from, to] : edges_) {
    ++rowCounts[from];
    if (bothWays && from != to) ++rowCounts[to];
  }
  Graph graph;
  graph.vertexCount_ = vertexCount_;
  const std::vector<std::size_t> rowStarts = StartsOf(rowCounts);
  std::vector<std::size_t>& next = rowCounts;  // reused as each row's fill point
  std::copy(rowStarts.begin(), rowStarts.end() - 1, next.begin());
  std::vector<Vertex>& targets = graph.targets_;
  targets.resize(rowStarts.back());
  for (const auto& [from, to] : edges_) {
    targets[next[from]++] = to;
    if (bothWays && from != to) targets[next[to]++] = from;
  }
  edges_ = {};
  SortLongRows(targets, rowStarts);

  graph.offsets_.assign(vertices + 1, 0);
  const auto at = [&](std::size_t k) { return targets.begin() + static_cast<std::ptrdiff_t>(k); };
  std::size_t kept = 0;
  for (std::size_t from = 0; from < vertices; ++from) {
    const auto first = at(rowStarts[from]);
    const auto last = at(rowStarts[from + 1]);
    if (RowLength(rowStarts, from) <= kLongestSortedInPlace) std::sort(first, last);
    kept = static_cast<std::size_t>(std::copy(first, std::unique(first, last), at(kept)) -
                                    targets.begin());
    graph.offsets_[from + 1] = kept;
  }
  targets.resize(kept);
  targets.shrink_to_fit();
  vertexCount_ = 0;
  graph.KeepBitRows();
  return graph;
}

Graph::Graph(std::vector<std::size_t> offsets, std::vector<Vertex> targets)
    : vertexCount_(static_cast<Vertex>(offsets.size() - 1)),
      offsets_(std::move(offsets)),
      targets_(std::move(targets)) {}

Graph Graph::OfSortedRows(std::vector<std::size_t> offsets, std::vector<Vertex> targets) {
  assert(!offsets.empty() && offsets.front() == 0 && offsets.back() == targets.size());
  Graph graph(std::move(offsets), std::move(targets));
  graph.KeepBitRows();
  return graph;
}

Graph Graph::OfSortedRows(std::vector<std::size_t> offsets, std::vector<Vertex> targets,
                          const RelationBothWays& bitRows) {
  assert(!offsets.empty() && offsets.front() == 0 && offsets.back() == targets.size());
  Graph graph(std::move(offsets), std::move(targets));
  assert(graph.vertexCount_ == static_cast<Vertex>(bitRows.relation.vertexCount));
  graph.bitRows_ = bitRows;
  return graph;
}

Graph::RowStorage Graph::TakeRowStorage() && {
  RowStorage storage{.offsets = std::move(offsets_), .targets = std::move(targets_)};
  storage.offsets.clear();
  storage.targets.clear();
  vertexCount_ = 0;
  offsets_.clear();  // no row to find, so the graph needs no {0}
  targets_.clear();
  names_.clear();
  labels_.clear();
  bitRows_ = {};
  return storage;
}

void Graph::KeepBitRows() {
  bitRows_ = {};
  if (vertexCount_ > static_cast<Vertex>(kMaxVertices)) return;
  bitRows_.relation.vertexCount = static_cast<int>(vertexCount_);
  for (Vertex from = 0; from < vertexCount_; ++from) {
    for (const Vertex to : Successors(from)) {
      bitRows_.relation.successors[from] |= SingleVertex(to);
      bitRows_.predecessors[to] |= SingleVertex(from);
    }
  }
}

// Bit rows are sorted and free of repeats already, so the rows are copied
// as they stand, through room for every edge there can be.
Graph GraphOf(const Relation& relation) {
  const auto count = static_cast<std::size_t>(UsableVertexCount(relation.vertexCount));
  Graph graph;
  graph.vertexCount_ = static_cast<Vertex>(count);
  graph.offsets_.assign(count + 1, 0);
  std::array<Vertex, kMaxVertices * kMaxVertices> edges;
  std::size_t edgeCount = 0;
  for (std::size_t from = 0; from < count; ++from) {
    for (VertexSet to = relation.successors[from]; to != 0; to = WithoutLowestVertex(to)) {
      edges[edgeCount++] = LowestVertexBit(to);
    }
    graph.offsets_[from + 1] = edgeCount;
  }
  graph.targets_.assign(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(edgeCount));
  graph.bitRows_.relation.vertexCount = static_cast<int>(count);
  std::copy_n(relation.successors.begin(), count, graph.bitRows_.relation.successors.begin());
  graph.bitRows_.predecessors = PredecessorsOf(graph.bitRows_.relation.successors);
  return graph;
}

}  // namespace graphcomp
