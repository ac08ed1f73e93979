#include <array>

#include "analysis/component_list_builder.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// The vertices that a chain of edges, each taken either way, links to the
// vertex of bit `start`: breadth first, a whole frontier at a time, so that
// the neighbours of a frontier's vertices are read independently of one
// another rather than each waiting for the last.
VertexSet LinkedTo(const BitRows& neighbours, unsigned start) {
  VertexSet reached = SingleVertex(start);
  for (VertexSet frontier = reached; frontier != 0;) {
    VertexSet next = 0;
    for (VertexSet rest = frontier; rest != 0; rest = WithoutLowestVertex(rest)) {
      next |= neighbours[LowestVertexBit(rest)];
    }
    frontier = next & ~reached;
    reached |= frontier;
  }
  return reached;
}

}  // namespace

ComponentList ConnectedComponents(const Relation& relation) {
  const BitRows neighbours = NeighboursOf(relation.successors);
  // The sets first and the list after: the list's bytes, written as the
  // floods go, would make every later read of the neighbours wait for them.
  std::array<VertexSet, kMaxVertices> components;
  int count = 0;
  for (VertexSet unlabelled = AllVertices(UsableVertexCount(relation.vertexCount));
       unlabelled != 0;) {
    components[count] = LinkedTo(neighbours, LowestVertexBit(unlabelled));
    unlabelled &= ~components[count++];
  }
  return ListInAscendingOrder(std::span(components).first(static_cast<std::size_t>(count)));
}

ComponentList ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return ConnectedComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
