#include "analysis/reasons.h"

#include <array>
#include <optional>

namespace graphcomp {
namespace {

VertexSet SetOf(ComponentVertices vertices) {
  VertexSet set = 0;
  for (const int vertex : vertices) set |= SingleVertex(static_cast<unsigned>(vertex - 1));
  return set;
}

// Every vertex that an edge from `vertices` leads to, by `rows` (successors
// or predecessors).
VertexSet NeighboursOfSet(const BitRows& rows, VertexSet vertices) {
  VertexSet neighbours = 0;
  for (; vertices != 0; vertices = WithoutLowestVertex(vertices)) {
    neighbours |= rows[LowestVertexBit(vertices)];
  }
  return neighbours;
}

// A closed walk being made, in place: each of its steps is a shortest path,
// so it holds at most a path through the whole component for each of its
// vertices, and its first vertex again.
class Walk {
 public:
  void Add(std::uint8_t vertex) { vertices_[length_++] = vertex; }
  std::span<const std::uint8_t> Vertices() const { return {vertices_.data(), length_}; }

 private:
  std::array<std::uint8_t, kMaxVertices*(kMaxVertices - 1) + 1> vertices_;
  std::size_t length_ = 0;
};

// The path that breadth first search from `from` finds to `to` (distinct
// vertices of `inside`, through vertices of `inside` only), trying
// successors in increasing order and keeping for each vertex the one that
// reached it first, appended to `walk` without its first vertex.
//
// That search's queue holds each level in the order of its vertices' paths
// from `from`, compared as words; so the path it finds to `to` is the least
// of the shortest paths in that order. This finds the same path with sets of
// vertices: the levels of the distance to `to`, found backwards along the
// predecessors, then from `from` each step to the lowest successor one level
// nearer. No queue and no bookkeeping per vertex, since a report asks for a
// walk through every component of every relation.
void AppendShortestPath(Walk& walk, const Relation& relation, const BitRows& predecessors,
                        VertexSet inside, int from, int to) {
  std::array<VertexSet, kMaxVertices> levels;  // levels[d]: at distance d from `to`
  const VertexSet start = SingleVertex(static_cast<unsigned>(from - 1));
  levels[0] = SingleVertex(static_cast<unsigned>(to - 1));
  VertexSet reached = levels[0];
  std::size_t distance = 0;
  while ((reached & start) == 0) {
    const VertexSet next = NeighboursOfSet(predecessors, levels[distance]) & inside & ~reached;
    if (next == 0) return;  // not one strong component after all
    levels[++distance] = next;
    reached |= next;
  }
  for (unsigned at = static_cast<unsigned>(from - 1); distance > 0; --distance) {
    at = LowestVertexBit(relation.successors[at] & levels[distance - 1]);
    walk.Add(static_cast<std::uint8_t>(at + 1));
  }
}

void WalkThrough(Walk& walk, const Relation& relation, const BitRows& predecessors,
                 ComponentVertices component) {
  const VertexSet inside = SetOf(component);
  walk.Add(component.front());
  for (std::size_t k = 0; k < component.size(); ++k) {
    AppendShortestPath(walk, relation, predecessors, inside, component[k],
                       component[(k + 1) % component.size()]);
  }
}

// The least shortest closed walk through the component's first vertex: the
// levels of the distance to it, backwards along the predecessors, until one
// holds a successor of it; then from it each step to the lowest successor
// one level nearer.
void AddShortestCycle(Walk& walk, const Relation& relation, const BitRows& predecessors,
                      ComponentVertices component) {
  const VertexSet inside = SetOf(component);
  const auto start = static_cast<unsigned>(component.front() - 1);
  const VertexSet out = relation.successors[start] & inside;
  std::array<VertexSet, kMaxVertices> levels;  // levels[d]: at distance d from start
  levels[0] = SingleVertex(start);
  VertexSet reached = levels[0];
  std::size_t distance = 0;
  while ((out & levels[distance]) == 0) {
    const VertexSet next = NeighboursOfSet(predecessors, levels[distance]) & inside & ~reached;
    if (next == 0) return;  // no edge inside leads back
    levels[++distance] = next;
    reached |= next;
  }
  walk.Add(component.front());
  unsigned at = LowestVertexBit(out & levels[distance]);
  walk.Add(static_cast<std::uint8_t>(at + 1));
  for (; distance > 0; --distance) {
    at = LowestVertexBit(relation.successors[at] & levels[distance - 1]);
    walk.Add(static_cast<std::uint8_t>(at + 1));
  }
}

}  // namespace

Relation CondensationOf(const Relation& relation, std::span<const ComponentVertices> strong) {
  std::array<unsigned, kMaxVertices + 1> positionOf{};
  for (std::size_t k = 0; k < strong.size(); ++k) {
    for (const int vertex : strong[k]) positionOf[vertex] = static_cast<unsigned>(k);
  }
  Relation condensation{.vertexCount = static_cast<int>(strong.size())};
  for (std::size_t from = 0; from < strong.size(); ++from) {
    const VertexSet members = SetOf(strong[from]);
    for (VertexSet out = NeighboursOfSet(relation.successors, members) & ~members; out != 0;
         out = WithoutLowestVertex(out)) {
      condensation.successors[from] |= SingleVertex(positionOf[LowestVertexBit(out) + 1]);
    }
  }
  return condensation;
}

namespace {

// Whether any component has a walk or a cycle: some component of two or
// more vertices, or a loop.
bool AnyInnerEdge(const Relation& relation, std::span<const ComponentVertices> strong) {
  for (const ComponentVertices component : strong) {
    if (component.size() > 1 || relation.HasEdge(component[0], component[0])) return true;
  }
  return false;
}

}  // namespace

void ForEachClosedWalk(const Relation& relation, std::span<const ComponentVertices> strong,
                       const std::function<void(std::span<const std::uint8_t> walk)>& visit) {
  if (AnyInnerEdge(relation, strong)) {
    ForEachClosedWalk(relation, PredecessorsOf(relation.successors), strong, visit);
  }
}

void ForEachShortestCycle(const Relation& relation, std::span<const ComponentVertices> strong,
                          const std::function<void(std::span<const std::uint8_t> cycle)>& visit) {
  if (AnyInnerEdge(relation, strong)) {
    ForEachShortestCycle(relation, PredecessorsOf(relation.successors), strong, visit);
  }
}

void ForEachClosedWalk(const Relation& relation, const BitRows& predecessors,
                       std::span<const ComponentVertices> strong,
                       const std::function<void(std::span<const std::uint8_t> walk)>& visit) {
  for (const ComponentVertices component : strong) {
    Walk walk;
    if (component.size() >= 2) {
      WalkThrough(walk, relation, predecessors, component);
    } else if (component.size() == 1 && relation.HasEdge(component[0], component[0])) {
      walk.Add(component[0]);
      walk.Add(component[0]);
    } else {
      continue;
    }
    visit(walk.Vertices());
  }
}

void ForEachShortestCycle(const Relation& relation, const BitRows& predecessors,
                          std::span<const ComponentVertices> strong,
                          const std::function<void(std::span<const std::uint8_t> cycle)>& visit) {
  for (const ComponentVertices component : strong) {
    const int start = component.front();
    if (component.size() == 1 && !relation.HasEdge(start, start)) continue;
    Walk cycle;
    AddShortestCycle(cycle, relation, predecessors, component);
    visit(cycle.Vertices());
  }
}

}  // namespace graphcomp
