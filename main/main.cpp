// The program's entry: the command line, the terminal console or the
// reports, and the exit codes of the ways the program can end.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/stream_console.h"
#include "console/terminal_console.h"
#include "formats/matrix_file.h"
#include "formats/outside_text.h"
#include "formats/report_formats.h"
#include "main/options.h"
#include "main/output.h"
#include "main/relation_input.h"
#include "relation/graph.h"
#include "relation/relation.h"
#include "screens/screens.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitNoTerminal = 1;
constexpr int kExitTerminalGone = 1;
constexpr int kExitWriteError = 1;
constexpr int kExitOutOfMemory = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBadInput = 2;
constexpr int kExitBreak = 255;

constexpr const char* kVersion = "graphcomp " GRAPHCOMP_VERSION "\n";

// The usage text. %MENU% stands where the menu's keys are listed, from the
// menu's own items; %MOST% and %LAST% for the most vertices a relation has
// and the letter of the last.
constexpr std::string_view kUsage =
    "Usage: graphcomp [--input-format FORMAT] [--delimiter C] [--undirected] [FILE]\n"
    "       graphcomp --report [--format text|json|dot|census] [--condensed]\n"
    "                 [--input-format FORMAT] [--delimiter C] [--undirected]\n"
    "                 [FILE...]\n"
    "       graphcomp --help | --version\n"
    "\n"
    "Finds the connected and the strongly connected components of a directed\n"
    "graph of up to %MOST% vertices (a to %LAST%). Type the number of vertices, then for\n"
    "each vertex one line of 0 and 1: the vertices its edges lead to.\n"
    "\n"
    "  FILE                 start with the graph of FILE in place of the first\n"
    "                       one typed (the file holds exactly one graph)\n"
    "  --report             no terminal: read each FILE (standard input when none\n"
    "                       is named) a relation at a time and write the report\n"
    "                       of each to standard output as soon as it is read\n"
    "  --format text        the table and the reports of keys 1 and 2 (default)\n"
    "  --format json        one JSON object per relation, one per line\n"
    "  --format dot         a Graphviz digraph per relation (dot -Tsvg draws it)\n"
    "  --format census      a line per pair of counts of connected and strong\n"
    "                       components: how many relations had it\n"
    "  --condensed          with --format dot: a node per strong component\n"
    "  --input-format auto|matrix|graph6|sparse6|digraph6|edges|adjlist|csv|dot\n"
    "                       every file read as that format; auto, the default,\n"
    "                       finds each file's format from its beginning\n"
    "  --delimiter C        with edges, adjlist or csv: fields separated by C\n"
    "  --undirected         every edge taken both ways\n"
    "  -h, --help           this text\n"
    "  -V, --version        the version\n"
    "  --                   the arguments after it are files, even '-x'\n"
    "\n"
    "Input: the matrix format (the vertex count, then one row of 0 and 1 per\n"
    "vertex; '#' starts a comment, blank lines are skipped, several relations\n"
    "may follow one another); nauty's graph6, sparse6 and digraph6, one graph a\n"
    "line; DOT; and, with --input-format only, edge lists of FROM TO lines\n"
    "(edges), networkx's adjacency lists (adjlist) and CSV with a header\n"
    "(csv, the columns source and target, else the first two). '-' is\n"
    "standard input. An error ends its file: the run goes on with the next\n"
    "file and ends with status 2.\n"
    "\n"
    "%MENU%"
    "Line keys:  Backspace, Ctrl-S  delete a character   Esc, Ctrl-A  delete all\n"
    "            Ctrl-D  bring back one character of the previous line\n"
    "            Ctrl-F  bring back the rest of the previous line\n"
    "Break key:  Ctrl-\\ ends the program at once (exit code 255).\n"
    "\n"
    "The program runs on the terminal (/dev/tty).\n";

void ReplaceMark(std::string& text, std::string_view mark, const std::string& by) {
  text.replace(text.find(mark), mark.size(), by);
}

std::string Usage() {
  std::string usage(kUsage);
  ReplaceMark(usage, "%MOST%", std::to_string(graphcomp::kMaxVertices));
  ReplaceMark(usage, "%LAST%", std::string(1, graphcomp::VertexLetter(graphcomp::kMaxVertices)));
  ReplaceMark(usage, "%MENU%", graphcomp::MenuKeysHelp());
  return usage;
}

void SayError(const std::string& what) { std::fprintf(stderr, "graphcomp: %s\n", what.c_str()); }

// Everything written to standard output is out, or the status of a failed
// write with the system's reason.
int FinishOutput() {
  std::cout.flush();
  const bool flushed = std::fflush(stdout) == 0;
  if (flushed && std::cout && !std::ferror(stdout)) return kExitNormal;
  SayError(std::string("write error: ") + (errno != 0 ? std::strerror(errno) : "unknown reason"));
  return kExitWriteError;
}

int WriteText(const std::string& text) {
  errno = 0;
  std::fputs(text.c_str(), stdout);
  return FinishOutput();
}

