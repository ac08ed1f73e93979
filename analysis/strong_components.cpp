#include <array>
#include <cassert>
#include <cstdint>

#include "analysis/bit_rows.h"
#include "analysis/component_writer.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// Whether each vertex of the component but the highest has an edge to the
// next higher one. Then a depth-first search from the lowest vertex, trying
// successors in increasing order, reaches the vertices in ascending order:
// at each vertex the ones not yet reached are exactly those above it, and
// the lowest of them is a successor. The checks do not depend on one
// another, so they do not wait for a load per step as a search does, and the
// component is then written eight vertices to a store. Used for components
// the search entered above their lowest vertex; the others are written in
// the order the search reached them.
bool SearchClimbs(const BitRows& out, VertexSet component) {
  for (VertexSet rest = component; (rest & (rest - 1)) != 0;) {
    const unsigned bit = LowestBit(rest);
    rest &= rest - 1;
    // Most components that do not climb fail within a few vertices.
    if ((out[bit] & SingleVertex(LowestBit(rest))) == 0) return false;
  }
  return true;
}

// Adds the component in the order in which a depth-first search from its
// lowest vertex, trying successors in increasing order and never leaving the
// component, first reaches its vertices.
void AddInSearchOrder(ComponentWriter& writer, const BitRows& out, VertexSet component) {
  std::array<unsigned, kBitRowWidth> path;
  int pathLength = 0;
  auto reach = [&](unsigned bit) {
    writer.Add(bit);
    path[pathLength++] = bit;
    component &= ~SingleVertex(bit);
  };
  reach(LowestBit(component));
  while (component != 0) {
    // A strong component is reachable from any of its vertices, so the path
    // cannot run empty before the last vertex is reached.
    assert(pathLength > 0 && "the search left part of a strong component unreached");
    if (pathLength == 0) break;
    const VertexSet next = out[path[pathLength - 1]] & component;
    if (next != 0) {
      reach(LowestBit(next));
    } else {
      --pathLength;
    }
  }
  writer.EndComponent();
}

// The vertices that cannot lie on a cycle because no edge but a self-loop
// leaves them, or none but a self-loop enters them: each is a component of
// its own. Taking them out before the search leaves the other components and
// the order of a search inside each unchanged, and saves the search a root
// for each sink of a sparse graph, or for every vertex of one without edges.
// The sinks and the vertices entered each come from one vector pass where
// the processor has AVX2.
VertexSet OnCycleNever(const BitRows& out, VertexSet all) {
  return (NoneWithin(out, all) | ~HeldByOthers(out)) & all;
}

// A path-based (Gabow) depth-first search for the strongly connected
// components, trying successors in increasing order, so linear in the size of
// the graph. Its groups are the algorithm's stack of tentative components,
// each a set of vertices with the bit first reached in it, in the order in
// which they were opened; an edge back into an open group merges every group
// above it at once.
class StrongSearch {
 public:
  explicit StrongSearch(const BitRows& successorsOf) : successorsOf_(successorsOf) {}

  void Run(int vertexCount) {
    all_ = AllVertices(vertexCount);
    VertexSet visited = OnCycleNever(successorsOf_, all_);
    for (VertexSet roots = all_ & ~visited; roots != 0; roots = all_ & ~visited) {
      visited = SearchFrom(LowestBit(roots), visited);
    }
  }

  // Components in ascending order of their lowest vertex, each in the order
  // of a search from that vertex that stays inside the component.
  void AddComponents(ComponentWriter& writer) const {
    VertexSet singlesLeft = all_ & ~lowestOfLarger_;
    for (VertexSet larger = lowestOfLarger_; larger != 0; larger &= larger - 1) {
      const unsigned lowest = LowestBit(larger);
      // The one-vertex components below this one come first, as one run.
      const VertexSet singlesBelow = singlesLeft & (SingleVertex(lowest) - 1);
      if (singlesBelow != 0) {
        writer.AddSingles(singlesBelow);
        singlesLeft &= ~singlesBelow;
      }
      const VertexSet component = componentByLowest_[lowest];
      singlesLeft &= ~component;
      if (firstReachedByLowest_[lowest] == lowest) {
        AddInReachOrder(writer, component, lowest);
      } else if (SearchClimbs(successorsOf_, component)) {
        writer.AddAscending(component);
      } else {
        AddInSearchOrder(writer, successorsOf_, component);
      }
    }
    writer.AddSingles(singlesLeft);
  }

