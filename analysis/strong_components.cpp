#include <array>
#include <cassert>

#include "analysis/component_list_builder.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// The sets of the strongly connected components, found by Gabow's
// path-based depth-first search. The search keeps the vertices reached but
// not yet given to a component ("open"), and a stack of groups: tentative
// components, each with the vertex at which it was opened. An edge into an
// open vertex below the top group merges every group above that vertex's
// group into it; a vertex whose search is done and that opened the top group
// closes it as a component.
class ComponentSetSearch {
 public:
  explicit ComponentSetSearch(const BitRows& successors) : successors_(successors) {}

  // Every component of the vertices `all`, under its lowest vertex's bit.
  void Run(VertexSet all) {
    for (VertexSet roots = all; roots != 0; roots = all & ~visited_) {
      SearchFrom(LowestVertexBit(roots));
    }
  }

  VertexSet LowestOfEach() const { return lowestOfEach_; }
  VertexSet ComponentWithLowest(unsigned bit) const { return componentByLowest_[bit]; }

 private:
  void SearchFrom(unsigned root) {
    Reach(root);
    while (pathLength_ > 0) {
      const unsigned bit = path_[pathLength_ - 1];
      const VertexSet unvisited = successors_[bit] & ~visited_;
      if (unvisited != 0) {
        Reach(LowestVertexBit(unvisited));
        continue;
      }
      if (groups_[groupCount_ - 1].openedAt == bit) CloseTopGroup();
      --pathLength_;
    }
  }

  // Edges into open vertices are merged at once: when the search comes back
  // to this vertex, every open vertex reached since lies in the top group,
  // so its later edges cannot merge anything.
  void Reach(unsigned bit) {
    visited_ |= SingleVertex(bit);
    open_ |= SingleVertex(bit);
    path_[pathLength_++] = bit;
    groups_[groupCount_++] = {.members = SingleVertex(bit), .openedAt = bit};
    const VertexSet openSuccessors = successors_[bit] & open_;
    while ((openSuccessors & ~groups_[groupCount_ - 1].members) != 0) {
      assert(groupCount_ > 1 && "an open vertex lies in no group");
      const Group top = groups_[--groupCount_];
      groups_[groupCount_ - 1].members |= top.members;
    }
  }

  void CloseTopGroup() {
    const VertexSet component = groups_[--groupCount_].members;
    open_ &= ~component;
    const unsigned lowest = LowestVertexBit(component);
    componentByLowest_[lowest] = component;
    lowestOfEach_ |= SingleVertex(lowest);
  }

  struct Group {
    VertexSet members;
    unsigned openedAt;
  };

  const BitRows& successors_;
  VertexSet visited_ = 0;
  VertexSet open_ = 0;
  std::array<unsigned, kBitRowWidth> path_{};
  int pathLength_ = 0;
  std::array<Group, kBitRowWidth> groups_{};
  int groupCount_ = 0;
  VertexSet lowestOfEach_ = 0;
  std::array<VertexSet, kBitRowWidth> componentByLowest_{};
};

// The one order of a component's vertices: a depth-first search from its
// lowest vertex, trying successors in increasing order and never leaving the
// component, lists each vertex when it first reaches it. A strong component
// is reachable from any of its vertices, so the search reaches all of them.
void AddInSearchOrder(ComponentListBuilder& builder, const BitRows& successors,
                      VertexSet component) {
  std::array<unsigned, kBitRowWidth> path{};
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
  ComponentSetSearch search(relation.successors);
  search.Run(AllVertices(UsableVertexCount(relation.vertexCount)));
  ComponentListBuilder builder;
  for (VertexSet lowest = search.LowestOfEach(); lowest != 0;
       lowest = WithoutLowestVertex(lowest)) {
    const VertexSet component = search.ComponentWithLowest(LowestVertexBit(lowest));
    AddInSearchOrder(builder, relation.successors, component);
  }
  return builder.List();
}

ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  return StrongComponents(RelationOf(matrix, vertexCount));
}

}  // namespace graphcomp
