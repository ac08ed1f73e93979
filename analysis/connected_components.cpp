#include "analysis/component_list_builder.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// The vertices that a chain of edges, each taken either way, links to the
// vertex of bit `start`: a flood that takes each vertex of the frontier once.
VertexSet LinkedTo(const BitRows& neighbours, unsigned start) {
  VertexSet reached = SingleVertex(start);
  for (VertexSet frontier = reached; frontier != 0;) {
    const VertexSet fresh = neighbours[LowestVertexBit(frontier)] & ~reached;
    frontier = WithoutLowestVertex(frontier) | fresh;
    reached |= fresh;
  }
  return reached;
}

}  // namespace

ComponentList ConnectedComponents(const Relation& relation) {
  const BitRows neighbours = NeighboursOf(relation.successors);
  ComponentListBuilder builder;
  for (VertexSet unlabelled = AllVertices(UsableVertexCount(relation.vertexCount));
       unlabelled != 0;) {
    const VertexSet component = LinkedTo(neighbours, LowestVertexBit(unlabelled));
    builder.AddComponent(component);
    unlabelled &= ~component;
  }
  return builder.List();
}

ComponentList ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return ConnectedComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
