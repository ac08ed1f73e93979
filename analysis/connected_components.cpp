#include <cstdint>

#include "analysis/bit_rows.h"
#include "analysis/component_writer.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// Labels every vertex reachable from the vertex of bit `start` by following
// an edge either way, given each vertex's neighbours in both directions; the
// result is the set of labelled vertices.
//
// A frontier flood waits for a memory load at every vertex it expands, so it
// starts with one upward sweep instead: passing the vertices in increasing
// order, each labelled one adds its neighbours, and the loads do not depend
// on the labels. A path that climbs through the vertex numbers is done in one
// pass; whatever the sweep labelled behind itself is finished by a frontier,
// so every vertex is still expanded once.
VertexSet MarkReachable(const BitRows& neighbours, unsigned start) {
  VertexSet reached = SingleVertex(start);
  VertexSet expanded = 0;
  for (unsigned bit = start; bit < neighbours.size() && (reached >> bit) != 0; ++bit) {
    // A select rather than a branch, which would be mispredicted on every
    // irregular graph; the chain from one vertex to the next is an OR and a
    // conditional move.
    const bool labelled = ((reached >> bit) & 1) != 0;
    expanded |= reached & SingleVertex(bit);
    const VertexSet grown = reached | neighbours[bit];
    reached = labelled ? grown : reached;
  }
  for (VertexSet frontier = reached & ~expanded; frontier != 0;) {
    const VertexSet fresh = neighbours[LowestBit(frontier)] & ~reached;
    frontier = (frontier & (frontier - 1)) | fresh;
    reached |= fresh;
  }
  return reached;
}

}  // namespace

ComponentList ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const BitRows neighbours = PackNeighbours(matrix, count);

  ComponentList list;
  ComponentWriter writer(list);
  for (VertexSet unlabelled = AllVertices(count); unlabelled != 0;) {
    const unsigned lowest = LowestBit(unlabelled);
    // A vertex whose only neighbour, if any, is itself is a component of its
    // own; skipping the flood for it keeps a sparse graph's many small
    // components cheap.
    if ((neighbours[lowest] & ~SingleVertex(lowest)) == 0) {
      writer.Add(lowest);
      writer.EndComponent();
      unlabelled &= unlabelled - 1;  // the lowest vertex, without waiting for its number
      continue;
    }
    const VertexSet component = MarkReachable(neighbours, lowest);
    writer.AddAscending(component);
    unlabelled &= ~component;
  }
  writer.Finish();
  return list;
}

}  // namespace graphcomp
