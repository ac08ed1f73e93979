#include "analysis/reasons.h"

#include <array>
#include <cassert>

namespace graphcomp {
namespace {

VertexSet SetOf(ComponentVertices vertices) {
  VertexSet set = 0;
  for (const Vertex vertex : vertices) set |= SingleVertex(vertex);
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

// The walks or cycles being made, each added as the next of the lists,
// through pointers into room set aside at once: a walk's steps are shortest
// paths, so it holds at most a path through the whole component for each of
// its vertices, and its first vertex again, which the lists of a small graph
// hold in place (kVerticesInPlace); a cycle holds each vertex at most once
// and its first again.
class Walk {
 public:
  explicit Walk(VertexLists& lists)
      : lists_(lists),
        vertices_(lists.vertices.ResizeUnset(kVerticesInPlace)),
        starts_(lists.starts.ResizeUnset(kMaxVertices + 1)) {}
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  // The lists cut to what was added.
  ~Walk() {
    lists_.vertices.ResizeUnset(end_);
    lists_.starts.ResizeUnset(count_ + 1);
  }

  void Add(Vertex vertex) {
    assert(end_ < kVerticesInPlace);
    vertices_[end_++] = vertex;
  }
  void End() { starts_[++count_] = end_; }

 private:
  VertexLists& lists_;
  Vertex* vertices_;
  std::size_t* starts_;
  std::size_t end_ = 0;
  std::size_t count_ = 0;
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
                        VertexSet inside, Vertex from, Vertex to) {
  std::array<VertexSet, kMaxVertices> levels;  // levels[d]: at distance d from `to`
  const VertexSet start = SingleVertex(from);
  levels[0] = SingleVertex(to);
  VertexSet reached = levels[0];
  std::size_t distance = 0;
  while ((reached & start) == 0) {
    const VertexSet next = NeighboursOfSet(predecessors, levels[distance]) & inside & ~reached;
    if (next == 0) return;  // not one strong component after all
    levels[++distance] = next;
    reached |= next;
  }
  for (unsigned at = from; distance > 0; --distance) {
    at = LowestVertexBit(relation.successors[at] & levels[distance - 1]);
    walk.Add(at);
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
  const Vertex start = component.front();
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
  walk.Add(at);
  for (; distance > 0; --distance) {
    at = LowestVertexBit(relation.successors[at] & levels[distance - 1]);
    walk.Add(at);
  }
}

}  // namespace

VertexLists CondensationOf(const Relation& relation, const VertexLists& strong) {
  // Each vertex's position and each component's set, in one pass.
  std::array<unsigned, kMaxVertices> positionOf;
  std::array<VertexSet, kMaxVertices> membersOf;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    VertexSet members = 0;
    for (const Vertex vertex : strong.List(k)) {
      positionOf[vertex] = static_cast<unsigned>(k);
      members |= SingleVertex(vertex);
    }
    membersOf[k] = members;
  }
  VertexLists rows;
  {
    Walk row(rows);
    for (std::size_t from = 0; from < strong.Count(); ++from) {
      const VertexSet members = membersOf[from];
      VertexSet to = 0;
      for (VertexSet out = NeighboursOfSet(relation.successors, members) & ~members; out != 0;
           out = WithoutLowestVertex(out)) {
        to |= SingleVertex(positionOf[LowestVertexBit(out)]);
      }
      for (; to != 0; to = WithoutLowestVertex(to)) row.Add(LowestVertexBit(to));
      row.End();
    }
  }
  return rows;
}

void ClosedWalks(const RelationBothWays& both, const VertexLists& strong, VertexLists& walks) {
  const Relation& relation = both.relation;
  Walk walk(walks);
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const ComponentVertices component = strong.List(k);
    if (component.size() >= 2) {
      WalkThrough(walk, relation, both.predecessors, component);
    } else if (component.size() == 1 && relation.HasEdge(component[0] + 1, component[0] + 1)) {
      walk.Add(component[0]);
      walk.Add(component[0]);
    } else {
      continue;
    }
    walk.End();
  }
}

VertexLists ShortestCycles(const RelationBothWays& both, const VertexLists& strong) {
  const Relation& relation = both.relation;
  VertexLists cycles;
  {
    Walk cycle(cycles);
    for (std::size_t k = 0; k < strong.Count(); ++k) {
      const ComponentVertices component = strong.List(k);
      const Vertex start = component.front();
      if (component.size() == 1 && !relation.HasEdge(start + 1, start + 1)) continue;
      AddShortestCycle(cycle, relation, both.predecessors, component);
      cycle.End();
    }
  }
  return cycles;
}

}  // namespace graphcomp
