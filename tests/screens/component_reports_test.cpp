// The two reports, byte for byte, as a ScriptedConsole receives them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "analysis/components.h"
#include "screens/screens.h"
#include "tests/support/relations.h"
#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

using test::CompleteEdges;
using test::MatrixWithEdges;

// Builds a new console on each call, so the returned text is this one report and nothing a
// previous call wrote. The count is narrowed to 16 bits because the report function takes that
// width; the cases here stay at 26 or below.
std::string StrongReport(int vertexCount, const std::string& edges) {
  ScriptedConsole console;
  ReportStrongComponents(console, MatrixWithEdges(edges), static_cast<std::int16_t>(vertexCount));
  return console.Output();
}

std::string ComponentsReport(const RelationMatrix& matrix, int vertexCount) {
  ScriptedConsole console;
  ReportComponents(console, matrix, static_cast<std::int16_t>(vertexCount));
  return console.Output();
}

// Edge a to c has no way back, so {a, b} and {c, d} stay two components. Vertex e has only its own
// loop, which leaves it a single vertex. The last empty line belongs to the report and must be in
// the expected text.
TEST(StrongReportTest, WritesComponentLinesThenSingleVerticesThenAnEmptyLine) {
  EXPECT_EQ(StrongReport(5, "ab ba ac cd dc ee"),
            "Naydena silno svyazannaya komponenta  -> ab <-\r\n"
            "Naydena silno svyazannaya komponenta  -> cd <-\r\n"
            "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: e;\r\n"
            "\r\n");
}

// The cycle runs a, c, b and back to a, so the letters come out as acb, in the order the search
// meets them and not alphabetically. With no single vertex left over, the whole singles line is
// absent, not just its list.
TEST(StrongReportTest, LeavesOutTheSingleVertexLineWhenThereAreNone) {
  EXPECT_EQ(StrongReport(3, "ac cb ba"), "Naydena silno svyazannaya komponenta  -> acb <-\r\n\r\n");
}

// Loops on a, b and c do not enlarge a component, and the one-way edge from a to b does not join
// them. All three therefore land on the singles line, each followed by its own semicolon.
TEST(StrongReportTest, WritesOnlyTheSingleVertexLineWhenNoComponentIsLarger) {
  EXPECT_EQ(StrongReport(3, "aa bb cc ab"),
            "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: a;b;c;\r\n\r\n");
}

// One graph with its expected report in parts. An empty singles string stands for a report without
// the singles line, and an empty components list for one without component lines.
struct StrongCase {
  int vertexCount;
  std::string edges;
  // Each component of two or more vertices, as its letters in report order.
  std::vector<std::string> components;
  // The single-vertex entries, e.g. "a;c;".
  std::string singles;
};

// Rebuilds the report text from the parts of a case: larger components first, then the singles
// line if there is one, then the empty line in every case. For {4, "", {}, "a;b;c;d;"} that gives
// just the singles line and the empty line.
std::string ExpectedStrongReport(const StrongCase& c) {
  std::string report;
  for (const std::string& letters : c.components) {
    report += "Naydena silno svyazannaya komponenta  -> " + letters + " <-\r\n";
  }
  if (!c.singles.empty()) {
    report += "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: " + c.singles + "\r\n";
  }
  return report + "\r\n";
}

// Names the case in test lists and failure messages; the longest edge lists
// (complete graphs) are summarised.
std::string EdgesForHumans(const std::string& edges) {
  // An edge takes three characters, two letters and a space, so the length divided by three is the
  // edge count. EveryCell() has 2028 characters and is shown as "676 edges".
  return edges.size() <= 40 ? "{" + edges + "}" : std::to_string(edges.size() / 3) + " edges";
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as StrongCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const StrongCase& c, std::ostream* out) {
  *out << c.vertexCount << " vertices " << EdgesForHumans(c.edges);
}

class StrongReportCases : public ::testing::TestWithParam<StrongCase> {};

// The whole text is compared, so a right set of vertices in the wrong order still fails.
TEST_P(StrongReportCases, ListsComponentsInSearchOrder) {
  const StrongCase& c = GetParam();
  EXPECT_EQ(StrongReport(c.vertexCount, c.edges), ExpectedStrongReport(c));
}

// In each expected component the lowest letter comes first, even if an earlier search reaches
// another member sooner: "ac cb bc" enters the pair at c but is listed as bc. The letters after it
// follow the search, so "ab bd db cd dc" gives bdc. In "bc ca ac" vertex b reaches the others but
// nothing leads back to it, which leaves it single.
INSTANTIATE_TEST_SUITE_P(
    Graphs, StrongReportCases,
    ::testing::Values(
        StrongCase{2, "ab ba", {"ab"}, ""}, StrongCase{3, "ab bc ca", {"abc"}, ""},
        StrongCase{3, "ac cb ba", {"acb"}, ""}, StrongCase{4, "ab ba bc cd dc", {"ab", "cd"}, ""},
        StrongCase{3, "ac cb bc", {"bc"}, "a;"}, StrongCase{4, "ab bd db cd dc", {"bdc"}, "a;"},
        StrongCase{1, "aa", {}, "a;"}, StrongCase{3, "aa bb cc ab", {}, "a;b;c;"},
        StrongCase{3, "bc cb", {"bc"}, "a;"}, StrongCase{3, "ac ca", {"ac"}, "b;"},
        StrongCase{3, "ab ba ac ca", {"abc"}, ""}, StrongCase{3, "ab bc ca ac", {"abc"}, ""},
        StrongCase{4, CompleteEdges(4), {"abcd"}, ""}, StrongCase{3, "bc ca ac", {"ac"}, "b;"},
        StrongCase{5, "ab ba ac cd dc ee", {"ab", "cd"}, "e;"}, StrongCase{4, "", {}, "a;b;c;d;"},
        StrongCase{26, CompleteEdges(26), {"abcdefghijklmnopqrstuvwxyz"}, ""},
        // Depth first, not breadth first: from a the search goes
        // to b and on to d before it comes back for c.
        StrongCase{4, "ab ac bd dc ca da", {"abdc"}, ""}));