// Runs the program on the terminal; `first` (at most 26 vertices) in place
// of the first typed relation when a file gave one.
int RunOnTerminal(const graphcomp::Graph* first) {
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto console = graphcomp::TerminalConsole::Open(nl_langinfo(CODESET), error);
  if (!console) {
    SayError(error + "; it needs a terminal to run on");
    return kExitNoTerminal;
  }
  try {
    if (first) {
      graphcomp::RunProgram(*console, graphcomp::MatrixOf(graphcomp::RelationOf(*first)),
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

graphcomp::ReadSettings SettingsOf(const graphcomp::Options& options) {
  return {.format = options.inputFormat,
          .undirected = options.undirected,
          .delimiter = options.delimiter};
}

// The one graph of the file the interactive program starts on, or why the
// file cannot give it: the screens name vertices by the letters a to z.
int RunWithFile(const graphcomp::Options& options) {
  const std::string& file = options.files.front();
  const std::string shownFile = graphcomp::EscapedForMessage(file);
  std::optional<graphcomp::Graph> first;
  std::string refusal;
  std::string error = graphcomp::ReadRelationsOf(
      file, SettingsOf(options), {}, [&](const graphcomp::ReadGraph& read) {
        const std::string where = shownFile + ":" + std::to_string(read.line) + ": ";
        if (first) {
          refusal = where + "a second relation starts here, want exactly one";
        } else if (read.graph.VertexCount() >
                   static_cast<graphcomp::Vertex>(graphcomp::kMaxVertices)) {
          refusal = where + "a graph of " + std::to_string(read.graph.VertexCount()) +
                    " vertices, the screens show at most " +
                    std::to_string(graphcomp::kMaxVertices);
        } else {
          first = read.graph;
          return true;
        }
        return false;
      });
  if (error.empty()) error = refusal;
  if (error.empty() && !first) error = shownFile + ": the file holds no relation, want exactly one";
  if (!error.empty()) {
    SayError(error);
    return kExitBadInput;
  }
  return RunOnTerminal(&*first);
}

// Writes the report of each graph as it is read, so that the reports of a
// pipe come out as its graphs arrive; only the census waits for the end.
class ReportWriter {
 public:
  explicit ReportWriter(const graphcomp::Options& options)
      : format_(options.format),
        condensed_(options.condensed),
        console_(output_.Text(), nl_langinfo(CODESET)) {}

  // The graphs written next come from `file`, as the command line named it,
  // for the JSON line's source.
  void StartFile(const std::string& file) { json_ = graphcomp::JsonLineWriter(file); }

  // `line` is where the graph starts in the file.
  void Write(const graphcomp::Graph& graph, int line) {
    switch (format_) {
      case graphcomp::ReportFormat::kText:
        graphcomp::ShowReports(console_, graph);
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
    output_.Written();
  }

  // Everything out, the census after the last graph; the status of the
  // writing.
  int Finish() {
    if (format_ == graphcomp::ReportFormat::kCensus) output_.Text() += census_.Table();
    return FlushOutput();
  }

  int FlushOutput() {
    if (output_.Flush()) return kExitNormal;
    SayError("write error: " + output_.Error());
    return kExitWriteError;
  }

  graphcomp::Output& Out() { return output_; }

 private:
  graphcomp::ReportFormat format_;
  bool condensed_;
  graphcomp::Output output_;
  graphcomp::StreamConsole console_;
  graphcomp::Census census_;
  graphcomp::JsonLineWriter json_{"-"};
  int dotNumber_ = 0;
};

// Reads each file in turn and reports its graphs. As cat and grep do, a
// file's error ends that file alone: the reports of its graphs before the
// error stand, its line goes to standard error after them, and the run goes
// on with the next file, to end with status 2. A write error ends the run
// at once. A file with no graph adds nothing.
int RunReports(const graphcomp::Options& options) {
  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back("-");
  std::setlocale(LC_CTYPE, "");
  ReportWriter writer(options);
  int status = kExitNormal;
  for (const std::string& file : files) {
    writer.StartFile(file);
    const std::string error = graphcomp::ReadRelationsOf(
        file, SettingsOf(options), [&] { writer.Out().Flush(); },
        [&](const graphcomp::ReadGraph& read) {
          writer.Write(read.graph, read.line);
          return writer.Out().Error().empty();
        });
    if (!writer.Out().Error().empty()) return writer.FlushOutput();
    if (error.empty()) continue;
    // The reports before the error come out ahead of its line.
    if (writer.FlushOutput() != kExitNormal) return kExitWriteError;
    SayError(error);
    status = kExitBadInput;
  }
  const int finished = writer.Finish();
  return finished == kExitNormal ? status : finished;
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const graphcomp::ParsedOptions parsed = graphcomp::ParseOptions(arguments);
  if (!parsed.error.empty()) {
    SayError(parsed.error + " (try --help)");
    return kExitUsage;
  }
  const graphcomp::Options& options = parsed.options;
  switch (options.action) {
    case graphcomp::Action::kHelp:
      return WriteText(Usage());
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

// A failed allocation anywhere ends the program with one line; the consoles'
// destructors have restored the terminal by the time it is caught.
int main(int argc, char** argv) {
  try {
    return RunCommandLine(argc, argv);
  } catch (const std::bad_alloc&) {
    // Written without a string: there may be no memory left for one.
    constexpr std::string_view kMessage = "graphcomp: out of memory\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
    return kExitOutOfMemory;
  }
}
