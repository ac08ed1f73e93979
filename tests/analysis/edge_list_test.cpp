// Edge lists: the lines networkx writes and the ones people type, read into
// named vertices and edges, and every refusal on its line.
#include "formats/edge_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/analysis/networkx_graphs.h"
#include "tests/support/invisible_characters.h"

namespace graphcomp {
namespace {

using test::EdgeNames;
using test::EdgesByName;

// One text to read and everything the reading must give. The name may hold blanks and punctuation
// because it is only printed, not used as the test's name.
struct ReadCase {
  std::string name;
  std::string text;
  bool undirected;
  // In order of first appearance, not sorted: "b a" then "a c" gives b, a, c. A name met again
  // adds no entry.
  std::vector<std::string> names;
  // Compared by name, so the numbers given to the vertices don't matter here. A repeated edge is
  // listed once, and an undirected one in both directions.
  EdgeNames edges;
  // The first line that names a vertex, counting from 1 and including comments and blank lines: 3
  // where a comment and an empty line come before "x y".
  int line;
};

void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class EdgeListReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(EdgeListReadTest, GivesTheNamesInOrderAndTheEdges) {
  const ReadCase& c = GetParam();
  const auto read = ReadEdgeList(
      c.text, {.lines = NameLines::kEdges, .undirected = c.undirected, .delimiter = {}});
  // The message after << is evaluated only when the check fails, which is when the variant should
  // hold the error, so std::get does not throw on a good read.
  ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
  const NamedRelation relation = NamedRelationOf(std::get<ReadGraph>(read));
  // Order counts here, while the edge check below goes by name, so this is the line that catches
  // vertices numbered in the wrong order.
  EXPECT_EQ(relation.names, c.names);
  EXPECT_EQ(relation.relation.vertexCount, static_cast<int>(c.names.size()));
  EXPECT_EQ(EdgesByName(relation), c.edges);
  EXPECT_EQ(relation.line, c.line);
}

// No name generator is passed, so the tests are numbered and PrintTo supplies the readable name.
// The two limit cases sit exactly on their bounds: the long line is 3 + (kMostEdgeListLine - 3)
// bytes, and it is accepted only if neither the byte order mark nor the CR LF counts towards the
// length.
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
                 1}));

struct RefusalCase {
  std::string name;
  std::string text;
  // The line at fault, from 1. A text that names no vertex is refused on its last line: 1 for an
  // empty text, 2 for "# nothing" followed by an empty line.
  int line;
  // The whole message, compared exactly, so any rewording in the reader has to be repeated here.
  std::string what;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class EdgeListRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(EdgeListRefusalTest, NamesTheLineAndQuotesNoRawByte) {
  const RefusalCase& c = GetParam();
  const auto read = ReadEdgeList(c.text);
  ASSERT_TRUE(std::holds_alternative<InputError>(read));
  const InputError& error = std::get<InputError>(read);
  EXPECT_EQ(error.line, c.line);
  EXPECT_EQ(error.what, c.what);
  // The inputs hold control characters and broken UTF-8, which a message must show as codes such
  // as \xE9 or U+0001.
  EXPECT_TRUE(test::IsPrintableAscii(error.what)) << error.what;
}

// Columns count characters, not bytes: in "c \xC3\xA4\xE9z" the two-byte letter is column 3, so
// the bad byte is column 4 although it is the fifth byte. A NUL is reported ahead of an earlier
// byte that is not UTF-8. Texts with a NUL give their length, since a string built from a plain
// literal would stop there. The two limit cases are one byte over, such as 3 + (kMostEdgeListLine
// - 2).
INSTANTIATE_TEST_SUITE_P(
    Inputs, EdgeListRefusalTest,
    testing::Values(
        RefusalCase{"empty", "", 1, "the file names no vertex, want at least one edge or vertex"},
        RefusalCase{"comments only", "# nothing\n\n", 2,
                    "the file names no vertex, want at least one edge or vertex"},
        RefusalCase{"a byte that is not UTF-8", "a b\nc \xC3\xA4\xE9z\n", 2,
                    "byte \\xE9 in column 4 is not UTF-8"},
        RefusalCase{"a surrogate in a comment", "a b # \xED\xA0\x80\n", 1,
                    "byte \\xED in column 7 is not UTF-8"},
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
                    "a NUL byte in column 8, want text"},
        RefusalCase{"a NUL past a byte that is not UTF-8", std::string("a \xE9\0\n", 5), 1,
                    "a NUL byte in column 4, want text"},
        RefusalCase{"a name over the most bytes", "a b\nb " + std::string(kMostNameBytes + 1, 'n'),
                    2,
                    "the name '" + std::string(40, 'n') +
                        "...' is 65537 bytes long, want at most "
                        "65536"},
        RefusalCase{"a line over the most bytes", "a b" + std::string(kMostEdgeListLine - 2, ' '),
                    1, "the line is longer than 135168 bytes, want at most 135168"}));

// Every warning of a text read whole, in order.
std::vector<InputError> WarningsOf(std::string_view text, const NameLineSettings& settings = {}) {
  EdgeListReader reader(settings);
  std::vector<InputError> warnings;
  // The step runs after the body, so end is set before it is read. For "a b\nc" it removes 4
  // bytes, then min(2, 1) = 1; without the min the last line, having no line end, would remove
  // more than is left.
  for (std::size_t end; !text.empty(); text.remove_prefix(std::min(end + 1, text.size()))) {
    // With no line end left, find gives npos, and the min turns that into the rest of the text.
    end = std::min(text.find('\n'), text.size());
    reader.TakeLine(text.substr(0, end));
    // Collected after each line, which keeps the warnings in the order of the lines.
    for (InputError& warning : reader.TakeWarnings()) warnings.push_back(std::move(warning));
  }
  return warnings;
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
        // A failed ASSERT returns from this lambda only, before the std::get below could throw on
        // an error.
        ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
        test::ExpectComponentsOfNetworkx(NamedRelationOf(std::get<ReadGraph>(read)), graph);
      });
}

// A name is data, invisible formatting and all; a message that quotes it
// shows each such character by its code.
TEST(EdgeListTest, QuotesInvisibleFormattingInANameByItsCode) {
  for (const auto& [utf8, shown] : test_support::InvisibleCharacters()) {
    SCOPED_TRACE(shown);
    // The character is put inside a third field, which draws a warning that quotes it, while the
    // line itself is still read.
    const std::vector<InputError> warnings = WarningsOf("a b x" + utf8 + "y\n");
    // Must stop the test on failure, as warnings[0] is read next.
    ASSERT_EQ(warnings.size(), 1u);
    // Only the start of the message is compared, up to the blank after the closing quote, so the
    // rest may be reworded freely.
    EXPECT_TRUE(warnings[0].what.starts_with("the third field 'x" + shown + "y' "))
        << warnings[0].what;
    const auto named = ReadEdgeList("a" + utf8 + " b\n");
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(named));
    // The name keeps the original bytes; only messages replace them. It is the first name in the
    // text, hence front().
    EXPECT_EQ(std::get<ReadGraph>(named).graph.Names().front(), "a" + utf8);
  }
}

}  // namespace
}  // namespace graphcomp
