#include "analysis/reasons.h"

#include <algorithm>
#include <array>

namespace graphcomp {
namespace {

VertexSet SetOf(const std::vector<int>& vertices) {
  VertexSet set = 0;
  for (const int vertex : vertices) set |= SingleVertex(static_cast<unsigned>(vertex - 1));
  return set;
}

// Every vertex that an edge from `vertices` leads to.
VertexSet SuccessorsOfSet(const Relation& relation, VertexSet vertices) {
  VertexSet successors = 0;
  for (; vertices != 0; vertices = WithoutLowestVertex(vertices)) {
    successors |= relation.successors[LowestVertexBit(vertices)];
  }
  return successors;
}

// The shortest path from `from` to `to` (distinct vertices of `inside`)
// through vertices of `inside` only, without its first vertex: a breadth
// first search that takes the successors of each vertex in increasing order
// and keeps, for each vertex, the one that reached it first.
std::vector<int> ShortestPathAfter(const Relation& relation, VertexSet inside, int from, int to) {
  std::array<int, kMaxVertices + 1> reachedFrom{};
  std::vector<int> queue{from};
  VertexSet reached = SingleVertex(static_cast<unsigned>(from - 1));
  const VertexSet target = SingleVertex(static_cast<unsigned>(to - 1));
  for (std::size_t next = 0; next < queue.size() && (reached & target) == 0; ++next) {
    const int vertex = queue[next];
    for (VertexSet fresh = relation.successors[vertex - 1] & inside & ~reached; fresh != 0;
         fresh = WithoutLowestVertex(fresh)) {
      const int successor = static_cast<int>(LowestVertexBit(fresh)) + 1;
      reachedFrom[successor] = vertex;
      queue.push_back(successor);
    }
    reached |= relation.successors[vertex - 1] & inside;
  }
  std::vector<int> path;
  if ((reached & target) == 0) return path;  // not one strong component after all
  for (int vertex = to; vertex != from; vertex = reachedFrom[vertex]) path.push_back(vertex);
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<int> ClosedWalkThrough(const Relation& relation, const std::vector<int>& component) {
  const VertexSet inside = SetOf(component);
  std::vector<int> walk{component.front()};
  for (std::size_t k = 0; k < component.size(); ++k) {
    const int to = component[(k + 1) % component.size()];
    const std::vector<int> segment = ShortestPathAfter(relation, inside, component[k], to);
    walk.insert(walk.end(), segment.begin(), segment.end());
  }
  return walk;
}

}  // namespace

std::vector<std::pair<int, int>> CondensationEdges(const Relation& relation,
                                                   const std::vector<std::vector<int>>& strong) {
  std::vector<VertexSet> members;
  for (const std::vector<int>& component : strong) members.push_back(SetOf(component));
  std::vector<std::pair<int, int>> edges;
  for (std::size_t from = 0; from < strong.size(); ++from) {
    const VertexSet reached = SuccessorsOfSet(relation, members[from]);
    for (std::size_t to = 0; to < strong.size(); ++to) {
      if (to != from && (reached & members[to]) != 0) {
        edges.emplace_back(static_cast<int>(from), static_cast<int>(to));
      }
    }
  }
  return edges;
}

std::vector<std::vector<int>> ClosedWalks(const Relation& relation,
                                          const std::vector<std::vector<int>>& strong) {
  std::vector<std::vector<int>> walks;
  for (const std::vector<int>& component : strong) {
    if (component.size() >= 2) {
      walks.push_back(ClosedWalkThrough(relation, component));
    } else if (component.size() == 1 && relation.HasEdge(component[0], component[0])) {
      walks.push_back({component[0], component[0]});
    }
  }
  return walks;
}

}  // namespace graphcomp
