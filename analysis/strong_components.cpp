#include <array>
#include <cassert>

#include "analysis/component_list_builder.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// The strongly connected components as sets, each under its lowest
// vertex's bit.
struct ComponentSets {
  VertexSet lowestOfEach = 0;
  // Only the entries of lowestOfEach are ever read.
  std::array<VertexSet, kBitRowWidth> byLowest;
};

// The sets of the strongly connected components of the vertices `all`, found
// by Gabow's path-based depth-first search. The search keeps the vertices
// reached but not yet given to a component ("open"), and a stack of groups:
// tentative components, each with the vertex at which it was opened. An edge
// into an open vertex outside the top group merges every group above that
// vertex's group into it; a vertex whose search is done and that opened the
// top group closes it as a component. The state lives in locals so that the
// loop keeps it in registers.
ComponentSets FindComponentSets(const BitRows& successors, VertexSet all) {
  struct Group {
    VertexSet members;
    unsigned openedAt;
  };
  ComponentSets sets;
  // Only the entries below the lengths are ever read.
  std::array<unsigned, kBitRowWidth> path;
  std::array<Group, kBitRowWidth> groups;
  int pathLength = 0;
  int groupCount = 0;
  VertexSet visited = 0;
  VertexSet open = 0;

  // Edges into open vertices are merged at once: when the search comes back
  // to this vertex, every open vertex reached since lies in the top group,
  // so its later edges cannot merge anything.
  const auto reach = [&](unsigned bit) {
    visited |= SingleVertex(bit);
    open |= SingleVertex(bit);
    path[pathLength++] = bit;
    groups[groupCount++] = {.members = SingleVertex(bit), .openedAt = bit};
    const VertexSet openSuccessors = successors[bit] & open;
    while ((openSuccessors & ~groups[groupCount - 1].members) != 0) {
      assert(groupCount > 1 && "an open vertex lies in no group");
      --groupCount;
      groups[groupCount - 1].members |= groups[groupCount].members;
    }
  };
  const auto closeTopGroup = [&] {
    const VertexSet component = groups[--groupCount].members;
    open &= ~component;
    const unsigned lowest = LowestVertexBit(component);
    sets.byLowest[lowest] = component;
    sets.lowestOfEach |= SingleVertex(lowest);
  };

  for (VertexSet roots = all; roots != 0; roots = all & ~visited) {
    reach(LowestVertexBit(roots));
    while (pathLength > 0) {
      const unsigned bit = path[pathLength - 1];
      const VertexSet unvisited = successors[bit] & ~visited;
      if (unvisited != 0) {
        reach(LowestVertexBit(unvisited));
        continue;
      }
      if (groups[groupCount - 1].openedAt == bit) closeTopGroup();
      --pathLength;
    }
  }
  return sets;
}

// The one order of a component's vertices: a depth-first search from its
// lowest vertex, trying successors in increasing order and never leaving the
// component, lists each vertex when it first reaches it. A strong component
// is reachable from any of its vertices, so the search reaches all of them.
void AddInSearchOrder(ComponentListBuilder& builder, const BitRows& successors,
                      VertexSet component) {
  if (IsSingleVertex(component)) {
    builder.AddVertex(LowestVertexBit(component));
    builder.EndComponent();
    return;
  }
  // Only the entries below pathLength are ever read.
  std::array<unsigned, kBitRowWidth> path;
  int pathLength = 0;
  VertexSet unreached = component;
  const auto reach = [&](unsigned bit) {
    builder.AddVertex(bit);
    path[pathLength++] = bit;
    unreached &= ~SingleVertex(bit);
  };
  reach(LowestVertexBit(component));
  while (unreached != 0 && pathLength > 0) {
    const VertexSet next = successors[path[pathLength - 1]] & unreached;
    if (next != 0) {
      reach(LowestVertexBit(next));
    } else {
      --pathLength;
    }
  }
  assert(unreached == 0 && "the search left part of a strong component unreached");
  builder.EndComponent();
}

}  // namespace

ComponentList StrongComponents(const Relation& relation) {
  const ComponentSets sets =
      FindComponentSets(relation.successors, AllVertices(UsableVertexCount(relation.vertexCount)));
  ComponentListBuilder builder;
  for (VertexSet lowest = sets.lowestOfEach; lowest != 0; lowest = WithoutLowestVertex(lowest)) {
    AddInSearchOrder(builder, relation.successors, sets.byLowest[LowestVertexBit(lowest)]);
  }
  return builder.List();
}

ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return StrongComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
