#include "main/relation_input.h"

#include <unistd.h>

#include <variant>
#include <vector>

#include "formats/csv_edges.h"
#include "formats/dot_input.h"
#include "formats/edge_list.h"
#include "formats/line_input.h"
#include "formats/matrix_market.h"
#include "formats/messages.h"
#include "main/input_file.h"
#include "main/output.h"

namespace graphcomp {
namespace {

// Enough of a file's beginning to see past the comments before a DOT
// graph's first keyword.
constexpr std::size_t kDotLookahead = std::size_t{1} << 16;

// A reader's warnings, each as a line of its own on standard error; the
// reading goes on.
void SayWarnings(const std::string& path, std::vector<InputError> warnings) {
  for (InputError& warning : warnings) {
    warning.file = path;
    warning.what = "warning: " + warning.what;
    Say(Worded(warning));
  }
}

// A fault of the file `path`: of the file as a whole without a line.
std::optional<InputError> InFile(const std::string& path, InputError fault) {
  fault.file = path;
  return fault;
}

std::optional<InputError> ReadFailed(const std::string& path, const InputFile& file) {
  return InFile(path, {.line = 0, .what = file.ReadError()});
}

// The one graph of a file of lines of names (an edge list, an adjacency
// list, CSV) or of Matrix Market's entries, read a line at a time, its
// warnings said as they come. A file that names no vertex holds no graph.
template <typename Reader>
std::optional<InputError> ReadNameLineFile(InputFile& file, const std::string& path, Reader reader,
                                           const std::function<bool(const ReadGraph&)>& take) {
  const InputFile::LineLimit longest = [&](std::string_view) { return reader.LongestLine(); };
  while (const auto line = file.NextLine(longest)) {
    const bool taken = reader.TakeLine(*line);
    SayWarnings(path, reader.TakeWarnings());
    if (!taken) break;
  }
  if (!reader.Error() && !file.ReadError().empty()) return ReadFailed(path, file);
  auto read = reader.Finish();
  if (auto* failed = std::get_if<InputError>(&read)) return InFile(path, std::move(*failed));
  const ReadGraph& graph = std::get<ReadGraph>(read);
  if (graph.graph.VertexCount() > 0) take(graph);
  return std::nullopt;
}

// The status of a run that memory could not hold, as main gives it.
constexpr int kExitOutOfMemory = 1;

// The graphs of a DOT file, handed on as cgraph reads them. cgraph cannot
// be returned to when it fails to allocate, so then the reports made so far
// go out (`flush`: the output holds whole reports between graphs), the
// file's line follows them, and the program ends. The line is made before
// the reading, while there is memory for it.
std::optional<InputError> ReadDotFile(InputFile& file, const std::string& path, bool undirected,
                                      const std::function<void()>& flush,
                                      const std::function<bool(const ReadGraph&)>& take) {
  const std::string outOfMemory =
      MessageLine(Worded({.file = path, .line = 0, .what = "out of memory"}));
  DotReader reader([&file] { return file.TakePiece(); }, undirected,
                   [&] {
                     flush();
                     [[maybe_unused]] const ssize_t written =
                         write(STDERR_FILENO, outOfMemory.data(), outOfMemory.size());
                     _exit(kExitOutOfMemory);
                   });
  while (const std::optional<ReadGraph> read = reader.Next()) {
    SayWarnings(path, reader.TakeWarnings());
    if (!take(*read)) return std::nullopt;
  }
  SayWarnings(path, reader.TakeWarnings());
  if (!file.ReadError().empty()) return ReadFailed(path, file);
  if (reader.Error()) return InFile(path, *reader.Error());
  return std::nullopt;
}

// The graphs of a file of the line formats; `format` nothing finds which
// from its first line that is not blank.
std::optional<InputError> ReadLineFile(InputFile& file, const std::string& path,
                                       std::optional<InputFormat> format,
                                       const ReadSettings& settings,
                                       const std::function<bool(const ReadGraph&)>& take) {
  LineInput input(format, settings.undirected, settings.memory);
  const InputFile::LineLimit longest = [&](std::string_view start) {
    return input.LongestLine(start);
  };
  while (const auto line = file.NextLine(longest)) {
    if (input.TakeLine(*line) && !take(input.Read())) return std::nullopt;
    if (input.Error()) return InFile(path, *input.Error());
  }
  if (!file.ReadError().empty()) return ReadFailed(path, file);
  if (!input.Finish()) return InFile(path, *input.Error());
  return std::nullopt;
}

}  // namespace

std::optional<InputError> ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                                          const ReadHooks& hooks,
                                          const std::function<bool(const ReadGraph&)>& take) {
  std::string error;
  std::optional<InputFile> file = InputFile::Open(path, error);
  if (!file) return InFile(path, {.line = 0, .what = error});
  file->BeforeWaiting(hooks.beforeWaiting);
  file->StopWhen(hooks.stopped);

  std::optional<InputFormat> format = settings.format;
  if (!format) {
    const std::string_view beginning = file->Peek(kDotLookahead, FirstDotWordSettled);
    if (const auto notText = NotText(beginning.substr(0, kFirstBlock))) {
      return InFile(path, *notText);
    }
    format = LooksLikeDot(beginning) ? InputFormat::kDot : InputFormatOfHeaderLine(beginning);
  }
  // Each reader applies --undirected itself, once, as it builds its graphs.
  const FormatReader reader = format ? FormatRow(*format).reader : FormatReader::kLines;
  switch (reader) {
    case FormatReader::kDot:
      return ReadDotFile(*file, path, settings.undirected, hooks.beforeWaiting, take);
    case FormatReader::kEdgeList:
    case FormatReader::kAdjacencyList:
      return ReadNameLineFile(
          *file, path,
          EdgeListReader({.lines = reader == FormatReader::kAdjacencyList ? NameLines::kAdjacency
                                                                          : NameLines::kEdges,
                          .undirected = settings.undirected,
                          .delimiter = settings.delimiter}),
          take);
    case FormatReader::kCsv:
      return ReadNameLineFile(*file, path,
                              CsvEdgeReader({.undirected = settings.undirected,
                                             .delimiter = settings.delimiter.value_or(',')}),
                              take);
    case FormatReader::kMatrixMarket:
      return ReadNameLineFile(*file, path, MatrixMarketReader(settings.undirected, settings.memory),
                              take);
    case FormatReader::kLines:
      break;
  }
  return ReadLineFile(*file, path, format, settings, take);
}

}  // namespace graphcomp
