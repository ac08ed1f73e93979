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
  // The vertices' bits in the order the search first reached them, and
  // where each stands in it. Words, not bytes: a byte stored may alias any
  // variable, which would keep the search's state out of registers.
  std::array<unsigned, kBitRowWidth> reachOrder;
  std::array<unsigned, kBitRowWidth> placeInReachOrder;
  // The lowest vertices of the components that the search entered there.
  VertexSet enteredAtLowest = 0;
  // The components of one vertex, for the report's order.
  VertexSet singles = 0;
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
  int reachedCount = 0;
  VertexSet visited = 0;
  VertexSet open = 0;

  // Edges into open vertices are merged at once: when the search comes back
  // to this vertex, every open vertex reached since lies in the top group,
  // so its later edges cannot merge anything.
  const auto reach = [&](unsigned bit) {
    visited |= SingleVertex(bit);
    open |= SingleVertex(bit);
    sets.placeInReachOrder[bit] = static_cast<unsigned>(reachedCount);
    sets.reachOrder[reachedCount++] = bit;
    path[pathLength++] = bit;
    groups[groupCount++] = {.members = SingleVertex(bit), .openedAt = bit};
    const VertexSet openSuccessors = successors[bit] & open;
    while ((openSuccessors & ~groups[groupCount - 1].members) != 0) {
      assert(groupCount > 1 && "an open vertex lies in no group");
      --groupCount;
      groups[groupCount - 1].members |= groups[groupCount].members;
    }
  };
  // The group's members alone are read: the whole group in one load would
  // wait for its two fields' stores.
  const auto closeTopGroup = [&](unsigned openedAt) {
    const VertexSet component = groups[--groupCount].members;
    open &= ~component;
    const unsigned lowest = LowestVertexBit(component);
    sets.byLowest[lowest] = component;
    sets.lowestOfEach |= SingleVertex(lowest);
    if (openedAt == lowest) sets.enteredAtLowest |= SingleVertex(lowest);
    if (IsSingleVertex(component)) sets.singles |= component;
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
      if (groups[groupCount - 1].openedAt == bit) closeTopGroup(bit);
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

// The same order, where the search that found the components entered this
// one at its lowest vertex: that search reached the component's vertices in
// this order already, since a step out of a strong component never leads
// back into it (the vertex stepped to would belong to it).
void AddInReachOrder(ComponentListBuilder& builder, const ComponentSets& sets, unsigned lowest) {
  VertexSet unlisted = sets.byLowest[lowest];
  for (std::size_t at = sets.placeInReachOrder[lowest]; unlisted != 0; ++at) {
    const unsigned bit = sets.reachOrder[at];
    if ((unlisted & SingleVertex(bit)) == 0) continue;
    builder.AddVertex(bit);
    unlisted &= ~SingleVertex(bit);
  }
  builder.EndComponent();
}

}  // namespace

namespace {

// The components whose lowest vertices are `lowests`, in ascending order of
// them. Inlined into both of its callers, as it was into the one before the
// report's order was made here: a call per graph, with the sets passed
// through memory, cost the census of millions of small graphs 1%.
[[gnu::always_inline]] inline void AddComponents(ComponentListBuilder& builder,
                                                 const ComponentSets& sets,
                                                 const BitRows& successors, VertexSet lowests) {
  for (; lowests != 0; lowests = WithoutLowestVertex(lowests)) {
    const unsigned bit = LowestVertexBit(lowests);
    if ((sets.enteredAtLowest & SingleVertex(bit)) != 0 && !IsSingleVertex(sets.byLowest[bit])) {
      AddInReachOrder(builder, sets, bit);
    } else {
      AddInSearchOrder(builder, successors, sets.byLowest[bit]);
    }
  }
}

ComponentSets SetsOf(const Relation& relation) {
  return FindComponentSets(relation.successors,
                           AllVertices(UsableVertexCount(relation.vertexCount)));
}

}  // namespace

VertexLists StrongComponents(const Relation& relation) {
  const ComponentSets sets = SetsOf(relation);
  VertexLists list;
  ComponentListBuilder builder(list, UsableVertexCount(relation.vertexCount));
  AddComponents(builder, sets, relation.successors, sets.lowestOfEach);
  builder.Finish();
  return list;
}

// Made in that order at once rather than reordered afterwards: the search
// notes the single vertices as it closes them.
VertexLists StrongComponentsInReportOrder(const Relation& relation) {
  const ComponentSets sets = SetsOf(relation);
  VertexSet singles = sets.singles;
  VertexLists list;
  ComponentListBuilder builder(list, UsableVertexCount(relation.vertexCount));
  AddComponents(builder, sets, relation.successors, sets.lowestOfEach & ~singles);
  for (; singles != 0; singles = WithoutLowestVertex(singles)) {
    builder.AddVertex(LowestVertexBit(singles));
    builder.EndComponent();
  }
  builder.Finish();
  return list;
}

VertexLists StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return StrongComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
