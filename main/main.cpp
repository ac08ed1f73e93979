// The program's entry: the command line, the terminal console or the
// reports, and the exit codes of the ways the program can end.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "input/input_error.h"
#include "input/matrix_file.h"
#include "main/graph_files.h"
#include "main/options.h"
#include "main/output.h"
#include "main/report_signals.h"
#include "main/usage.h"
#include "relation/graph.h"
#include "relation/graph_memory.h"
#include "relation/relation.h"
#include "report/census.h"
#include "report/dot.h"
#include "report/json.h"
#include "screens/screens.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitNoTerminal = 1;
constexpr int kExitTerminalGone = 1;
constexpr int kExitWriteError = 1;
using graphcomp::kExitOutOfMemory;
constexpr int kExitUsage = 2;
constexpr int kExitBadInput = 2;
constexpr int kExitBreak = 255;

constexpr const char* kVersion = "graphcomp " GRAPHCOMP_VERSION "\n";

// Everything written is out, or the status of a failed write with the
// system's reason.
int FlushedStatus(graphcomp::Output& output) {
  if (output.Flush()) return kExitNormal;
  graphcomp::Say("write error: " + output.Error());
  return kExitWriteError;
}

int WriteText(std::string_view text) {
  graphcomp::Output output;
  output.Text() = text;
  return FlushedStatus(output);
}

// Runs the program on the terminal; `first` (at most 26 vertices) in place
// of the first typed relation when a file gave one.
int RunOnTerminal(const graphcomp::Graph* first) {
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto console = graphcomp::TerminalConsole::Open(nl_langinfo(CODESET), error);
  if (!console) {
    graphcomp::Say(error + "; it needs a terminal to run on");
    return kExitNoTerminal;
  }
  try {
    if (first) {
      graphcomp::RunProgram(*console, graphcomp::MatrixOf(first->KeptBitRows()->relation),
                            static_cast<std::int16_t>(first->VertexCount()),
                            graphcomp::ShownNames(*first));
    } else {
      graphcomp::RunProgram(*console);
    }
  } catch (const graphcomp::BreakPressed&) {
    return kExitBreak;
  } catch (const graphcomp::ConsoleClosed&) {
    return kExitTerminalGone;
  }
  return kExitNormal;
}

// The least that reading a graph and making its report takes for each
// vertex and each edge, below what the reports were measured to take on
// graphs of millions of vertices (a test holds each report to it): the
// census keeps the graph and its components, JSON and text write a name for
// every vertex twice, DOT a node with its colour. Every edge is at least its
// head in the graph's rows.
graphcomp::MemoryRule MemoryRuleOf(const graphcomp::Options& options) {
  std::uint64_t bytesPerVertex = 48;  // the census, and the screens' graph
  if (options.action == graphcomp::Action::kReport) {
    switch (options.format) {
      case graphcomp::ReportFormat::kText:
        bytesPerVertex = 72;
        break;
      case graphcomp::ReportFormat::kJson:
        bytesPerVertex = 88;
        break;
      case graphcomp::ReportFormat::kDot:
        bytesPerVertex = 100;
        break;
      case graphcomp::ReportFormat::kCensus:
        break;
    }
  }
  return {.mayUse = graphcomp::MemoryThisProcessMayUse(),
          .bytesPerVertex = bytesPerVertex,
          .bytesPerEdge = sizeof(graphcomp::Vertex)};
}

graphcomp::ReadSettings SettingsOf(const graphcomp::Options& options) {
  return {.format = options.inputFormat,
          .undirected = options.undirected,
          .delimiter = options.delimiter,
          .memory = MemoryRuleOf(options)};
}

