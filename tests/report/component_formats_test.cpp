// The JSON line read back by nlohmann-json and the digraph laid out by
// Graphviz's dot, both checked against the menu's reports and Boost.Graph.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/components.h"
#include "report/census.h"
#include "report/dot.h"
#include "report/json.h"
#include "screens/screens.h"
#include "tests/support/boost_oracle.h"
#include "tests/support/command_output.h"
#include "tests/support/program_on_path.h"
#include "tests/support/relations.h"
#include "tests/support/scratch.h"
#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

using nlohmann::json;
using test::BoostConnected;
using test::BoostStrong;
using test::Components;
using test::Describe;
using test::MatrixWithEdges;
using test::RandomMatrix;

// A relation of each size and density, with and without loops, and a few
// whose shape matters: no edges, every edge, loops only, the largest.
struct Sample {
  RelationMatrix matrix;
  std::int16_t vertexCount;
};

std::vector<Sample> SampleGraphs() {
  std::vector<Sample> graphs = {
      {MatrixWithEdges(""), 1},
      {MatrixWithEdges("aa"), 1},
      {MatrixWithEdges("ab bc ca"), 4},
      {MatrixWithEdges("aa bb cc ab"), 3},
      {MatrixWithEdges("ab ba cd dc ef fe"), 6},
      {MatrixWithEdges(test::CompleteEdges(kMaxVertices)), kMaxVertices},
      {MatrixWithEdges(""), kMaxVertices},
  };
  std::mt19937 random(2024);
  for (int vertexCount = 1; vertexCount <= kMaxVertices; vertexCount += 3) {
    for (const double density : {0.05, 0.15, 0.3, 0.6}) {
      const bool loops = vertexCount % 2 == 0;
      graphs.push_back({RandomMatrix(random, vertexCount, density, loops),
                        static_cast<std::int16_t>(vertexCount)});
    }
  }
  return graphs;
}

std::string Letters(const std::vector<int>& vertices) {
  std::string letters;
  for (const int vertex : vertices) letters += VertexLetter(vertex);
  return letters;
}

std::vector<std::string> LettersOf(const Components& components) {
  std::vector<std::string> letters;
  for (const auto& component : components) letters.push_back(Letters(component));
  return letters;
}

std::string SortedLetters(std::string letters) {
  std::sort(letters.begin(), letters.end());
  return letters;
}

std::vector<std::string> Rows(const Sample& graph) {
  return test::RowsOf(graph.matrix, graph.vertexCount);
}

int EdgeCount(const Sample& graph) {
  int edges = 0;
  for (const std::string& row : Rows(graph))
    edges += static_cast<int>(std::count(row.begin(), row.end(), '1'));
  return edges;
}

// Each list of names run together: for letters, the component as a word.
std::vector<std::string> Joined(const json& lists) {
  std::vector<std::string> joined;
  for (const auto& list : lists) {
    std::string word;
    for (const auto& name : list) word += name.get<std::string>();
    joined.push_back(word);
  }
  return joined;
}

std::vector<std::string> LettersUpTo(int vertexCount) {
  std::vector<std::string> letters;
  for (int vertex = 1; vertex <= vertexCount; ++vertex)
    letters.emplace_back(1, VertexLetter(vertex));
  return letters;
}