// The one edge goes from b to a, yet the component is listed as a b. Each letter is followed by a
// space, so a line ends in a space before its line break, and the count line does too.
TEST(ComponentsReportTest, WritesTheCountLineThenOneLinePerComponent) {
  EXPECT_EQ(ComponentsReport(MatrixWithEdges("ba"), 3),
            "\r\nV grafe naydeno 2 komponent= \r\n\r\n"
            "komponenta 1 - a b \r\n"
            "komponenta 2 - c \r\n"
            "\r\n");
}

// Without edges, component k is the k-th letter, so 9 is i and 10 is j. The line break at the
// start of the searched text ties the match to a line start, and having both lines in one string
// proves that they are adjacent.
TEST(ComponentsReportTest, NumbersComponentsPastNine) {
  const std::string report = ComponentsReport(MatrixWithEdges(""), 26);
  EXPECT_NE(report.find("\r\nkomponenta 9 - i \r\nkomponenta 10 - j \r\n"), std::string::npos);
  EXPECT_TRUE(report.ends_with("\r\nkomponenta 26 - z \r\n\r\n"));
}

struct ComponentsCase {
  int vertexCount;
  std::string edges;
  // Each component as its letters separated by spaces, e.g. "a c e".
  std::vector<std::string> components;
};

// The count in the heading comes from the size of the list, so a case cannot contradict itself.
// Numbers start at one, hence k + 1.
std::string ExpectedComponentsReport(const ComponentsCase& c) {
  std::string report =
      "\r\nV grafe naydeno " + std::to_string(c.components.size()) + " komponent= \r\n\r\n";
  for (std::size_t k = 0; k < c.components.size(); ++k) {
    report += "komponenta " + std::to_string(k + 1) + " - " + c.components[k] + " \r\n";
  }
  return report + "\r\n";
}

void PrintTo(const ComponentsCase& c, std::ostream* out) {
  *out << c.vertexCount << " vertices " << EdgesForHumans(c.edges);
}

class ComponentsReportCases : public ::testing::TestWithParam<ComponentsCase> {};

// Components are numbered by their lowest letter: in "ac ca ce ec bd db" the group a c e comes
// before b d although the letters interleave.
TEST_P(ComponentsReportCases, ListsComponentsByLowestVertex) {
  const ComponentsCase& c = GetParam();
  EXPECT_EQ(ComponentsReport(MatrixWithEdges(c.edges), c.vertexCount), ExpectedComponentsReport(c));
}

const std::string kAllLetters = "a b c d e f g h i j k l m n o p q r s t u v w x y z";

// The arguments (1, letter) build a string of one character, so the result is "a", "b" and so on,
// the expected components of a graph without edges.
std::vector<std::string> EachLetterAlone() {
  std::vector<std::string> components;
  for (const char letter : kVertexLetters) components.emplace_back(1, letter);
  return components;
}

// Lists each ordered pair of letters, loops such as aa included: 26 * 26 = 676 edges. The braces
// make a string of exactly the three characters from, to and a space.
std::string EveryCell() {
  std::string edges;
  for (const char from : kVertexLetters) {
    for (const char to : kVertexLetters) edges += std::string{from, to, ' '};
  }
  return edges;
}

// The three-vertex cases join a, b and c through two edges whose directions vary: a chain in "ac
// cb", two edges into c in "ac bc", two edges out of c in "ca cb". A search that followed edges
// only forwards from a would miss b in "ac bc". The last case also keeps c apart, although its
// letter lies between those of the joined vertices.
INSTANTIATE_TEST_SUITE_P(
    Graphs, ComponentsReportCases,
    ::testing::Values(ComponentsCase{5, "ac ca ce ec bd db", {"a c e", "b d"}},
                      ComponentsCase{3, "ab ba", {"a b", "c"}}, ComponentsCase{2, "ab", {"a b"}},
                      // Edges count in either direction.
                      ComponentsCase{2, "ba", {"a b"}}, ComponentsCase{1, "", {"a"}},
                      ComponentsCase{1, "aa", {"a"}}, ComponentsCase{26, "", EachLetterAlone()},
                      ComponentsCase{26, EveryCell(), {kAllLetters}},
                      ComponentsCase{3, "ac cb", {"a b c"}}, ComponentsCase{3, "ac bc", {"a b c"}},
                      ComponentsCase{3, "ca cb", {"a b c"}}, ComponentsCase{3, "ba cb", {"a b c"}},
                      // Reached only through a vertex numbered above both.
                      ComponentsCase{4, "ad bd", {"a b d", "c"}}));

}  // namespace
}  // namespace graphcomp
