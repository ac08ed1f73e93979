// A directed graph of any size as compressed successor rows: for each
// vertex, numbered from 0 in input order, its successors ascending, each
// edge once, loops kept. Readers hand their edges to a GraphBuilder in any
// order; the analyses and the writers take the Graph it makes.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "relation/bit_rows.h"

namespace graphcomp {

// A vertex of a Graph: its position in input order, from 0.
using Vertex = std::uint32_t;

class Graph {
 public:
  Graph() = default;

  // The graph of rows made elsewhere already sorted and free of repeats:
  // row v is targets[offsets[v]] up to targets[offsets[v + 1]].
  static Graph OfSortedRows(std::vector<std::size_t> offsets, std::vector<Vertex> targets);
  // The same, of up to 26 vertices, with the same rows as bits.
  static Graph OfSortedRows(std::vector<std::size_t> offsets, std::vector<Vertex> targets,
                            const RelationBothWays& bitRows);

  // The arrays of the rows, emptied, for the rows of the next graph: a
  // stream of millions of small graphs then allocates none anew. The graph
  // is left without vertices.
  struct RowStorage {
    std::vector<std::size_t> offsets;
    std::vector<Vertex> targets;
  };
  RowStorage TakeRowStorage() &&;

  Vertex VertexCount() const { return vertexCount_; }
  std::size_t EdgeCount() const { return targets_.size(); }

  // The vertices `from` leads to, ascending, no vertex twice.
  std::span<const Vertex> Successors(Vertex from) const {
    assert(from < vertexCount_);
    return std::span<const Vertex>(targets_).subspan(offsets_[from],
                                                     offsets_[from + 1] - offsets_[from]);
  }

  bool HasEdge(Vertex from, Vertex to) const;

  // names[i] names vertex i, as the input gave them (UTF-8); empty when the
  // input named no vertex.
  const std::vector<std::string>& Names() const { return names_; }
  // `names` is empty or holds one name for each vertex.
  void SetNames(std::vector<std::string> names) {
    assert(names.empty() || names.size() == vertexCount_);
    names_ = std::move(names);
  }

  // What a person sees of each vertex where the input labelled its vertices
  // apart from naming them (a DOT node's label): labels[i] labels vertex i,
  // a vertex without a label of its own has its name; empty when no vertex
  // has a label that reads otherwise than its name.
  const std::vector<std::string>& Labels() const { return labels_; }
  // `labels` is empty or holds one label for each vertex.
  void SetLabels(std::vector<std::string> labels) {
    assert(labels.empty() || labels.size() == vertexCount_);
    labels_ = std::move(labels);
  }

  // The same rows as bits, successors and predecessors, for a graph of up to
  // 26 vertices; null for a larger one. The one place that says whether a
  // graph has them.
  const RelationBothWays* KeptBitRows() const {
    return vertexCount_ <= static_cast<Vertex>(kMaxVertices) ? &bitRows_ : nullptr;
  }

  friend bool operator==(const Graph&, const Graph&) = default;

 private:
  friend class GraphBuilder;
  friend Graph GraphOf(const Relation& relation);

  Graph(std::vector<std::size_t> offsets, std::vector<Vertex> targets);

  // The bit rows of a graph of up to 26 vertices, from its rows.
  void KeepBitRows();

  Vertex vertexCount_ = 0;
  // Row v is targets_[offsets_[v]] up to targets_[offsets_[v + 1]].
  std::vector<std::size_t> offsets_{0};
  std::vector<Vertex> targets_;
  std::vector<std::string> names_;
  // The same rows as bits, up to 26 vertices: the analyses of the screens
  // and of the small graphs' reports take them, and a report of millions of
  // small graphs would otherwise make them anew for each.
  RelationBothWays bitRows_{};
  std::vector<std::string> labels_;
};

// Collects edges in any order, repeats allowed, and makes the rows in time
// linear in vertices plus edges: the edges are dealt out to their tails'
// rows, each short row is sorted where it stands and the long ones all
// together by a counting sort over their heads, and the repeats, then side
// by side, are dropped.
class GraphBuilder {
 public:
  explicit GraphBuilder(Vertex vertexCount = 0) : vertexCount_(vertexCount) {}

  // Vertex ids at or past the count raise it.
  void AddEdge(Vertex from, Vertex to) {
    edges_.emplace_back(from, to);
    if (from >= vertexCount_) vertexCount_ = from + 1;
    if (to >= vertexCount_) vertexCount_ = to + 1;
  }
  // Room for `count` edges, for a reader that knows how many will come.
  void ReserveEdges(std::size_t count) { edges_.reserve(count); }
  // At least `count` vertices, those without edges too.
  void AtLeastVertices(Vertex count) {
    if (count > vertexCount_) vertexCount_ = count;
  }
  Vertex VertexCount() const { return vertexCount_; }

  // The graph of the edges added; with `bothWays`, each edge taken in both
  // directions. The builder is left empty.
  Graph Build(bool bothWays = false);

 private:
  Vertex vertexCount_;
  std::vector<std::pair<Vertex, Vertex>> edges_;
};

// How a person knows each vertex: its labels when the graph has them, else
// its names (empty when it has neither).
inline const std::vector<std::string>& ShownNames(const Graph& graph) {
  return graph.Labels().empty() ? graph.Names() : graph.Labels();
}

// The graph of a relation of bit rows: vertex b for the vertex of bit b.
Graph GraphOf(const Relation& relation);

}  // namespace graphcomp