// `count` vertices named node0, node1, ..., with one strong component of
// two: node0 and node1.
Graph NamedTwoCycle(Vertex count) {
  GraphBuilder builder(count);
  builder.AddEdge(0, 1);
  builder.AddEdge(1, 0);
  Graph graph = builder.Build();
  std::vector<std::string> names;
  for (Vertex v = 0; v < count; ++v) names.push_back("node" + std::to_string(v));
  graph.SetNames(names);
  return graph;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The components as menu key 1 prints them: "komponenta 2 - b d ".
std::vector<std::string> ConnectedOfReport(const Sample& graph) {
  ScriptedConsole console;
  ReportComponents(console, graph.matrix, graph.vertexCount);
  std::vector<std::string> components;
  for (const std::string& line : Lines(console.Output())) {
    if (!line.starts_with("komponenta ")) continue;
    std::string letters;
    for (const char c : line.substr(line.find(" - ") + 3)) {
      if (c != ' ') letters += c;
    }
    components.push_back(letters);
  }
  return components;
}

// The components as menu key 2 prints them, then each single vertex.
std::vector<std::string> StrongOfReport(const Sample& graph) {
  ScriptedConsole console;
  ReportStrongComponents(console, graph.matrix, graph.vertexCount);
  std::vector<std::string> components;
  const std::string componentMark = " -> ";
  const std::string singlesMark = "verwin: ";
  for (const std::string& line : Lines(console.Output())) {
    if (const auto at = line.find(componentMark); at != std::string::npos) {
      const auto start = at + componentMark.size();
      components.push_back(line.substr(start, line.find(" <-") - start));
    } else if (const auto singles = line.find(singlesMark); singles != std::string::npos) {
      for (const char c : line.substr(singles + singlesMark.size())) {
        if (c != ';') components.emplace_back(1, c);
      }
    }
  }
  return components;
}

Graph GraphOfMatrix(const RelationMatrix& matrix, std::int16_t vertexCount,
                    std::vector<std::string> names = {}) {
  Graph graph = GraphOf(RelationOf(matrix, vertexCount));
  graph.SetNames(std::move(names));
  return graph;
}

// The JSON line of a relation read from line 1 of "graph.txt".
std::string ComponentsJsonLine(const RelationMatrix& matrix, std::int16_t vertexCount,
                               std::vector<std::string> names = {}) {
  std::string out;
  AppendJsonLine(out, GraphOfMatrix(matrix, vertexCount, std::move(names)), "graph.txt", 1);
  return out;
}

std::string ComponentsDot(const RelationMatrix& matrix, std::int16_t vertexCount, int number) {
  std::string out;
  AppendDot(out, GraphOfMatrix(matrix, vertexCount), number);
  return out;
}

// The path 0 -> 1 -> ... -> count - 1.
Graph PathOf(Vertex count) {
  GraphBuilder builder(count);
  for (Vertex v = 0; v + 1 < count; ++v) builder.AddEdge(v, v + 1);
  return builder.Build();
}

TEST(ComponentsJsonTest, TheExampleLinesExactly) {
  EXPECT_EQ(ComponentsJsonLine(MatrixWithEdges("ab bc ca"), 4),
            "{\"vertices\": 4, \"edges\": 3, \"names\": [\"a\", \"b\", \"c\", \"d\"], "
            "\"relation\": [\"0100\", \"0010\", \"1000\", \"0000\"], "
            "\"connected\": [[\"a\", \"b\", \"c\"], [\"d\"]], "
            "\"strong\": [[\"a\", \"b\", \"c\"], [\"d\"]], "
            "\"source\": {\"file\": \"graph.txt\", \"line\": 1}, \"condensation\": [], "
            "\"walks\": [[\"a\", \"b\", \"c\", \"a\"]], "
            "\"cycles\": [[\"a\", \"b\", \"c\", \"a\"]]}\n");
  EXPECT_EQ(ComponentsJsonLine(MatrixWithEdges("ab ba bc cc"), 3, {"alice", "bob", "carol"}),
            "{\"vertices\": 3, \"edges\": 4, \"names\": [\"alice\", \"bob\", \"carol\"], "
            "\"relation\": [\"010\", \"101\", \"001\"], "
            "\"connected\": [[\"alice\", \"bob\", \"carol\"]], "
            "\"strong\": [[\"alice\", \"bob\"], [\"carol\"]], "
            "\"source\": {\"file\": \"graph.txt\", \"line\": 1}, \"condensation\": [[0, 1]], "
            "\"walks\": [[\"alice\", \"bob\", \"alice\"], [\"carol\", \"carol\"]], "
            "\"cycles\": [[\"alice\", \"bob\", \"alice\"], [\"carol\", \"carol\"]]}\n");
}

// Positions of two digits in the condensation, and the letters up to k.
TEST(ComponentsJsonTest, ThePathOfElevenVerticesExactly) {
  std::string out;
  AppendJsonLine(out, PathOf(11), "path.txt", 3);
  EXPECT_EQ(out,
            "{\"vertices\": 11, \"edges\": 10, \"names\": [\"a\", \"b\", \"c\", \"d\", \"e\", "
            "\"f\", \"g\", \"h\", \"i\", \"j\", \"k\"], "
            "\"relation\": [\"01000000000\", \"00100000000\", \"00010000000\", \"00001000000\", "
            "\"00000100000\", \"00000010000\", \"00000001000\", \"00000000100\", \"00000000010\", "
            "\"00000000001\", \"00000000000\"], "
            "\"connected\": [[\"a\", \"b\", \"c\", \"d\", \"e\", \"f\", \"g\", \"h\", \"i\", "
            "\"j\", \"k\"]], "
            "\"strong\": [[\"a\"], [\"b\"], [\"c\"], [\"d\"], [\"e\"], [\"f\"], [\"g\"], [\"h\"], "
            "[\"i\"], [\"j\"], [\"k\"]], "
            "\"source\": {\"file\": \"path.txt\", \"line\": 3}, "
            "\"condensation\": [[0, 1], [1, 2], [2, 3], [3, 4], [4, 5], [5, 6], [6, 7], [7, 8], "
            "[8, 9], [9, 10]], \"walks\": [], \"cycles\": []}\n");
}

// Past 26 vertices a vertex is its number, the rows and the walks through
// every vertex are left out, and the rest is as for a small graph.
TEST(ComponentsJsonTest, AGraphPastTwentySixVerticesByNumber) {
  GraphBuilder builder(30);
  for (Vertex v = 0; v < 29; ++v) builder.AddEdge(v, v + 1);
  builder.AddEdge(29, 27);
  builder.AddEdge(5, 5);
  std::string out;
  AppendJsonLine(out, builder.Build(), "big.txt", 1);
  const json object = json::parse(out);
  EXPECT_FALSE(object.contains("relation"));
  EXPECT_FALSE(object.contains("walks"));
  EXPECT_EQ(object.size(), 8u);
  EXPECT_EQ(object.at("vertices"), 30);
  EXPECT_EQ(object.at("edges"), 31);
  EXPECT_EQ(object.at("names").size(), 30u);
  EXPECT_EQ(object.at("names")[29], "29");
  EXPECT_EQ(object.at("connected").size(), 1u);
  const auto strong = object.at("strong");
  ASSERT_EQ(strong.size(), 28u);
  EXPECT_EQ(strong[0], (std::vector<std::string>{"27", "28", "29"}));
  EXPECT_EQ(strong[1], (std::vector<std::string>{"0"}));
  EXPECT_EQ(strong[27], (std::vector<std::string>{"26"}));
  EXPECT_EQ(object.at("cycles"), json::parse(R"([["27", "28", "29", "27"], ["5", "5"]])"));
  // Vertex v < 27 stands alone at position v + 1, and 26 leads into the
  // cycle at position 0.
  json condensation = json::array();
  for (int position = 1; position <= 26; ++position)
    condensation.push_back({position, position + 1});
  condensation.push_back({27, 0});
  EXPECT_EQ(object.at("condensation"), condensation);
}

// Past 26 vertices, on random graphs of 27 to 300 vertices with chains
// and cycles through the 26th, the JSON line's strong components are
// Boost's in menu key 2's order: those of two or more vertices by their
// lowest vertex, then the single vertices ascending.
TEST(ComponentsJsonTest, StrongComponentsPastTwentySixInReportOrderAsBoostFinds) {
  std::mt19937 random(27);
  for (const Vertex count : {27u, 28u, 29u, 40u, 64u, 300u}) {
    for (const double density : {0.0, 0.02, 0.05, 0.15}) {
      SCOPED_TRACE(testing::Message() << count << " vertices, density " << density);
      std::set<std::pair<int, int>> edges;
      std::bernoulli_distribution edge(density);
      for (Vertex from = 0; from < count; ++from) {
        for (Vertex to = 0; to < count; ++to) {
          if (edge(random)) edges.emplace(from, to);
        }
      }
      // A cycle through the last vertices and one from 25 to 27, the
      // letters' edge, so that every shape meets components past 26.
      edges.emplace(count - 1, count - 2);
      edges.emplace(count - 2, count - 1);
      edges.emplace(25, 26);
      edges.emplace(26, 25);
      GraphBuilder builder(count);
      for (const auto& [from, to] : edges) {
        builder.AddEdge(static_cast<Vertex>(from), static_cast<Vertex>(to));
      }
      std::string out;
      AppendJsonLine(out, builder.Build(), "big.txt", 1);
      const json object = json::parse(out);
      std::vector<std::vector<int>> strong;
      for (const auto& list : object.at("strong")) {
        strong.emplace_back();
        for (const auto& name : list) strong.back().push_back(std::stoi(name.get<std::string>()));
        std::sort(strong.back().begin(), strong.back().end());
      }
      Components several;
      Components singles;
      for (auto& component : BoostStrong(static_cast<int>(count), [&](int from, int to) {
             return edges.contains({from, to});
           })) {
        (component.size() == 1 ? singles : several).push_back(std::move(component));
      }
      several.insert(several.end(), singles.begin(), singles.end());
      EXPECT_EQ(strong, several);
    }
  }
}

// Names and file names may hold anything: the line stays one valid JSON
// object, and every valid UTF-8 name comes back as it was.
TEST(ComponentsJsonTest, AnyNameOrFileNameGivesValidJson) {
  const std::vector<std::string> names = {"qu\"ote", "back\\slash", "tab\there",
                                          "\xC3\xA4\xE6\xBC\xA2", "\x1B]2;owned\x07"};
  std::string out;
  AppendJsonLine(out, GraphOfMatrix(MatrixWithEdges("ab"), 5, names), "dir/\xFF\nname", 7);
  ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
  for (const char c : out.substr(0, out.size() - 1)) {
    EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a raw control in the line";
  }
  const json object = json::parse(out);
  EXPECT_EQ(object.at("names").get<std::vector<std::string>>(), names);
  EXPECT_EQ(object.at("source").at("file"), "dir/\xEF\xBF\xBD\nname");
  EXPECT_EQ(object.at("source").at("line"), 7);
}

// Labels follow the names, only when the graph has them, at every size;
// the names stay the vertices' words everywhere else in the line.
TEST(ComponentsJsonTest, LabelsFollowTheNamesWhenTheGraphHasThem) {
  for (const Vertex count : {Vertex{3}, Vertex{40}}) {
    SCOPED_TRACE(count);
    Graph graph = NamedTwoCycle(count);
    const std::vector<std::string> names = graph.Names();
    std::string unlabelled;
    AppendJsonLine(unlabelled, graph, "deps.dot", 1);
    EXPECT_FALSE(json::parse(unlabelled).contains("labels"));

    std::vector<std::string> labels = names;
    labels[0] = "graphcomp";
    labels[1] = "say \"hi\"\\";
    graph.SetLabels(labels);
    std::string out;
    AppendJsonLine(out, graph, "deps.dot", 1);
    const json object = json::parse(out);
    EXPECT_EQ(object.at("labels").get<std::vector<std::string>>(), labels);
    EXPECT_EQ(object.at("names").get<std::vector<std::string>>(), names);
    EXPECT_EQ(object.at("strong")[0], (std::vector<std::string>{"node0", "node1"}));
    const std::size_t namesAt = out.find("\"names\"");
    const std::size_t labelsAt = out.find(", \"labels\"");
    ASSERT_NE(labelsAt, std::string::npos);
    EXPECT_EQ(out.find("], ", namesAt) + 1, labelsAt) << "labels right after the names";
    // All but the labels as without them.
    json without = object;
    without.erase("labels");
    EXPECT_EQ(without, json::parse(unlabelled));
  }
}

TEST(ComponentsJsonTest, SaysWhatTheReportsSayAndWhatBoostFinds) {
  for (const Sample& graph : SampleGraphs()) {
    SCOPED_TRACE(Describe(graph.matrix, graph.vertexCount));
    const std::string line = ComponentsJsonLine(graph.matrix, graph.vertexCount);
    ASSERT_TRUE(line.ends_with('\n'));
    ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << "one object per line";
    const json object = json::parse(line);
    ASSERT_TRUE(object.is_object());
    EXPECT_EQ(object.size(), 10u);
    EXPECT_EQ(object.at("vertices").get<int>(), graph.vertexCount);
    EXPECT_EQ(object.at("relation").get<std::vector<std::string>>(), Rows(graph));

    EXPECT_EQ(object.at("names").get<std::vector<std::string>>(), LettersUpTo(graph.vertexCount));
    EXPECT_EQ(object.at("edges"), EdgeCount(graph));
    const auto connected = Joined(object.at("connected"));
    EXPECT_EQ(connected, ConnectedOfReport(graph));
    EXPECT_EQ(connected, LettersOf(BoostConnected(graph.matrix, graph.vertexCount)));

    const auto strong = Joined(object.at("strong"));
    EXPECT_EQ(strong, StrongOfReport(graph));
    // Boost's components of two or more vertices in order of their lowest
    // vertex, then its single vertices ascending.
    std::vector<std::string> boostSeveral;
    std::vector<std::string> boostSingles;
    for (const std::string& letters : LettersOf(BoostStrong(graph.matrix, graph.vertexCount))) {
      (letters.size() == 1 ? boostSingles : boostSeveral).push_back(letters);
    }
    boostSeveral.insert(boostSeveral.end(), boostSingles.begin(), boostSingles.end());
    std::vector<std::string> strongSorted;
    for (const std::string& letters : strong) strongSorted.push_back(SortedLetters(letters));
    EXPECT_EQ(strongSorted, boostSeveral);
  }
}

// dot's own reading of `graph`: its layout as JSON.
json LaidOut(const std::string& dot, const std::string& graph) {
  const test::ScratchFile file("graph.dot", graph);
  const std::string command = "'" + dot + "' -Tjson '" + file.Path() + "' 2>&1";
  const test::CommandResult run = test::RunCommand(command);
  EXPECT_EQ(run.exitCode, 0) << run.output << "\nfrom:\n" << graph;
  return json::parse(run.output);
}

TEST(ComponentsDotTest, DotDrawsEveryVertexEdgeClusterAndColour) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  int number = 0;
  for (const Sample& graph : SampleGraphs()) {
    SCOPED_TRACE(Describe(graph.matrix, graph.vertexCount));
    const json layout = LaidOut(*dot, ComponentsDot(graph.matrix, graph.vertexCount, ++number));
    EXPECT_EQ(layout.at("name"), "relation_" + std::to_string(number));
    EXPECT_TRUE(layout.at("directed").get<bool>());

    // Subgraphs come first among the objects, then the nodes.
    const auto& objects = layout.at("objects");
    const std::size_t clusterCount = layout.value("_subgraph_cnt", 0);
    std::map<int, std::string> nameOfNode;
    std::map<std::string, std::string> colourOf;
    for (std::size_t i = clusterCount; i < objects.size(); ++i) {
      const std::string name = objects[i].at("name");
      nameOfNode[objects[i].at("_gvid")] = name;
      colourOf[name] = objects[i].at("fillcolor");
    }
    std::string expectedNames;
    for (int vertex = 1; vertex <= graph.vertexCount; ++vertex)
      expectedNames += VertexLetter(vertex);
    std::string names;
    for (const auto& [gvid, name] : nameOfNode) names += name;
    EXPECT_EQ(SortedLetters(names), expectedNames);

    std::vector<std::string> clusters;
    for (std::size_t i = 0; i < clusterCount; ++i) {
      EXPECT_EQ(objects[i].at("name"), "cluster_" + std::to_string(i + 1));
      std::string members;
      for (const int gvid : objects[i].at("nodes")) members += nameOfNode.at(gvid);
      EXPECT_EQ(SortedLetters(members), SortedLetters(objects[i].at("label")));
      clusters.push_back(objects[i].at("label"));
    }
    std::vector<std::string> expectedClusters;
    for (const std::string& letters : StrongOfReport(graph)) {
      if (letters.size() > 1) expectedClusters.push_back(letters);
    }
    EXPECT_EQ(clusters, expectedClusters);

    std::multiset<std::string> edges;
    for (const auto& edge : layout.value("edges", json::array())) {
      edges.insert(nameOfNode.at(edge.at("tail")) + nameOfNode.at(edge.at("head")));
    }
    std::multiset<std::string> expectedEdges;
    for (int from = 1; from <= graph.vertexCount; ++from) {
      for (int to = 1; to <= graph.vertexCount; ++to) {
        if (graph.matrix.At(from, to) == '1') {
          expectedEdges.insert(std::string{VertexLetter(from), VertexLetter(to)});
        }
      }
    }
    EXPECT_EQ(edges, expectedEdges);

    // One colour per connected component, no two alike.
    std::set<std::string> coloursSeen;
    for (const auto& component : BoostConnected(graph.matrix, graph.vertexCount)) {
      const std::string colour = colourOf[std::string(1, VertexLetter(component.front()))];
      for (const int vertex : component) {
        EXPECT_EQ(colourOf[std::string(1, VertexLetter(vertex))], colour)
            << "vertex " << VertexLetter(vertex);
      }
      EXPECT_TRUE(coloursSeen.insert(colour).second) << "colour " << colour << " used twice";
    }
  }
}

