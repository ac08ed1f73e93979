// Fills a ComponentList vertex by vertex, for the analyses.
//
// The caller adds every vertex of the partition exactly once (so at most 26
// Adds), closes each component with EndComponent (or adds it whole with
// AddAscending), and calls Finish once at the end: until then the list's
// count is not set. Indices are checked by assertions where NDEBUG is unset.
#pragma once

#include <cassert>

#include "analysis/bit_rows.h"
#include "analysis/components.h"

namespace graphcomp {

// The running counts are kept here, in registers once inlined, rather than
// read back from the list's bytes, which would make every vertex wait for the
// store of the one before.
class ComponentWriter {
 public:
  explicit ComponentWriter(ComponentList& list) : list_(list) {}

  // The vertex of bit `bit` (0-based), numbered from 1 in the list.
  void Add(unsigned bit) {
    assert(end_ < kMaxVertices && bit < kMaxVertices && "more vertices than the list holds");
    list_.vertices[end_++] = static_cast<std::uint8_t>(bit + 1);
  }

  void EndComponent() {
    assert(count_ < kMaxVertices && end_ > list_.starts[count_] && "an empty component");
    list_.starts[++count_] = static_cast<std::uint8_t>(end_);
  }

  void AddAscending(VertexSet component) {
    for (; component != 0; component &= component - 1) Add(LowestBit(component));
    EndComponent();
  }

  void Finish() { list_.count = count_; }

 private:
  ComponentList& list_;
  int count_ = 0;
  int end_ = 0;
};

}  // namespace graphcomp
