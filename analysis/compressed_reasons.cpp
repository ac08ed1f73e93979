// The condensation and the shortest cycles of a graph of any size.
#include <algorithm>
#include <limits>

#include "analysis/compressed_rows.h"

namespace graphcomp::by_rows {
namespace {

constexpr Vertex kNone = std::numeric_limits<Vertex>::max();

// The position in `lists` of the list that holds each vertex.
std::vector<Vertex> PositionOfVertex(const VertexLists& lists, Vertex vertexCount) {
  std::vector<Vertex> positionOf(vertexCount, kNone);
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    for (const Vertex v : lists.List(k)) positionOf[v] = static_cast<Vertex>(k);
  }
  return positionOf;
}

// For each component's first vertex, the vertices of its component that
// lead to it: a row per vertex, empty but for the first vertices, made in
// one pass over the edges.
Graph InnerPredecessorsOfStarts(const Graph& graph, const std::vector<Vertex>& componentOf,
                                const std::vector<bool>& isStart) {
  const Vertex count = graph.VertexCount();
  const auto wanted = [&](Vertex from, Vertex to) {
    return isStart[to] && componentOf[to] == componentOf[from];
  };
  std::vector<std::size_t> offsets(static_cast<std::size_t>(count) + 1, 0);
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (wanted(from, to)) ++offsets[to + 1];
    }
  }
  for (Vertex v = 0; v < count; ++v) offsets[v + 1] += offsets[v];
  // Tails taken in ascending order, so every row fills sorted.
  std::vector<std::size_t> next(offsets.begin(), offsets.end() - 1);
  std::vector<Vertex> tails(offsets.back());
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (wanted(from, to)) tails[next[to]++] = from;
    }
  }
  return Graph::OfSortedRows(std::move(offsets), std::move(tails));
}

// The least shortest closed walk through a component's first vertex, found
// in the ball around it that the walk needs and no further: breadth first
// from the start inside the component, level by level, until a level holds
// a vertex that leads back to the start; so the shortest cycle is one step
// longer than that level. Then, backwards over the levels, which vertices
// lie on such a cycle (those with a successor on one at the next level);
// then from the start each step to the least successor on one. Every
// component's search stays inside it, so all of them cost time linear in
// the graph.
class CycleFinder {
 public:
  CycleFinder(const Graph& graph, const std::vector<Vertex>& componentOf,
              const std::vector<bool>& isStart)
      : graph_(graph),
        componentOf_(componentOf),
        leadsToStart_(InnerPredecessorsOfStarts(graph, componentOf, isStart)),
        level_(graph.VertexCount(), kNone),
        marked_(graph.VertexCount(), false) {}

  // Appends the walk to `cycles`; nothing when no edge of the component
  // returns to `start`.
  void AddCycleThrough(Vertex start, VertexLists& cycles) {
    const Vertex last = leadsToStart_.Successors(start).empty() ? kNone : FindLevels(start);
    if (last != kNone) WalkBack(start, last, cycles);
    for (const Vertex v : reached_) {
      level_[v] = kNone;
      marked_[v] = false;
    }
    reached_.clear();
  }

 private:
  // The levels from the start up to the first that holds a vertex leading
  // back to it; that level's number, or kNone when none does. The vertices
  // that lead back are marked.
  Vertex FindLevels(Vertex start) {
    const Vertex component = componentOf_[start];
    for (const Vertex u : leadsToStart_.Successors(start)) marked_[u] = true;
    reached_.push_back(start);
    level_[start] = 0;
    bool found = marked_[start];  // a loop
    std::size_t levelBegin = 0;
    Vertex level = 0;
    while (!found && levelBegin < reached_.size()) {
      const std::size_t levelEnd = reached_.size();
      for (std::size_t k = levelBegin; k < levelEnd; ++k) {
        for (const Vertex w : graph_.Successors(reached_[k])) {
          if (componentOf_[w] != component || level_[w] != kNone) continue;
          level_[w] = level + 1;
          reached_.push_back(w);
          found = found || marked_[w];
        }
      }
      levelBegin = levelEnd;
      ++level;
    }
    for (const Vertex u : leadsToStart_.Successors(start)) {
      if (level_[u] == kNone) marked_[u] = false;  // not reached: never read
    }
    return found ? level : kNone;
  }

  // Marks, from the last level down, the vertices on a shortest cycle: at
  // the last level those that lead back (marked already, the others of the
  // level unmarked), below it those with a marked successor one level up.
  // Then the walk from the start along the least marked successors. Only
  // the vertices of the component have a level, so no step leaves it.
  void WalkBack(Vertex start, Vertex last, VertexLists& cycles) {
    for (const Vertex u : leadsToStart_.Successors(start)) {
      if (level_[u] != last) marked_[u] = false;
    }
    for (std::size_t k = reached_.size(); k-- > 1;) {
      const Vertex v = reached_[k];
      if (level_[v] >= last) continue;
      for (const Vertex w : graph_.Successors(v)) {
        if (level_[w] == level_[v] + 1 && marked_[w]) {
          marked_[v] = true;
          break;
        }
      }
    }
    cycles.vertices.push_back(start);
    Vertex at = start;
    for (Vertex level = 1; level <= last; ++level) {
      for (const Vertex w : graph_.Successors(at)) {
        if (level_[w] == level && marked_[w]) {
          at = w;
          break;
        }
      }
      cycles.vertices.push_back(at);
    }
    cycles.vertices.push_back(start);
    cycles.starts.push_back(cycles.vertices.size());
  }

  const Graph& graph_;
  const std::vector<Vertex>& componentOf_;
  Graph leadsToStart_;
  std::vector<Vertex> level_;
  std::vector<bool> marked_;
  // The vertices reached from the start, level after level.
  std::vector<Vertex> reached_;
};

}  // namespace

VertexLists CondensationOf(const Graph& graph, const VertexLists& strong) {
  const std::vector<Vertex> positionOf = PositionOfVertex(strong, graph.VertexCount());
  GraphBuilder builder(static_cast<Vertex>(strong.Count()));
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (positionOf[to] != positionOf[from]) builder.AddEdge(positionOf[from], positionOf[to]);
    }
  }
  const Graph condensation = builder.Build();
  VertexLists rows;
  rows.vertices.reserve(condensation.EdgeCount());
  rows.starts.reserve(strong.Count() + 1);
  for (Vertex from = 0; from < condensation.VertexCount(); ++from)
    rows.Add(condensation.Successors(from));
  return rows;
}

VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong) {
  const std::vector<Vertex> componentOf = PositionOfVertex(strong, graph.VertexCount());
  std::vector<bool> isStart(graph.VertexCount(), false);
  for (std::size_t k = 0; k < strong.Count(); ++k) isStart[strong.List(k).front()] = true;
  CycleFinder finder(graph, componentOf, isStart);
  VertexLists cycles;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    const bool anyInnerEdge = component.size() > 1 || graph.HasEdge(component[0], component[0]);
    if (anyInnerEdge) finder.AddCycleThrough(component[0], cycles);
  }
  return cycles;
}

}  // namespace graphcomp::by_rows
