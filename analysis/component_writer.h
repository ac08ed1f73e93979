// Fills a ComponentList vertex by vertex, for the analyses.
#pragma once

#include "analysis/bit_rows.h"
#include "analysis/components.h"

namespace graphcomp {

// The running counts are kept here, in registers once inlined, rather than
// read back from the list's bytes, which would make every vertex wait for the
// store of the one before.
class ComponentWriter {
 public:
  explicit ComponentWriter(ComponentList& list) : list_(list) {}

  void Add(unsigned vertexBit) {
    list_.vertices[end_++] = static_cast<std::uint8_t>(vertexBit + 1);
  }

  void EndComponent() { list_.starts[++count_] = static_cast<std::uint8_t>(end_); }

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
