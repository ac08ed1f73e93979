// Fills the VertexLists of a partition of a small graph's vertices, one
// vertex or one whole component at a time. Every vertex of the partition is
// added exactly once, and each component that is added vertex by vertex is
// closed with EndComponent.
#pragma once

#include <cassert>
#include <span>

#include "analysis/vertex_lists.h"
#include "relation/bit_rows.h"

namespace graphcomp {

class ComponentListBuilder {
 public:
  // The partition of `vertexCount` vertices (at most 26): room for all of
  // them set aside at once, written through pointers without a check of room
  // for each.
  // `list` is filled where it stands, so that the function that returns it
  // copies none of it.
  ComponentListBuilder(VertexLists& list, int vertexCount)
      : list_(list),
        vertices_(list.vertices.ResizeUnset(static_cast<std::size_t>(vertexCount))),
        starts_(list.starts.ResizeUnset(static_cast<std::size_t>(vertexCount) + 1)),
        vertexCount_(vertexCount) {
    starts_[0] = 0;
  }

  // The vertex of bit `bit` (0-based).
  void AddVertex(unsigned bit) {
    assert(end_ < vertexCount_ && bit < kMaxVertices && "more vertices than the list holds");
    vertices_[end_++] = bit;
  }

  void EndComponent() {
    assert(end_ > static_cast<int>(starts_[count_]) && "an empty component");
    starts_[++count_] = static_cast<std::size_t>(end_);
  }

  // Once every vertex is in the list: its starts cut to its components.
  void Finish() {
    assert(end_ == vertexCount_ && "a vertex left out of the partition");
    list_.starts.ResizeUnset(static_cast<std::size_t>(count_) + 1);
  }

 private:
  VertexLists& list_;
  Vertex* vertices_;
  std::size_t* starts_;
  int vertexCount_;
  int end_ = 0;
  int count_ = 0;
};

// The components given as sets, in that order, each listed in ascending
// order.
inline VertexLists ListInAscendingOrder(std::span<const VertexSet> components, int vertexCount) {
  VertexLists list;
  ComponentListBuilder builder(list, vertexCount);
  for (const VertexSet component : components) {
    for (VertexSet rest = component; rest != 0; rest = WithoutLowestVertex(rest)) {
      builder.AddVertex(LowestVertexBit(rest));
    }
    builder.EndComponent();
  }
  builder.Finish();
  return list;
}

}  // namespace graphcomp
