// Fills a ComponentList one vertex or one whole component at a time. Every
// vertex of the partition is added exactly once, and each component that is
// added vertex by vertex is closed with EndComponent.
#pragma once

#include <cassert>
#include <span>

#include "analysis/components.h"
#include "relation/bit_rows.h"

namespace graphcomp {

class ComponentListBuilder {
 public:
  // The vertex of bit `bit` (0-based), numbered from 1 in the list.
  void AddVertex(unsigned bit) {
    assert(end_ < kMaxVertices && bit < kMaxVertices && "more vertices than the list holds");
    list_.vertices[end_++] = static_cast<std::uint8_t>(bit + 1);
  }

  void EndComponent() {
    assert(list_.count < kMaxVertices && end_ > list_.starts[list_.count] && "an empty component");
    list_.starts[++list_.count] = static_cast<std::uint8_t>(end_);
  }

  const ComponentList& List() const { return list_; }

 private:
  ComponentList list_;
  int end_ = 0;
};

// The components given as sets, in that order, each listed in ascending
// order. The counts are locals: a byte stored into the list may alias any
// variable in memory, which would make every store wait for the last.
inline ComponentList ListInAscendingOrder(std::span<const VertexSet> components) {
  ComponentList list;
  int end = 0;
  int count = 0;
  for (const VertexSet component : components) {
    for (VertexSet rest = component; rest != 0; rest = WithoutLowestVertex(rest)) {
      list.vertices[end++] = static_cast<std::uint8_t>(LowestVertexBit(rest) + 1);
    }
    list.starts[++count] = static_cast<std::uint8_t>(end);
  }
  list.count = count;
  return list;
}

}  // namespace graphcomp
