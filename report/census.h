// The census of many graphs: how many had each pair of counts of connected
// and strong components; for graphs of every size.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "relation/graph.h"
#include "relation/relation.h"

namespace graphcomp {

// How many graphs had each pair of counts: connected components, then
// strongly connected components, single vertices included.
class Census {
 public:
  void Count(const Graph& graph);
  // A header line "connected<TAB>strong<TAB>relations", then a line per pair
  // that occurred, ascending.
  std::string Table() const;

 private:
  void Add(std::size_t connected, std::size_t strong);

  // Counts of up to 26 each, which millions of small graphs have, in a
  // table indexed by the two; the others by pair.
  std::array<std::array<std::uint64_t, kMaxVertices + 1>, kMaxVertices + 1> small_{};
  std::map<std::pair<std::size_t, std::size_t>, std::uint64_t> large_;
};

}  // namespace graphcomp
