#include <array>

#include "analysis/component_list_builder.h"
#include "analysis/components.h"

namespace graphcomp {

// The components grow one vertex at a time: a vertex and its successors
// belong together, and so does every component found so far that holds any
// of them. The components found so far are disjoint, so one pass over them
// finds every one to join; and most vertices need no pass at all, since they
// and their successors lie in the component last grown, or in none yet.
// This reads each row once and never needs the predecessors, whose
// computation would cost more than the whole search on most graphs.
VertexLists ConnectedComponents(const Relation& relation) {
  const VertexSet all = AllVertices(UsableVertexCount(relation.vertexCount));
  // The last of them is the one last grown.
  std::array<VertexSet, kMaxVertices> components;
  int count = 0;
  VertexSet placed = 0;
  for (VertexSet rest = all; rest != 0; rest = WithoutLowestVertex(rest)) {
    const unsigned vertex = LowestVertexBit(rest);
    VertexSet joined = SingleVertex(vertex) | (relation.successors[vertex] & all);
    if (count > 0 && (joined & ~components[count - 1]) == 0) continue;
    if ((joined & placed) != 0) {
      int kept = 0;
      for (int k = 0; k < count; ++k) {
        if ((components[k] & joined) != 0) {
          joined |= components[k];
        } else {
          components[kept++] = components[k];
        }
      }
      count = kept;
    }
    components[count++] = joined;
    placed |= joined;
  }
  // In the order of their lowest vertices, as the menu lists them.
  std::array<VertexSet, kMaxVertices> byLowest;
  VertexSet lowestOfEach = 0;
  for (int k = 0; k < count; ++k) {
    const unsigned lowest = LowestVertexBit(components[k]);
    byLowest[lowest] = components[k];
    lowestOfEach |= SingleVertex(lowest);
  }
  for (int k = 0; lowestOfEach != 0; ++k, lowestOfEach = WithoutLowestVertex(lowestOfEach)) {
    components[k] = byLowest[LowestVertexBit(lowestOfEach)];
  }
  return ListInAscendingOrder(std::span(components).first(static_cast<std::size_t>(count)),
                              UsableVertexCount(relation.vertexCount));
}

VertexLists ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return ConnectedComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
