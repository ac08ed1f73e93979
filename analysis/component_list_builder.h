// Fills a ComponentList one vertex or one whole component at a time. Every
// vertex of the partition is added exactly once, and each component that is
// added vertex by vertex is closed with EndComponent.
#pragma once

#include <cassert>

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

  // A whole component: the vertices of the set in ascending order.
  void AddComponent(VertexSet component) {
    for (VertexSet rest = component; rest != 0; rest = WithoutLowestVertex(rest)) {
      AddVertex(LowestVertexBit(rest));
    }
    EndComponent();
  }

  const ComponentList& List() const { return list_; }

 private:
  ComponentList list_;
  int end_ = 0;
};

}  // namespace graphcomp
