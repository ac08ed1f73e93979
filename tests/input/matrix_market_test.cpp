// Matrix Market's coordinate format: the files scipy.io.mmwrite writes read
// into the graphs that scipy and networkx see in them, and every refusal on
// its line.
#include "input/matrix_market.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "analysis/graph_components.h"
#include "tests/support/graph_edges.h"
#include "tests/support/networkx_graphs.h"

namespace graphcomp {
namespace {

using Edges = std::set<test::Edge>;
using test::EdgesOf;

std::string Banner(const std::string& field, const std::string& symmetry) {
  return "%%MatrixMarket matrix coordinate " + field + " " + symmetry + "\n";
}

// One text and the graph it must give. The file counts rows and columns from 1 while the edges
// here count from 0, so the entry "3 1" is expected as {2, 0}. The cases fill the members by
// position, so a new member belongs at the end, with a default.
struct ReadCase {
  std::string name;
  std::string text;
  Vertex vertices;
  Edges edges;
  // The line the reader must report for the graph. In these cases it is the banner's: 1 when the
  // text opens with it, 2 when a blank line comes first.
  int line = 1;
  // Passed on to ReadMatrixMarket. As the last member it can be set only after line is spelled out
  // too, hence the "1, true" of the one case that uses it.
  bool undirected = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the name for the parameter. The
// names hold spaces and commas, which GoogleTest does not allow in test names, so the suite keeps
// its default numbering and the name shows up through here.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class MatrixMarketReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(MatrixMarketReadTest, GivesTheEntriesAsEdges) {
  const ReadCase& c = GetParam();
  const auto read = ReadMatrixMarket(c.text, c.undirected);
  // Has to be an ASSERT: the std::get<ReadGraph> below throws if the variant holds an error. The
  // streamed part is evaluated only when the assertion fails, so reading the InputError there does
  // no harm on success.
  ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
  const ReadGraph& graph = std::get<ReadGraph>(read);
  EXPECT_EQ(graph.graph.VertexCount(), c.vertices);
  EXPECT_EQ(EdgesOf(graph.graph), c.edges);
  EXPECT_EQ(graph.line, c.line);
  // The format numbers its vertices and has no labels, so the graph must come back without names.
  EXPECT_TRUE(graph.graph.Names().empty());
}

// Vertex counts come from the size line, not from the entries: "30 30 1" with one entry still
// gives 30 vertices. Values are checked for form but never decide whether an edge exists, so 0,
// inf, -nan and 1e400, which is past a double's range, all leave one. In the last case '%' and
// 65535 letters make exactly 65536 bytes, which shows that the CR LF does not count towards the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Files, MatrixMarketReadTest,
    testing::Values(
        ReadCase{
            "pattern", Banner("pattern", "general") + "3 3 2\n1 2\n3 1\n", 3, {{0, 1}, {2, 0}}},
        ReadCase{"an entry whose value is 0 is an edge",
                 Banner("real", "general") + "2 2 2\n1 2 0.000000000000000e+00\n2 2 -1.5e3\n",
                 2,
                 {{0, 1}, {1, 1}}},
        ReadCase{"an entry given twice is one edge",
                 Banner("integer", "general") + "3 3 3\n1 2 4\n1 2 -4\n2 3 +7\n",
                 3,
                 {{0, 1}, {1, 2}}},
        ReadCase{"complex values in two fields",
                 Banner("complex", "general") + "2 2 1\n2 1 0 1\n",
                 2,
                 {{1, 0}}},
        ReadCase{"symmetric: each entry both ways, a loop once",
                 Banner("pattern", "symmetric") + "3 3 2\n2 1\n3 3\n",
                 3,
                 {{0, 1}, {1, 0}, {2, 2}}},
        ReadCase{"skew-symmetric as symmetric",
                 Banner("real", "skew-symmetric") + "3 3 1\n3 1 -2\n",
                 3,
                 {{2, 0}, {0, 2}}},
        ReadCase{"hermitian as symmetric",
                 Banner("complex", "hermitian") + "2 2 2\n1 1 1 0\n2 1 0 -1\n",
                 2,
                 {{0, 0}, {1, 0}, {0, 1}}},
        ReadCase{"undirected takes each entry both ways",
                 Banner("pattern", "general") + "2 2 1\n1 2\n",
                 2,
                 {{0, 1}, {1, 0}},
                 1,
                 true},
        ReadCase{"comments and blank lines after the banner, words in any case, CR LF",
                 "\xEF\xBB\xBF\r\n%%MatrixMarket Matrix COORDINATE Pattern GENERAL\r\n% by "
                 "hand\r\n\r\n 4\t4 2 \r\n% between entries\r\n1 4\r\n \t\r\n4 1\r\n",
                 4,
                 {{0, 3}, {3, 0}},
                 2},
        ReadCase{"vertices without entries, past 26",
                 Banner("pattern", "general") + "30 30 1\n30 1\n",
                 30,
                 {{29, 0}}},
        ReadCase{"reals as Python reads them",
                 Banner("real", "general") + "3 3 3\n1 1 inf\n2 2 -nan\n3 3 1e400\n",
                 3,
                 {{0, 0}, {1, 1}, {2, 2}}},
        ReadCase{"a line of the most bytes taken",
                 Banner("pattern", "general") + "%" + std::string(kMostMatrixMarketLine - 1, 'x') +
                     "\r\n1 1 1\n1 1\n",
                 1,
                 {{0, 0}}}));

// A text without a banner, or a matrix of no rows, holds no graph: an empty
// answer, not an error.
TEST(MatrixMarketEmptyTest, ATextWithoutRowsHoldsNoGraph) {
  // The first three texts have no banner at all: nothing, blank lines, and a lone byte order mark.
  // The last has a banner and a size line of zeros, so it takes the reader's full path and must
  // end in the same empty graph.
  for (const std::string& text :
       {std::string(), std::string("\n \r\n"), std::string("\xEF\xBB\xBF"),
        Banner("real", "symmetric") + "% nothing\n0 0 0\n"}) {
    // These texts have no case names, so the trace is what tells a failing one from the others.
    SCOPED_TRACE(text);
    const auto read = ReadMatrixMarket(text);
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
    EXPECT_EQ(std::get<ReadGraph>(read).graph.VertexCount(), 0u);
  }
}

using test::RefusalCase;

class MatrixMarketRefusalTest : public testing::TestWithParam<RefusalCase> {};

// One body for the three groups of cases below, which follow the order of a file: banner, size
// line, entries. The expected line counts from 1 and includes blank and comment lines.
TEST_P(MatrixMarketRefusalTest, NamesTheLineAndQuotesNoRawByte) {
  const RefusalCase& c = GetParam();
  test::ExpectRefusal(ReadMatrixMarket(c.text), c.line, c.what);
}

const std::string kPattern = Banner("pattern", "general");
// The shared end of the message for a first line that is no banner at all. A banner with a wrong
// number of words gets a different message, so that case spells its own out.
const std::string kWant = "want %%MatrixMarket matrix coordinate FIELD SYMMETRY";

INSTANTIATE_TEST_SUITE_P(
    Banners, MatrixMarketRefusalTest,
    testing::Values(
        RefusalCase{"no banner", "\n3 3 1\n1 2\n", 2,
                    "the first line '3 3 1' is not a Matrix Market banner, " + kWant},
        RefusalCase{"the banner's first word in another case",
                    "%%matrixmarket matrix coordinate pattern general\n", 1,
                    "the first line '%%matrixmarket matrix coordinate pattern...' is not a "
                    "Matrix Market banner, " +
                        kWant},
        RefusalCase{"a word short", "%%MatrixMarket matrix coordinate real\n", 1,
                    "the banner has 4 words, want 5: %%MatrixMarket matrix coordinate FIELD "
                    "SYMMETRY"},
        RefusalCase{"a vector", "%%MatrixMarket vector coordinate real general\n", 1,
                    "the banner names the object 'vector', want matrix"},
        RefusalCase{"a dense array", "%%MatrixMarket matrix array real general\n", 1,
                    "the banner names the format 'array', want coordinate (a dense array is not "
                    "read)"},
        RefusalCase{"a field of none", "%%MatrixMarket matrix coordinate double general\n", 1,
                    "the banner names the field 'double', want pattern, integer, real or complex"},
        RefusalCase{"a symmetry of none", "%%MatrixMarket matrix coordinate real upper\n", 1,
                    "the banner names the symmetry 'upper', want general, symmetric, "
                    "skew-symmetric or hermitian"},
        RefusalCase{"a control character quoted escaped",
                    "%%MatrixMarket matrix coordinate re\x1B[2Jal general\n", 1,
                    "the banner names the field 'reU+001B[2Jal', want pattern, integer, real or "
                    "complex"}));

INSTANTIATE_TEST_SUITE_P(
    SizeLines, MatrixMarketRefusalTest,
    testing::Values(
        RefusalCase{"the end before the size line", kPattern + "% only a comment\n", 2,
                    "the file ends before the size line ROWS COLUMNS ENTRIES"},
        RefusalCase{"two counts", kPattern + "3 3\n", 2,
                    "the size line has 2 fields, want 3: ROWS COLUMNS ENTRIES"},
        RefusalCase{"a count that is not one", kPattern + "3 -3 1\n", 2,
                    "the size line's '-3' is not a count, want ROWS COLUMNS ENTRIES in decimal "
                    "digits"},
        RefusalCase{"a count past 64 bits", kPattern + "3 3 18446744073709551616\n", 2,
                    "the size line's '18446744073709551616' is not a count, want ROWS COLUMNS "
                    "ENTRIES in decimal digits"},
        RefusalCase{"not square", kPattern + "3 4 1\n", 2,
                    "the matrix is 3 by 4, want a square one: its rows are the vertices, and so "
                    "are its columns"},
        RefusalCase{"more rows than a graph holds", kPattern + "4294967296 4294967296 0\n", 2,
                    "the matrix has 4294967296 rows, want at most 4294967295"},
        RefusalCase{"entries of no rows", kPattern + "0 0 2\n", 2,
                    "a matrix of 0 rows with 2 entries, want none"}));

// An index too large for 64 bits gets the same range message as any other bad row. The NUL case
// passes the length 7 because a plain C string would end at the NUL. Its column is 4, not 5,
// because the two bytes of the accented letter count as one column. The length limit holds for
// comments too: '%' and 65536 letters are 65537 bytes, one too many.
INSTANTIATE_TEST_SUITE_P(
    Entries, MatrixMarketRefusalTest,
    testing::Values(
        RefusalCase{"a value in a pattern", kPattern + "3 3 1\n1 2 1.0\n", 3,
                    "the entry has 3 fields, want 2 for a pattern matrix: ROW COLUMN"},
        RefusalCase{
            "no value in a real matrix", Banner("real", "general") + "3 3 1\n1 2\n", 3,
            "the entry has 2 fields, want 3 for an integer or real matrix: ROW COLUMN VALUE"},
        RefusalCase{"one value in a complex matrix",
                    Banner("complex", "hermitian") + "3 3 1\n1 2 1\n", 3,
                    "the entry has 3 fields, want 4 for a complex matrix: ROW COLUMN REAL "
                    "IMAGINARY"},
        RefusalCase{"row 0", kPattern + "3 3 1\n0 2\n", 3, "the row '0' is not one of 1 to 3"},
        RefusalCase{"a column past the last", kPattern + "3 3 1\n1 4\n", 3,
                    "the column '4' is not one of 1 to 3"},
        RefusalCase{"a row past 64 bits", kPattern + "3 3 1\n99999999999999999999 1\n", 3,
                    "the row '99999999999999999999' is not one of 1 to 3"},
        RefusalCase{"a row with a sign", kPattern + "3 3 1\n+1 1\n", 3,
                    "the row '+1' is not one of 1 to 3"},
        RefusalCase{"a fraction in an integer matrix",
                    Banner("integer", "general") + "3 3 1\n1 1 1.5\n", 3,
                    "the value '1.5' is not an integer"},
        RefusalCase{"a real of two signs", Banner("real", "general") + "3 3 1\n1 1 +-1\n", 3,
                    "the value '+-1' is not a real number"},
        RefusalCase{"an imaginary part that is no number",
                    Banner("complex", "general") + "3 3 1\n1 1 1 i\n", 3,
                    "the value 'i' is not a real number"},
        RefusalCase{"an entry more than the size line gives",
                    kPattern + "2 2 1\n1 1\n% a comment\n2 2\n", 5,
                    "more entries than the size line gives: 1"},
        RefusalCase{"the end before the last entry", kPattern + "2 2 3\n1 1\n\n", 4,
                    "the file ends with fewer entries than the size line gives: 1 of 3"},
        RefusalCase{"a NUL byte", kPattern + "2 2 1\n" + std::string("1 \xC3\xA9\0 2\n", 7), 3,
                    "the file is not text: byte 0x00 in column 4"},
        RefusalCase{"a line past the most bytes",
                    kPattern + "%" + std::string(kMostMatrixMarketLine, 'x') + "\n", 2,
                    "the line is longer than 65536 bytes, want at most 65536"}));

// A file holds exactly the entries its size line gives: with that many, as
// in a symmetric file, each is an edge; one more is refused on its line, and
// the end one entry short is refused too, for every count from none up.
TEST(MatrixMarketEntriesTest, ExactlyTheEntriesOfTheSizeLine) {
  for (const std::string symmetry : {"general", "symmetric"}) {
    // Stops at 3 because entry k stands in row k + 1 of a 3 by 3 matrix; a larger count would be
    // refused for its row instead.
    for (std::size_t count = 0; count <= 3; ++count) {
      SCOPED_TRACE(symmetry + ", " + std::to_string(count) + " entries");
      const std::string size = Banner("pattern", symmetry) + "3 3 " + std::to_string(count) + "\n";
      std::string entries;
      Edges edges;
      for (Vertex k = 0; k < count; ++k) {
        // Two lines for each entry, the entry and a comment, so the line numbers expected below
        // grow by 2 per entry and show that comments are not counted as entries.
        entries += std::to_string(k + 1) + " 1\n% a comment\n";
        edges.emplace(k, 0);
        // For k = 0 this is the loop {0, 0} again, which the set keeps once. Three symmetric
        // entries thus give five edges.
        if (symmetry == "symmetric") edges.emplace(0, k);
      }
      // The extra newline adds a blank line after the last entry, which must not be taken for one
      // more entry.
      const auto read = ReadMatrixMarket(size + entries + "\n");
      ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
      EXPECT_EQ(EdgesOf(std::get<ReadGraph>(read).graph), edges);
      test::ExpectRefusal(ReadMatrixMarket(size + entries + "3 3\n"),
                          3 + 2 * static_cast<int>(count),
                          "more entries than the size line gives: " + std::to_string(count));
      // With no entries there is none to take away.
      if (count == 0) continue;
      // Cuts off the last entry and its comment. rfind gives the space after the last row number,
      // and the - 1 drops that number too, which works because it is a single digit. With 2
      // entries of 16 bytes each, rfind gives 17 and the first 16 bytes, one whole entry, remain.
      const std::string fewer = entries.substr(0, entries.rfind(" 1\n% a comment\n") - 1);
      // The end is reported on the last line there is: 2 lines of head and 2 for each of the count
      // - 1 entries left, so 2 * count. With count 1 that is the size line itself.
      test::ExpectRefusal(ReadMatrixMarket(size + fewer), 2 * static_cast<int>(count),
                          "the file ends with fewer entries than the size line gives: " +
                              std::to_string(count - 1) + " of " + std::to_string(count));
    }
  }
}

// Every file that scipy.io.mmwrite writes, of each field and symmetry, with
// entries of value 0 and entries given twice, is the graph that networkx
// reads from scipy.io.mmread's matrix, with the components that networkx
// and scipy's csgraph find in it.
TEST(MatrixMarketScipyTest, ReadsWhatScipyWritesAsScipyAndNetworkxRead) {
  const test::ScratchFolder folder;
  // Stops before the script is given an empty folder name to write into.
  ASSERT_FALSE(folder.Path().empty());
  const nlohmann::json files =
      test::RunPythonScript(GRAPHCOMP_SCIPY_MATRIX_MARKET_SCRIPT, "'" + folder.Path() + "' 60 7");
  ASSERT_TRUE(files.is_array()) << "/usr/bin/python3 with scipy and networkx is needed";
  // The 60 passed to the script above and this number must change together. Without the check, an
  // empty array would pass the test, since the loop below would compare nothing.
  ASSERT_EQ(files.size(), 60u);
  // Sets of sets make the comparison independent of the order of components and of the vertices in
  // them: [[2, 1], [0]] equals [[0], [1, 2]].
  const auto asSets = [](const nlohmann::json& lists) {
    return lists.get<std::set<std::set<Vertex>>>();
  };
  // Brings this program's lists into the same form as asSets gives the script's, so that the two
  // compare with ==.
  const auto componentSets = [](const VertexLists& lists) {
    std::set<std::set<Vertex>> sets;
    for (std::size_t k = 0; k < lists.Count(); ++k) {
      // begin and end come from two calls of List(k), so both calls must refer to the same stored
      // vertices; a List that returned a fresh container each time would break this.
      sets.emplace(lists.List(k).begin(), lists.List(k).end());
    }
    return sets;
  };
  for (const auto& file : files) {
    const std::string path = file.at("path");
    // Names the file, its field and its symmetry in a failure, since all the files are checked by
    // this one loop.
    SCOPED_TRACE(path + " (" + file.at("field").get<std::string>() + " " +
                 file.at("symmetry").get<std::string>() + ")");
    const auto read = ReadMatrixMarket(test::FileText(path));
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
    const Graph& graph = std::get<ReadGraph>(read).graph;
    // Compared apart from the edges, which cannot show a missing vertex that has no entries.
    EXPECT_EQ(graph.VertexCount(), file.at("vertices").get<Vertex>());
    EXPECT_EQ(EdgesOf(graph), file.at("edges").get<Edges>());
    // Computed once and held against both references below, so a mismatch with just one of them
    // points to a difference between the libraries or in the script rather than in the graph read.
    const auto strong = componentSets(StrongComponents(graph));
    const auto weak = componentSets(ConnectedComponents(graph));
    EXPECT_EQ(strong, asSets(file.at("strong")));
    EXPECT_EQ(weak, asSets(file.at("weak")));
    EXPECT_EQ(strong, asSets(file.at("scipyStrong")));
    EXPECT_EQ(weak, asSets(file.at("scipyWeak")));
  }
}

}  // namespace
}  // namespace graphcomp
