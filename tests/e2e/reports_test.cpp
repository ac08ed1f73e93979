// The reports of menu keys 1 (connected components, edges taken either way)
// and 2 (strongly connected components), as rendered on an 80-column screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"
#include "tests/support/relations.h"

namespace graphcomp::e2e {
namespace {

// One relation with the reports expected for it. The order of the strings and of the letters
// within them matters, since the reports are compared line by line.
struct GraphCase {
  std::string name;
  // A '1' in row r, column c is an edge from r to c: a first row of "001" is the edge from a to c.
  Rows rows;
  std::vector<std::string> components;  // letters of each connected component
  std::vector<std::string> strong;      // letters of each component of two or more
  std::string singles;                  // the vertices in no such component
  friend void PrintTo(const GraphCase& c, std::ostream* os) { *os << c.name; }
};

// A single cycle through vertices numbered from 1. The remainder closes it: with 26 vertices, 25
// leads to 26, and 26 % 26 + 1 leads back to 1.
Rows Ring(std::size_t count) {
  const int vertices = static_cast<int>(count);
  return test::RowsWhere(vertices,
                         [vertices](int from, int to) { return to == from % vertices + 1; });
}

// No edges at all, not even loops, so both reports must treat each vertex as separate.
Rows Empty(std::size_t count) {
  return test::RowsWhere(static_cast<int>(count), [](int, int) { return false; });
}

// The connected components expected for Empty: one string of a single letter for each vertex, in
// vertex order.
std::vector<std::string> EachAlone(std::size_t count) {
  std::vector<std::string> components;
  for (std::size_t index = 0; index < count; ++index) components.emplace_back(1, Letter(index));
  return components;
}

class ReportsTest : public ProgramTest, public testing::WithParamInterface<GraphCase> {
 protected:
  // Presses `key` and checks the whole pass: echo, table, report, menu.
  void CheckPass(char key, const std::vector<std::string>& report) {
    PtySession& s = Session();
    // The mark limits the comparison to what this key press produced, so earlier passes in the
    // same session don't disturb it.
    const std::size_t mark = PressAtMenu(std::string(1, key));
    // The expected screen is built from unbroken lines and then wrapped at the session's width,
    // because the transcript holds screen rows: a line longer than 80 cells takes up several of
    // them.
    const std::vector<std::string> expected = Wrapped(
        MenuPassScreen({std::string("->key= ") + key}, GetParam().rows, report), s.Columns());
    EXPECT_EQ(s.Lines(mark), expected) << "key " << key << ", got:\n"
                                       << Joined(s.Lines(mark)) << "expected:\n"
                                       << Joined(expected);
  }
};

// All three passes run in one program, so a report that left changed state behind would show up in
// the next pass. If the start fails, the assertion ends the test before any key is pressed.
TEST_P(ReportsTest, ConnectedThenStrongComponents) {
  ASSERT_TRUE(StartWith(GetParam().rows));
  CheckPass('1', ComponentsReport(GetParam().components));
  CheckPass('2', StrongReport(GetParam().strong, GetParam().singles));
  // The same relation gives the same reports again.
  CheckPass('1', ComponentsReport(GetParam().components));
}

// Serves both extremes of 26 vertices: the list of singles when there are no edges, and the one
// component of the ring.
const std::string kAllLetters = "abcdefghijklmnopqrstuvwxyz";

// The strong components' letters follow the search, not the alphabet. In
// SearchOrderTakesLowerSuccessorsFirst, a leads to d and e; the search takes d first, then c, then
// b, whose only edge returns to a, and reaches e last, which gives "adcbe". Vertices outside any
// strong component of two or more are listed as singles, so a vertex whose only cycle is its own
// loop stays there.
INSTANTIATE_TEST_SUITE_P(
    Graphs, ReportsTest,
    testing::Values(
        GraphCase{"TwoCyclesJoinedByAnEdge",
                  {"0100", "1010", "0001", "0010"},
                  {"abcd"},
                  {"ab", "cd"},
                  ""},
        GraphCase{"EdgesIntoOneVertexJoinIt", {"001", "001", "000"}, {"abc"}, {}, "abc"},
        GraphCase{"EdgesOutOfOneVertexJoinIt", {"000", "000", "110"}, {"abc"}, {}, "abc"},
        GraphCase{"ChainAgainstTheNumbering", {"000", "100", "010"}, {"abc"}, {}, "abc"},
        GraphCase{"SeparateParts",
                  {"00100", "00010", "10001", "01000", "00100"},
                  {"ace", "bd"},
                  {"ace", "bd"},
                  ""},
        GraphCase{"CycleEnteredAtItsLargerVertex", {"001", "001", "010"}, {"abc"}, {"bc"}, "a"},
        GraphCase{"ComponentsInOrderOfTheirFirstVertex",
                  {"0010", "0001", "1100", "0100"},
                  {"abcd"},
                  {"ac", "bd"},
                  ""},
        // From the lowest vertex on, in the order a search inside the component reaches them.
        GraphCase{"CycleOfThreeInSearchOrder", {"001", "100", "010"}, {"abc"}, {"acb"}, ""},
        GraphCase{"SearchOrderTakesLowerSuccessorsFirst",
                  {"00011", "10000", "01000", "00100", "01000"},
                  {"abcde"},
                  {"adcbe"},
                  ""},
        GraphCase{"CycleBetweenSingles", {"010", "001", "010"}, {"abc"}, {"bc"}, "a"},
        GraphCase{"SelfLoopsFormNoComponent", {"110", "010", "001"}, {"ab", "c"}, {}, "abc"},
        GraphCase{"OneVertexWithItsLoop", {"1"}, {"a"}, {}, "a"},
        GraphCase{"OneVertexAlone", {"0"}, {"a"}, {}, "a"},
        GraphCase{"EveryEdge", {"0111", "1011", "1101", "1110"}, {"abcd"}, {"abcd"}, ""},
        GraphCase{"TwentySixAlone", Empty(26), EachAlone(26), {}, kAllLetters},
        GraphCase{"RingOfTwentySix", Ring(26), {kAllLetters}, {kAllLetters}, ""}),
    CaseName<GraphCase>);

}  // namespace
}  // namespace graphcomp::e2e
