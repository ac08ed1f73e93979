// The reasons for the strong components: the edges between them and the
// closed walk through each, checked exactly on small graphs, as walks on
// random ones, and against networkx's condensation.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "analysis/graph_components.h"
#include "tests/support/networkx_graphs.h"
#include "tests/support/relations.h"

namespace graphcomp {
namespace {

using Components = std::vector<std::vector<int>>;

// The components numbered from 1, as the tables give them, as the lists the
// analyses take.
VertexLists ListsOf(const Components& components) {
  VertexLists lists;
  for (const auto& component : components) {
    std::vector<Vertex> vertices;
    for (const int vertex : component) vertices.push_back(static_cast<Vertex>(vertex - 1));
    lists.Add(vertices);
  }
  return lists;
}

Components ClosedWalksOf(const Relation& relation, const Components& strong) {
  VertexLists walks;
  EXPECT_TRUE(ClosedWalks(GraphOf(relation), ListsOf(strong), walks));
  return test::AsVectors(walks);
}

// The condensation's edges as pairs of positions, ascending.
std::vector<std::pair<int, int>> CondensationPairs(const Relation& relation,
                                                   const Components& strong) {
  const VertexLists condensation = CondensationOf(GraphOf(relation), ListsOf(strong));
  EXPECT_EQ(condensation.Count(), strong.size());
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t from = 0; from < condensation.Count(); ++from) {
    for (const Vertex to : condensation.List(from)) {
      pairs.emplace_back(static_cast<int>(from), static_cast<int>(to));
    }
  }
  return pairs;
}

// The strong components in the order of the JSON report: those of two or
// more vertices as StrongComponents lists them, then the single vertices.
Components ReportOrder(const Relation& relation) {
  Components several;
  Components singles;
  for (const auto& component : test::AsVectors(StrongComponents(GraphOf(relation)))) {
    (component.size() > 1 ? several : singles).push_back(component);
  }
  std::sort(singles.begin(), singles.end());
  several.insert(several.end(), singles.begin(), singles.end());
  return several;
}

Relation WithEdges(int vertexCount, std::string_view edges) {
  return RelationOf(test::MatrixWithEdges(edges), vertexCount);
}

struct WalkCase {
  std::string name;
  int vertexCount;
  std::string edges;
  Components walks;
  std::vector<std::pair<int, int>> condensation;
};

void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

class ReasonsExactTest : public testing::TestWithParam<WalkCase> {};

TEST_P(ReasonsExactTest, WalksAndCondensation) {
  const WalkCase& c = GetParam();
  const Relation relation = WithEdges(c.vertexCount, c.edges);
  const Components strong = ReportOrder(relation);
  EXPECT_EQ(ClosedWalksOf(relation, strong), c.walks);
  EXPECT_EQ(CondensationPairs(relation, strong), c.condensation);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, ReasonsExactTest,
    testing::Values(
        WalkCase{"one vertex without a loop", 1, "", {}, {}},
        WalkCase{"a loop on a single vertex", 4, "dd ab", {{4, 4}}, {{0, 1}}},
        WalkCase{"a triangle", 3, "ab bc ca", {{1, 2, 3, 1}}, {}},
        // StrongComponents lists a, b, d, c; from d the shortest way to c is
        // back through a, and from c to a through d.
        WalkCase{
            "a diamond closed by one edge back", 4, "ab ac bd cd da", {{1, 2, 4, 1, 3, 4, 1}}, {}},
        WalkCase{"components before the loops of single vertices",
                 6,
                 "ee ab ba bc cd dc ff fa",
                 {{1, 2, 1}, {3, 4, 3}, {5, 5}, {6, 6}},
                 {{0, 1}, {3, 0}}},
        // c->a and d->c: positions are a,b = 0, then c = 1, d = 2.
        WalkCase{"edges between single vertices and a component",
                 4,
                 "ab ba ca dc da",
                 {{1, 2, 1}},
                 {{1, 0}, {2, 0}, {2, 1}}}));

// Breadth first with the lower successor first: a reaches d in two steps
// through b or through c, and the walk takes b. The component is listed here
// as a caller may list it, a then d, so that the first segment has the tie.
TEST(ReasonsWalkTest, TiesGoToTheLowerSuccessor) {
  const Relation relation = WithEdges(4, "ac ab cd bd da");
  EXPECT_EQ(ClosedWalksOf(relation, {{1, 4, 2, 3}}), (Components{{1, 2, 4, 1, 2, 4, 1, 3, 4, 1}}));
}

// The fewest steps from `from` to each vertex inside `inside`, by the test's
// own breadth-first search; -1 where it cannot go.
std::vector<int> Distances(const Relation& relation, const std::set<int>& inside, int from) {
  std::vector<int> distance(relation.vertexCount + 1, -1);
  std::deque<int> queue{from};
  distance[from] = 0;
  while (!queue.empty()) {
    const int vertex = queue.front();
    queue.pop_front();
    for (const int next : inside) {
      if (relation.HasEdge(vertex, next) && distance[next] < 0) {
        distance[next] = distance[vertex] + 1;
        queue.push_back(next);
      }
    }
  }
  return distance;
}

// The path from `from` to `to` that a queue-driven breadth-first search
// finds, the successors of each vertex tried in increasing order and each
// vertex kept with the first vertex that reached it; without `from`.
std::vector<int> QueuePath(const Relation& relation, const std::set<int>& inside, int from,
                           int to) {
  std::map<int, int> reachedFrom{{from, 0}};
  std::deque<int> queue{from};
  while (!queue.empty() && !reachedFrom.count(to)) {
    const int vertex = queue.front();
    queue.pop_front();
    for (const int next : inside) {
      if (relation.HasEdge(vertex, next) && !reachedFrom.count(next)) {
        reachedFrom[next] = vertex;
        queue.push_back(next);
      }
    }
  }
  std::vector<int> path;
  for (int vertex = to; vertex != from; vertex = reachedFrom.at(vertex)) path.push_back(vertex);
  std::reverse(path.begin(), path.end());
  return path;
}

// A walk for `component`: closed, each step an edge inside the component,
// made of shortest paths from each listed vertex to the next.
void ExpectClosedWalkOf(const Relation& relation, const std::vector<int>& component,
                        const std::vector<int>& walk) {
  const std::set<int> inside(component.begin(), component.end());
  ASSERT_GE(walk.size(), 2u);
  EXPECT_EQ(walk.front(), component.front());
  EXPECT_EQ(walk.back(), component.front());
  for (std::size_t k = 0; k + 1 < walk.size(); ++k) {
    EXPECT_TRUE(relation.HasEdge(walk[k], walk[k + 1])) << walk[k] << "->" << walk[k + 1];
    EXPECT_TRUE(inside.count(walk[k])) << walk[k];
  }
  EXPECT_EQ(std::set<int>(walk.begin(), walk.end()), inside);
  if (component.size() == 1) {  // the loop is the walk
    EXPECT_EQ(walk.size(), 2u);
    return;
  }
  // A shortest path meets its end only at its end, so each segment ends at
  // the first visit to the next listed vertex.
  std::size_t at = 0;
  for (std::size_t k = 0; k < component.size(); ++k) {
    const int from = component[k];
    const int to = component[(k + 1) % component.size()];
    const auto end = std::find(walk.begin() + static_cast<std::ptrdiff_t>(at) + 1, walk.end(), to);
    ASSERT_NE(end, walk.end()) << "no way on to " << to;
    const auto steps = static_cast<std::size_t>(end - walk.begin()) - at;
    EXPECT_EQ(static_cast<int>(steps), Distances(relation, inside, from)[to])
        << "from " << from << " to " << to;
    EXPECT_EQ(std::vector<int>(walk.begin() + static_cast<std::ptrdiff_t>(at) + 1, end + 1),
              QueuePath(relation, inside, from, to))
        << "from " << from << " to " << to;
    at += steps;
  }
  EXPECT_EQ(at, walk.size() - 1);
}

TEST(ReasonsWalkTest, RandomGraphsGiveShortestClosedWalksThroughEachComponent) {
  std::mt19937 random(314);
  std::uniform_int_distribution<int> vertexCount(1, kMaxVertices);
  std::uniform_real_distribution<double> density(0.02, 0.4);
  for (int round = 0; round < 500; ++round) {
    const int count = vertexCount(random);
    const Relation relation =
        RelationOf(test::RandomMatrix(random, count, density(random), round % 3 == 0), count);
    const Components strong = ReportOrder(relation);
    const Components walks = ClosedWalksOf(relation, strong);
    std::size_t next = 0;
    for (const std::vector<int>& component : strong) {
      const bool walked = component.size() > 1 || relation.HasEdge(component[0], component[0]);
      if (!walked) continue;
      ASSERT_LT(next, walks.size());
      SCOPED_TRACE("round " + std::to_string(round) + ", component of " +
                   std::to_string(component.front()));
      ExpectClosedWalkOf(relation, component, walks[next++]);
    }
    EXPECT_EQ(next, walks.size());
  }
}

// networkx's condensation of random graphs on 1..n, its nodes mapped to the
// positions of their members among the strong components.
TEST(ReasonsCondensationTest, EdgesAreNetworkxsCondensation) {
  const nlohmann::json graphs = test::RunNetworkx("condensation", "-", 300, 5);
  ASSERT_TRUE(graphs.is_array()) << "/usr/bin/python3 with networkx is needed";
  for (const auto& graph : graphs) {
    Relation relation{.vertexCount = graph.at("vertexCount").get<int>()};
    for (const auto& edge : graph.at("edges")) relation.AddEdge(edge[0], edge[1]);
    const Components strong = ReportOrder(relation);
    std::map<std::vector<int>, int> positionOf;
    for (std::size_t k = 0; k < strong.size(); ++k) {
      std::vector<int> members = strong[k];
      std::sort(members.begin(), members.end());
      positionOf[members] = static_cast<int>(k);
    }
    std::vector<std::pair<int, int>> expected;
    for (const auto& pair : graph.at("condensation")) {
      expected.emplace_back(positionOf.at(pair[0].get<std::vector<int>>()),
                            positionOf.at(pair[1].get<std::vector<int>>()));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(CondensationPairs(relation, strong), expected) << graph.dump();
  }
}

}  // namespace
}  // namespace graphcomp
