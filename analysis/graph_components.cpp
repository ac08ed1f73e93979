#include "analysis/graph_components.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "analysis/report_order.h"

namespace graphcomp {
namespace {

constexpr Vertex kNone = std::numeric_limits<Vertex>::max();

// Disjoint sets of vertices, joined by size, with the paths halved on every
// look-up: near-constant time a step and two words a vertex, where a search
// over the edges both ways would need the predecessors too.
class DisjointSets {
 public:
  explicit DisjointSets(Vertex count) : parent_(count), size_(count, 1) {
    std::iota(parent_.begin(), parent_.end(), Vertex{0});
  }

  Vertex Find(Vertex v) {
    while (parent_[v] != v) {
      parent_[v] = parent_[parent_[v]];
      v = parent_[v];
    }
    return v;
  }

  void Join(Vertex a, Vertex b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (size_[a] < size_[b]) std::swap(a, b);
    parent_[b] = a;
    size_[a] += size_[b];
  }

 private:
  std::vector<Vertex> parent_;
  std::vector<Vertex> size_;
};

// The vertices grouped by a component number each, numbered in order of
// their lowest vertex: the groups in that order, each in ascending order.
VertexLists GroupedAscending(const std::vector<Vertex>& componentOf, Vertex componentCount) {
  VertexLists lists;
  lists.starts.assign(componentCount + 1, 0);
  for (const Vertex component : componentOf) ++lists.starts[component + 1];
  for (Vertex k = 0; k < componentCount; ++k) lists.starts[k + 1] += lists.starts[k];
  std::vector<std::size_t> next(lists.starts.begin(), lists.starts.end() - 1);
  lists.vertices.resize(componentOf.size());
  for (Vertex v = 0; v < componentOf.size(); ++v) lists.vertices[next[componentOf[v]]++] = v;
  return lists;
}

// A step of an iterative depth-first search: the vertex and how far along
// its row the search has come.
struct SearchStep {
  Vertex vertex;
  std::size_t nextEdge;
};

// The strong component of each vertex, numbered in the order Tarjan's
// search closes them, by that search run on a stack of its own.
struct TarjanResult {
  std::vector<Vertex> componentOf;
  Vertex componentCount = 0;
};

TarjanResult TarjanComponents(const Graph& graph) {
  const Vertex count = graph.VertexCount();
  TarjanResult result{.componentOf = std::vector<Vertex>(count, kNone)};
  std::vector<Vertex> index(count, kNone);
  std::vector<Vertex> low(count);
  std::vector<Vertex> open;  // reached, not yet in a component
  std::vector<SearchStep> path;
  Vertex reached = 0;
  const auto reach = [&](Vertex v) {
    index[v] = low[v] = reached++;
    open.push_back(v);
    path.push_back({v, 0});
  };
  for (Vertex root = 0; root < count; ++root) {
    if (index[root] != kNone) continue;
    reach(root);
    while (!path.empty()) {
      SearchStep& step = path.back();
      const Vertex v = step.vertex;
      const auto successors = graph.Successors(v);
      if (step.nextEdge < successors.size()) {
        const Vertex w = successors[step.nextEdge++];
        if (index[w] == kNone) {
          reach(w);
        } else if (result.componentOf[w] == kNone) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      path.pop_back();
      if (!path.empty()) {
        const Vertex parent = path.back().vertex;
        low[parent] = std::min(low[parent], low[v]);
      }
      if (low[v] != index[v]) continue;
      Vertex member;
      do {
        member = open.back();
        open.pop_back();
        result.componentOf[member] = result.componentCount;
      } while (member != v);
      ++result.componentCount;
    }
  }
  return result;
}

// Component numbers changed to the order of each component's lowest vertex.
Vertex RenumberByLowestVertex(std::vector<Vertex>& componentOf, Vertex componentCount) {
  std::vector<Vertex> byLowest(componentCount, kNone);
  Vertex next = 0;
  for (Vertex& component : componentOf) {
    if (byLowest[component] == kNone) byLowest[component] = next++;
    component = byLowest[component];
  }
  return next;
}

}  // namespace

VertexLists ConnectedComponents(const Graph& graph) {
  const Vertex count = graph.VertexCount();
  DisjointSets sets(count);
  for (Vertex from = 0; from < count; ++from) {
    for (const Vertex to : graph.Successors(from)) sets.Join(from, to);
  }
  std::vector<Vertex> componentOf(count);
  for (Vertex v = 0; v < count; ++v) componentOf[v] = sets.Find(v);
  return GroupedAscending(componentOf, RenumberByLowestVertex(componentOf, count));
}

// Each component is laid out in search order where GroupedAscending would
// put it in ascending order: a depth-first search from its lowest vertex,
// trying successors in increasing order and staying inside the component,
// lists each vertex when it first reaches it. A strong component is
// reachable from any of its vertices, so the search reaches all of them.
VertexLists StrongComponents(const Graph& graph) {
  TarjanResult tarjan = TarjanComponents(graph);
  std::vector<Vertex>& componentOf = tarjan.componentOf;
  const Vertex componentCount = RenumberByLowestVertex(componentOf, tarjan.componentCount);
  VertexLists lists = GroupedAscending(componentOf, componentCount);

  std::vector<bool> listed(graph.VertexCount(), false);
  std::vector<SearchStep> path;
  for (Vertex k = 0; k < componentCount; ++k) {
    const std::size_t first = lists.starts[k];
    if (lists.starts[k + 1] - first == 1) continue;
    std::size_t end = first;
    const auto list = [&](Vertex v) {
      lists.vertices[end++] = v;
      listed[v] = true;
      path.push_back({v, 0});
    };
    list(lists.vertices[first]);
    while (!path.empty()) {
      SearchStep& step = path.back();
      const auto successors = graph.Successors(step.vertex);
      Vertex next = kNone;
      while (step.nextEdge < successors.size() && next == kNone) {
        const Vertex w = successors[step.nextEdge++];
        if (componentOf[w] == k && !listed[w]) next = w;
      }
      // `step` is not used past here: listing a vertex may move the path.
      if (next == kNone) {
        path.pop_back();
      } else {
        list(next);
      }
    }
  }
  return lists;
}

VertexLists InReportOrder(const VertexLists& strong) {
  VertexLists ordered;
  ordered.vertices.reserve(strong.vertices.size());
  ordered.starts.reserve(strong.starts.size());
  ForEachInReportOrder(
      strong.Count(), [&](std::size_t k) { return strong.List(k).size(); },
      [&](std::size_t k) { ordered.Add(strong.List(k)); });
  return ordered;
}

}  // namespace graphcomp
