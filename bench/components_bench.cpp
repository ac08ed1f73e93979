// Our analyses against Boost.Graph's on the same 26-vertex graphs, side by
// side in one run, because the machines are too noisy for numbers from
// separate runs to compare. Each side is timed from its own graph, already
// built: ours from the bit rows, Boost's from its adjacency list. The run ends
// with a table of the ratios.
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/connected_components.hpp>
#include <boost/graph/strong_components.hpp>
#include <iomanip>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/components.h"
#include "analysis/graph_components.h"
#include "bench/large_graphs.h"
#include "console/queued_console.h"
#include "console/stream_console.h"
#include "relation/bit_rows.h"
#include "relation/relation.h"
#include "report/json.h"
#include "screens/screens.h"
#include "shapes/shaped_graphs.h"

namespace graphcomp {
namespace {

constexpr std::int16_t kVertices = kMaxVertices;

using shapes::NamedGraph;

std::vector<NamedGraph> BenchGraphs() { return shapes::ShapedGraphs(); }

using Undirected = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
using Directed = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

// Boost's graph of the matrix's edges, made as a user of Boost makes one: an
// edge at a time into an adjacency list of 0-based vertices.
template <typename Graph>
Graph BoostGraph(const RelationMatrix& matrix) {
  Graph graph(kVertices);
  for (int from = 0; from < kVertices; ++from) {
    for (int to = 0; to < kVertices; ++to) {
      if (matrix.At(from + 1, to + 1) == '1') boost::add_edge(from, to, graph);
    }
  }
  return graph;
}

// A console that keeps what the screens write, as the terminal console
// queues it before a flush: the reports' own work, without a terminal's.
// Nothing a report writes erases, clears or waits for a key.
class KeepingConsole final : public QueuedConsole {
 public:
  const std::string& Output() const { return output_; }

 protected:
  void QueueOutput(std::string_view bytes) override { output_ += bytes; }
  void QueueErase(int /*cells*/) override {}
  void QueueClear() override {}
  void QueueUtf8Line(std::string_view line) override {
    output_ += line;
    output_ += "\r\n";
  }
  void Fetch(KeyQueue& /*keys*/, bool /*wait*/) override { throw ConsoleClosed(); }
  bool BreakSeen() override { return false; }

 private:
  std::string output_;
};

// Ours is timed from the relation's bit rows, as a reader fills them, to the
// components; Boost's from its graph, already built. Packing a matrix of
// cells into bit rows is timed on its own (pack_rows).
template <VertexLists (*Analysis)(const Relation&)>
void OursAnalysis(benchmark::State& state, const RelationMatrix& matrix) {
  Relation relation = RelationOf(matrix, kVertices);
  for (auto _ : state) {
    benchmark::DoNotOptimize(relation);
    VertexLists components = Analysis(relation);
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
    KeepingConsole console;
    Report(console, matrix, kVertices);
    benchmark::DoNotOptimize(console.Output().data());
  }
}

// The floor under every analysis: reading the matrix into bit rows.
template <auto Pack>
void OursPacking(benchmark::State& state, RelationMatrix matrix) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(matrix);
    auto packed = Pack(matrix, kVertices);
    benchmark::DoNotOptimize(packed);
  }
}

// The analyses of the graph of every size on the large graphs, each from
// the graph already built, and the building itself from the list of edges.
struct LargeCase {
  bench::LargeGraph large;
  Graph graph;
};

using LargeFunction = void (*)(benchmark::State&, const LargeCase&);

void LargeBuild(benchmark::State& state, const LargeCase& c) {
  for (auto _ : state) {
    Graph graph = bench::Build(c.large);
    benchmark::DoNotOptimize(graph);
  }
}

template <auto Analysis>
void LargeAnalysis(benchmark::State& state, const LargeCase& c) {
  for (auto _ : state) {
    auto result = Analysis(c.graph);
    benchmark::DoNotOptimize(result);
  }
}

VertexLists StrongInReportOrder(const Graph& graph) {
  return InReportOrder(StrongComponents(graph));
}

// The condensation and the cycles from the strong components, found once.
template <auto Reason>
void LargeReason(benchmark::State& state, const LargeCase& c) {
  const VertexLists strong = StrongInReportOrder(c.graph);
  for (auto _ : state) {
    auto result = Reason(c.graph, strong);
    benchmark::DoNotOptimize(result);
  }
}

void LargeJson(benchmark::State& state, const LargeCase& c) {
  for (auto _ : state) {
    std::string line;
    AppendJsonLine(line, c.graph, "bench", 1);
    benchmark::DoNotOptimize(line.data());
  }
}

// The text report beyond 26 vertices, as --report writes it in UTF-8.
void LargeText(benchmark::State& state, const LargeCase& c) {
  for (auto _ : state) {
    std::string text;
    StreamConsole console(text, "UTF-8");
    ShowReports(console, c.graph);
    benchmark::DoNotOptimize(text.data());
  }
}

void RegisterLarge() {
  for (bench::LargeGraph large : {bench::Chain(), bench::RandomEdges()}) {
    Graph graph = bench::Build(large);
    const auto shared =
        std::make_shared<const LargeCase>(LargeCase{std::move(large), std::move(graph)});
    const auto add = [&](const std::string& what, LargeFunction function) {
      benchmark::RegisterBenchmark(
          ("large/" + what + "/" + shared->large.name).c_str(),
          [shared, function](benchmark::State& state) { function(state, *shared); })
          ->Unit(benchmark::kMillisecond);
    };
    add("build", LargeBuild);
    add("connected",
        LargeAnalysis<static_cast<VertexLists (*)(const Graph&)>(ConnectedComponents)>);
    add("strong", LargeAnalysis<StrongInReportOrder>);
    add("condensation", LargeReason<CondensationOf>);
    add("cycles", LargeReason<ShortestCycles>);
    add("json_line", LargeJson);
    add("text_report", LargeText);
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
    Register("pack_rows", "ours", graph, OursPacking<SuccessorsOf>);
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
        << Column("analysis", 10) << Column("graph", 14) << Column("ours ns", 10)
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
    out << Column(analysis, 10) << Column(graph, 14) << Column(Fixed(ours->second, 1), 10)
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
  graphcomp::RegisterLarge();
  graphcomp::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
