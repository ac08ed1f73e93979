// One long run: hundreds of random relations entered through menu key 3, both
// analyses on each, every report checked against Boost.Graph, and the
// program's resident memory at the end against its size after the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"
#include "tests/support/boost_oracle.h"
#include "tests/support/relations.h"

namespace graphcomp::e2e {
namespace {

constexpr int kRelations = 1000;
constexpr long kMemoryMarginKiB = 1024;

// Boost's answers on the relation's rows, as indices of the rows.
auto EdgesOf(const Rows& rows) {
  return [&rows](int from, int to) {
    return rows[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)] == '1';
  };
}

// The connected components as key 1 lists them: the letters of each.
std::vector<std::string> ConnectedLetters(const Rows& rows) {
  std::vector<std::string> components;
  for (const std::vector<int>& group :
       test::BoostConnected(static_cast<int>(rows.size()), EdgesOf(rows))) {
    std::string& letters = components.emplace_back();
    for (const int index : group) letters += Letter(static_cast<std::size_t>(index));
  }
  return components;
}

std::vector<std::vector<int>> StrongComponents(const Rows& rows) {
  return test::BoostStrong(static_cast<int>(rows.size()), EdgesOf(rows));
}

// A strong component's letters as the report lists them: its lowest vertex,
// then the others in the order in which a depth-first search from it, trying
// successors in increasing order and staying inside the component, reaches them.
void SearchInside(const Rows& rows, const std::vector<bool>& inside, int index,
                  std::vector<bool>& reached, std::string& letters) {
  reached[static_cast<std::size_t>(index)] = true;
  letters += Letter(static_cast<std::size_t>(index));
  for (std::size_t next = 0; next < rows.size(); ++next) {
    if (rows[static_cast<std::size_t>(index)][next] == '1' && inside[next] && !reached[next]) {
      SearchInside(rows, inside, static_cast<int>(next), reached, letters);
    }
  }
}

std::vector<std::string> StrongReportOf(const Rows& rows) {
  std::vector<std::string> components;
  std::string singles;
  for (const std::vector<int>& group : StrongComponents(rows)) {
    if (group.size() == 1) {
      singles += Letter(static_cast<std::size_t>(group.front()));
      continue;
    }
    std::vector<bool> inside(rows.size(), false);
    for (const int index : group) inside[static_cast<std::size_t>(index)] = true;
    std::vector<bool> reached(rows.size(), false);
    std::string letters;
    SearchInside(rows, inside, group.front(), reached, letters);
    components.push_back(letters);
  }
  return StrongReport(components, singles);
}

Rows RandomRelation(std::mt19937& random) {
  const auto count = std::uniform_int_distribution<std::size_t>(1, 26)(random);
  const double density = std::uniform_real_distribution<double>(0.0, 1.0)(random);
  std::bernoulli_distribution edge(density * density);  // sparse graphs more often
  return test::RowsWhere(static_cast<int>(count), [&](int, int) { return edge(random); });
}

std::string Describe(const Rows& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

using SoakTest = ProgramTest;

TEST_F(SoakTest, ManyRelationsBothAnalysesStableMemory) {
  unsigned seed = 20240611;
  if (const char* text = std::getenv("GRAPHCOMP_SOAK_SEED")) {
    seed = static_cast<unsigned>(std::strtoul(text, nullptr, 10));
  }
  std::mt19937 random(seed);
  PtySession::Options options;
  options.columns = 120;  // no report line wraps: the longest is 113 characters
  options.rows = 40;
  ASSERT_TRUE(StartWith({"0"}, options));
  PtySession& s = Session();

  int wrong = 0;
  long firstKiB = 0;
  int relations = 0;
  for (; relations < kRelations; ++relations) {
    const Rows rows = RandomRelation(random);
    ASSERT_TRUE(PressForCountPrompt());
    const std::size_t mark = s.CursorLine();
    std::string typed = std::to_string(rows.size()) + "\r";
    for (const std::string& row : rows) typed += row + "\r";
    s.Send(typed);
    ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu after an entry"));
    const std::vector<std::string> table = TableLines(rows);
    const std::vector<std::string> entered = s.Lines(FindLine(s, kTableTitle, mark));
    const bool tableRight =
        entered.size() > table.size() && std::equal(table.begin(), table.end(), entered.begin());

    const std::vector<std::string> gotOne = s.Lines(PressAtMenu("1"));
    const auto components =
        MenuPassScreen({"->key= 1"}, rows, ComponentsReport(ConnectedLetters(rows)));
    const std::vector<std::string> gotTwo = s.Lines(PressAtMenu("2"));
    const auto strong = MenuPassScreen({"->key= 2"}, rows, StrongReportOf(rows));
    const bool right = tableRight && gotOne == components && gotTwo == strong;
    if (!right && ++wrong <= 3) {
      ADD_FAILURE() << "relation " << relations << ":\n"
                    << Describe(rows) << "table right: " << tableRight << "\nkey 1 gave:\n"
                    << Joined(gotOne) << "expected:\n"
                    << Joined(components) << "key 2 gave:\n"
                    << Joined(gotTwo) << "expected:\n"
                    << Joined(strong);
    }
    if (relations == 0) {
      const auto kib = s.ResidentKiB();
      ASSERT_TRUE(kib.has_value());
      firstKiB = *kib;
    }
  }
  const auto lastKiB = s.ResidentKiB();
  ASSERT_TRUE(lastKiB.has_value());
  std::cout << "seed " << seed << ": " << relations << " relations, " << wrong
            << " with a wrong table or report; resident memory " << firstKiB
            << " KiB after the first, " << *lastKiB << " KiB after the last\n";
  RecordProperty("relations", relations);
  RecordProperty("rss_first_kib", static_cast<int>(firstKiB));
  RecordProperty("rss_last_kib", static_cast<int>(*lastKiB));
  EXPECT_EQ(wrong, 0);
  EXPECT_LE(*lastKiB, firstKiB + kMemoryMarginKiB);
  EndNormally();
}

}  // namespace
}  // namespace graphcomp::e2e
