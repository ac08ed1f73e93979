// Writes a large graph as an edge list of decimal vertex numbers, one
// "u v" line per edge, as the SNAP collection's files hold them: either
// EDGES random edges over VERTICES vertices (a fixed seed, so that every run
// measures the same file) or a chain 0 -> 1 -> ... of VERTICES vertices.
//
// Usage: make_edges random VERTICES EDGES SEED | make_edges chain VERTICES
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

void WriteEdge(std::uint64_t from, std::uint64_t to) {
  std::printf("%llu %llu\n", static_cast<unsigned long long>(from),
              static_cast<unsigned long long>(to));
}

int Usage() {
  std::fputs("usage: make_edges random VERTICES EDGES SEED | make_edges chain VERTICES\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string_view shape = argv[1];
  const std::uint64_t vertices = std::strtoull(argv[2], nullptr, 10);
  if (vertices == 0) return Usage();
  if (shape == "chain" && argc == 3) {
    for (std::uint64_t v = 0; v + 1 < vertices; ++v) WriteEdge(v, v + 1);
    return 0;
  }
  if (shape != "random" || argc != 5) return Usage();
  const std::uint64_t edges = std::strtoull(argv[3], nullptr, 10);
  std::mt19937_64 random(std::strtoull(argv[4], nullptr, 10));
  std::uniform_int_distribution<std::uint64_t> vertex(0, vertices - 1);
  for (std::uint64_t e = 0; e < edges; ++e) {
    const std::uint64_t from = vertex(random);
    WriteEdge(from, vertex(random));
  }
  return 0;
}