// The map of the strong components as dot reads it: a node per component of
// the report, labelled with its letters, and an edge wherever some edge of
// the relation leads from one component into another, found here from the
// matrix itself.
TEST(ComponentsDotTest, CondensedDrawsOneNodePerStrongComponentAndTheEdgesBetween) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  int number = 0;
  for (const Sample& graph : SampleGraphs()) {
    SCOPED_TRACE(Describe(graph.matrix, graph.vertexCount));
    std::string text;
    AppendCondensedDot(text, GraphOfMatrix(graph.matrix, graph.vertexCount), ++number);
    const json layout = LaidOut(*dot, text);
    EXPECT_EQ(layout.at("name"), "relation_" + std::to_string(number));

    const std::vector<std::string> strong = StrongOfReport(graph);
    std::vector<std::string> labels;
    std::map<int, int> componentOfNode;
    for (const auto& object : layout.at("objects")) {
      componentOfNode[object.at("_gvid")] = static_cast<int>(labels.size());
      EXPECT_EQ(object.at("name"), "c" + std::to_string(labels.size()));
      labels.push_back(object.at("label"));
    }
    EXPECT_EQ(labels, strong);

    std::map<char, int> componentOf;
    for (std::size_t k = 0; k < strong.size(); ++k) {
      for (const char letter : strong[k]) componentOf[letter] = static_cast<int>(k);
    }
    std::set<std::pair<int, int>> expected;
    for (int from = 1; from <= graph.vertexCount; ++from) {
      for (int to = 1; to <= graph.vertexCount; ++to) {
        const int fromComponent = componentOf[VertexLetter(from)];
        const int toComponent = componentOf[VertexLetter(to)];
        if (graph.matrix.At(from, to) == '1' && fromComponent != toComponent) {
          expected.insert({fromComponent, toComponent});
        }
      }
    }
    std::multiset<std::pair<int, int>> drawn;
    for (const auto& edge : layout.value("edges", json::array())) {
      drawn.insert({componentOfNode.at(edge.at("tail")), componentOfNode.at(edge.at("head"))});
    }
    const std::multiset<std::pair<int, int>> expectedOnce(expected.begin(), expected.end());
    EXPECT_EQ(drawn, expectedOnce);
  }
}

