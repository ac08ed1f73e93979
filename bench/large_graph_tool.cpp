// The large graphs of the benchmarks as files and as whole reports:
//
//   graphcomp_large_graph edges chain|random   the edges as "u v" lines
//   graphcomp_large_graph json chain|random    the graph's JSON line
//
// The first writes the file that a reader of edge lists is timed on. The
// second says on standard error how much memory the graph holds and how
// much more the analyses and the line took at their peak (the kernel's
// count of resident memory, its peak reset once the graph is built).
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/large_graphs.h"
#include "report/json.h"

namespace {

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM").
long StatusKiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  }
  return -1;
}

}  // namespace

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
  const long built = StatusKiB("VmRSS");
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak from here on
  std::string line;
  AppendJsonLine(line, graph, std::string(shape), 1);
  std::fwrite(line.data(), 1, line.size(), stdout);
  const long peak = StatusKiB("VmHWM");
  std::fprintf(
      stderr,
      "%u vertices, %zu edges: the graph's rows %ld KiB, the analyses and the line %ld KiB more "
      "at their peak (the line itself %zu KiB)\n",
      graph.VertexCount(), graph.EdgeCount(),
      static_cast<long>(
          ((graph.VertexCount() + 1) * sizeof(std::size_t) + graph.EdgeCount() * sizeof(Vertex)) /
          1024),
      peak - built, line.size() / 1024);
  return 0;
}
