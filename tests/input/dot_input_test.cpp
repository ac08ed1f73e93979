// DOT read through Graphviz's cgraph: what each construct of the language
// gives, the refusals with their lines, networkx's own DOT, and Graphviz's
// sample graphs.
#include "input/dot_input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/graph_components.h"
#include "tests/support/networkx_graphs.h"
#include "text/messages.h"

namespace graphcomp {
namespace {

using test::EdgeNames;
using test::EdgesByName;
using namespace std::string_literals;

// Runs DOT texts through ReadDot, which takes a whole text and gives its graphs or one error, and
// through DotReader, which pulls pieces from a source and gives one graph per call of Next. Tables
// cover what the language's constructs give, the refusals and the labels; further tests cut one
// text in many ways and expect the same graphs and lines as from the whole. ReadOrFail and ErrorOf
// unwrap the variant for the test bodies and record a failure when it holds the other alternative.
// Tests that need cgraph skip themselves in a build without it, and one test runs only there.
struct ExpectedGraph {
  std::vector<std::string> names;
  EdgeNames edges;
  int line;
};

// Gives an empty list after a failure, because a fatal assertion cannot be used in a function that
// returns a value. Callers therefore assert the number of graphs before they index the result.
std::vector<ReadGraph> ReadOrFail(std::string_view text, bool undirected) {
  // Not const, so that the graphs can be moved out below instead of copied; one of them has a
  // hundred thousand nodes.
  auto read = ReadDot(text, undirected);
  if (auto* error = std::get_if<InputError>(&read)) {
    ADD_FAILURE() << "line " << error->line << ": " << error->what;
    return {};
  }
  return std::get<std::vector<ReadGraph>>(std::move(read));
}

// The counterpart of ReadOrFail for texts that must be refused. A text that reads after all fails
// the test here, even where the caller drops the returned error.
InputError ErrorOf(std::string_view text) {
  const auto read = ReadDot(text, false);
  if (!std::holds_alternative<InputError>(read)) {
    ADD_FAILURE() << "read without an error";
    return {};
  }
  return std::get<InputError>(read);
}

class DotInputTest : public testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running at all, so the bodies may take it that cgraph
  // is there.
  void SetUp() override {
    if (!DotInputBuilt()) GTEST_SKIP() << "built without cgraph";
  }
};

struct ConstructCase {
  std::string name;
  std::string text;
  // Handed to the reader as it stands. It makes a digraph's edges count both ways; a "graph" has
  // them both ways even when this is false.
  bool undirected;
  std::vector<ExpectedGraph> graphs;
};

void PrintTo(const ConstructCase& c, std::ostream* out) { *out << c.name; }

// Repeats the skip of DotInputTest, since a parameterized test needs a fixture built on
// TestWithParam.
class DotConstructTest : public testing::TestWithParam<ConstructCase> {
 protected:
  void SetUp() override {
    if (!DotInputBuilt()) GTEST_SKIP() << "built without cgraph";
  }
};

TEST_P(DotConstructTest, GivesItsNodesInOrderAndItsEdges) {
  const ConstructCase& c = GetParam();
  const std::vector<ReadGraph> read = ReadOrFail(c.text, c.undirected);
  // Fatal, because the loop indexes both lists with one counter; it also stops the test after
  // ReadOrFail has given back an empty list.
  ASSERT_EQ(read.size(), c.graphs.size());
  for (std::size_t k = 0; k < read.size(); ++k) {
    SCOPED_TRACE("graph " + std::to_string(k + 1));
    EXPECT_EQ(read[k].graph.Names(), c.graphs[k].names);
    EXPECT_EQ(read[k].graph.VertexCount(), c.graphs[k].names.size());
    EXPECT_EQ(EdgesByName(read[k].graph), c.graphs[k].edges);
    EXPECT_EQ(read[k].line, c.graphs[k].line);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Language, DotConstructTest,
    testing::Values(
        ConstructCase{"an edge chain",
                      "digraph { a -> b -> c }",
                      false,
                      {{{"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}, 1}}},
        ConstructCase{"subgraphs as edge ends",
                      "digraph {\n  subgraph s { x y } -> z\n  w -> { p q }\n}\n",
                      false,
                      {{{"x", "y", "z", "w", "p", "q"},
                        {{"x", "z"}, {"y", "z"}, {"w", "p"}, {"w", "q"}},
                        1}}},
        ConstructCase{"a cluster's nodes and edges belong to the graph",
                      "digraph {\n  subgraph cluster_0 { a -> b }\n  c -> a\n}",
                      false,
                      {{{"a", "b", "c"}, {{"a", "b"}, {"c", "a"}}, 1}}},
        ConstructCase{"a graph takes each edge both ways",
                      "graph { a -- b -- c }",
                      false,
                      {{{"a", "b", "c"}, {{"a", "b"}, {"b", "a"}, {"b", "c"}, {"c", "b"}}, 1}}},
        ConstructCase{"undirected takes a digraph's edges both ways",
                      "digraph { a -> b }",
                      true,
                      {{{"a", "b"}, {{"a", "b"}, {"b", "a"}}, 1}}},
        ConstructCase{"strict merges repeated edges",
                      "strict digraph { a -> b; a -> b; b -> a }",
                      false,
                      {{{"a", "b"}, {{"a", "b"}, {"b", "a"}}, 1}}},
        ConstructCase{"keywords in any case, a loop",
                      "STRICT Graph G { A -- A; Node [shape=box]; B }",
                      false,
                      {{{"A", "B"}, {{"A", "A"}}, 1}}},
        ConstructCase{"quoted, concatenated and HTML names",
                      "DiGraph {\n  \"hello world\" -> <<b>bold</b>>\n"
                      "  \"say \\\"hi\\\"\" -> \"con\" + \"cat\"\n  \"->\" -> \"{\"\n}",
                      false,
                      {{{"hello world", "<b>bold</b>", "say \"hi\"", "concat", "->", "{"},
                        {{"hello world", "<b>bold</b>"}, {"say \"hi\"", "concat"}, {"->", "{"}},
                        1}}},
        ConstructCase{"ports are no part of a name",
                      "digraph { a:n -> b:p1:sw; c:e -> a }",
                      false,
                      {{{"a", "b", "c"}, {{"a", "b"}, {"c", "a"}}, 1}}},
        ConstructCase{"attributes ignored, even ones that look like edges",
                      "digraph {\n  node [shape=box]\n  a [label=\"x -> y\"]\n"
                      "  a -> b [weight=3, label=<<i>c</i> -&gt; d>]\n  rankdir=LR\n}",
                      false,
                      {{{"a", "b"}, {{"a", "b"}}, 1}}},
        ConstructCase{"nodes in the order cgraph made them",
                      "digraph { b; a; b -> c; a -> b }",
                      false,
                      {{{"b", "a", "c"}, {{"b", "c"}, {"a", "b"}}, 1}}},
        ConstructCase{"comments and a preprocessor line before the graph",
                      "# 1 \"made by hand\"\n// a comment\n/* digraph { x -> y }\n*/\n"
                      "digraph { a -> b // c -> d\n  /* e -> f */ }\n",
                      false,
                      {{{"a", "b"}, {{"a", "b"}}, 5}}},
        ConstructCase{"a # line inside a string is part of the name",
                      "digraph {\n  \"a\n# 40\" -> b\n}\n",
                      false,
                      {{{"a\n# 40", "b"}, {{"a\n# 40", "b"}}, 1}}},
        ConstructCase{"several graphs, each on the line of its first keyword",
                      "digraph one { a -> b }\ngraph two {\n  label=\"graph {\"\n  c -- d }\n\n"
                      "/* graph */ strict\ndigraph { e }\n",
                      false,
                      {{{"a", "b"}, {{"a", "b"}}, 1},
                       {{"c", "d"}, {{"c", "d"}, {"d", "c"}}, 2},
                       {{"e"}, {}, 6}}},
        ConstructCase{"the same names in two graphs are two vertices each",
                      "digraph { a -> b }\ndigraph { b -> a }",
                      false,
                      {{{"a", "b"}, {{"a", "b"}}, 1}, {{"b", "a"}, {{"b", "a"}}, 2}}},
        ConstructCase{
            "a charset of latin1 makes names UTF-8",
            "digraph { charset=latin1; \"\xE9t\xE9\" -> caf\xE9 }",
            false,
            {{{"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"}, {{"\xC3\xA9t\xC3\xA9", "caf\xC3\xA9"}}, 1}}},
        ConstructCase{"ISO-8859-1 as a graph attribute, in any case",
                      "graph { graph [charset=\"iso-8859-1\"]; \xC4 }",
                      false,
                      {{{"\xC3\x84"}, {}, 1}}},
        ConstructCase{"a second graph after an escaped quote, on its own line",
                      "digraph { label=\"\\\"\"; a }\ndigraph two { b }\n",
                      false,
                      {{{"a"}, {}, 1}, {{"b"}, {}, 2}}},
        ConstructCase{"a second graph after a strict one, on its own line",
                      "strict digraph { a }\ndigraph two { b }\n",
                      false,
                      {{{"a"}, {}, 1}, {{"b"}, {}, 2}}},
        ConstructCase{"a # in the middle of a line comments out a quote",
                      "digraph { a # \" \n b }",
                      false,
                      {{{"a", "b"}, {}, 1}}},
        ConstructCase{"a comment between two names parts them",
                      "digraph { a/* x */b }",
                      false,
                      {{{"a", "b"}, {}, 1}}},
        ConstructCase{"names that begin with '%' are kept",
                      "digraph { \"%x\" -> \"%y\"; \"%x\" -> <%z>; \"%3\" }",
                      false,
                      {{{"%x", "%y", "%z", "%3"}, {{"%x", "%y"}, {"%x", "%z"}}, 1}}},
        ConstructCase{"names and strings as long as they may be",
                      "digraph {\n" + std::string(kMaxDotToken, 'n') + " -> \"" +
                          std::string(kMaxDotToken - 2, 'q') + "\" [label=<" +
                          std::string(kMaxDotToken - 2, 'h') + ">] }",
                      false,
                      {{{std::string(kMaxDotToken, 'n'), std::string(kMaxDotToken - 2, 'q')},
                        {{std::string(kMaxDotToken, 'n'), std::string(kMaxDotToken - 2, 'q')}},
                        1}}},
        ConstructCase{
            "UTF-8 names and a byte order mark",
            "\xEF\xBB\xBF"
            "digraph { \xC3\xA4 -> \"\xD1\x83\xD0\xB7\" }",
            false,
            {{{"\xC3\xA4", "\xD1\x83\xD0\xB7"}, {{"\xC3\xA4", "\xD1\x83\xD0\xB7"}}, 1}}}));

// A digraph of nodes n0..n`count - 1` in a cycle, and one node more alone.
std::string CycleOfNodes(int count) {
  // Stands before the cycle so that it becomes vertex 0 and moves each n-node up by one: n0 is
  // vertex 1.
  std::string text = "digraph big {\n  alone\n";
  for (int v = 0; v < count; ++v) {
    // The remainder closes the cycle: the last node, n`count - 1`, points back to n0.
    text += "  n" + std::to_string(v) + " -> n" + std::to_string((v + 1) % count) + "\n";
  }
  return text + "}\n";
}

// No number of nodes is too many: a graph of a hundred thousand nodes reads
// whole, in cgraph's order, and a second graph after it starts afresh.
TEST_F(DotInputTest, AGraphOfAnySize) {
  constexpr int kCount = 100'000;
  const std::vector<ReadGraph> read = ReadOrFail(CycleOfNodes(kCount) + "graph { a -- b }", false);
  ASSERT_EQ(read.size(), 2u);
  const Graph& graph = read[0].graph;
  // Fatal, as the loop below indexes up to vertex kCount.
  ASSERT_EQ(graph.VertexCount(), Vertex{kCount + 1});
  EXPECT_EQ(graph.EdgeCount(), std::size_t{kCount});
  EXPECT_EQ(graph.Names().front(), "alone");
  EXPECT_EQ(graph.Names()[1], "n0");
  EXPECT_EQ(graph.Names().back(), "n" + std::to_string(kCount - 1));
  EXPECT_TRUE(graph.Successors(0).empty());
  for (Vertex v = 1; v <= Vertex{kCount}; ++v) {
    ASSERT_EQ(graph.Successors(v).size(), 1u);
    // Node n`v - 1` is vertex v and its successor is one further on. Vertex 1 leads to 1 % 100000
    // + 1 = 2, and the last, vertex 100000, to 0 + 1 = 1, which is n0 again.
    ASSERT_EQ(graph.Successors(v)[0], v % kCount + 1);
  }
  // No node has a label, so the graph keeps no list of them rather than a copy of its names.
  EXPECT_TRUE(graph.Labels().empty());
  // The whole cycle is one strong component and the lone node the other.
  EXPECT_EQ(StrongComponents(graph).Count(), 2u);
  EXPECT_EQ(read[1].line, kCount + 4);
  EXPECT_EQ(read[1].graph.Names(), (std::vector<std::string>{"a", "b"}));
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int k = 0; k < times; ++k) repeated += text;
  return repeated;
}

struct DotRefusalCase {
  std::string name;
  std::string text;
  int line;
  std::string what;
};

void PrintTo(const DotRefusalCase& c, std::ostream* out) { *out << c.name; }

class DotRefusalTest : public testing::TestWithParam<DotRefusalCase> {
 protected:
  void SetUp() override {
    if (!DotInputBuilt()) GTEST_SKIP() << "built without cgraph";
  }
};

// Each refusal is also read twice, so that whatever cgraph keeps from one
// read (its place in the text, its line count) cannot leak into the next.
TEST_P(DotRefusalTest, NamesTheLineEachTime) {
  const DotRefusalCase& c = GetParam();
  // The second round must give the same line and message as the first; a line count carried over
  // from the first read would show up here.
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE("read " + std::to_string(time));
    const InputError error = ErrorOf(c.text);
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.what, c.what);
    // Messages go out in plain ASCII even when the text they quote is not, which is why the table
    // expects a bad byte spelled out as \xE9 and a control character as U+0001.
    EXPECT_TRUE(test::IsPrintableAscii(error.what)) << error.what;
  }
}

// Rows with a NUL inside carry the s suffix, since a plain literal turned into a std::string would
// end at the NUL. Its column counts characters: after two blanks, a quote and one two-byte letter
// it is column 5. The label limit holds for the text after \N and \G are replaced: a graph name of
// half the limit, put in twice and followed by "!", is one byte too long. The row of 2000 \N is
// only 4000 bytes as written, but would grow to 2000 times a name of 60001 bytes.
INSTANTIATE_TEST_SUITE_P(
    Inputs, DotRefusalTest,
    testing::Values(
        DotRefusalCase{"a syntax error", "digraph {\n  a -> b\n  c -> ;\n}\n", 3,
                       "syntax error near ';'"},
        DotRefusalCase{"a preprocessor line shifts no line",
                       "# 40 \"elsewhere.gv\"\ndigraph {\n  a -> ;\n}\n", 3,
                       "syntax error near ';'"},
        DotRefusalCase{"an undirected edge in a digraph", "\ndigraph { a -- b }", 2,
                       "syntax error near '--'"},
        DotRefusalCase{"an error in the second graph", "digraph { a }\n\ngraph {\n  b -> c }", 4,
                       "syntax error near '->'"},
        DotRefusalCase{"words after the last graph", "digraph { a }\njunk\n", 2,
                       "syntax error near 'junk'"},
        DotRefusalCase{"a quoted control character and non-ASCII byte",
                       "digraph {\n\n \xC3\xA4\x01 }", 3, "syntax error near 'U+0001'"},
        DotRefusalCase{"a name that is not UTF-8", "digraph {\n \"caf\xE9\" }", 1,
                       "the node name 'caf\\xE9' is not UTF-8; a graph of Latin-1 names says "
                       "charset=latin1"},
        DotRefusalCase{"a label that is not UTF-8", "graph { a }\ndigraph {\n b [label=\"\xE9\"] }",
                       2,
                       "the label of node 'b' is not UTF-8; a graph of Latin-1 labels says "
                       "charset=latin1"},
        DotRefusalCase{"a syntax error at the end names the last line", "digraph {\n  a -> b\n", 2,
                       "syntax error"},
        DotRefusalCase{"cgraph's error before the program's own check",
                       "digraph {\n" + std::string(5000, '{') + std::string(5000, '}') + "\n}\n", 2,
                       "memory exhausted near '{'"},
        DotRefusalCase{"a NUL between two graphs", "digraph one { a -> b }\0\ndigraph two { c }\n"s,
                       1, "the file is not text: byte 0x00 in column 23"},
        DotRefusalCase{"a NUL in a name", "digraph {\n  \"\xC3\xA4\0b\" -> \"a\0c\" }"s, 2,
                       "the file is not text: byte 0x00 in column 5"},
        DotRefusalCase{"an '@' between two graphs, where cgraph would stop",
                       "digraph one { a }\n@ digraph two { b }", 2, "syntax error near '@'"},
        DotRefusalCase{"a comment never closed", "digraph one { a -> b }\n/* x\n\n", 2,
                       "a '/*' comment begins here and is never closed"},
        DotRefusalCase{"a quoted string never closed", "digraph one { a }\n\n\"x\\\"\n", 3,
                       "a quoted string begins here and is never closed"},
        DotRefusalCase{"an HTML string never closed", "digraph one { a }\n<x <b>y</b>", 2,
                       "an HTML string '<' begins here and is never closed"},
        DotRefusalCase{"a name too long", "digraph {\n" + std::string(kMaxDotToken + 1, 'n') + " }",
                       2, "a name or string longer than 64 KiB begins here"},
        DotRefusalCase{"a quoted string too long",
                       "digraph {\n\"" + std::string(kMaxDotToken - 1, 'q') + "\" }", 2,
                       "a name or string longer than 64 KiB begins here"},
        DotRefusalCase{"an HTML string too long",
                       "digraph {\n<" + std::string(kMaxDotToken, 'h') + "> }", 2,
                       "a name or string longer than 64 KiB begins here"},
        DotRefusalCase{
            "a label past 64 KiB once its names are put in",
            "digraph " + std::string(kMaxDotToken / 2, 'g') + " {\n  a [label=\"\\G\\G!\"]\n}\n", 1,
            "the label of node 'a' is longer than 64 KiB once its \\N and \\G are "
            "put in"},
        DotRefusalCase{"a default label of many \\N over a long name",
                       "digraph {\n  node [label=\"" + Repeated("\\N", 2'000) + "\"]\n  " +
                           std::string(60'000, 'n') + "0\n}\n",
                       1,
                       "the label of node " + QuotedName(std::string(60'000, 'n') + "0") +
                           " is longer than 64 KiB once its \\N and \\G are put in"},
        DotRefusalCase{"a graph without nodes", "digraph { }\ndigraph { a }", 1,
                       "the graph on line 1 has no node, want at least one"},
        DotRefusalCase{"no graph at all", "// nothing\n\n", 2,
                       "the file holds no graph, want at least one"},
        DotRefusalCase{"an empty text", "", 1, "the file holds no graph, want at least one"}));

struct LabelsCase {
  std::string name;
  std::string text;
  // Otherwise one entry per vertex in vertex order, with the node's name standing in where it has
  // no label of its own.
  std::vector<std::string> labels;  // empty: the graph has none
};

// Which nodes' labels count, and when a graph has labels at all.
TEST_F(DotInputTest, LabelsBesideTheNames) {
  // Labels are kept only if at least one reads differently from its node's name. "b\l" on node b
  // does not, as the line end at its close gives nothing. A node default reaches only the nodes
  // made after it, in its own scope: a comes before the default and shows its name, c takes the
  // subgraph's S, and d, made after the subgraph closes, is back to the outer "<\N>" and shows
  // "<d>".
  for (const LabelsCase& c : std::vector<LabelsCase>{
           {"no label anywhere", "digraph { a -> b }", {}},
           {"a node without a label has its name",
            "digraph { a [label=\"A\"]; a -> b }",
            {"A", "b"}},
           {"\\N and HTML labels are the name",
            "digraph { a [label=\"\\N\"]; b [label=<<b>B</b>>] }",
            {}},
           {"an HTML label beside a label", "digraph { a [label=<A>]; b [label=B] }", {"a", "B"}},
           {"labels that read as the names are none",
            "digraph { a [label=\"a\"]; b [label=\"b\\l\"]; c [label=\"\\N\\n\"] }",
            {}},
           {"an empty label is none", "digraph { a [label=\"\"]; b [label=B] }", {"a", "B"}},
           {"a default for the nodes made after it",
            "digraph { a; node [label=\"<\\N>\"]; b; subgraph s { node [label=S]; c } d }",
            {"a", "<b>", "S", "<d>"}},
           {"a label as long as the longest name once its names are put in",
            "digraph " + std::string(kMaxDotToken / 2, 'g') + " { a [label=\"\\G\\G\"] }",
            {std::string(kMaxDotToken, 'g')}},
           {"an anonymous graph's name is nothing", "digraph { a [label=\"[\\G]\"] }", {"[]"}},
           {"a Latin-1 graph's labels become UTF-8",
            "digraph { charset=latin1; \"\xE9\" [label=\"\\N\xE9\"] }",
            {"\xC3\xA9\xC3\xA9"}},
       }) {
    SCOPED_TRACE(c.name);
    const std::vector<ReadGraph> read = ReadOrFail(c.text, false);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].graph.Labels(), c.labels);
    // ShownNames has to fall back to the names when there are no labels; otherwise it gives the
    // labels, which already hold a name where one was missing.
    EXPECT_EQ(ShownNames(read[0].graph), c.labels.empty() ? read[0].graph.Names() : c.labels);
  }
}

// Counts occurrences that do not overlap. The part must not be empty: the search moves on by its
// length and would otherwise stay in place.
std::size_t CountOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + part.size())) {
    ++count;
  }
  return count;
}

// `text` with \N, \G and # (the filler) put in, nothing else read.
std::string WithPartsPutIn(std::string text, const std::string& nodeName,
                           const std::string& graphName, const std::string& filler) {
  // The parts are replaced one after the other over the whole text, so what an earlier pass puts
  // in must not hold a later part. The names used here are runs of n and g and the filler a run of
  // p, which keeps the passes apart.
  for (const auto& [part, by] :
       {std::pair{"\\N"s, nodeName}, std::pair{"\\G"s, graphName}, std::pair{"#"s, filler}}) {
    // The search goes on after the text just put in, so replacing \N by \N itself, as the caller
    // does to fill in # alone, comes to an end.
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + by.size())) {
      text.replace(at, part.size(), by);
    }
  }
  return text;
}