// Names label the nodes and the clusters, whatever they hold; the nodes keep
// their letters, so the edges stay as they were. A label's backslash stands
// doubled in the attribute, as Graphviz's labels show one backslash (a single
// one would start an escape such as \N, the node's name).
TEST(ComponentsDotTest, NamesLabelTheNodesAndClusters) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  const std::vector<std::string> names = {"alice", "b\"o\\b", "\xE6\xBC\xA2", "line\nend"};
  std::string text;
  AppendDot(text, GraphOfMatrix(MatrixWithEdges("ab ba cd"), 4, names), 1);
  const json layout = LaidOut(*dot, text);
  std::map<std::string, std::string> labelOf;
  std::vector<std::string> clusterLabels;
  for (const auto& object : layout.at("objects")) {
    const std::string name = object.at("name");
    if (name.starts_with("cluster_")) {
      clusterLabels.push_back(object.at("label"));
    } else {
      labelOf[name] = object.at("label");
    }
  }
  const std::map<std::string, std::string> expected = {
      {"a", "alice"}, {"b", "b\"o\\\\b"}, {"c", "\xE6\xBC\xA2"}, {"d", "lineU+000Aend"}};
  EXPECT_EQ(labelOf, expected);
  EXPECT_EQ(clusterLabels, std::vector<std::string>{"alice, b\"o\\\\b"});
}

