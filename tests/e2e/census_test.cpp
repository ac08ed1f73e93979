// The census of every digraph and every graph of a few vertices, made by
// nauty's generators, against the published counts of the OEIS: the rows of
// the census must add up to the number of graphs of each kind, and the rows
// of one, two, ... connected components to what the counts of connected
// graphs give.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_on_path.h"

namespace graphcomp::e2e {
namespace {

using Count = std::uint64_t;
// (connected components, strong components) -> relations.
using CensusTable = std::map<std::pair<int, int>, Count>;

// Standard output of `sh -c command`; the exit status in `status`.
std::string ShellOutput(const std::string& command, int& status) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  if (!pipe) {
    status = -1;
    return out;
  }
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
    out.append(buffer, got);
  }
  status = pclose(pipe.release());
  return out;
}

// The table of a census; a failure names the first line that is not the
// header or a row of three numbers in strictly ascending order.
CensusTable ParseCensus(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "connected\tstrong\trelations");
  CensusTable table;
  std::pair<int, int> previous{0, 0};
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    int connected = 0, strong = 0;
    Count relations = 0;
    char tab1 = 0, tab2 = 0;
    cells >> std::noskipws >> connected >> tab1 >> strong >> tab2 >> relations;
    const bool whole = cells && tab1 == '\t' && tab2 == '\t' && cells.peek() == EOF;
    EXPECT_TRUE(whole && relations > 0) << "not a census row: '" << line << "'";
    EXPECT_LT(previous, std::make_pair(connected, strong)) << "out of order: '" << line << "'";
    previous = {connected, strong};
    table[{connected, strong}] = relations;
  }
  return table;
}

// The census of what `generator` writes for `vertices` vertices ("N" in it
// stands for the number).
CensusTable CensusOf(std::string generator, int vertices) {
  generator.replace(generator.find('N'), 1, std::to_string(vertices));
  const std::string command = generator + " | '" GRAPHCOMP_BINARY "' --report --format census -";
  int status = 0;
  const std::string out = ShellOutput(command, status);
  EXPECT_EQ(status, 0) << command;
  return ParseCensus(out);
}

// The number of ways to take `k` of `kinds` kinds with repetition.
Count Multisets(Count kinds, int k) {
  Count ways = 1;
  for (int i = 1; i <= k; ++i) ways = ways * (kinds + static_cast<Count>(i) - 1) / i;
  return ways;
}

// From the number of connected graphs of each size (connected[n - 1] of n
// vertices), the number of all graphs of n vertices with k components, as
// [n][k]: a graph is a multiset of connected ones.
std::vector<std::vector<Count>> ByComponents(const std::vector<Count>& connected) {
  const int most = static_cast<int>(connected.size());
  std::vector<std::vector<Count>> ways(most + 1, std::vector<Count>(most + 1, 0));
  ways[0][0] = 1;
  for (int size = 1; size <= most; ++size) {
    std::vector<std::vector<Count>> next = ways;
    for (int copies = 1; copies * size <= most; ++copies) {
      const Count choices = Multisets(connected[size - 1], copies);
      for (int n = 0; n + copies * size <= most; ++n) {
        for (int k = 0; k + copies <= most; ++k) {
          next[n + copies * size][k + copies] += ways[n][k] * choices;
        }
      }
    }
    ways = std::move(next);
  }
  return ways;
}

// Published counts, for 1, 2, ... vertices.
const std::vector<Count> kDigraphs = {1, 3, 16, 218, 9608};              // A000273
const std::vector<Count> kWeakDigraphs = {1, 2, 13, 199, 9364};          // A003085
const std::vector<Count> kStrongDigraphs = {1, 1, 5, 83, 5048};          // A035512
const std::vector<Count> kGraphs = {1, 2, 4, 11, 34, 156, 1044};         // A000088
const std::vector<Count> kConnectedGraphs = {1, 1, 2, 6, 21, 112, 853};  // A001349

Count Sum(const CensusTable& table, bool (*selected)(int connected, int strong)) {
  Count sum = 0;
  for (const auto& [counts, relations] : table) {
    if (selected(counts.first, counts.second)) sum += relations;
  }
  return sum;
}

struct PublishedCase {
  const char* name;
  const char* generator;
  bool undirected;          // graph6: every strong component is a connected one
  std::vector<Count> all;   // the whole census
  std::vector<Count> weak;  // the rows of one connected component
  // The generator makes connected graphs alone, else every graph: then the
  // rows of k connected components are the multisets of k connected graphs.
  bool connectedOnly;
};

class PublishedCensus : public testing::TestWithParam<PublishedCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ProgramOnPath("nauty-geng") && test::ProgramOnPath("nauty-directg"))
        << "nauty's generators are not on PATH (Debian: nauty)";
  }
};

TEST_P(PublishedCensus, RowsAddUpToThePublishedCounts) {
  const PublishedCase& c = GetParam();
  const std::vector<std::vector<Count>> byComponents = ByComponents(c.weak);
  for (int n = 1; n <= static_cast<int>(c.all.size()); ++n) {
    SCOPED_TRACE(std::to_string(n) + " vertices");
    const CensusTable table = CensusOf(c.generator, n);
    EXPECT_EQ(Sum(table, [](int, int) { return true; }), c.all[n - 1]);
    EXPECT_EQ(Sum(table, [](int connected, int) { return connected == 1; }), c.weak[n - 1]);
    EXPECT_EQ(Sum(table, [](int connected, int strong) { return strong < connected; }), 0u);
    for (int k = 1; k <= n; ++k) {
      Count withK = 0;
      for (const auto& [counts, relations] : table) {
        if (counts.first == k) withK += relations;
      }
      const Count expected = c.connectedOnly ? (k == 1 ? c.all[n - 1] : 0) : byComponents[n][k];
      EXPECT_EQ(withK, expected) << k << " connected components";
    }
    if (c.undirected) {
      EXPECT_EQ(Sum(table, [](int connected, int strong) { return connected != strong; }), 0u);
    } else {
      EXPECT_EQ(Sum(table, [](int, int strong) { return strong == 1; }), kStrongDigraphs[n - 1]);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nauty, PublishedCensus,
    testing::Values(
        // directg orients the edges of each graph in every way (both ways
        // included), so over all graphs it makes every digraph without loops.
        PublishedCase{"AllDigraphs", "nauty-geng -q N | nauty-directg -q", false, kDigraphs,
                      kWeakDigraphs, false},
        // Orienting a connected graph leaves it weakly connected; the census
        // is then the row of one connected component alone.
        PublishedCase{"WeaklyConnectedDigraphs", "nauty-geng -cq N | nauty-directg -q", false,
                      kWeakDigraphs, kWeakDigraphs, true},
        PublishedCase{"AllGraphs", "nauty-geng -q N", true, kGraphs, kConnectedGraphs, false},
        PublishedCase{"ConnectedGraphs", "nauty-geng -cq N", true, kConnectedGraphs,
                      kConnectedGraphs, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace graphcomp::e2e
