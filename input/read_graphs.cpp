#include "input/read_graphs.h"

#include <variant>
#include <vector>

#include "input/csv_edges.h"
#include "input/dot_input.h"
#include "input/edge_list.h"
#include "input/line_formats.h"
#include "input/matrix_market.h"

namespace graphcomp {
namespace {

// Enough of a file's beginning to see past the comments before a DOT
// graph's first keyword.
constexpr std::size_t kDotLookahead = std::size_t{1} << 16;

// A reader's warnings, each handed on with its file as it comes; the
// reading goes on.
void Warn(const std::string& path, const ReadReports& reports, std::vector<InputError> warnings) {
  for (InputError& warning : warnings) {
    warning.file = path;
    warning.what = "warning: " + warning.what;
    if (reports.warn) reports.warn(warning);
  }
}

// A fault of the file `path`: of the file as a whole without a line.
std::optional<InputError> InFile(const std::string& path, InputError fault) {
  fault.file = path;
  return fault;
}

std::optional<InputError> ReadFailed(const std::string& path, const TextSource& file) {
  return InFile(path, {.line = 0, .what = file.ReadError()});
}

// The one graph of a file of lines of names (an edge list, an adjacency
// list, CSV) or of Matrix Market's entries, read a line at a time, its
// warnings said as they come. A file that names no vertex holds no graph.
template <typename Reader>
std::optional<InputError> ReadNameLineFile(TextSource& file, const std::string& path, Reader reader,
                                           const ReadReports& reports,
                                           const std::function<bool(const ReadGraph&)>& take) {
  const TextSource::LineLimit longest = [&](std::string_view) { return reader.LongestLine(); };
  while (const auto line = file.NextLine(longest)) {
    const bool taken = reader.TakeLine(*line);
    Warn(path, reports, reader.TakeWarnings());
    if (!taken) break;
  }
  if (!reader.Error() && !file.ReadError().empty()) return ReadFailed(path, file);
  auto read = reader.Finish();
  if (auto* failed = std::get_if<InputError>(&read)) return InFile(path, std::move(*failed));
  const ReadGraph& graph = std::get<ReadGraph>(read);
  if (graph.graph.VertexCount() > 0) take(graph);
  return std::nullopt;
}

// The graphs of a DOT text, handed on as cgraph reads them. cgraph cannot
// be returned to when it fails to allocate, so then reports.outOfMemory
// ends the program.
std::optional<InputError> ReadDotFile(TextSource& file, const std::string& path, bool undirected,
                                      const ReadReports& reports,
                                      const std::function<bool(const ReadGraph&)>& take) {
  DotReader reader([&file] { return file.TakePiece(); }, undirected, reports.outOfMemory);
  while (const std::optional<ReadGraph> read = reader.Next()) {
    Warn(path, reports, reader.TakeWarnings());
    if (!take(*read)) return std::nullopt;
  }
  Warn(path, reports, reader.TakeWarnings());
  if (!file.ReadError().empty()) return ReadFailed(path, file);
  if (reader.Error()) return InFile(path, *reader.Error());
  return std::nullopt;
}

// The graphs of a file of the line formats; `format` nothing finds which
// from its first line that is not blank.
std::optional<InputError> ReadLineFile(TextSource& file, const std::string& path,
                                       std::optional<InputFormat> format,
                                       const ReadSettings& settings,
                                       const std::function<bool(const ReadGraph&)>& take) {
  LineFormatsReader input(format, settings.undirected, settings.memory);
  const TextSource::LineLimit longest = [&](std::string_view start) {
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

std::optional<InputError> ReadGraphsFrom(TextSource& file, const std::string& path,
                                         const ReadSettings& settings, const ReadReports& reports,
                                         const std::function<bool(const ReadGraph&)>& take) {
  std::optional<InputFormat> format = settings.format;
  if (!format) {
    const std::string_view beginning = file.Peek(kDotLookahead, FirstDotWordSettled);
    if (const auto notText = NotText(beginning.substr(0, kFirstBlock))) {
      return InFile(path, *notText);
    }
    format = LooksLikeDot(beginning) ? InputFormat::kDot : InputFormatOfHeaderLine(beginning);
  }
  // Each reader applies --undirected itself, once, as it builds its graphs.
  const FormatReader reader = format ? FormatRow(*format).reader : FormatReader::kLines;
  switch (reader) {
    case FormatReader::kDot:
      return ReadDotFile(file, path, settings.undirected, reports, take);
    case FormatReader::kEdgeList:
    case FormatReader::kAdjacencyList:
      return ReadNameLineFile(
          file, path,
          EdgeListReader({.lines = reader == FormatReader::kAdjacencyList ? NameLines::kAdjacency
                                                                          : NameLines::kEdges,
                          .undirected = settings.undirected,
                          .delimiter = settings.delimiter}),
          reports, take);
    case FormatReader::kCsv:
      return ReadNameLineFile(file, path,
                              CsvEdgeReader({.undirected = settings.undirected,
                                             .delimiter = settings.delimiter.value_or(',')}),
                              reports, take);
    case FormatReader::kMatrixMarket:
      return ReadNameLineFile(file, path, MatrixMarketReader(settings.undirected, settings.memory),
                              reports, take);
    case FormatReader::kLines:
      break;
  }
  return ReadLineFile(file, path, format, settings, take);
}

}  // namespace graphcomp