// Past 26 vertices a node is n and its number, labelled with its name; the
// clusters and the condensed nodes are labelled with names joined by ", ".
TEST(ComponentsDotTest, AGraphPastTwentySixVerticesDrawsByNumber) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  GraphBuilder builder(30);
  for (Vertex v = 0; v < 29; ++v) builder.AddEdge(v, v + 1);
  builder.AddEdge(29, 27);
  const Graph graph = builder.Build();

  std::string text;
  AppendDot(text, graph, 4);
  const json layout = LaidOut(*dot, text);
  EXPECT_EQ(layout.at("name"), "relation_4");
  std::map<std::string, std::string> labelOf;
  std::vector<std::string> clusters;
  for (const auto& object : layout.at("objects")) {
    const std::string name = object.at("name");
    if (name.starts_with("cluster_")) {
      clusters.push_back(object.at("label"));
    } else {
      labelOf[name] = object.at("label");
    }
  }
  ASSERT_EQ(labelOf.size(), 30u);
  for (Vertex v = 0; v < 30; ++v) EXPECT_EQ(labelOf["n" + std::to_string(v)], std::to_string(v));
  EXPECT_EQ(clusters, std::vector<std::string>{"27, 28, 29"});
  EXPECT_EQ(layout.at("edges").size(), 30u);

  text.clear();
  AppendCondensedDot(text, graph, 5);
  const json condensed = LaidOut(*dot, text);
  std::vector<std::string> labels;
  for (const auto& object : condensed.at("objects")) labels.push_back(object.at("label"));
  ASSERT_EQ(labels.size(), 28u);
  EXPECT_EQ(labels[0], "27, 28, 29");
  EXPECT_EQ(labels[1], "0");
  EXPECT_EQ(condensed.at("edges").size(), 27u);
}

