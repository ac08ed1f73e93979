// Edge lists: the lines networkx writes and the ones people type, read into
// named vertices and edges, and every refusal on its line.
#include "input/edge_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "analysis/graph_components.h"
#include "input/name_table.h"
#include "tests/support/command_output.h"
#include "tests/support/invisible_characters.h"
#include "tests/support/networkx_graphs.h"

namespace graphcomp {
namespace {

using test::EdgeNames;
using test::EdgesByName;
using test::NamedComponents;

struct ReadCase {
  std::string name;
  std::string text;
  bool undirected;
  std::vector<std::string> names;
  EdgeNames edges;
  int line;
  NameLineSettings settings = {};
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class EdgeListReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(EdgeListReadTest, GivesTheNamesInOrderAndTheEdges) {
  const ReadCase& c = GetParam();
  NameLineSettings settings = c.settings;
  settings.undirected = c.undirected;
  const auto read = ReadEdgeList(c.text, settings);
  ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
  const ReadGraph& graph = std::get<ReadGraph>(read);
  EXPECT_EQ(graph.graph.Names(), c.names);
  EXPECT_EQ(graph.graph.VertexCount(), c.names.size());
  EXPECT_EQ(EdgesByName(graph.graph), c.edges);
  EXPECT_EQ(graph.line, c.line);
}

// `count` names "v0", "v1", ... and the chain through them, a line an edge.
std::string ChainText(int count) {
  std::string text;
  for (int v = 0; v + 1 < count; ++v) {
    text += "v" + std::to_string(v) + " v" + std::to_string(v + 1) + "\n";
  }
  return text;
}

std::vector<std::string> ChainNames(int count) {
  std::vector<std::string> names;
  for (int v = 0; v < count; ++v) names.push_back("v" + std::to_string(v));
  return names;
}

EdgeNames ChainEdges(int count) {
  EdgeNames edges;
  for (int v = 0; v + 1 < count; ++v) {
    edges.emplace("v" + std::to_string(v), "v" + std::to_string(v + 1));
  }
  return edges;
}

constexpr NameLineSettings kAdjacency{.lines = NameLines::kAdjacency};
constexpr NameLineSettings kCommas{.delimiter = ','};

INSTANTIATE_TEST_SUITE_P(
    Lines, EdgeListReadTest,
    testing::Values(
        ReadCase{"plain", "a b\nb c\n", false, {"a", "b", "c"}, {{"a", "b"}, {"b", "c"}}, 1},
        ReadCase{
            "no final line end", "b a\na c", false, {"b", "a", "c"}, {{"b", "a"}, {"a", "c"}}, 1},
        ReadCase{"networkx data fields",
                 "0 1 {}\n1 2 {'weight': 3}\n2 0 {'label': 'x # y'}\n3 4 7\n",
                 false,
                 {"0", "1", "2", "3", "4"},
                 {{"0", "1"}, {"1", "2"}, {"2", "0"}, {"3", "4"}},
                 1},
        ReadCase{"byte order mark, CR LF, comments, tabs and blank lines",
                 "\xEF\xBB\xBF# exported\r\n\r\n  x\ty # a note\r\n\t \r\nz\r\n",
                 false,
                 {"x", "y", "z"},
                 {{"x", "y"}},
                 3},
        ReadCase{
            "a comment glued to a name", "a b#c d\n#e f\n", false, {"a", "b"}, {{"a", "b"}}, 1},
        ReadCase{"one name is a vertex without edges",
                 "lonely\na b\nlonely\n",
                 false,
                 {"lonely", "a", "b"},
                 {{"a", "b"}},
                 1},
        ReadCase{"repeated edges and a loop",
                 "a b\na b\nb b\n",
                 false,
                 {"a", "b"},
                 {{"a", "b"}, {"b", "b"}},
                 1},
        ReadCase{"undirected takes each edge both ways",
                 "a b\nc a\n",
                 true,
                 {"a", "b", "c"},
                 {{"a", "b"}, {"b", "a"}, {"c", "a"}, {"a", "c"}},
                 1},
        ReadCase{"UTF-8 names kept as they are",
                 "\xC3\xA4pfel \xD1\x83\xD0\xB7\xD0\xB5\xD0\xBB\n",
                 false,
                 {"\xC3\xA4pfel", "\xD1\x83\xD0\xB7\xD0\xB5\xD0\xBB"},
                 {{"\xC3\xA4pfel", "\xD1\x83\xD0\xB7\xD0\xB5\xD0\xBB"}},
                 1},
        ReadCase{"names are case-sensitive", "A a\n", false, {"A", "a"}, {{"A", "a"}}, 1},
        ReadCase{"names of the most bytes taken",
                 std::string(kMostNameBytes, 'n') + " m\r\n",
                 false,
                 {std::string(kMostNameBytes, 'n'), "m"},
                 {{std::string(kMostNameBytes, 'n'), "m"}},
                 1},
        ReadCase{"a line of the most bytes taken",
                 "\xEF\xBB\xBF"
                 "a b" +
                     std::string(kMostEdgeListLine - 3, ' ') + "\r\n",
                 false,
                 {"a", "b"},
                 {{"a", "b"}},
                 1},
        ReadCase{"past 26 vertices", ChainText(300), false, ChainNames(300), ChainEdges(300), 1},
        // Numbers and words share one numbering; a number is a name like
        // any other, so "07" and "7" are two vertices.
        ReadCase{"numbers, numbers not written plainly and words",
                 "7 07\n4294967296 4294967295\n0 x\n7 0\n-1 +1\n00 4294967295\n",
                 false,
                 {"7", "07", "4294967296", "4294967295", "0", "x", "-1", "+1", "00"},
                 {{"7", "07"},
                  {"4294967296", "4294967295"},
                  {"0", "x"},
                  {"7", "0"},
                  {"-1", "+1"},
                  {"00", "4294967295"}},
                 1}));

INSTANTIATE_TEST_SUITE_P(
    AdjacencyLists, EdgeListReadTest,
    testing::Values(
        ReadCase{"networkx's write_adjlist",
                 "#/usr/bin/python3 x.py\n# GMT Mon Jan  1 00:00:00 2024\n#\n1 0 2\n0\n2 2\n",
                 false,
                 {"1", "0", "2"},
                 {{"1", "0"}, {"1", "2"}, {"2", "2"}},
                 4,
                 kAdjacency},
        ReadCase{"a vertex alone on its line has no edges of its own",
                 "a\nb a c\n",
                 false,
                 {"a", "b", "c"},
                 {{"b", "a"}, {"b", "c"}},
                 1,
                 kAdjacency},
        ReadCase{"undirected, each edge written once is read both ways",
                 "a b c\nb\nc\n",
                 true,
                 {"a", "b", "c"},
                 {{"a", "b"}, {"b", "a"}, {"a", "c"}, {"c", "a"}},
                 1,
                 kAdjacency}));

// Lines split at a delimiter: read as networkx's parse_edgelist and
// parse_adjlist read them with that delimiter, the one thing that separates
// fields, so that the blanks beside it belong to the names.
struct DelimitedCase {
  std::string name;
  std::string text;
  NameLines lines;
  char delimiter;
};

std::vector<DelimitedCase> DelimitedCases() {
  constexpr NameLines kEdges = NameLines::kEdges;
  constexpr NameLines kAdjacency = NameLines::kAdjacency;
  return {
      {"tab, blanks inside names", "new york\tlos angeles\nlos angeles\tboston\n", kEdges, '\t'},
      {"tab, blanks beside it are part of names", " a \t b\nb\t a \n", kEdges, '\t'},
      {"tab, weights and data ignored", "a\tb\t3\nb\tc\t{'w': 1}\n", kEdges, '\t'},
      {"tab, a comment after the fields", "a\tb# a note\nb\tc\t# a weight to come\n", kEdges, '\t'},
      {"tab, adjacency list", "new york\tlos angeles\tboston\nboston\tnew york\n", kAdjacency,
       '\t'},
      {"tab, a comment glued to a successor", "a\tb#c\n# a\tz\nb\ta\n", kAdjacency, '\t'},
      {"comma, as write_edgelist writes it", "0,1,{'weight': 3, 'colour': 'red'}\n1,2,5\n", kEdges,
       ','},
      {"comma, blanks inside and beside names", "  new york , los angeles\na b,c\n", kEdges, ','},
      {"comma, a blank before the comment is the name's", "a,b # note\n#x,y\nb,c#\n", kEdges, ','},
      {"comma, a line of blanks and one of a comment skipped", "a,b\n   \n# c,d\nb,a\n", kEdges,
       ','},
      {"comma, adjacency list with blanks", "a,b, c # note\nc ,a\n", kAdjacency, ','},
      {"semicolon, an empty third field ignored", "a;b;\nb;c\n", kEdges, ';'},
      {"semicolon, adjacency list", "a;b;c\nb;c\n", kAdjacency, ';'},
      {"bar, blanks and commas in names", "x y|z, w\nz, w|x y|7\n", kEdges, '|'},
      {"bar, adjacency list", "p|q r|s\nq r|p\n", kAdjacency, '|'},
      {"space, one space alone", "a b\nb c 2\n", kEdges, ' '},
      {"space, a tab is part of a name", "a\tb c\n", kEdges, ' '},
      {"space, adjacency list", "a b c\nc a\n", kAdjacency, ' '},
  };
}

TEST(EdgeListNetworkxTest, DelimitedLinesAreReadAsNetworkxReadsThem) {
  const std::vector<DelimitedCase> cases = DelimitedCases();
  nlohmann::json input = nlohmann::json::array();
  for (const DelimitedCase& c : cases) {
    input.push_back({{"text", c.text},
                     {"delimiter", std::string(1, c.delimiter)},
                     {"lines", c.lines == NameLines::kEdges ? "edges" : "adjlist"}});
  }
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string path = folder.Path() + "/cases.json";
  std::ofstream(path) << input.dump();
  const nlohmann::json expected =
      test::RunPythonScript(GRAPHCOMP_NETWORKX_DELIMITED_SCRIPT, "'" + path + "'");
  ASSERT_TRUE(expected.is_array()) << "/usr/bin/python3 with networkx is needed";
  ASSERT_EQ(expected.size(), cases.size());
  for (std::size_t k = 0; k < cases.size(); ++k) {
    const DelimitedCase& c = cases[k];
    SCOPED_TRACE(c.name);
    const auto read = ReadEdgeList(c.text, {.lines = c.lines, .delimiter = c.delimiter});
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
    const Graph& graph = std::get<ReadGraph>(read).graph;
    EXPECT_EQ(graph.Names(), expected[k].at("names").get<std::vector<std::string>>());
    EdgeNames edges;
    for (const auto& edge : expected[k].at("edges")) edges.emplace(edge.at(0), edge.at(1));
    EXPECT_EQ(EdgesByName(graph), edges);
  }
}

struct RefusalCase {
  std::string name;
  std::string text;
  int line;
  std::string what;
  NameLineSettings settings = {};
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class EdgeListRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(EdgeListRefusalTest, NamesTheLineAndQuotesNoRawByte) {
  const RefusalCase& c = GetParam();
  test::ExpectRefusal(ReadEdgeList(c.text, c.settings), c.line, c.what);
}

// A text that names no vertex, as networkx writes an edgeless graph, holds
// no graph: an empty answer, not an error.
TEST(EdgeListEmptyTest, ATextWithoutANameHoldsNoGraph) {
  for (const NameLines lines : {NameLines::kEdges, NameLines::kAdjacency}) {
    for (const std::string_view text : {"", "\n", "# nothing\n\n", "\xEF\xBB\xBF# a\r\n"}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(lines) << " '" << text << "'");
      const auto read = ReadEdgeList(text, {.lines = lines});
      ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
      EXPECT_EQ(std::get<ReadGraph>(read).graph.VertexCount(), 0u);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EdgeListRefusalTest,
    testing::Values(
        RefusalCase{"a byte that is not UTF-8", "a b\nc \xC3\xA4\xE9z\n", 2,
                    "byte 0xE9 in column 4 is not UTF-8"},
        RefusalCase{"a surrogate in a comment", "a b # \xED\xA0\x80\n", 1,
                    "byte 0xED in column 7 is not UTF-8"},
        RefusalCase{"a control character in a name", "a\x01z b\n", 1,
                    "control character U+0001 in column 2, want a name, a blank or '#'"},
        RefusalCase{"a CR that ends no line", "a b\rc d\n", 1,
                    "control character U+000D in column 4, want a name, a blank or '#'"},
        RefusalCase{"DEL inside a name",
                    "a b\na\x7F"
                    "b c\n",
                    2, "control character U+007F in column 2, want a name, a blank or '#'"},
        RefusalCase{"U+009F inside a name",
                    "a\xC2\x9F"
                    "b c\n",
                    1, "control character U+009F in column 2, want a name, a blank or '#'"},
        RefusalCase{"a NUL in a comment", std::string("a b # \xC3\xA4\0\n", 10), 1,
                    "the file is not text: byte 0x00 in column 8"},
        RefusalCase{"a NUL past a byte that is not UTF-8", std::string("a \xE9\0\n", 5), 1,
                    "the file is not text: byte 0x00 in column 4"},
        RefusalCase{"a name over the most bytes", "a b\nb " + std::string(kMostNameBytes + 1, 'n'),
                    2,
                    "the name '" + std::string(40, 'n') +
                        "...' is 65537 bytes long, want at most "
                        "65536"},
        RefusalCase{"a line over the most bytes", "a b" + std::string(kMostEdgeListLine - 2, ' '),
                    1, "the line is longer than 135168 bytes, want at most 135168"},
        RefusalCase{"an adjacency list's line may be longer, to its own most",
                    "a b" + std::string(kMostAdjacencyListLine - 2, ' '), 1,
                    "the line is longer than 67108864 bytes, want at most 67108864", kAdjacency},
        RefusalCase{
            "a name over the most bytes among successors",
            "a b " + std::string(kMostNameBytes + 1, 'n'), 1,
            "the name '" + std::string(40, 'n') + "...' is 65537 bytes long, want at most 65536",
            kAdjacency},
        RefusalCase{"an empty name between two delimiters", "a,b\na,,b\n", 2,
                    "field 2 is empty, want a name", kCommas},
        // networkx names a vertex "" here; an empty name is a slip.
        RefusalCase{"an empty first name", "a,b\n,b\n", 2, "field 1 is empty, want a name",
                    kCommas},
        RefusalCase{
            "two tabs", "a\tb\na\t\tb\n", 2, "field 2 is empty, want a name", {.delimiter = '\t'}},
        RefusalCase{"two spaces", "a  b\n", 1, "field 2 is empty, want a name", {.delimiter = ' '}},
        RefusalCase{"a bar before the comment of an adjacency list",
                    "a|b|# c\n",
                    1,
                    "field 3 is empty, want a name",
                    {.lines = NameLines::kAdjacency, .delimiter = '|'}},
        RefusalCase{"an adjacency list's empty successor",
                    "a,b,\n",
                    1,
                    "field 3 is empty, want a name",
                    {.lines = NameLines::kAdjacency, .delimiter = ','}}));

// A name must be printable, a comment need not be: a control character is
// refused before the '#' of a line and taken after it, in edge lists and
// adjacency lists alike, whatever the delimiter.
TEST(EdgeListTest, AControlCharacterIsRefusedBeforeTheCommentAndTakenInIt) {
  const struct {
    std::string text;
    std::string refusal;  // empty: read as the edge a -> b
  } cases[] = {
      {"a b #\x01\n", ""},
      {"a b #\x1B[2J\x07\n", ""},
      {"a b#\x7F\r\n", ""},
      {"a b # \xC2\x85\xC2\x9F\n", ""},
      {"# \x01 a line of comment\na b\n", ""},
      {"a\x01 b\n", "control character U+0001 in column 2, want a name, a blank or '#'"},
      {"a b \x1B#\n", "control character U+001B in column 5, want a name, a blank or '#'"},
      {"a b\x7F # c\n", "control character U+007F in column 4, want a name, a blank or '#'"},
      {"\xC3\xA4 \xC2\x85"
       "b #\x01\n",
       "control character U+0085 in column 3, want a name, a blank or '#'"},
  };
  for (const NameLines lines : {NameLines::kEdges, NameLines::kAdjacency}) {
    for (const std::optional<char> delimiter : {std::optional<char>(), std::optional<char>(' ')}) {
      for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (lines == NameLines::kEdges ? "edges " : "adjlist ")
                                        << (delimiter ? "delimited " : "") << c.text);
        const auto read = ReadEdgeList(c.text, {.lines = lines, .delimiter = delimiter});
        if (!c.refusal.empty()) {
          test::ExpectRefusal(read, 1, c.refusal);
          continue;
        }
        ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
        EXPECT_EQ(EdgesByName(std::get<ReadGraph>(read).graph), (EdgeNames{{"a", "b"}}));
      }
    }
  }
}

// Every warning of a text read whole, in order.
std::vector<InputError> WarningsOf(std::string_view text, const NameLineSettings& settings = {}) {
  EdgeListReader reader(settings);
  std::vector<InputError> warnings;
  for (std::size_t end; !text.empty(); text.remove_prefix(std::min(end + 1, text.size()))) {
    end = std::min(text.find('\n'), text.size());
    reader.TakeLine(text.substr(0, end));
    for (InputError& warning : reader.TakeWarnings()) warnings.push_back(std::move(warning));
  }
  return warnings;
}

struct WarningCase {
  std::string name;
  std::string text;
  std::vector<int> lines;
  NameLineSettings settings = {};
};

void PrintTo(const WarningCase& c, std::ostream* out) { *out << c.name; }

class EdgeListWarningTest : public testing::TestWithParam<WarningCase> {};

// A third field that is no weight and no data is what an adjacency list
// read as an edge list looks like: said once, at its first line.
TEST_P(EdgeListWarningTest, WarnsOnceOfAThirdFieldThatIsNoData) {
  const WarningCase& c = GetParam();
  std::vector<int> lines;
  for (const InputError& warning : WarningsOf(c.text, c.settings)) {
    EXPECT_TRUE(test::IsPrintableAscii(warning.what)) << warning.what;
    lines.push_back(warning.line);
  }
  EXPECT_EQ(lines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    ThirdFields, EdgeListWarningTest,
    testing::Values(WarningCase{"networkx's data and weights",
                                "0 1 {'weight': 3}\n1 2 {}\n2 3 7\n3 4 -0.5\n4 5 1e-05\n5 6 inf\n"
                                "6 7 3 red\n",
                                {}},
                    WarningCase{"an adjacency list", "# adjacency\nb a\nc a b\nd a b c\n", {3}},
                    // Numbers in the third field are weights, whatever else
                    // they could be.
                    WarningCase{"an adjacency list of numbers", "1 0 2\n2 0 1 3\n", {}},
                    WarningCase{"a word after a weight is no third field", "a b 2 c\n", {}},
                    WarningCase{"a name in the comment is none", "a b # c\n", {}},
                    WarningCase{"with commas", "a,b,c\n", {1}, kCommas},
                    WarningCase{"a number with a unit is no weight", "a b 3kg\n", {1}},
                    WarningCase{"an adjacency list read as one", "1 0 2\n", {}, kAdjacency}));

TEST(EdgeListTest, TheWarningSaysWhatWasReadAndWhatToDo) {
  const std::vector<InputError> warnings = WarningsOf("b a c\n");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].what,
            "the third field 'c' is neither a weight nor a {...} of edge data; only the first two "
            "fields make the edge (an adjacency list is read with --input-format adjlist)");
}

// networkx's write_edgelist, with and without edge data, read back: the same
// components as networkx finds, by name. The edges of an undirected graph are
// written once and read both ways.
TEST(EdgeListNetworkxTest, ComponentsAreNetworkxsByName) {
  test::ForEachNetworkxFile(
      "edgelist", 300, 7, [](const std::string& text, const nlohmann::json& graph) {
        const auto read = ReadEdgeList(text, {.lines = NameLines::kEdges,
                                              .undirected = graph.at("undirected").get<bool>(),
                                              .delimiter = {}});
        ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
        test::ExpectComponentsOfNetworkx(std::get<ReadGraph>(read).graph, graph);
      });
}

// networkx's write_edgelist with delimiter="," and write_adjlist, read back
// with the same delimiter or as adjacency lists: networkx's components.
TEST(EdgeListNetworkxTest, DelimitedEdgeListsAndAdjacencyListsAreNetworkxsByName) {
  struct Mode {
    const char* name;
    NameLines lines;
    std::optional<char> delimiter;
  };
  for (const Mode& mode : {Mode{"delimited", NameLines::kEdges, ','},
                           Mode{"adjlist", NameLines::kAdjacency, std::nullopt}}) {
    SCOPED_TRACE(mode.name);
    test::ForEachNetworkxFile(
        mode.name, 150, 9, [&](const std::string& text, const nlohmann::json& graph) {
          const auto read = ReadEdgeList(text, {.lines = mode.lines,
                                                .undirected = graph.at("undirected").get<bool>(),
                                                .delimiter = mode.delimiter});
          ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
          test::ExpectComponentsOfNetworkx(std::get<ReadGraph>(read).graph, graph);
        });
  }
}

// networkx's random digraphs of 1,000 to 30,000 vertices in "u v" lines of
// decimal numbers, in random order: every name is a number and each is
// first met anywhere in its range, as in the large files of the SNAP
// collection. The components by name are networkx's.
TEST(EdgeListNetworkxTest, LargeFilesOfNumbersGiveNetworkxsComponents) {
  const test::ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const std::string command = "/usr/bin/python3 '" GRAPHCOMP_NETWORKX_LARGE_SCRIPT "' '" +
                              folder.Path() + "' 5 1000 1200 10000 9000 30000 45000";
  const test::CommandResult run = test::RunCommand(command);
  ASSERT_EQ(run.exitCode, 0) << "/usr/bin/python3 with networkx is needed";
  const nlohmann::json graphs = nlohmann::json::parse(run.output);
  ASSERT_EQ(graphs.size(), 3u);
  for (const auto& expected : graphs) {
    SCOPED_TRACE(expected.at("path").get<std::string>());
    const auto read = ReadEdgeList(test::FileText(expected.at("path")));
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
    const Graph& graph = std::get<ReadGraph>(read).graph;
    // networkx counts the vertices that no edge names; the file has none of them.
    test::NameSets strong;
    test::NameSets weak;
    for (const auto& [key, sets] : {std::pair("strong", &strong), std::pair("weak", &weak)}) {
      for (const auto& list : expected.at(key)) {
        std::set<std::string> names;
        for (const int v : list) names.insert(std::to_string(v));
        sets->insert(names);
      }
    }
    const auto named = [&](const test::NameSets& sets) {
      test::NameSets kept;
      for (const auto& set : sets) {
        if (set.size() > 1 || std::find(graph.Names().begin(), graph.Names().end(), *set.begin()) !=
                                  graph.Names().end()) {
          kept.insert(set);
        }
      }
      return kept;
    };
    EXPECT_EQ(NamedComponents(StrongComponents(graph), graph.Names()), named(strong));
    EXPECT_EQ(NamedComponents(ConnectedComponents(graph), graph.Names()), named(weak));
  }
}

// A name table beside a map of what it should give: each name looked up
// must keep the vertex it got when first met, and the table must list every
// name under its vertex.
class NameTableAgainstMap {
 public:
  void Look(const std::string& name) {
    const auto [known, added] = expected_.try_emplace(name, static_cast<Vertex>(expected_.size()));
    const std::optional<Vertex> vertex = table_.VertexOf(name);
    ASSERT_TRUE(vertex.has_value());
    ASSERT_EQ(*vertex, known->second) << name << (added ? " (new)" : " (known)");
  }
  void ExpectEveryNameListed() const {
    ASSERT_EQ(table_.Count(), expected_.size());
    const std::vector<std::string> names = table_.Names();
    for (const auto& [name, vertex] : expected_) EXPECT_EQ(names[vertex], name);
  }

