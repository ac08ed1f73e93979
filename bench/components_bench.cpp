// Our analyses against Boost.Graph's on the same 26-vertex graphs, side by
// side in one run, because the machines are too noisy for numbers from
// separate runs to compare. Ours is timed from the character matrix to the
// component list; Boost's from a graph already built, so the comparison
// favours Boost. The run ends with a table of the ratios.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/strong_components.hpp>
#include <iomanip>
#include <map>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/components.h"
#include "console/scripted_console.h"
#include "relation/relation.h"

namespace graphcomp {
namespace {

constexpr std::int16_t kVertices = kMaxVertices;

struct NamedGraph {
  std::string name;
  RelationMatrix matrix;
};

RelationMatrix NoEdges() {
  RelationMatrix matrix;
  matrix.Fill('0');
  return matrix;
}

RelationMatrix Chain() {
  RelationMatrix matrix = NoEdges();
  for (int v = 1; v < kVertices; ++v) matrix.At(v, v + 1) = '1';
  return matrix;
}

RelationMatrix Cycle() {
  RelationMatrix matrix = Chain();
  matrix.At(kVertices, 1) = '1';
  return matrix;
}

RelationMatrix Random(double edgeProbability) {
  std::mt19937 random(2024);
  std::bernoulli_distribution edge(edgeProbability);
  RelationMatrix matrix = NoEdges();
  for (int from = 1; from <= kVertices; ++from) {
    for (int to = 1; to <= kVertices; ++to) {
      if (from != to && edge(random)) matrix.At(from, to) = '1';
    }
  }
  return matrix;
}

RelationMatrix Complete() {
  RelationMatrix matrix;
  matrix.Fill('1');
  for (int v = 1; v <= kVertices; ++v) matrix.At(v, v) = '0';
  return matrix;
}

std::vector<NamedGraph> BenchGraphs() {
  return {{"no_edges", NoEdges()}, {"chain", Chain()},    {"cycle", Cycle()},
          {"p0.1", Random(0.1)},   {"p0.3", Random(0.3)}, {"p0.9", Random(0.9)},
          {"complete", Complete()}};
}

using Undirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using Directed = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

template <typename Graph>
Graph BoostGraph(const RelationMatrix& matrix) {
  Graph graph(kVertices);
  for (int from = 1; from <= kVertices; ++from) {
    for (int to = 1; to <= kVertices; ++to) {
      if (matrix.At(from, to) == '1') boost::add_edge(from - 1, to - 1, graph);
    }
  }
  return graph;
}

// Ours is timed from the matrix to the components.
template <ComponentList (*Analysis)(const RelationMatrix&, std::int16_t)>
void OursAnalysis(benchmark::State& state, RelationMatrix matrix) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(matrix);
    ComponentList components = Analysis(matrix, kVertices);
    benchmark::DoNotOptimize(components);
  }
}

void BoostConnected(benchmark::State& state, const RelationMatrix& matrix) {
  const Undirected graph = BoostGraph<Undirected>(matrix);
  std::vector<int> labels(kVertices);
  for (auto _ : state) {
    int count = boost::connected_components(graph, labels.data());
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
}

void BoostStrong(benchmark::State& state, const RelationMatrix& matrix) {
  const Directed graph = BoostGraph<Directed>(matrix);
  std::vector<int> labels(kVertices);
  const auto labelMap =
      boost::make_iterator_property_map(labels.begin(), get(boost::vertex_index, graph));
  for (auto _ : state) {
    int count = boost::strong_components(graph, labelMap);
    benchmark::DoNotOptimize(count);
    benchmark::ClobberMemory();
  }
}

// A fresh console each time, or its kept output would grow without end; its
// construction is part of what is timed.
template <auto Report>
void OursReport(benchmark::State& state, RelationMatrix matrix) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(matrix);
    ScriptedConsole console;
    Report(console, matrix, kVertices);
    benchmark::DoNotOptimize(console.Output().data());
  }
}

template <typename Function>
void Register(const std::string& analysis, const std::string& who, const NamedGraph& graph,
              Function function) {
  benchmark::RegisterBenchmark((analysis + "/" + who + "/" + graph.name).c_str(), function,
                               graph.matrix)
      ->Unit(benchmark::kNanosecond);
}

void RegisterAll() {
  const std::vector<NamedGraph> graphs = BenchGraphs();
  for (const NamedGraph& graph : graphs) {
    Register("connected", "ours", graph, OursAnalysis<ConnectedComponents>);
    Register("connected", "boost", graph, BoostConnected);
  }
  for (const NamedGraph& graph : graphs) {
    Register("strong", "ours", graph, OursAnalysis<StrongComponents>);
    Register("strong", "boost", graph, BoostStrong);
  }
  for (const NamedGraph& graph : graphs) {
    Register("report_components", "ours", graph, OursReport<ReportComponents>);
    Register("report_strong", "ours", graph, OursReport<ReportStrongComponents>);
  }
}

// The console output as usual, then one line per analysis and graph with
// Boost's time over ours. With repetitions, the medians are compared.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Without colour: the table is meant to be pasted, and a reporter passed in
  // does not follow --benchmark_color.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (single || median) nanoseconds_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::ostream& out = GetOutputStream();
    out << "\n"
        << Column("analysis", 10) << Column("graph", 10) << Column("ours ns", 10)
        << Column("boost ns", 10) << "boost/ours\n";
    for (const char* analysis : {"connected", "strong"}) {
      for (const NamedGraph& graph : BenchGraphs()) PrintRatio(out, analysis, graph.name);
    }
  }

 private:
  static std::string Column(const std::string& text, std::size_t width) {
    return text + std::string(text.size() < width ? width - text.size() : 1, ' ');
  }

  static std::string Fixed(double value, int decimals) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
  }

  void PrintRatio(std::ostream& out, const std::string& analysis, const std::string& graph) const {
    const auto ours = nanoseconds_.find(analysis + "/ours/" + graph);
    const auto boost = nanoseconds_.find(analysis + "/boost/" + graph);
    if (ours == nanoseconds_.end() || boost == nanoseconds_.end()) return;
    out << Column(analysis, 10) << Column(graph, 10) << Column(Fixed(ours->second, 1), 10)
        << Column(Fixed(boost->second, 1), 10) << Fixed(boost->second / ours->second, 1) << "x\n";
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace graphcomp

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  graphcomp::RegisterAll();
  graphcomp::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