// What dot draws on each node of `graph`, by node: the labels of `dot
// -Tplain`'s "node NAME X Y WIDTH HEIGHT LABEL ..." lines. Plain gives a
// label as Graphviz holds it once its names and entities are put in: bare
// when it is a word, else in quotes with a quote as \"; what it draws
// takes each \c as c, and a line break (\n, \l, \r) shows as a line end.
std::map<std::string, std::string> DrawnLabels(const std::string& dot, const std::string& graph) {
  const test::ScratchFile file("graph.dot", graph);
  const test::CommandResult plain =
      test::RunCommand("'" + dot + "' -Tplain '" + file.Path() + "' 2>&1");
  EXPECT_EQ(plain.exitCode, 0) << plain.output << "\nfrom:\n" << graph;
  std::map<std::string, std::string> drawn;
  for (const std::string& line : Lines(plain.output)) {
    if (!line.starts_with("node ")) continue;
    std::istringstream fields(line.substr(5));
    std::string node;
    std::string number;
    fields >> node >> number >> number >> number >> number >> std::ws;
    std::string label;
    if (fields.peek() != '"') {
      fields >> label;
    } else {
      fields.get();
      for (char c; fields.get(c) && c != '"';) {
        if (c == '\\' && fields.get(c)) {
          label += c == 'n' || c == 'l' || c == 'r' ? '\n' : c;
        } else {
          label += c;
        }
      }
    }
    drawn[node] = label;
  }
  return drawn;
}

