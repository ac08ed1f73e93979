// The peer of the large-graph report: igraph's C library reads the same
// edge list of decimal vertex numbers (igraph_read_graph_edgelist) and finds
// its weakly and strongly connected components; it prints their counts, so
// that the work cannot be left out.
//
// Usage: igraph_components FILE
#include <igraph/igraph.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: igraph_components FILE\n", stderr);
    return 2;
  }
  FILE* file = std::fopen(argv[1], "r");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 2;
  }
  igraph_t graph;
  if (igraph_read_graph_edgelist(&graph, file, 0, IGRAPH_DIRECTED) != IGRAPH_SUCCESS) return 1;
  std::fclose(file);
  igraph_vector_int_t membership;
  igraph_vector_int_t sizes;
  igraph_vector_int_init(&membership, 0);
  igraph_vector_int_init(&sizes, 0);
  igraph_integer_t weak = 0;
  igraph_integer_t strong = 0;
  igraph_connected_components(&graph, &membership, &sizes, &weak, IGRAPH_WEAK);
  igraph_connected_components(&graph, &membership, &sizes, &strong, IGRAPH_STRONG);
  std::printf("{\"vertices\": %lld, \"edges\": %lld, \"connected\": %lld, \"strong\": %lld}\n",
              static_cast<long long>(igraph_vcount(&graph)),
              static_cast<long long>(igraph_ecount(&graph)), static_cast<long long>(weak),
              static_cast<long long>(strong));
  igraph_vector_int_destroy(&sizes);
  igraph_vector_int_destroy(&membership);
  igraph_destroy(&graph);
  return 0;
}
