// DOT files that nobody made for this program, read and checked against
// Graphviz and networkx: Graphviz's sample graphs, apt's package graphs and
// CMake's graph of this project's own targets. The nodes, edges and labels
// are Graphviz's (gvpr and dot's drawing), the strong components sccmap's and
// networkx's, the weak components networkx's (graphviz_components.py).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analysis/graph_components.h"
#include "input/dot_input.h"
#include "tests/support/command_output.h"
#include "tests/support/networkx_graphs.h"
#include "tests/support/program_on_path.h"

namespace graphcomp {
namespace {

using nlohmann::json;

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// What graphviz_components.py finds in each of `files`; null when it fails.
json GraphvizFindings(const std::string& folder, const std::vector<std::string>& files) {
  std::string command = "PYTHONUTF8=1 /usr/bin/python3 " + ShellQuoted(GRAPHCOMP_GRAPHVIZ_SCRIPT) +
                        " " + ShellQuoted(folder);
  for (const std::string& file : files) command += " " + ShellQuoted(file);
  const test::CommandResult result = test::RunCommand(command);
  if (result.exitCode != 0) return nullptr;
  return json::parse(result.output, nullptr, false);
}

test::EdgeNames EdgesOf(const json& found) {
  const auto names = found.at("names").get<std::vector<std::string>>();
  test::EdgeNames edges;
  for (const auto& edge : found.at("edges")) edges.emplace(names.at(edge[0]), names.at(edge[1]));
  return edges;
}

// The reader's graph is the one Graphviz reads, with the components that
// sccmap and networkx find, and each node that dot draws with a label of
// plain text shows what dot draws (its name when dot draws nothing).
void ExpectAsGraphvizFinds(const Graph& graph, const json& found) {
  EXPECT_EQ(graph.Names(), found.at("names").get<std::vector<std::string>>());
  EXPECT_EQ(test::EdgesByName(graph), EdgesOf(found));
  const test::NameSets strong = test::NamedComponents(StrongComponents(graph), graph.Names());
  EXPECT_EQ(strong, test::NameSetsOf(found.at("sccmap")));
  EXPECT_EQ(strong, test::NameSetsOf(found.at("strong")));
  EXPECT_EQ(test::NamedComponents(ConnectedComponents(graph), graph.Names()),
            test::NameSetsOf(found.at("weak")));
  if (!found.contains("drawn")) return;
  std::map<std::string, Vertex> vertexOf;
  for (Vertex v = 0; v < graph.VertexCount(); ++v) vertexOf[graph.Names()[v]] = v;
  for (const auto& [name, drawn] : found.at("drawn").items()) {
    const std::string expected = drawn.get<std::string>().empty() ? name : drawn.get<std::string>();
    EXPECT_EQ(ShownNames(graph).at(vertexOf.at(name)), expected) << "node " << name;
  }
}

// Each file as Graphviz finds it; a file that cgraph reads and this reader
// refuses must be in `refused`, with the reason the reader gives.
void ExpectFilesAsGraphvizFinds(const std::vector<std::string>& files,
                                const std::map<std::string, std::string>& refused = {}) {
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const json findings = GraphvizFindings(folder.Path(), files);
  ASSERT_TRUE(findings.is_array())
      << "/usr/bin/python3 with networkx, and Graphviz's gvpr, sccmap and dot, are needed";
  ASSERT_EQ(findings.size(), files.size());
  for (const json& finding : findings) {
    const std::string file = finding.at("file");
    SCOPED_TRACE(file);
    const auto read = ReadDot(test::FileText(finding.at("path")), false);
    const auto* error = std::get_if<InputError>(&read);
    const auto known = refused.find(std::filesystem::path(file).filename());
    if (finding.contains("error")) {
      EXPECT_TRUE(error) << "Graphviz refuses it: " << finding.at("error");
      continue;
    }
    if (known != refused.end()) {
      ASSERT_TRUE(error) << "read, though named as refused";
      EXPECT_EQ(error->what, known->second);
      continue;
    }
    ASSERT_FALSE(error) << "line " << error->line << ": " << error->what;
    const auto& graphs = std::get<std::vector<ReadGraph>>(read);
    ASSERT_EQ(graphs.size(), finding.at("graphs").size());
    for (std::size_t k = 0; k < graphs.size(); ++k) {
      SCOPED_TRACE("graph " + std::to_string(k + 1));
      ExpectAsGraphvizFinds(graphs[k].graph, finding.at("graphs")[k]);
    }
  }
}

class DotGraphvizTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!DotInputBuilt()) GTEST_SKIP() << "built without cgraph";
  }
};