// The one graph of the file the interactive program starts on, or why the
// file cannot give it: the screens name vertices by the letters a to z.
int RunWithFile(const graphcomp::Options& options) {
  const std::string& file = options.files.front();
  std::optional<graphcomp::Graph> first;
  std::optional<graphcomp::InputError> refusal;
  std::optional<graphcomp::InputError> error =
      graphcomp::ReadGraphsOf(file, SettingsOf(options), {}, [&](const graphcomp::ReadGraph& read) {
        if (first) {
          refusal = {file, read.line, "a second relation starts here, want exactly one"};
        } else if (read.graph.VertexCount() >
                   static_cast<graphcomp::Vertex>(graphcomp::kMaxVertices)) {
          refusal = {file, read.line,
                     "a graph of " + std::to_string(read.graph.VertexCount()) +
                         " vertices, the screens show at most " +
                         std::to_string(graphcomp::kMaxVertices)};
        } else {
          first = read.graph;
          return true;
        }
        return false;
      });
  if (!error) error = refusal;
  if (!error && !first) error = {file, 0, "the file holds no relation, want exactly one"};
  if (error) {
    graphcomp::Say(graphcomp::Worded(*error));
    return kExitBadInput;
  }
  return RunOnTerminal(&*first);
}

// Writes the report of each graph as it is read, so that the reports of a
// pipe come out as its graphs arrive; only the census waits for the end.
class ReportWriter {
 public:
  explicit ReportWriter(const graphcomp::Options& options)
      : format_(options.format), condensed_(options.condensed) {
    if (format_ == graphcomp::ReportFormat::kText) {
      textConsole_.emplace(output_.Text(), nl_langinfo(CODESET));
    }
  }

  // The graphs written next come from `file`, as the command line named it,
  // for the JSON line's source.
  void StartFile(const std::string& file) { json_ = graphcomp::JsonLineWriter(file); }

  // `line` is where the graph starts in the file. A report that runs out of
  // memory half written is taken back whole, so that what is written holds
  // only the reports made.
  void Write(const graphcomp::Graph& graph, int line) {
    const std::size_t whole = output_.Text().size();
    try {
      Append(graph, line);
    } catch (const std::bad_alloc&) {
      output_.Text().resize(whole);
      throw;
    }
    output_.Written();
  }

  // Everything out, the census after the last graph; the status of the
  // writing.
  int Finish() {
    if (format_ == graphcomp::ReportFormat::kCensus) output_.Text() += census_.Table();
    return FlushOutput();
  }

  int FlushOutput() { return FlushedStatus(output_); }

  graphcomp::Output& Out() { return output_; }

 private:
  void Append(const graphcomp::Graph& graph, int line) {
    switch (format_) {
      case graphcomp::ReportFormat::kText:
        graphcomp::ShowReports(*textConsole_, graph);
        break;
      case graphcomp::ReportFormat::kJson:
        json_.Append(output_.Text(), graph, line);
        break;
      case graphcomp::ReportFormat::kDot:
        if (condensed_) {
          graphcomp::AppendCondensedDot(output_.Text(), graph, ++dotNumber_);
        } else {
          graphcomp::AppendDot(output_.Text(), graph, ++dotNumber_);
        }
        break;
      case graphcomp::ReportFormat::kCensus:
        census_.Count(graph);
        break;
    }
  }

  graphcomp::ReportFormat format_;
  bool condensed_;
  graphcomp::Output output_;
  // The text report's console, which writes into output_; the other
  // formats write there themselves.
  std::optional<graphcomp::StreamConsole> textConsole_;
  graphcomp::Census census_;
  graphcomp::JsonLineWriter json_{"-"};
  int dotNumber_ = 0;
};

// Why a file's reading ended short of its end.
enum class Cut { kNone, kOutOfMemory };

