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
// so every vertex is still expanded once. Once every vertex still
// unlabelled is labelled there is nothing left to find, which ends a dense
// graph's sweep after its first vertex.
VertexSet MarkReachable(const BitRows& neighbours, unsigned start, VertexSet unlabelled) {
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
    if (reached == unlabelled) return reached;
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
  const VertexSet all = AllVertices(count);
  // A vertex whose only neighbour, if any, is itself is a component of its
  // own. Found for all vertices at once, such vertices need no flood, and
  // each run of them between two larger components is written in one go,
  // which keeps a sparse graph's many small components cheap.
  VertexSet singlesLeft = NoneWithin(neighbours, all) & all;

  ComponentWriter writer;
  for (VertexSet unlabelled = all & ~singlesLeft; unlabelled != 0;) {
    const unsigned lowest = LowestBit(unlabelled);
    const VertexSet singlesBelow = singlesLeft & (SingleVertex(lowest) - 1);
    if (singlesBelow != 0) {
      writer.AddSingles(singlesBelow);
      singlesLeft &= ~singlesBelow;
    }
    const VertexSet component = MarkReachable(neighbours, lowest, unlabelled);
    writer.AddAscending(component);
    unlabelled &= ~component;
  }
  writer.AddSingles(singlesLeft);
  return writer.Finish();
}

}  // namespace graphcomp