struct LabelCase {
  std::string label;  // as it stands in the DOT text, between its quotes
  std::string shown;
};

// Each label of the table on a node of its own, v0, v1, ..., of a graph
// named "the graph", reads as dot draws it and as the table says.
TEST_F(DotGraphvizTest, LabelsReadAsDotDrawsThem) {
  const std::vector<LabelCase> cases = {
      {"plain", "plain"},
      {R"(\N)", "v1"},
      {R"(<\N>)", "<v2>"},
      {R"(\G!)", "the graph!"},
      {R"(two\nlines)", "two lines"},
      {R"(left\lright\r)", "left right"},
      {R"(gap\n\n\nafter\n)", "gap after"},
      {R"(\llead)", "lead"},
      {"raw\nline end", "raw line end"},
      {R"(back\\slash)", R"(back\slash)"},
      {R"(\\N is no name)", R"(\N is no name)"},
      {R"(\x\E\T\H\L)", "xTHL"},
      {R"(say \"hi\")", R"(say "hi")"},
      {"", "v13"},
      {"\xC3\xA4 \xE6\xBC\xA2", "\xC3\xA4 \xE6\xBC\xA2"},
      {"v15", "v15"},
  };
  std::string text = "digraph \"the graph\" {\n";
  for (std::size_t k = 0; k < cases.size(); ++k) {
    text += "  v" + std::to_string(k) + " [label=\"" + cases[k].label + "\"]\n";
  }
  text += "}\n";
  const test::ScratchFolder folder;
  const std::string file = folder.Path() + "/labels.gv";
  {
    std::ofstream out(file, std::ios::binary);
    out << text;
  }
  const json findings = GraphvizFindings(folder.Path(), {file});
  ASSERT_TRUE(findings.is_array()) << "/usr/bin/python3 with networkx, and Graphviz, are needed";
  const json& drawn = findings.at(0).at("graphs").at(0).at("drawn");

  const auto read = ReadDot(text, false);
  ASSERT_TRUE(std::holds_alternative<std::vector<ReadGraph>>(read));
  const Graph& graph = std::get<std::vector<ReadGraph>>(read).at(0).graph;
  ASSERT_EQ(graph.Labels().size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const std::string name = "v" + std::to_string(k);
    SCOPED_TRACE(cases[k].label);
    EXPECT_EQ(graph.Labels()[k], cases[k].shown);
    const std::string dotDraws = drawn.at(name);
    EXPECT_EQ(dotDraws.empty() ? name : dotDraws, cases[k].shown);
  }
}

// Where a text's first keyword ends decides whether it is taken for DOT:
// each text of the table is DOT exactly when dot reads it, and then reads as
// one graph on the line of its keyword, whether it stands first or after
// another graph.
TEST_F(DotGraphvizTest, AFirstKeywordEndsWhereCgraphEndsIt) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  const test::ScratchFolder folder;
  const std::string file = folder.Path() + "/first.gv";
  for (const std::string text :
       {"digraph.5 { p -> q }", "Digraph.5{p}", "graph-1 { p -- q }", "digraph-.5 { p }",
        "strict digraph.5 { p }", "digraph\"x\" { p }", "digraph<x> { p }", "digraph{ p }",
        "digraph/* c */x { p }", "digraph#x\n{ p }", "digraph//x\n{ p }", "digraph5 { p }",
        "digraph_ { p }", "digraph\x80 { p }", "graph5a { p }", "_graph { p }", "5graph { p }",
        "digraphs { p }"}) {
    SCOPED_TRACE(text);
    {
      std::ofstream out(file, std::ios::binary);
      out << text << "\n\n\n";
    }
    const bool dotReads =
        test::RunCommand("'" + *dot + "' -Tcanon " + ShellQuoted(file) + " >/dev/null 2>&1")
            .exitCode == 0;
    EXPECT_EQ(LooksLikeDot(text), dotReads);
    for (std::size_t length = 0; length <= text.size(); ++length) {
      const std::string begun = text.substr(0, length);
      if (FirstDotWordSettled(begun)) {
        EXPECT_EQ(LooksLikeDot(begun), dotReads) << "cut after " << length << " bytes";
      }
    }
    if (!dotReads) continue;
    const auto read = ReadDot("digraph { a }\n" + text + "\n\n\n", false);
    ASSERT_TRUE(std::holds_alternative<std::vector<ReadGraph>>(read))
        << std::get<InputError>(read).what;
    const auto& graphs = std::get<std::vector<ReadGraph>>(read);
    ASSERT_EQ(graphs.size(), 2u);
    EXPECT_EQ(graphs[1].line, 2);
    EXPECT_EQ(graphs[1].graph.Names().front(), "p");
  }
}