// Reads the graphs of `file` and hands each to `writer` as it is read,
// until a noted signal stops the reading; nothing is written once a signal
// has come. A graph that runs out of memory ends its file, which is then
// named: the memory of its reading is free again for the next file.
std::optional<graphcomp::InputError> ReportFile(const std::string& file,
                                                const graphcomp::ReadSettings& settings,
                                                const graphcomp::ReportSignals& signals,
                                                ReportWriter& writer, Cut& cut) {
  cut = Cut::kNone;
  writer.StartFile(file);
  const graphcomp::ReadHooks hooks{.beforeWaiting = [&] { writer.Out().Flush(); },
                                   .stopped = [&] { return signals.Pending() != 0; }};
  try {
    return graphcomp::ReadGraphsOf(file, settings, hooks, [&](const graphcomp::ReadGraph& read) {
      if (signals.Pending() != 0) return false;
      writer.Write(read.graph, read.line);
      return writer.Out().Error().empty() && signals.Pending() == 0;
    });
  } catch (const std::bad_alloc&) {
    cut = Cut::kOutOfMemory;
    return graphcomp::InputError{.file = file, .line = 0, .what = "out of memory"};
  }
}

// Reads each file in turn and reports its graphs. As cat and grep do, a
// file's error ends that file alone: the reports of its graphs before the
// error stand, its line goes to standard error after them, and the run goes
// on with the next file, to end with status 2, or 1 when a file ran out of
// memory. A write error ends the run at once, and so does a signal, once
// what was written before it is out.
int RunReports(const graphcomp::Options& options) {
  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back("-");
  std::setlocale(LC_CTYPE, "");
  const graphcomp::ReportSignals signals;
  const graphcomp::ReadSettings settings = SettingsOf(options);
  ReportWriter writer(options);
  int status = kExitNormal;
  for (const std::string& file : files) {
    Cut cut = Cut::kNone;
    const std::optional<graphcomp::InputError> error =
        ReportFile(file, settings, signals, writer, cut);
    if (!writer.Out().Error().empty()) return writer.FlushOutput();
    if (signals.Pending() != 0) break;
    if (!error) continue;
    // The reports before the error come out ahead of its line.
    if (writer.FlushOutput() != kExitNormal) return kExitWriteError;
    graphcomp::Say(graphcomp::Worded(*error));
    if (cut == Cut::kOutOfMemory) {
      status = kExitOutOfMemory;
    } else if (status == kExitNormal) {
      status = kExitBadInput;
    }
  }
  const int finished = writer.Finish();
  if (signals.Pending() != 0) signals.EndByPending();
  return finished == kExitNormal ? status : finished;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const graphcomp::ParsedOptions parsed = graphcomp::ParseOptions(arguments);
  if (!parsed.error.empty()) {
    graphcomp::Say(parsed.error + " (try --help)");
    return kExitUsage;
  }
  const graphcomp::Options& options = parsed.options;
  switch (options.action) {
    case graphcomp::Action::kHelp:
      return WriteText(graphcomp::Usage());
    case graphcomp::Action::kVersion:
      return WriteText(kVersion);
    case graphcomp::Action::kReport:
      return RunReports(options);
    case graphcomp::Action::kInteractive:
      break;
  }
  if (options.files.empty()) return RunOnTerminal(nullptr);
  return RunWithFile(options);
}

namespace {

// Written without a string: there may be no memory left for one.
void SayOutOfMemory() {
  constexpr std::string_view kMessage = "graphcomp: out of memory\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
}

// The runtime ends the program without an exception in flight when it has
// no memory left even for the exception that says so (its reserve for them
// could not be set up at the start, under a tight ulimit -v); anything else
// that ends it so is a fault of the program's, shown as the runtime shows it.
[[noreturn]] void OnTerminate() {
  if (!std::current_exception()) {
    SayOutOfMemory();
    _exit(kExitOutOfMemory);
  }
  __gnu_cxx::__verbose_terminate_handler();
  std::abort();
}

}  // namespace

// A failed allocation anywhere ends the program with one line; the consoles'
// destructors have restored the terminal by the time it is caught.
int main(int argc, char** argv) {
  std::set_terminate(OnTerminate);
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    SayOutOfMemory();
    return kExitOutOfMemory;
  }
}
