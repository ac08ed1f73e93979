// The graph of every size: its rows as the builder makes them, its analyses
// against the bit-row analyses on small graphs, against networkx on random
// digraphs of up to 100,000 vertices, against searches of the test's own
// for the cycles, and on a chain and a cycle of ten million vertices.
#include "relation/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "analysis/components.h"
#include "analysis/compressed_rows.h"
#include "analysis/graph_components.h"
#include "tests/support/command_output.h"
#include "tests/support/graph_edges.h"
#include "tests/support/networkx_graphs.h"
#include "tests/support/relations.h"

namespace graphcomp {
namespace {

using test::Edge;
using test::EdgesOf;
using Lists = std::vector<std::vector<Vertex>>;

Lists ListsOf(const VertexLists& lists) {
  Lists out;
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    const auto list = lists.List(k);
    out.emplace_back(list.begin(), list.end());
  }
  return out;
}

Graph Built(Vertex vertexCount, const std::vector<Edge>& edges, bool bothWays = false) {
  GraphBuilder builder(vertexCount);
  for (const auto& [from, to] : edges) builder.AddEdge(from, to);
  return builder.Build(bothWays);
}

struct BuildCase {
  const char* name;
  Vertex vertexCount;
  std::vector<Edge> edges;
  bool bothWays;
  Vertex wantVertices;
  std::vector<std::vector<Vertex>> wantRows;
};

void PrintTo(const BuildCase& c, std::ostream* out) { *out << c.name; }

class GraphBuildTest : public testing::TestWithParam<BuildCase> {};

TEST_P(GraphBuildTest, RowsAreSortedWithoutRepeats) {
  const BuildCase& c = GetParam();
  const Graph graph = Built(c.vertexCount, c.edges, c.bothWays);
  ASSERT_EQ(graph.VertexCount(), c.wantVertices);
  std::size_t edges = 0;
  for (Vertex v = 0; v < graph.VertexCount(); ++v) {
    const auto row = graph.Successors(v);
    EXPECT_EQ(std::vector<Vertex>(row.begin(), row.end()), c.wantRows[v]) << "row " << v;
    edges += c.wantRows[v].size();
  }
  EXPECT_EQ(graph.EdgeCount(), edges);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphBuildTest,
    testing::Values(
        BuildCase{"no vertices", 0, {}, false, 0, {}},
        BuildCase{"vertices without edges", 3, {}, false, 3, {{}, {}, {}}},
        BuildCase{"edges in any order, repeats once, loops kept",
                  3,
                  {{2, 0}, {0, 2}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {1, 1}},
                  false,
                  3,
                  {{1, 2}, {1}, {0}}},
        BuildCase{"an id past the count raises it", 1, {{4, 0}}, false, 5, {{}, {}, {}, {}, {0}}},
        BuildCase{"both ways: each edge once in each direction, a loop once",
                  3,
                  {{0, 1}, {1, 0}, {2, 2}, {2, 1}},
                  true,
                  3,
                  {{1}, {0, 2}, {1, 2}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(GraphBuildTest, RandomEdgesGiveTheSetOfEdges) {
  std::mt19937 random(17);
  for (int round = 0; round < 50; ++round) {
    const Vertex count = 1 + random() % 300;
    std::vector<Edge> edges(random() % 2000);
    for (auto& edge : edges) edge = {random() % count, random() % count};
    // Rows long enough to be sorted apart from the short ones, repeats too.
    if (round % 3 == 0) {
      for (int k = 0; k < 500; ++k) edges.emplace_back(0, random() % count);
    }
    const bool bothWays = round % 2 == 1;
    std::set<Edge> expected(edges.begin(), edges.end());
    if (bothWays) {
      for (const auto& [from, to] : edges) expected.emplace(to, from);
    }
    const Graph graph = Built(count, edges, bothWays);
    EXPECT_EQ(EdgesOf(graph), expected);
    EXPECT_EQ(graph.EdgeCount(), expected.size());
    for (const auto& [from, to] : expected) EXPECT_TRUE(graph.HasEdge(from, to));
  }
}

// Rows either side of the most edges a row may have to be sorted where it
// stands (64 as given, repeats and the reverse edges of both ways counted),
// in a graph that has rows of both kinds: each row ascending, every repeat
// dropped.
TEST(GraphBuildTest, RowsEitherSideOfTheInPlaceLengthAreSortedWithoutRepeats) {
  constexpr Vertex kVertices = 300;
  std::mt19937 random(29);
  for (const std::size_t length : {1u, 62u, 63u, 64u, 65u, 66u, 129u}) {
    for (const std::size_t repeats : {0u, 1u, 7u}) {
      if (repeats >= length) continue;
      for (const bool bothWays : {false, true}) {
        SCOPED_TRACE(testing::Message() << length << " edges, " << repeats << " repeats"
                                        << (bothWays ? ", both ways" : ""));
        // Row 0: `length` entries, the last `repeats` of them repeats, in
        // no order; given as edges into vertex 0 when both ways.
        std::vector<Vertex> heads;
        for (std::size_t k = 0; k + repeats < length; ++k) heads.push_back(kVertices - 1 - 2 * k);
        for (std::size_t k = 0; heads.size() < length; ++k)
          heads.push_back(heads[k % heads.size()]);
        std::shuffle(heads.begin(), heads.end(), random);
        std::vector<Edge> edges;
        for (const Vertex head : heads) {
          edges.push_back(bothWays ? Edge{head, 0} : Edge{0, head});
        }
        // Row 1 long and row 2 short whatever row 0 is.
        for (Vertex head = kVertices - 1; head > 100; --head) edges.emplace_back(1, head);
        edges.emplace_back(2, 5);
        edges.emplace_back(2, 3);
        std::set<Edge> expected(edges.begin(), edges.end());
        if (bothWays) {
          for (const auto& [from, to] : edges) expected.emplace(to, from);
        }
        const Graph graph = Built(kVertices, edges, bothWays);
        for (Vertex v = 0; v < 3; ++v) {
          const auto row = graph.Successors(v);
          EXPECT_TRUE(std::adjacent_find(row.begin(), row.end(), std::greater_equal<>()) ==
                      row.end())
              << "row " << v << " is not ascending without repeats";
        }
        EXPECT_EQ(EdgesOf(graph), expected);
        EXPECT_EQ(graph.EdgeCount(), expected.size());
      }
    }
  }
}

TEST(GraphOfRelationTest, BitRowsAndBack) {
  std::mt19937 random(3);
  for (int count = 1; count <= kMaxVertices; ++count) {
    const Relation relation = RelationOf(test::RandomMatrix(random, count, 0.2, true), count);
    const Graph graph = GraphOf(relation);
    EXPECT_EQ(graph.VertexCount(), static_cast<Vertex>(count));
    ASSERT_NE(graph.KeptBitRows(), nullptr);
    EXPECT_EQ(graph.KeptBitRows()->relation, relation);
    EXPECT_EQ(graph.KeptBitRows()->predecessors, PredecessorsOf(relation.successors));
    std::set<Edge> expected;
    for (int from = 1; from <= count; ++from) {
      for (int to = 1; to <= count; ++to) {
        if (relation.HasEdge(from, to)) expected.emplace(from - 1, to - 1);
      }
    }
    EXPECT_EQ(EdgesOf(graph), expected);
  }
}

// A graph of up to 26 vertices is analysed on its bit rows; its compressed
// rows, the way of every larger graph, must give exactly the same lists in
// the same order, so that neither way can drift from the other and the
// reports of every size stay one report.
TEST(GraphAnalysesTest, BitRowsAndCompressedRowsGiveTheSameLists) {
  std::mt19937 random(2718);
  std::vector<Relation> relations;
  for (const auto& shape : test::ShapedGraphs()) relations.push_back(RelationOf(shape.matrix, 26));
  for (int round = 0; round < 600; ++round) {
    const int count = 1 + static_cast<int>(random() % kMaxVertices);
    const double density = std::uniform_real_distribution<double>(0.0, 0.5)(random);
    relations.push_back(
        RelationOf(test::RandomMatrix(random, count, density, round % 2 == 0), count));
  }
  for (const Relation& relation : relations) {
    const Graph graph = GraphOf(relation);
    ASSERT_NE(graph.KeptBitRows(), nullptr);
    SCOPED_TRACE(::testing::PrintToString(EdgesOf(graph)));
    EXPECT_EQ(ListsOf(ConnectedComponents(graph)), ListsOf(by_rows::ConnectedComponents(graph)));
    const VertexLists strong = StrongComponents(graph);
    EXPECT_EQ(ListsOf(strong), ListsOf(by_rows::StrongComponents(graph)));
    const VertexLists ordered = StrongComponentsInReportOrder(graph);
    EXPECT_EQ(ListsOf(ordered), ListsOf(InReportOrder(by_rows::StrongComponents(graph))));
    EXPECT_EQ(ListsOf(CondensationOf(graph, ordered)),
              ListsOf(by_rows::CondensationOf(graph, ordered)));
    EXPECT_EQ(ListsOf(ShortestCycles(graph, ordered)),
              ListsOf(by_rows::ShortestCycles(graph, ordered)));
    VertexLists walks;
    EXPECT_TRUE(ClosedWalks(graph, ordered, walks));
  }
}

using Predecessors = std::vector<std::vector<Vertex>>;

Predecessors PredecessorsOf(const std::set<Edge>& edges, Vertex vertexCount) {
  Predecessors predecessors(vertexCount);
  for (const auto& [from, to] : edges) predecessors[to].push_back(from);
  return predecessors;
}

// The fewest steps from each vertex to `to`, by a breadth-first search of
// the test's own along the predecessors, inside `inside`.
std::map<Vertex, int> DistancesTo(const Predecessors& predecessors, const std::set<Vertex>& inside,
                                  Vertex to) {
  std::map<Vertex, int> distance{{to, 0}};
  std::deque<Vertex> queue{to};
  while (!queue.empty()) {
    const Vertex v = queue.front();
    queue.pop_front();
    for (const Vertex from : predecessors[v]) {
      if (inside.count(from) && !distance.count(from)) {
        distance[from] = distance[v] + 1;
        queue.push_back(from);
      }
    }
  }
  return distance;
}

// Every closed walk of `length` steps inside `inside` from `start`, the
// least of them; empty when there is none. Brute force, for small graphs.
std::vector<Vertex> LeastClosedWalk(const Graph& graph, const std::set<Vertex>& inside,
                                    Vertex start, std::size_t length) {
  std::vector<Vertex> best;
  std::vector<Vertex> walk{start};
  // Depth-first over every walk, successors ascending, so the first closed
  // one found is the least.
  std::vector<std::size_t> next{0};
  while (!walk.empty() && best.empty()) {
    const auto row = graph.Successors(walk.back());
    if (walk.size() == length + 1 || next.back() >= row.size()) {
      if (walk.size() == length + 1 && walk.back() == start) best = walk;
      walk.pop_back();
      next.pop_back();
      continue;
    }
    const Vertex w = row[next.back()++];
    if (!inside.count(w)) continue;
    walk.push_back(w);
    next.push_back(0);
  }
  return best;
}

// A cycle for each strong component with an edge inside, in the order given:
// closed at the component's first vertex, every step an edge inside the
// component, as short as the breadth-first search says; and, where the graph
// is small enough, the least such walk.
void ExpectShortestCycles(const Graph& graph, const VertexLists& strong, bool bruteForce) {
  const std::set<Edge> edges = EdgesOf(graph);
  const Predecessors predecessors = PredecessorsOf(edges, graph.VertexCount());
  const VertexLists cycles = ShortestCycles(graph, strong);
  std::size_t next = 0;
  for (std::size_t k = 0; k < strong.Count(); ++k) {
    const auto component = strong.List(k);
    const Vertex start = component.front();
    if (component.size() == 1 && !graph.HasEdge(start, start)) continue;
    ASSERT_LT(next, cycles.Count());
    const auto cycle = cycles.List(next++);
    SCOPED_TRACE("component of " + std::to_string(start));
    const std::set<Vertex> inside(component.begin(), component.end());
    ASSERT_GE(cycle.size(), 2u);
    EXPECT_EQ(cycle.front(), start);
    EXPECT_EQ(cycle.back(), start);
    for (std::size_t s = 0; s + 1 < cycle.size(); ++s) {
      EXPECT_TRUE(edges.count({cycle[s], cycle[s + 1]})) << cycle[s] << "->" << cycle[s + 1];
      EXPECT_TRUE(inside.count(cycle[s + 1]));
    }
    const auto distance = DistancesTo(predecessors, inside, start);
    int shortest = -1;
    for (const Vertex w : graph.Successors(start)) {
      if (inside.count(w) && distance.count(w) && (shortest < 0 || distance.at(w) + 1 < shortest))
        shortest = distance.at(w) + 1;
    }
    EXPECT_EQ(static_cast<int>(cycle.size()) - 1, shortest);
    if (bruteForce) {
      EXPECT_EQ(std::vector<Vertex>(cycle.begin(), cycle.end()),
                LeastClosedWalk(graph, inside, start, cycle.size() - 1));
    }
  }
  EXPECT_EQ(next, cycles.Count());
}

TEST(GraphCyclesTest, TheLeastShortestCycleOfEachComponent) {
  // {0, 1, 2, 3}: 0->1->3->0 and 0->2->3->0 tie, 1 is less; the longer
  // 0->1->2->3->0 is not shortest. {4}: a loop. {5, 6}: no loop on 5, but
  // one on 6, which is not 5's walk.
  const Graph graph = Built(
      7, {{0, 2}, {0, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 0}, {4, 4}, {5, 6}, {6, 5}, {6, 6}, {3, 4}});
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  EXPECT_EQ(ListsOf(ShortestCycles(graph, strong)), (Lists{{0, 1, 3, 0}, {5, 6, 5}, {4, 4}}));
}

TEST(GraphCyclesTest, RandomSmallGraphsAgainstBruteForce) {
  std::mt19937 random(99);
  for (int round = 0; round < 400; ++round) {
    const Vertex count = 1 + random() % 9;
    std::vector<Edge> edges(random() % (3 * count));
    for (auto& edge : edges) edge = {random() % count, random() % count};
    const Graph graph = Built(count, edges);
    SCOPED_TRACE(::testing::PrintToString(EdgesOf(graph)));
    ExpectShortestCycles(graph, InReportOrder(StrongComponents(graph)), true);
  }
}

TEST(GraphCyclesTest, RandomLargerGraphsAgainstBreadthFirstSearch) {
  std::mt19937 random(7);
  for (const Vertex count : {200u, 1000u}) {
    for (const double perVertex : {0.8, 1.2, 2.0}) {
      std::vector<Edge> edges(static_cast<std::size_t>(count * perVertex));
      for (auto& edge : edges) edge = {random() % count, random() % count};
      const Graph graph = Built(count, edges);
      ExpectShortestCycles(graph, InReportOrder(StrongComponents(graph)), false);
    }
  }
}

// networkx's components and condensation of random digraphs of 1,000 to
// 100,000 vertices, read here from the files it wrote.
TEST(GraphNetworkxTest, ComponentsAndCondensationOfLargeRandomDigraphs) {
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string command = "/usr/bin/python3 '" GRAPHCOMP_NETWORKX_LARGE_SCRIPT "' '" +
                              folder.Path() +
                              "' 11 1000 1000 1000 2500 10000 11000 30000 30000 100000 120000";
  const test::CommandResult run = test::RunCommand(command);
  ASSERT_EQ(run.exitCode, 0) << "/usr/bin/python3 with networkx is needed";
  const nlohmann::json graphs = nlohmann::json::parse(run.output);
  ASSERT_EQ(graphs.size(), 5u);
  for (const auto& expected : graphs) {
    const std::string path = expected.at("path");
    SCOPED_TRACE(path);
    GraphBuilder builder(expected.at("vertices").get<Vertex>());
    std::ifstream in(path);
    for (Vertex from, to; in >> from >> to;) builder.AddEdge(from, to);
    const Graph graph = builder.Build();
    ASSERT_EQ(graph.VertexCount(), expected.at("vertices").get<Vertex>());

    const auto sortedSets = [](Lists lists) {
      for (auto& list : lists) std::sort(list.begin(), list.end());
      return std::set<std::vector<Vertex>>(lists.begin(), lists.end());
    };
    EXPECT_EQ(sortedSets(ListsOf(ConnectedComponents(graph))),
              sortedSets(expected.at("weak").get<Lists>()));
    const VertexLists strong = InReportOrder(StrongComponents(graph));
    EXPECT_EQ(sortedSets(ListsOf(strong)), sortedSets(expected.at("strong").get<Lists>()));

    // networkx names each component by its lowest vertex, which ours lists
    // first.
    std::set<Edge> condensation;
    const VertexLists ours = CondensationOf(graph, strong);
    ASSERT_EQ(ours.Count(), strong.Count());
    for (std::size_t from = 0; from < ours.Count(); ++from) {
      for (const Vertex to : ours.List(from))
        condensation.emplace(strong.List(from).front(), strong.List(to).front());
    }
    std::set<Edge> theirs;
    for (const auto& pair : expected.at("condensation")) theirs.emplace(pair[0], pair[1]);
    EXPECT_EQ(condensation, theirs);
    ExpectShortestCycles(graph, strong, false);
  }
}

// Ten million vertices: no analysis recurses, so none runs out of stack.
constexpr Vertex kDeep = 10'000'000;

TEST(GraphDeepTest, AChainOfTenMillionVertices) {
  GraphBuilder builder(kDeep);
  for (Vertex v = 0; v + 1 < kDeep; ++v) builder.AddEdge(v, v + 1);
  const Graph graph = builder.Build();
  const VertexLists connected = ConnectedComponents(graph);
  ASSERT_EQ(connected.Count(), 1u);
  EXPECT_TRUE(std::is_sorted(connected.vertices.begin(), connected.vertices.end()));
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  ASSERT_EQ(strong.Count(), kDeep);
  EXPECT_EQ(strong.List(kDeep - 1).front(), kDeep - 1);
  const VertexLists condensation = CondensationOf(graph, strong);
  EXPECT_EQ(condensation.vertices.size(), kDeep - 1u);
  EXPECT_EQ(ListsOf(condensation)[kDeep - 2], std::vector<Vertex>{kDeep - 1});
  EXPECT_EQ(ShortestCycles(graph, strong).Count(), 0u);
}

TEST(GraphDeepTest, ACycleOfTenMillionVertices) {
  GraphBuilder builder(kDeep);
  for (Vertex v = 0; v < kDeep; ++v) builder.AddEdge((v + 1) % kDeep, v);
  const Graph graph = builder.Build();
  const VertexLists strong = InReportOrder(StrongComponents(graph));
  ASSERT_EQ(strong.Count(), 1u);
  // From 0 the search goes down the cycle: 0, n-1, n-2, ..., 1.
  EXPECT_EQ(strong.vertices[0], 0u);
  EXPECT_EQ(strong.vertices[1], kDeep - 1);
  EXPECT_EQ(strong.vertices.back(), 1u);
  EXPECT_EQ(ConnectedComponents(graph).Count(), 1u);
  EXPECT_EQ(CondensationOf(graph, strong).vertices.size(), 0u);
  const VertexLists cycles = ShortestCycles(graph, strong);
  ASSERT_EQ(cycles.Count(), 1u);
  EXPECT_EQ(cycles.vertices.size(), kDeep + 1u);
  EXPECT_EQ(cycles.vertices[1], kDeep - 1);
  EXPECT_EQ(cycles.vertices.back(), 0u);
}

}  // namespace
}  // namespace graphcomp
