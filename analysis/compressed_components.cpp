#include <algorithm>
#include <limits>
#include <numeric>

#include "analysis/compressed_rows.h"

namespace graphcomp::by_rows {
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
// its row the search has come (a row holds fewer than 2^32 edges, as no
// vertex has an edge twice).
struct SearchStep {
  Vertex vertex;
  Vertex nextEdge;
};

// What Tarjan's search, run on a stack of its own from each vertex not yet
// reached in ascending order, finds: the strong component of each vertex,
// numbered in the order the search closes them; the vertices in the order
// the search reached them; and for each component whether the search
// entered it at its lowest vertex.
struct TarjanResult {
  std::vector<Vertex> componentOf;
  std::vector<Vertex> reachOrder;
  std::vector<bool> enteredAtLowest;
  Vertex componentCount = 0;
};

TarjanResult TarjanComponents(const Graph& graph) {
  const Vertex count = graph.VertexCount();
  // index[v]: when the search reached v; kNone before, kDone once v is in a
  // component, which no low point takes as its minimum. So one look at an
  // edge's head tells all the search needs of it.
  constexpr Vertex kDone = kNone - 1;
  TarjanResult result;
  result.componentOf.resize(count);
  result.reachOrder.reserve(count);
  std::vector<Vertex> index(count, kNone);
  std::vector<Vertex> low(count);
  std::vector<Vertex> open;  // reached, not yet in a component
  std::vector<SearchStep> path;
  const auto reach = [&](Vertex v) {
    index[v] = low[v] = static_cast<Vertex>(result.reachOrder.size());
    result.reachOrder.push_back(v);
    open.push_back(v);
    path.push_back({v, 0});
  };
  const auto close = [&](Vertex root) {
    Vertex member;
    Vertex lowest = root;
    do {
      member = open.back();
      open.pop_back();
      index[member] = kDone;
      result.componentOf[member] = result.componentCount;
      lowest = std::min(lowest, member);
    } while (member != root);
    result.enteredAtLowest.push_back(lowest == root);
    ++result.componentCount;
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
        } else {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      path.pop_back();
      if (!path.empty()) {
        const Vertex parent = path.back().vertex;
        low[parent] = std::min(low[parent], low[v]);
      }
      if (low[v] == index[v]) close(v);
    }
  }
  return result;
}

// Component numbers below `numbers` changed to the order of each
// component's lowest vertex: the count of components, and in `newNumber`
// the new number of each old one.
Vertex RenumberByLowestVertex(std::vector<Vertex>& componentOf, Vertex numbers,
                              std::vector<Vertex>& newNumber) {
  newNumber.assign(numbers, kNone);
  Vertex next = 0;
  for (Vertex& component : componentOf) {
    if (newNumber[component] == kNone) newNumber[component] = next++;
    component = newNumber[component];
  }
  return next;
}

// Lists component k of `lists` (in place of its ascending order) as a
// depth-first search from its lowest vertex finds its vertices, trying
// successors in increasing order and staying inside the component. Each
// vertex listed leaves the component in `componentOf`, so one look at an
// edge's head tells whether to go there.
void ListInSearchOrder(const Graph& graph, std::vector<Vertex>& componentOf, Vertex k,
                       VertexLists& lists, std::vector<SearchStep>& path) {
  std::size_t end = lists.starts[k];
  const auto list = [&](Vertex v) {
    lists.vertices[end++] = v;
    componentOf[v] = kNone;
    path.push_back({v, 0});
  };
  list(lists.vertices[end]);
  while (!path.empty()) {
    SearchStep& step = path.back();
    const auto successors = graph.Successors(step.vertex);
    Vertex next = kNone;
    while (step.nextEdge < successors.size() && next == kNone) {
      const Vertex w = successors[step.nextEdge++];
      if (componentOf[w] == k) next = w;
    }
    // `step` is not used past here: listing a vertex may move the path.
    if (next == kNone) {
      path.pop_back();
    } else {
      list(next);
    }
  }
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
  std::vector<Vertex> newNumber;
  return GroupedAscending(componentOf, RenumberByLowestVertex(componentOf, count, newNumber));
}

// Each component of two or more vertices is laid out in search order where
// GroupedAscending put it in ascending order: a depth-first search from its
// lowest vertex, trying successors in increasing order and staying inside
// the component, lists each vertex when it first reaches it (a strong
// component is reachable from any of its vertices, so the search reaches
// all of them). Where Tarjan's search entered a component at its lowest
// vertex, it reached the component's vertices in just that order: what it
// met outside the component on the way leads back to none of them. So only
// the other components need a search of their own.
VertexLists StrongComponents(const Graph& graph) {
  TarjanResult tarjan = TarjanComponents(graph);
  std::vector<Vertex>& componentOf = tarjan.componentOf;
  std::vector<Vertex> newNumber;
  const Vertex componentCount =
      RenumberByLowestVertex(componentOf, tarjan.componentCount, newNumber);
  VertexLists lists = GroupedAscending(componentOf, componentCount);
  std::vector<bool> enteredAtLowest(componentCount);
  for (Vertex old = 0; old < componentCount; ++old) {
    enteredAtLowest[newNumber[old]] = tarjan.enteredAtLowest[old];
  }
  const auto several = [&](Vertex k) { return lists.starts[k + 1] - lists.starts[k] > 1; };

  std::vector<std::size_t> fill(lists.starts.begin(), lists.starts.end() - 1);
  for (const Vertex v : tarjan.reachOrder) {
    const Vertex k = componentOf[v];
    if (several(k) && enteredAtLowest[k]) lists.vertices[fill[k]++] = v;
  }
  tarjan.reachOrder = {};
  std::vector<SearchStep> path;
  for (Vertex k = 0; k < componentCount; ++k) {
    if (several(k) && !enteredAtLowest[k]) ListInSearchOrder(graph, componentOf, k, lists, path);
  }
  return lists;
}

}  // namespace graphcomp::by_rows
