/*
 * Tallies graphs by their pair of component counts, in a fixed array when both are at most
 * kMaxVertices and in a map otherwise. A pair belongs to just one of the two stores, so the table
 * can merge them by plain assignment without losing a count.
 */
#include "report/census.h"

#include "analysis/graph_components.h"

namespace graphcomp {

void Census::Count(const Graph& graph) {
  Add(ConnectedComponents(graph).Count(), StrongComponents(graph).Count());
}

void Census::Add(std::size_t connected, std::size_t strong) {
  constexpr auto kMost = static_cast<std::size_t>(kMaxVertices);
  if (connected <= kMost && strong <= kMost) {
    ++small_[connected][strong];
  } else {
    ++large_[{connected, strong}];
  }
}

// The pairs in ascending order: those of the table, merged with the others
// where their counts fall.
std::string Census::Table() const {
  // Merging into a copy leaves the tallies untouched, and the map's key order sorts the lines.
  std::map<std::pair<std::size_t, std::size_t>, std::uint64_t> all = large_;
  for (std::size_t connected = 0; connected < small_.size(); ++connected) {
    for (std::size_t strong = 0; strong < small_[connected].size(); ++strong) {
      if (small_[connected][strong] != 0) all[{connected, strong}] = small_[connected][strong];
    }
  }
  std::string table = "connected\tstrong\trelations\n";
  for (const auto& [counts, graphs] : all) {
    table += std::to_string(counts.first) + '\t' + std::to_string(counts.second) + '\t' +
             std::to_string(graphs) + '\n';
  }
  return table;
}

}  // namespace graphcomp
