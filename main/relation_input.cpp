#include "main/relation_input.h"

#include <cstdio>
#include <variant>
#include <vector>

#include "formats/csv_edges.h"
#include "formats/dot_input.h"
#include "formats/edge_list.h"
#include "formats/line_input.h"
#include "formats/matrix_market.h"
#include "formats/outside_text.h"
#include "main/input_file.h"

namespace graphcomp {
namespace {

// Enough of a file's beginning to see past the comments before a DOT
// graph's first keyword.
constexpr std::size_t kDotLookahead = std::size_t{1} << 16;

std::string AtLine(const std::string& shownPath, const InputError& error) {
  return shownPath + ":" + std::to_string(error.line) + ": " + error.what;
}

// A reader's warnings, each as a line of its own on standard error; the
// reading goes on.
void SayWarnings(const std::string& shownPath, const std::vector<InputError>& warnings) {
  for (const InputError& warning : warnings) {
    std::fprintf(stderr, "graphcomp: %s:%d: warning: %s\n", shownPath.c_str(), warning.line,
                 warning.what.c_str());
  }
}

// The one graph of a file of lines of names (an edge list, an adjacency
// list, CSV) or of Matrix Market's entries, read a line at a time, its
// warnings said as they come. A file that names no vertex holds no graph.
template <typename Reader>
std::string ReadNameLineFile(InputFile& file, const std::string& shownPath, Reader reader,
                             const std::function<bool(const ReadGraph&)>& take) {
  const InputFile::LineLimit longest = [&](std::string_view) { return reader.LongestLine(); };
  while (const auto line = file.NextLine(longest)) {
    const bool taken = reader.TakeLine(*line);
    SayWarnings(shownPath, reader.TakeWarnings());
    if (!taken) break;
  }
  if (!reader.Error() && !file.ReadError().empty()) return shownPath + ": " + file.ReadError();
  const auto read = reader.Finish();
  if (const auto* failed = std::get_if<InputError>(&read)) return AtLine(shownPath, *failed);
  const ReadGraph& graph = std::get<ReadGraph>(read);
  if (graph.graph.VertexCount() > 0) take(graph);
  return {};
}

// The graphs of a DOT file, handed on as cgraph reads them.
std::string ReadDotFile(InputFile& file, const std::string& shownPath, bool undirected,
                        const std::function<bool(const ReadGraph&)>& take) {
  DotReader reader([&file] { return file.TakePiece(); }, undirected);
  while (const std::optional<ReadGraph> read = reader.Next()) {
    SayWarnings(shownPath, reader.TakeWarnings());
    if (!take(*read)) return {};
  }
  SayWarnings(shownPath, reader.TakeWarnings());
  if (!file.ReadError().empty()) return shownPath + ": " + file.ReadError();
  if (reader.Error()) return AtLine(shownPath, *reader.Error());
  return {};
}

// The graphs of a file of the line formats; `format` nothing finds which
// from its first line that is not blank.
std::string ReadLineFile(InputFile& file, const std::string& shownPath,
                         std::optional<InputFormat> format, bool undirected,
                         const std::function<bool(const ReadGraph&)>& take) {
  LineInput input(format, undirected);
  const InputFile::LineLimit longest = [&](std::string_view start) {
    return input.LongestLine(start);
  };
  while (const auto line = file.NextLine(longest)) {
    if (input.TakeLine(*line) && !take(input.Read())) return {};
    if (input.Error()) return AtLine(shownPath, *input.Error());
  }
  if (!file.ReadError().empty()) return shownPath + ": " + file.ReadError();
  if (!input.Finish()) return AtLine(shownPath, *input.Error());
  return {};
}

}  // namespace

std::string ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                            const std::function<void()>& beforeWaiting,
                            const std::function<bool(const ReadGraph&)>& take) {
  const std::string shownPath = EscapedForMessage(path);
  std::string error;
  std::optional<InputFile> file = InputFile::Open(path, error);
  if (!file) return shownPath + ": " + error;
  file->BeforeWaiting(beforeWaiting);

  std::optional<InputFormat> format = settings.format;
  if (!format) {
    const std::string_view beginning = file->Peek(kDotLookahead, FirstDotWordSettled);
    if (const auto notText = NotText(beginning.substr(0, kFirstBlock))) {
      return AtLine(shownPath, *notText);
    }
    format = LooksLikeDot(beginning) ? InputFormat::kDot : InputFormatOfHeaderLine(beginning);
  }
  // Each reader applies --undirected itself, once, as it builds its graphs.
  const FormatReader reader = format ? FormatRow(*format).reader : FormatReader::kLines;
  switch (reader) {
    case FormatReader::kDot:
      return ReadDotFile(*file, shownPath, settings.undirected, take);
    case FormatReader::kEdgeList:
    case FormatReader::kAdjacencyList:
      return ReadNameLineFile(
          *file, shownPath,
          EdgeListReader({.lines = reader == FormatReader::kAdjacencyList ? NameLines::kAdjacency
                                                                          : NameLines::kEdges,
                          .undirected = settings.undirected,
                          .delimiter = settings.delimiter}),
          take);
    case FormatReader::kCsv:
      return ReadNameLineFile(*file, shownPath,
                              CsvEdgeReader({.undirected = settings.undirected,
                                             .delimiter = settings.delimiter.value_or(',')}),
                              take);
    case FormatReader::kMatrixMarket:
      return ReadNameLineFile(*file, shownPath, MatrixMarketReader(settings.undirected), take);
    case FormatReader::kLines:
      break;
  }
  return ReadLineFile(*file, shownPath, format, settings.undirected, take);
}

}  // namespace graphcomp