// Whatever a name holds, dot draws it as it stands, on the nodes of both
// digraphs and of a graph small or large: an entity ("&amp;", "&#97;",
// "&lt;x&gt;") is not put in, a backslash escape (\N, \G, \l) not read.
TEST(ComponentsDotTest, DotDrawsEveryNameAsItStands) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  const std::vector<std::string> hostile = {"&amp;",
                                            "&",
                                            "&amp;amp;",
                                            "&#97;",
                                            "a",
                                            "&#x41;",
                                            "A",
                                            "&lt;x&gt;",
                                            "<x>",
                                            "x&y",
                                            "&amp",
                                            "\"",
                                            "say \"hi\"",
                                            "\\",
                                            "back\\slash",
                                            "x\\",
                                            "\\\"",
                                            "\\N",
                                            "\\G",
                                            "\\l",
                                            "\\n",
                                            "\\E",
                                            "\xC3\xA4 \xE6\xBC\xA2"};
  for (const Vertex count : {static_cast<Vertex>(hostile.size()), Vertex{30}}) {
    SCOPED_TRACE(count);
    std::vector<std::string> names = hostile;
    while (names.size() < count) names.push_back("v" + std::to_string(names.size()));
    GraphBuilder builder(count);
    for (Vertex v = 0; v + 1 < count; ++v) builder.AddEdge(v, v + 1);
    Graph graph = builder.Build();
    graph.SetNames(names);

    std::string text;
    AppendDot(text, graph, 1);
    const std::map<std::string, std::string> drawn = DrawnLabels(*dot, text);
    ASSERT_EQ(drawn.size(), count);
    for (Vertex v = 0; v < count; ++v) {
      const std::string node = count <= 26 ? std::string(1, VertexLetter(static_cast<int>(v) + 1))
                                           : "n" + std::to_string(v);
      EXPECT_EQ(drawn.at(node), names[v]) << "node " << node;
    }

    // Each vertex is a strong component alone, so each condensed node is
    // labelled with one name.
    std::string condensed;
    AppendCondensedDot(condensed, graph, 1);
    std::multiset<std::string> condensedLabels;
    for (const auto& [node, label] : DrawnLabels(*dot, condensed)) condensedLabels.insert(label);
    EXPECT_EQ(condensedLabels, std::multiset<std::string>(names.begin(), names.end()));
  }
}