struct ExpandedLabelCase {
  std::string name;
  std::string label;  // # stands for the plain bytes that fill it up to the length
  std::string shown;  // what the reader gives: \N, \G and # put in, the lines by a blank
};

// A label as long as the longest token once its \N and \G are put in is
// read, a byte more is refused: every other escape keeps its two bytes in
// that length (\E, an edge's name, none), however many lines they part.
TEST_F(DotInputTest, ExpandedLabelsUpToTheLongestToken) {
  // Long enough that the names make up much of the limit, yet two of the first and one of the
  // second, 49000 bytes, still leave room for filler in the row that uses the most.
  const std::string nodeName(20'000, 'n');
  const std::string graphName(9'000, 'g');
  for (const ExpandedLabelCase& c : std::vector<ExpandedLabelCase>{
           {"names about a line end and a line end at the close", "\\N\\l#\\G\\n", "\\N #\\G"},
           {"a name twice about \\r, \\E nothing", "#\\N\\r\\N\\E\\G", "#\\N \\N\\G"},
           {"three thousand line ends", "\\N#" + Repeated("\\l\\n", 1'500) + "\\G", "\\N# \\G"},
       }) {
    // These three keep both of their bytes in the measured length, although the reader turns them
    // into a blank or nothing when it shows the label.
    const std::size_t unknownEscapes =
        CountOf(c.label, "\\l") + CountOf(c.label, "\\n") + CountOf(c.label, "\\r");
    const std::size_t nodeNames = CountOf(c.label, "\\N");
    const std::size_t graphNames = CountOf(c.label, "\\G");
    const std::size_t edgeNames = CountOf(c.label, "\\E");
    // Takes two bytes off for each escape and one for the # itself. For "\N\l#\G\n" that is 9 - 2
    // * 4 - 1 = 0, so the row has no plain bytes beside its filler.
    const std::size_t plainBytes =
        c.label.size() - 2 * (unknownEscapes + nodeNames + graphNames + edgeNames) - 1;
    // \E was taken off above and is not added here, because it adds nothing to the length. The
    // first row comes to 20000 + 9000 + 2 * 2 = 29004 bytes before its filler.
    const std::size_t lengthWithoutFiller = nodeName.size() * nodeNames +
                                            graphName.size() * graphNames + 2 * unknownEscapes +
                                            plainBytes;
    for (const std::size_t length : {kMaxDotToken, kMaxDotToken + 1}) {
      SCOPED_TRACE(c.name + ", " + std::to_string(length) + " bytes");
      // Brings the label to exactly the length wanted; with the first row's 29004 bytes and a
      // limit of 64 KiB that is 36532 bytes of p. A row's fixed part must stay under the limit,
      // since this unsigned subtraction would wrap round to a huge count.
      const std::string filler(length - lengthWithoutFiller, 'p');
      // Passing \N and \G as their own replacements leaves them in the label, so the reader has to
      // expand them; only # is filled in here.
      const std::string text = "digraph " + graphName + " {\n  " + nodeName + " [label=\"" +
                               WithPartsPutIn(c.label, "\\N", "\\G", filler) + "\"]\n}\n";
      if (length > kMaxDotToken) {
        const InputError error = ErrorOf(text);
        EXPECT_EQ(error.line, 1);
        EXPECT_EQ(error.what, "the label of node " + QuotedName(nodeName) +
                                  " is longer than 64 KiB once its \\N and \\G are put in");
        continue;
      }
      const std::vector<ReadGraph> read = ReadOrFail(text, false);
      ASSERT_EQ(read.size(), 1u);
      // A run of line ends between two parts shows as a single blank and one at the close as
      // nothing, so the 3000 line ends of the last row count 6000 bytes towards the limit but show
      // as one.
      EXPECT_EQ(read[0].graph.Labels(),
                std::vector<std::string>{WithPartsPutIn(c.shown, nodeName, graphName, filler)});
    }
  }
}

// Whatever a refused text leaves unfinished in cgraph's scanner, its place in
// the text, a comment or a string, the next text is read afresh: here one
// whose comment would otherwise hide its first graph.
TEST_F(DotInputTest, ReadsAgainAfterEveryKindOfRefusal) {
  const std::string good = "digraph G { a -> b } /* end */\ndigraph H { c -> d }\n";
  // The texts stop the reader in different states: in the middle of a graph, after a complete one,
  // inside an open comment, quoted string or HTML string, at a NUL, and within a token past the
  // length limit.
  for (const std::string& bad :
       {"digraph { a -> }\ndigraph { b }\n"s, "digraph { a [label=\"\xFF\"] } digraph { z"s,
        "digraph { a } graph { "s, "digraph one { a -> b }\n/* x\n"s,
        "digraph one { a -> b }\n\"x"s, "digraph one { a -> b }\n<x"s,
        "digraph one { a -> b }\n\"x\0\" /*"s, "digraph { \"" + std::string(kMaxDotToken, 'q'),
        "digraph { a } @ /*"s}) {
    // Cut short because one of the texts is longer than the token limit and would flood the trace
    // of a failure.
    SCOPED_TRACE(bad.substr(0, 40));
    // The returned error is not compared, but ErrorOf still fails the test if the text is read.
    ErrorOf(bad);
    const std::vector<ReadGraph> read = ReadOrFail(good, false);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].graph.Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(read[0].line, 1);
    EXPECT_EQ(read[1].graph.Names(), (std::vector<std::string>{"c", "d"}));
    EXPECT_EQ(read[1].line, 2);
  }
}

// cgraph's warnings come with their lines, and the reading goes on.
TEST_F(DotInputTest, WarningsComeWithTheirLinesAndTheGraphIsRead) {
  std::vector<InputError> warnings;
  // The third argument collects the warnings; they do not turn the result into an error.
  const auto read = ReadDot("digraph {\n  a\n  a -> 1b\n}\n", false, &warnings);
  ASSERT_TRUE(std::holds_alternative<std::vector<ReadGraph>>(read));
  const auto& graphs = std::get<std::vector<ReadGraph>>(read);
  ASSERT_EQ(graphs.size(), 1u);
  // "1b" falls apart into the two names 1 and b, so the edge statement leaves three nodes behind
  // instead of two.
  EXPECT_EQ(graphs[0].graph.Names(), (std::vector<std::string>{"a", "1", "b"}));
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].line, 3);
  EXPECT_EQ(warnings[0].what,
            "syntax ambiguity - badly delimited number '1b' splits into two tokens");
}

// A source that gives `text` `pieceLength` bytes at a time, then `after`
// without end, counting the pieces it gave.
struct CountingSource {
  std::string text;
  std::size_t pieceLength;
  // An empty string here makes the source give an empty piece once `text` is used up, which the
  // reader takes for the end of the text.
  std::string after;
  std::size_t at = 0;
  int pieces = 0;

  // The views point into this object's own strings, so it must outlive the reader and its strings
  // must not change while a piece is in use.
  std::string_view operator()() {
    ++pieces;
    if (at < text.size()) {
      // substr stops at the end of the text, so the last piece may be shorter than pieceLength,
      // and `at` moves on by what was really given.
      const std::string_view piece = std::string_view(text).substr(at, pieceLength);
      at += piece.size();
      return piece;
    }
    return after;
  }
};

// A text that arrives a byte at a time reads as it does whole, every graph
// on its line.
TEST_F(DotInputTest, ATextInPiecesReadsAsTheWholeText) {
  const std::string text =
      "\xEF\xBB\xBF# 40 \"x\"\n/* c */ strict digraph one { a -> b // d\n}\n"
      "graph two {\n  <x<y>> -- \"q\\\"\" # e\n}\n";
  const std::vector<ReadGraph> whole = ReadOrFail(text, false);
  ASSERT_EQ(whole.size(), 2u);
  EXPECT_EQ(whole[1].graph.Names(), (std::vector<std::string>{"x<y>", "q\""}));
  EXPECT_EQ(whole[1].line, 4);
  CountingSource source{.text = text, .pieceLength = 1, .after = ""};
  DotReader reader(std::ref(source), false);
  for (const ReadGraph& expected : whole) {
    const std::optional<ReadGraph> read = reader.Next();
    ASSERT_TRUE(read) << reader.Error()->what;
    EXPECT_EQ(read->graph, expected.graph);
    EXPECT_EQ(read->line, expected.line);
  }
  // Next gives nothing both at the end of the text and on an error; only Error tells the two
  // apart, so both are checked.
  EXPECT_FALSE(reader.Next());
  EXPECT_FALSE(reader.Error());
}

// The graphs of `pieces` read one after the other, or the error they end on.
std::variant<std::vector<ReadGraph>, InputError> ReadPieces(
    const std::vector<std::string_view>& pieces) {
  std::size_t next = 0;
  // Gives the pieces in order and then empty views, which end the text. The views are not copied,
  // so the text they were cut from must stay alive until the reading is over.
  DotReader reader([&]() { return next < pieces.size() ? pieces[next++] : std::string_view(); },
                   false);
  std::vector<ReadGraph> graphs;
  while (std::optional<ReadGraph> graph = reader.Next()) graphs.push_back(std::move(*graph));
  // Looked at only once Next has given nothing. Graphs read before the error are dropped, as the
  // caller wants either all of them or the reason.
  if (reader.Error()) return *reader.Error();
  return graphs;
}

// A graph's line is where its first keyword stands, whether the text comes
// whole, cut in two at any byte, or a byte at a time: cgraph reads ahead as
// far as its pieces reach, and the line must not depend on how far that is.
TEST_F(DotInputTest, EveryGraphOnItsLineHoweverTheTextIsCut) {
  struct Case {
    std::string text;
    std::vector<ExpectedGraph> graphs;
  };
  for (const Case& c : std::vector<Case>{
           {"digraph { a }\ngraph.0 { b }\n\n\n\n\n\n\n\n", {{{"a"}, {}, 1}, {{"b"}, {}, 2}}},
           {"graph-1 { a }\n\nDigraph.5{b}\n\n", {{{"a"}, {}, 1}, {{"b"}, {}, 3}}},
           {"strict\n/* c */ digraph.5 { a }\n\n\nstrict graph x { b }\n\n",
            {{{"a"}, {}, 1}, {{"b"}, {}, 5}}},
       }) {
    SCOPED_TRACE(c.text);
    const std::string_view text = c.text;
    std::vector<std::vector<std::string_view>> cuts = {{text}};
    // Runs from 1 to the length less one so that neither half is empty; an empty piece would be
    // taken for the end of the text.
    for (std::size_t at = 1; at < text.size(); ++at) {
      cuts.push_back({text.substr(0, at), text.substr(at)});
    }
    std::vector<std::string_view> bytes;
    for (std::size_t at = 0; at < text.size(); ++at) bytes.push_back(text.substr(at, 1));
    cuts.push_back(bytes);
    for (const std::vector<std::string_view>& pieces : cuts) {
      // Names the cut in a failure: two pieces by the place they part, the whole text and the
      // single bytes by how many pieces there are.
      SCOPED_TRACE(pieces.size() == 2 ? "cut after " + std::to_string(pieces[0].size())
                                      : std::to_string(pieces.size()) + " pieces");
      const auto read = ReadPieces(pieces);
      ASSERT_TRUE(std::holds_alternative<std::vector<ReadGraph>>(read))
          << std::get<InputError>(read).what;
      const auto& graphs = std::get<std::vector<ReadGraph>>(read);
      ASSERT_EQ(graphs.size(), c.graphs.size());
      for (std::size_t k = 0; k < graphs.size(); ++k) {
        EXPECT_EQ(graphs[k].graph.Names(), c.graphs[k].names);
        EXPECT_EQ(EdgesByName(graphs[k].graph), c.graphs[k].edges);
        EXPECT_EQ(graphs[k].line, c.graphs[k].line) << "graph " << k + 1;
      }
    }
  }
}

// Graphs are read as they arrive and an error ends the reading where it
// stands, however much text would follow.
TEST_F(DotInputTest, ReadsAsFarAsTheGraphItGivesOrItsError) {
  const std::string graph = "digraph { a -> b }\n";
  struct Case {
    std::string name;
    std::string text;
    std::string endless;
    // How many graphs to ask for before the error, or before the test stops asking when the text
    // has no end and no error.
    int graphs;
    std::string error;
  };
  const std::string refused = "the file is not text: byte 0x00 in column 1";
  const std::string refusedInComment = "the file is not text: byte 0x00 in column 3";
  for (const Case& c : std::vector<Case>{
           {"endless graphs", "", graph, 3, ""},
           {"endless NULs", "", "\0"s, 0, refused},
           {"a graph, then endless NULs", graph, "\0"s, 1, refused},
           {"a syntax error, then endless graphs", "digraph { a -> ; }\n", graph, 0,
            "syntax error near ';'"},
           {"an endless comment of NULs", "/*", "\0"s, 0, refusedInComment},
       }) {
    SCOPED_TRACE(c.name);
    // The pieces are long enough that the whole of `text` arrives with the first call; each later
    // call gives `endless` once more.
    CountingSource source{.text = c.text, .pieceLength = 4096, .after = c.endless};
    // Passed by reference so that the reader calls this very object; a copy would do the counting
    // and leave `pieces` here at 0, and the bound at the end would hold whatever the reader did.
    DotReader reader(std::ref(source), false);
    for (int k = 0; k < c.graphs; ++k) {
      const std::optional<ReadGraph> read = reader.Next();
      ASSERT_TRUE(read);
      EXPECT_EQ(read->graph.Names(), (std::vector<std::string>{"a", "b"}));
    }
    // The row of endless graphs has no error and is left after three of them, as another call of
    // Next would simply give a fourth.
    if (!c.error.empty()) {
      EXPECT_FALSE(reader.Next());
      ASSERT_TRUE(reader.Error());
      EXPECT_EQ(reader.Error()->what, c.error);
    }
    // cgraph asks for a few KiB at a time, so a few dozen pieces are plenty.
    EXPECT_LT(source.pieces, 100);
  }
}

TEST(LooksLikeDotTest, TakesTheFirstWordAfterBlanksAndComments) {
  struct Case {
    std::string text;
    bool dot;
  };
  // The keyword must be a whole word and may end the text, as "digraph" does after a directive and
  // a comment. "digraphs" is a longer word, and a "#" line or a comment hides the "graph" inside
  // it.
  for (const Case& c : std::vector<Case>{
           {"digraph { a -> b }", true},
           {"  \n\tGRAPH{}", true},
           {"Strict digraph {}", true},
           {"// made by hand\n/* a\n b */ # not a directive here\n", false},
           {"# 1 \"x\"\n/* c */ digraph", true},
           {"\xEF\xBB\xBFgraph {}", true},
           {"digraphs {}", false},
           {"a b\nb c\n", false},
           {"# a graph of three\na b\n", false},
           {"3\n010\n001\n100\n", false},
           {"", false},
           {"/* never closed graph", false},
       }) {
    EXPECT_EQ(LooksLikeDot(c.text), c.dot) << c.text;
    // A reader that stops at the first settled beginning of the text decides
    // as one that read it all.
    for (std::size_t length = 0; length <= c.text.size(); ++length) {
      const std::string_view begun = std::string_view(c.text).substr(0, length);
      // Beginnings that are not settled are left out, because they may still turn either way:
      // "digraph" looks like DOT until an "s" follows it.
      if (FirstDotWordSettled(begun)) {
        EXPECT_EQ(LooksLikeDot(begun), c.dot) << c.text << " cut after " << length << " bytes";
      }
    }
  }
}

TEST(LooksLikeDotTest, ARelationAloneIsSettledByItsFirstLine) {
  // Each of these has a first word, or a first byte, that can no longer become a keyword, whatever
  // follows. The last one settles only after its "#" line is passed over.
  for (const char* text : {"2\n", "&AW\n", "A_\n", ":Fa@x^\n", "a b\n", "# c\n3 "}) {
    EXPECT_TRUE(FirstDotWordSettled(text)) << text;
  }
  // Here more text could still decide: "Stri" may grow into "Strict", "/" may open a comment, and
  // the last is two of the three bytes of a byte order mark.
  for (const char* text :
       {"", "\n  ", "digraph", "Stri", "# 1 \"x\"", "/* a\n", "\n/", "\xEF\xBB"}) {
    EXPECT_FALSE(FirstDotWordSettled(text)) << text;
  }
}

// networkx's DOT, through pydot, read back: the same components by name. A
// graph of networkx is written as an undirected "strict graph".
TEST_F(DotInputTest, NetworkxComponentsByName) {
  test::ForEachNetworkxFile("dot", 200, 11,
                            [](const std::string& text, const nlohmann::json& graph) {
                              // Read with false, as the "graph" keyword in the file already makes
                              // the edges count both ways.
                              const std::vector<ReadGraph> read = ReadOrFail(text, false);
                              ASSERT_EQ(read.size(), 1u);
                              test::ExpectComponentsOfNetworkx(read[0].graph, graph);
                            });
}

TEST(DotInputBuildTest, WithoutCgraphEveryTextIsRefusedWithWhatIsMissing) {
  // The reverse of the other skips: this test runs only where cgraph is missing, and there ReadDot
  // must answer with an error that names the package to install.
  if (DotInputBuilt()) GTEST_SKIP() << "built with cgraph";
  const auto read = ReadDot("digraph { a -> b }", false);
  ASSERT_TRUE(std::holds_alternative<InputError>(read));
  EXPECT_NE(std::get<InputError>(read).what.find("libgraphviz-dev"), std::string::npos);
}

}  // namespace
}  // namespace graphcomp
