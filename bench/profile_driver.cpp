// One analysis on one of the benchmark's shapes, called many times in a
// loop and nothing else, for a profiler: `valgrind --tool=callgrind` counts
// the instructions of a call (divide by the calls), `perf record -e
// cpu-clock` shows where the time goes.
//
//   graphcomp_profile connected|strong SHAPE [CALLS]
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "analysis/components.h"
#include "shapes/shaped_graphs.h"

namespace {

// Keeps the compiler from dropping a call whose result nobody reads, or
// from reading the relation only once for every call.
template <typename T>
void KeepLive(T& value) {
  asm volatile("" : "+m"(value) : : "memory");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace graphcomp;
  if (argc < 3) {
    std::cerr << "usage: graphcomp_profile connected|strong SHAPE [CALLS]\n";
    return 2;
  }
  const std::string_view analysis = argv[1];
  const long calls = argc > 3 ? std::atol(argv[3]) : 1000000;
  using Analysis = VertexLists (*)(const Relation&);
  const Analysis analyse =
      analysis == "strong" ? Analysis{StrongComponents} : Analysis{ConnectedComponents};
  for (shapes::NamedGraph& graph : shapes::ShapedGraphs()) {
    if (graph.name != argv[2]) continue;
    Relation relation = RelationOf(graph.matrix, kMaxVertices);
    int total = 0;
    for (long call = 0; call < calls; ++call) {
      KeepLive(relation);
      VertexLists components = analyse(relation);
      KeepLive(components);
      total += components.Count();
    }
    std::cout << analysis << " " << graph.name << ": " << total / calls << " components\n";
    return 0;
  }
  std::cerr << "no shape named " << argv[2] << "\n";
  return 2;
}