// Counts past 26 take their place among the others, in ascending order.
TEST(CensusTest, CountsOfEverySizeInAscendingOrder) {
  Census census;
  census.Count(PathOf(30));                // 1 connected, 30 strong
  census.Count(GraphBuilder(30).Build());  // 30 and 30
  census.Count(PathOf(3));                 // 1 and 3
  census.Count(PathOf(30));
  census.Count(GraphOfMatrix(MatrixWithEdges("ab ba"), 2));  // 1 and 1
  GraphBuilder cycles(40);                                   // 20 two-cycles
  for (Vertex v = 0; v < 40; v += 2) {
    cycles.AddEdge(v, v + 1);
    cycles.AddEdge(v + 1, v);
  }
  census.Count(cycles.Build());  // 20 and 20
  EXPECT_EQ(census.Table(),
            "connected\tstrong\trelations\n"
            "1\t1\t1\n"
            "1\t3\t1\n"
            "1\t30\t2\n"
            "20\t20\t1\n"
            "30\t30\t1\n");
}

// Labels, where the graph has them, stand for the names on the nodes, the
// clusters and the condensation's components, small or large; the nodes
// keep their letters or numbers.
TEST(ComponentsDotTest, LabelsStandForTheNames) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  for (const Vertex count : {Vertex{3}, Vertex{30}}) {
    SCOPED_TRACE(count);
    Graph graph = NamedTwoCycle(count);
    const std::vector<std::string> names = graph.Names();
    std::vector<std::string> labels = names;
    labels[0] = "graphcomp";
    labels[1] = "graphcomp_formats";
    graph.SetLabels(labels);
    const std::string firstNode = count <= 26 ? "a" : "n0";
    const std::string lastNode =
        count <= 26 ? std::string(1, VertexLetter(static_cast<int>(count))) : "n29";

    std::string text;
    AppendDot(text, graph, 1);
    std::map<std::string, std::string> labelOf;
    std::vector<std::string> clusterLabels;
    const json layout = LaidOut(*dot, text);
    for (const auto& object : layout.at("objects")) {
      const std::string name = object.at("name");
      if (name.starts_with("cluster_")) {
        clusterLabels.push_back(object.at("label"));
      } else {
        labelOf[name] = object.at("label");
      }
    }
    EXPECT_EQ(labelOf.at(firstNode), "graphcomp");
    EXPECT_EQ(labelOf.at(lastNode), names.back());
    EXPECT_EQ(clusterLabels, std::vector<std::string>{"graphcomp, graphcomp_formats"});

    std::string condensed;
    AppendCondensedDot(condensed, graph, 1);
    const json components = LaidOut(*dot, condensed).at("objects");
    EXPECT_EQ(components.at(0).at("label"), "graphcomp, graphcomp_formats");
    EXPECT_EQ(components.at(1).at("label"), "node2");
  }
}

}  // namespace
}  // namespace graphcomp