// Every sample graph of graphviz-doc, the compressed ones too, of any size.
TEST_F(DotGraphvizTest, GraphvizSampleGraphs) {
  const std::filesystem::path samples = "/usr/share/doc/graphviz";
  ASSERT_TRUE(std::filesystem::is_directory(samples / "examples"))
      << "Graphviz's sample graphs are needed (Debian: graphviz-doc)";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(samples)) {
    const std::string name = entry.path().filename();
    if (name.ends_with(".gv") || name.ends_with(".gv.gz")) files.push_back(entry.path());
  }
  ASSERT_FALSE(files.empty());
  ExpectFilesAsGraphvizFinds(files);
}

// apt's graphs of packages and what they depend on, of a hundred nodes and
// more.
TEST_F(DotGraphvizTest, AptPackageGraphs) {
  const test::ScratchFolder folder;
  std::vector<std::string> files;
  for (const std::string package : {"bash", "coreutils", "apt", "cmake"}) {
    const std::string file = folder.Path() + "/" + package + ".dot";
    const test::CommandResult made =
        test::RunCommand("apt-cache dotty " + package + " > " + ShellQuoted(file) + " 2>/dev/null");
    ASSERT_EQ(made.exitCode, 0) << "apt-cache dotty " << package;
    files.push_back(file);
  }
  ExpectFilesAsGraphvizFinds(files);
}

// CMake's --graphviz graph of this project's targets names its nodes node0,
// node1, ... and gives the targets' names as labels: the program alone, and
// with its tests, whose graph is past 26 nodes.
TEST_F(DotGraphvizTest, CmakeGraphOfThisProject) {
  const test::ScratchFolder folder;
  std::vector<std::string> files;
  for (const std::string tests : {"OFF", "ON"}) {
    const std::string build = folder.Path() + "/build-" + tests;
    const std::string file = folder.Path() + "/deps-" + tests + ".dot";
    const test::CommandResult made = test::RunCommand(
        "cmake -S " + ShellQuoted(GRAPHCOMP_SOURCE_DIR) + " -B " + ShellQuoted(build) +
        " -DGRAPHCOMP_TESTS=" + tests + " --graphviz=" + ShellQuoted(file) + " > /dev/null 2>&1");
    ASSERT_EQ(made.exitCode, 0) << "cmake --graphviz with the tests " << tests;
    files.push_back(file);
  }
  ExpectFilesAsGraphvizFinds(files);

  const auto read = ReadDot(test::FileText(files[0]), false);
  ASSERT_TRUE(std::holds_alternative<std::vector<ReadGraph>>(read));
  const Graph& graph = std::get<std::vector<ReadGraph>>(read).at(0).graph;
  const std::vector<std::string>& names = graph.Names();
  const std::vector<std::string>& labels = graph.Labels();
  ASSERT_EQ(labels.size(), names.size());
  const auto program = std::find(labels.begin(), labels.end(), "graphcomp");
  ASSERT_NE(program, labels.end());
  EXPECT_TRUE(names[static_cast<std::size_t>(program - labels.begin())].starts_with("node"));
  EXPECT_NE(std::find(labels.begin(), labels.end(), "Executable"), labels.end());
}

}  // namespace
}  // namespace graphcomp
