#include <array>

#include "analysis/bit_rows.h"
#include "analysis/component_writer.h"
#include "analysis/components.h"

namespace graphcomp {
namespace {

// Adds the component in the order in which a depth-first search from its
// lowest vertex, trying successors in increasing order and never leaving the
// component, first reaches its vertices.
void AddInSearchOrder(ComponentWriter& writer, const BitRows& out, VertexSet component) {
  std::array<unsigned, 32> path;
  int pathLength = 0;
  auto reach = [&](unsigned vertex) {
    writer.Add(vertex);
    path[pathLength++] = vertex;
    component &= ~SingleVertex(vertex);
  };
  reach(LowestBit(component));
  // A strong component is reachable from any of its vertices, so the path
  // cannot run empty before the last vertex is reached.
  while (component != 0 && pathLength > 0) {
    const VertexSet next = out[path[pathLength - 1]] & component;
    if (next != 0) {
      reach(LowestBit(next));
    } else {
      --pathLength;
    }
  }
  writer.EndComponent();
}

// A path-based (Gabow) depth-first search for the strongly connected
// components, trying successors in increasing order, so linear in the size of
// the graph. Its groups are the algorithm's stack of tentative components,
// each a set of vertices with the vertex first reached in it, in the order in
// which they were opened; an edge back into an open group merges every group
// above it at once.
class StrongSearch {
 public:
  explicit StrongSearch(const BitRows& out) : out_(out) {}

  void Run(int vertexCount) {
    const VertexSet all = AllVertices(vertexCount);
    for (VertexSet roots = all; roots != 0; roots &= ~visited_) SearchFrom(LowestBit(roots), all);
  }

  // Components in ascending order of their lowest vertex, each in the order
  // of a search from that vertex that stays inside the component.
  void AddComponents(ComponentWriter& writer) const {
    for (VertexSet lowest = lowestVertices_; lowest != 0; lowest &= lowest - 1) {
      const unsigned vertex = LowestBit(lowest);
      const VertexSet component = componentByLowest_[vertex];
      if (component == SingleVertex(vertex)) {
        writer.Add(vertex);
        writer.EndComponent();
      } else if (firstReachedByLowest_[vertex] == vertex) {
        AddInReachOrder(writer, component);
      } else {
        AddInSearchOrder(writer, out_, component);
      }
    }
  }

 private:
  // The current vertex, its successors, the top group and the sets live in
  // locals so that the loop runs in registers; only the stacks below them
  // are arrays.
  void SearchFrom(unsigned root, VertexSet all) {
    VertexSet visited = visited_;
    VertexSet open = open_;
    unsigned reachedCount = reachedCount_;
    auto reach = [&](unsigned vertex) {
      visited |= SingleVertex(vertex);
      open |= SingleVertex(vertex);
      reachedAt_[vertex] = reachedCount;
      reachedOrder_[reachedCount++] = vertex;
    };
    unsigned vertex = root;
    VertexSet successors = out_[vertex];
    reach(vertex);
    VertexSet top = SingleVertex(vertex);
    unsigned topFirst = vertex;
    unsigned depth = 0;
    unsigned groupsBelow = 0;
    for (;;) {
      const VertexSet unvisited = successors & ~visited;
      if (unvisited != 0) {
        pathVertex_[depth] = vertex;
        pathSuccessors_[depth++] = successors;
        groupBelow_[groupsBelow] = top;
        groupFirstBelow_[groupsBelow++] = topFirst;
        vertex = LowestBit(unvisited);
        successors = out_[vertex];
        reach(vertex);
        top = SingleVertex(vertex);
        topFirst = vertex;
        // The open vertices all lie in the groups, so the bottom group
        // always covers them and the merging stops there. Edges to open
        // vertices reached later (below this vertex) never merge anything,
        // so looking once, now, is enough.
        const VertexSet openSuccessors = successors & open;
        while ((openSuccessors & ~top) != 0) {
          top |= groupBelow_[--groupsBelow];
          topFirst = groupFirstBelow_[groupsBelow];
        }
        continue;
      }
      if (visited == all) {
        // With nothing left to reach, no edge can merge groups any more, so
        // the walk back would only finish each group on the stack in turn.
        FileAllGroups(top, topFirst, groupsBelow);
        open = 0;
        break;
      }
      if (topFirst == vertex) {
        open &= ~top;
        File(top, vertex);
        if (groupsBelow > 0) {
          top = groupBelow_[--groupsBelow];
          topFirst = groupFirstBelow_[groupsBelow];
        }
      }
      if (depth == 0) break;
      vertex = pathVertex_[--depth];
      successors = pathSuccessors_[depth];
    }
    visited_ = visited;
    open_ = open;
    reachedCount_ = reachedCount;
  }

  void FileAllGroups(VertexSet top, unsigned topFirst, unsigned groupsBelow) {
    File(top, topFirst);
    while (groupsBelow > 0) {
      --groupsBelow;
      File(groupBelow_[groupsBelow], groupFirstBelow_[groupsBelow]);
    }
  }

  void File(VertexSet component, unsigned firstReached) {
    const unsigned lowest = LowestBit(component);
    componentByLowest_[lowest] = component;
    firstReachedByLowest_[lowest] = firstReached;
    lowestVertices_ |= SingleVertex(lowest);
  }

  // When the search entered a component at its lowest vertex, it went on
  // through the component exactly as a search confined to it would (it
  // cannot leave the component and come back), so the order in which it
  // reached the component's vertices is the one wanted.
  void AddInReachOrder(ComponentWriter& writer, VertexSet component) const {
    VertexSet positions = 0;
    for (; component != 0; component &= component - 1) {
      positions |= SingleVertex(reachedAt_[LowestBit(component)]);
    }
    for (; positions != 0; positions &= positions - 1) {
      writer.Add(reachedOrder_[LowestBit(positions)]);
    }
    writer.EndComponent();
  }

  const BitRows& out_;
  VertexSet visited_ = 0;
  // Visited vertices not yet assigned to a finished component.
  VertexSet open_ = 0;
  // The depth-first path below the current vertex, and the groups below the
  // top one. Only the entries below the current depths are ever read.
  std::array<unsigned, 32> pathVertex_;
  std::array<VertexSet, 32> pathSuccessors_;
  std::array<VertexSet, 32> groupBelow_;
  std::array<unsigned, 32> groupFirstBelow_;
  // Search order: the position at which each vertex was reached, and the
  // vertex reached at each position.
  std::array<unsigned, 32> reachedAt_;
  std::array<unsigned, 32> reachedOrder_;
  unsigned reachedCount_ = 0;
  // Finished components, filed under the bit of their lowest vertex, so that
  // they can be listed in ascending order without sorting; only the entries
  // of lowestVertices_ are ever read.
  VertexSet lowestVertices_ = 0;
  std::array<VertexSet, 32> componentByLowest_;
  std::array<unsigned, 32> firstReachedByLowest_;
};

}  // namespace

ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount) {
  const int count = UsableVertexCount(vertexCount);
  const BitRows out = PackRows(matrix, count);
  StrongSearch search(out);
  search.Run(count);
  ComponentList list;
  ComponentWriter writer(list);
  search.AddComponents(writer);
  writer.Finish();
  return list;
}

}  // namespace graphcomp