 private:
  NameTable table_;
  std::map<std::string, Vertex> expected_;
};

// The name table against a map, on names of every kind: words, numbers
// written plainly, numbers that are not (leading zeros, signs, past 2^32),
// and numbers first met far beyond the vertices so far, which the table
// keeps apart until its array of numbers covers them.
TEST(NameTableTest, NumbersEveryNameInTheOrderFirstMet) {
  std::mt19937 random(3);
  const std::vector<std::string> far = {"3000000", "2999999", "4294967295", "50000000"};
  std::vector<std::string> pool(far);
  for (int k = 0; k < 2000; ++k) {
    pool.push_back(std::to_string(random() % 600000));
    pool.push_back("0" + std::to_string(random() % 100));
    pool.push_back("w" + std::to_string(random() % 1000));
    pool.push_back(std::to_string(4294967296ull + random() % 10));
  }
  NameTableAgainstMap table;
  for (const std::string& name : far) table.Look(name);
  // Enough numbers that the array comes to cover the far ones.
  for (int n = 0; n < 800000; ++n) table.Look(std::to_string(n));
  for (int k = 0; k < 20000; ++k) table.Look(pool[random() % pool.size()]);
  for (const std::string& name : far) table.Look(name);
  table.ExpectEveryNameListed();
}

// The table about each point where it grows (half of 1024 slots full, then
// of 2048 and 4096) and where its array of numbers comes to cover a number
// (2^20 and four numbers a vertex): every name looked up again after the
// growth keeps its vertex, among neighbours that share its slots.
TEST(NameTableTest, KeepsEveryNameAcrossItsGrowth) {
  constexpr std::size_t kCovered = std::size_t{1} << 20;
  const struct {
    std::size_t words;
    std::size_t firstNumber;  // a number met first, before the words
  } cases[] = {
      {1, 0},
      {511, 7},
      {512, kCovered - 1},
      {513, kCovered},
      {514, kCovered + 1},
      {1024, kCovered + 2044},
      {1025, kCovered + 4100},
      {1026, kCovered + 4104},
      {2049, kCovered + 8196},
      {4097, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.words << " words after " << c.firstNumber);
    NameTableAgainstMap table;
    const auto look = [&](const std::string& name) { table.Look(name); };
    look(std::to_string(c.firstNumber));
    for (std::size_t k = 0; k < c.words; ++k) {
      look("w" + std::to_string(k));
      // The words so far again, each time the table may have grown.
      if (std::has_single_bit(k + 1)) {
        for (std::size_t j = 0; j <= k; ++j) look("w" + std::to_string(j));
      }
    }
    for (std::size_t k = 0; k < c.words; ++k) look("w" + std::to_string(k));
    look(std::to_string(c.firstNumber));
    look(std::to_string(c.firstNumber + 1));
    table.ExpectEveryNameListed();
  }
}

// A name is data, invisible formatting and all; a message that quotes it
// shows each such character by its code.
TEST(EdgeListTest, QuotesInvisibleFormattingInANameByItsCode) {
  for (const auto& [utf8, shown] : test_support::InvisibleCharacters()) {
    SCOPED_TRACE(shown);
    const std::vector<InputError> warnings = WarningsOf("a b x" + utf8 + "y\n");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].what.starts_with("the third field 'x" + shown + "y' "))
        << warnings[0].what;
    const auto named = ReadEdgeList("a" + utf8 + " b\n");
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(named));
    EXPECT_EQ(std::get<ReadGraph>(named).graph.Names().front(), "a" + utf8);
  }
}

}  // namespace
}  // namespace graphcomp
