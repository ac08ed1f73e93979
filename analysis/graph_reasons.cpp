// The condensation and the shortest cycles of a graph of any size.
#include <algorithm>
#include <limits>

#include "analysis/graph_components.h"

namespace graphcomp {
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

// The edges that lead from a vertex to another of its own component, turned
// round: row v holds the vertices of v's component that lead to v,
// ascending. Only these edges can lie on a cycle, and a graph whose
// components are single vertices keeps no copy of its edges.
Graph InnerPredecessors(const Graph& graph, const std::vector<Vertex>& componentOf) {
  const Vertex count = graph.VertexCount();
  const auto inner = [&](Vertex from, Vertex to) { return componentOf[to] == componentOf[from]; };
  std::vector<std::size_t> offsets(static_cast<std::size_t>(count) + 1, 0);
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (inner(from, to)) ++offsets[to + 1];
    }
  }
  for (Vertex v = 0; v < count; ++v) offsets[v + 1] += offsets[v];
  // Tails taken in ascending order, so every row fills sorted.
  std::vector<std::size_t> next(offsets.begin(), offsets.end() - 1);
  std::vector<Vertex> tails(offsets.back());
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (inner(from, to)) tails[next[to]++] = from;
    }
  }
  return Graph::OfSortedRows(std::move(offsets), std::move(tails));
}

// The shortest closed walk through `start` read as the least sequence: the
// distances to `start` found backwards, breadth first, inside the
// component; then from `start` each step to the least successor one step
// nearer. Every successor one step nearer leads on to `start` in the
// fewest steps, so taking the least at each step gives the least walk.
class CycleFinder {
 public:
  CycleFinder(const Graph& graph, const std::vector<Vertex>& componentOf)
      : graph_(graph),
        componentOf_(componentOf),
        predecessors_(InnerPredecessors(graph, componentOf)),
        distance_(graph.VertexCount(), kNone) {}

  // Appends the walk to `cycles`; nothing when no edge of the component
  // returns to `start`.
  void AddCycleThrough(Vertex start, VertexLists& cycles) {
    FindDistancesTo(start);
    const Vertex component = componentOf_[start];
    Vertex length = kNone;
    for (const Vertex w : graph_.Successors(start)) {
      if (componentOf_[w] == component && distance_[w] != kNone)
        length = std::min(length, distance_[w] + 1);
    }
    if (length == kNone) return;
    cycles.vertices.push_back(start);
    for (Vertex at = start, left = length; left > 0; --left) {
      for (const Vertex w : graph_.Successors(at)) {
        if (componentOf_[w] == component && distance_[w] == left - 1) {
          at = w;
          break;
        }
      }
      cycles.vertices.push_back(at);
    }
    cycles.starts.push_back(cycles.vertices.size());
  }

 private:
  // Only the vertices of start's component are reached, so each component
  // costs its own vertices and edges.
  void FindDistancesTo(Vertex start) {
    queue_.clear();
    queue_.push_back(start);
    distance_[start] = 0;
    for (std::size_t head = 0; head < queue_.size(); ++head) {
      const Vertex v = queue_[head];
      for (const Vertex u : predecessors_.Successors(v)) {
        if (distance_[u] != kNone) continue;
        distance_[u] = distance_[v] + 1;
        queue_.push_back(u);
      }
    }
  }

  const Graph& graph_;
  const std::vector<Vertex>& componentOf_;
  Graph predecessors_;
  std::vector<Vertex> distance_;
  std::vector<Vertex> queue_;
};

}  // namespace

Graph CondensationOf(const Graph& graph, const VertexLists& strong) {
  const std::vector<Vertex> positionOf = PositionOfVertex(strong, graph.VertexCount());
  GraphBuilder builder(static_cast<Vertex>(strong.Count()));
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      if (positionOf[to] != positionOf[from]) builder.AddEdge(positionOf[from], positionOf[to]);
    }
  }
  return builder.Build();
}

VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong) {
  const std::vector<Vertex> componentOf = PositionOfVertex(strong, graph.VertexCount());
  CycleFinder finder(graph, componentOf);
  VertexLists cycles;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    const bool anyInnerEdge = component.size() > 1 || graph.HasEdge(component[0], component[0]);
    if (anyInnerEdge) finder.AddCycleThrough(component[0], cycles);
  }
  return cycles;
}

}  // namespace graphcomp