 private:
  // Searches from `root` until every group it opened is recorded; returns the
  // visited set. The current bit, its successors, the top group and the sets
  // live in locals so that the loop runs in registers; only the stacks below
  // them are arrays. No group is open between roots: the root's group is the
  // bottom one and is recorded last.
  VertexSet SearchFrom(unsigned root, VertexSet visited) {
    VertexSet open = 0;
    unsigned reachedCount = reachedCount_;
    auto reach = [&](unsigned bit) {
      visited |= SingleVertex(bit);
      open |= SingleVertex(bit);
      reachedAt_[bit] = reachedCount;
      reachedOrder_[reachedCount++] = static_cast<std::uint8_t>(bit);
    };
    unsigned bit = root;
    VertexSet successors = successorsOf_[bit];
    reach(bit);
    VertexSet top = SingleVertex(bit);
    unsigned topFirst = bit;
    unsigned depth = 0;
    unsigned groupsBelow = 0;
    for (;;) {
      const VertexSet unvisited = successors & ~visited;
      if (unvisited != 0) {
        path_[depth++] = bit;
        groupBelow_[groupsBelow] = top;
        groupFirstBelow_[groupsBelow++] = topFirst;
        bit = LowestBit(unvisited);
        successors = successorsOf_[bit];
        reach(bit);
        top = SingleVertex(bit);
        topFirst = bit;
        // The open bits all lie in the groups, so the bottom group always
        // covers them and the merging stops there. Edges to open bits
        // reached later (below this one) never merge anything, so looking
        // once, now, is enough.
        const VertexSet openSuccessors = successors & open;
        while ((openSuccessors & ~top) != 0) {
          assert(groupsBelow > 0 && "an open successor lies in no group");
          top |= groupBelow_[--groupsBelow];
          topFirst = groupFirstBelow_[groupsBelow];
        }
        continue;
      }
      if (visited == all_) {
        // With nothing left to reach, no edge can merge groups any more, so
        // the walk back would only finish each group on the stack in turn.
        RecordEveryOpenGroup(top, topFirst, groupsBelow, reachedCount);
        break;
      }
      if (topFirst == bit) {
        open &= ~top;
        RecordComponent(top, bit, reachedCount);
        if (groupsBelow > 0) {
          top = groupBelow_[--groupsBelow];
          topFirst = groupFirstBelow_[groupsBelow];
        }
      }
      if (depth == 0) break;
      bit = path_[--depth];
      successors = successorsOf_[bit];
    }
    reachedCount_ = reachedCount;
    return visited;
  }

  void RecordEveryOpenGroup(VertexSet top, unsigned topFirst, unsigned groupsBelow,
                            unsigned reachedCount) {
    RecordComponent(top, topFirst, reachedCount);
    while (groupsBelow > 0) {
      --groupsBelow;
      RecordComponent(groupBelow_[groupsBelow], groupFirstBelow_[groupsBelow], reachedCount);
    }
  }

  // A single vertex needs no record: every vertex of no larger component is
  // listed as one of its own. `reachedCount` is the number of bits reached
  // when the component was finished.
  void RecordComponent(VertexSet component, unsigned firstReached, unsigned reachedCount) {
    if ((component & (component - 1)) == 0) return;
    const unsigned lowest = LowestBit(component);
    componentByLowest_[lowest] = component;
    firstReachedByLowest_[lowest] = firstReached;
    reachedEndByLowest_[lowest] = reachedCount;
    lowestOfLarger_ |= SingleVertex(lowest);
  }

  // When the search entered a component at its lowest vertex, it went on
  // through the component exactly as a search confined to it would (it
  // cannot leave the component and come back), so the order in which it
  // reached the component's vertices is the one wanted. Mostly the search
  // reached nothing else from the component's first bit until it finished
  // it, as in a cycle, a star or a graph of one component, and the order is
  // a run of the search order, copied a word at a time.
  void AddInReachOrder(ComponentWriter& writer, VertexSet component, unsigned lowest) const {
    const unsigned firstAt = reachedAt_[lowest];
    const unsigned runLength = reachedEndByLowest_[lowest] - firstAt;
    if (detail::BitCount(component) == runLength) {
      writer.AddInOrder(&reachedOrder_[firstAt], runLength);
      return;
    }
    VertexSet positions = 0;
    for (; component != 0; component &= component - 1) {
      positions |= SingleVertex(reachedAt_[LowestBit(component)]);
    }
    for (; positions != 0; positions &= positions - 1) {
      writer.Add(reachedOrder_[LowestBit(positions)]);
    }
    writer.EndComponent();
  }

  const BitRows& successorsOf_;
  VertexSet all_ = 0;
  // The depth-first path below the current bit, and the groups below the
  // top one. Only the entries below the current depths are ever read.
  std::array<unsigned, kBitRowWidth> path_;
  std::array<VertexSet, kBitRowWidth> groupBelow_;
  std::array<unsigned, kBitRowWidth> groupFirstBelow_;
  // Search order: the position at which each bit was reached, and the bit
  // reached at each position.
  std::array<unsigned, kBitRowWidth> reachedAt_;
  // Bytes, so that a run of them is copied eight at a time; the bytes past
  // the positions in use are read (never used) by such a copy.
  std::array<std::uint8_t, kBitRowWidth + ComponentWriter::kWordSlack> reachedOrder_{};
  unsigned reachedCount_ = 0;
  // Finished components of two or more vertices, recorded under their lowest
  // bit, so that they can be listed in ascending order without sorting; only
  // the entries of lowestOfLarger_ are ever read.
  VertexSet lowestOfLarger_ = 0;
  std::array<VertexSet, kBitRowWidth> componentByLowest_;
  std::array<unsigned, kBitRowWidth> firstReachedByLowest_;
  std::array<unsigned, kBitRowWidth> reachedEndByLowest_;
};

}  // namespace

ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const BitRows out = PackRows(matrix, count);
  ComponentWriter writer;
  // With every edge leading upwards there is no cycle, and no search: a
  // chain, or any graph numbered along its edges, is every vertex alone.
  if (OnlyHigher(out)) {
    writer.AddSingles(AllVertices(count));
    return writer.Finish();
  }
  StrongSearch search(out);
  search.Run(count);
  search.AddComponents(writer);
  return writer.Finish();
}

}  // namespace graphcomp
