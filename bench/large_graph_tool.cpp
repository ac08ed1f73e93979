// The large graphs of the benchmarks as files and as whole reports:
//
//   graphcomp_large_graph edges chain|random   the edges as "u v" lines
//   graphcomp_large_graph json chain|random    the graph's JSON line
//
// The first writes the file that a reader of edge lists is timed on; the
// second, under /usr/bin/time, gives the memory the graph and its analyses
// take beyond the edges' own list.
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/large_graphs.h"
#include "formats/report_formats.h"

int main(int argc, char** argv) {
  using namespace graphcomp;
  if (argc != 3) {
    std::fputs("usage: graphcomp_large_graph edges|json chain|random\n", stderr);
    return 2;
  }
  const std::string_view what = argv[1];
  const std::string_view shape = argv[2];
  bench::LargeGraph large = shape == "chain" ? bench::Chain() : bench::RandomEdges();
  if (what == "edges") {
    std::string text;
    for (const auto& [from, to] : large.edges) {
      text += std::to_string(from) + ' ' + std::to_string(to) + '\n';
      if (text.size() > (1 << 20)) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        text.clear();
      }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  const Graph graph = bench::Build(large);
  large = {};
  std::string line;
  AppendJsonLine(line, graph, std::string(shape), 1);
  std::fwrite(line.data(), 1, line.size(), stdout);
  return 0;
}
