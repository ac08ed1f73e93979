#include "main/relation_input.h"

#include <cstdio>
#include <variant>
#include <vector>

#include "formats/csv_edges.h"
#include "formats/dot_input.h"
#include "formats/edge_list.h"
#include "formats/line_input.h"
#include "formats/matrix_file.h"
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

std::optional<LineFormat> LineFormatOf(InputFormat format) {
  switch (format) {
    case InputFormat::kMatrix:
      return LineFormat::kMatrix;
    case InputFormat::kGraph6:
      return LineFormat::kGraph6;
    case InputFormat::kSparse6:
      return LineFormat::kSparse6;
    case InputFormat::kDigraph6:
      return LineFormat::kDigraph6;
    case InputFormat::kAuto:
    case InputFormat::kEdges:
    case InputFormat::kAdjacencyList:
    case InputFormat::kCsv:
    case InputFormat::kDot:
      break;
  }
  return std::nullopt;
}

// Every edge of the relation both ways.
NamedRelation BothWays(NamedRelation named) {
  named.relation.successors = NeighboursOf(named.relation.successors);
  return named;
}

// A reader's warnings, each as a line of its own on standard error; the
// reading goes on.
void SayWarnings(const std::string& shownPath, const std::vector<InputError>& warnings) {
  for (const InputError& warning : warnings) {
    std::fprintf(stderr, "graphcomp: %s:%d: warning: %s\n", shownPath.c_str(), warning.line,
                 warning.what.c_str());
  }
}

// The one graph of a file of lines of names (an edge or an adjacency list),
// read a line at a time, its warnings said as they come; nothing when
// reading failed.
template <typename Reader>
std::optional<std::variant<ReadGraph, InputError>> ReadGraphOf(InputFile& file,
                                                               const std::string& shownPath,
                                                               Reader reader) {
  const InputFile::LineLimit longest = [&](std::string_view) { return reader.LongestLine(); };
  while (const auto line = file.NextLine(longest)) {
    const bool taken = reader.TakeLine(*line);
    SayWarnings(shownPath, reader.TakeWarnings());
    if (!taken) break;
  }
  if (!reader.Error() && !file.ReadError().empty()) return std::nullopt;
  return reader.Finish();
}

NameLineSettings NameLineSettingsOf(const ReadSettings& settings) {
  return {.lines = settings.format == InputFormat::kAdjacencyList ? NameLines::kAdjacency
                                                                  : NameLines::kEdges,
          .undirected = settings.undirected,
          .delimiter = settings.delimiter};
}

// The graphs of a DOT file, handed on as cgraph reads them.
std::string ReadDotOf(InputFile& file, const std::string& shownPath, bool undirected,
                      const std::function<bool(const NamedRelation&)>& handOn) {
  DotReader reader([&file] { return file.TakePiece(); }, undirected);
  while (const std::optional<ReadGraph> read = reader.Next()) {
    SayWarnings(shownPath, reader.TakeWarnings());
    // The bit rows handed on hold at most 26 vertices.
    if (read->graph.VertexCount() > static_cast<Vertex>(kMaxVertices)) {
      return AtLine(shownPath, {.line = read->line,
                                .what = "a graph of " + std::to_string(read->graph.VertexCount()) +
                                        " nodes, want at most " + std::to_string(kMaxVertices)});
    }
    if (!handOn(NamedRelationOf(*read))) return {};
  }
  SayWarnings(shownPath, reader.TakeWarnings());
  if (!file.ReadError().empty()) return shownPath + ": " + file.ReadError();
  if (reader.Error()) return AtLine(shownPath, *reader.Error());
  return {};
}

}  // namespace

std::string ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                            const std::function<void()>& beforeWaiting,
                            const std::function<bool(const NamedRelation&)>& take) {
  const std::string shownPath = EscapedForMessage(path);
  std::string error;
  std::optional<InputFile> file = InputFile::Open(path, error);
  if (!file) return shownPath + ": " + error;
  file->BeforeWaiting(beforeWaiting);
  const auto handOn = [&](const NamedRelation& relation) {
    return take(settings.undirected ? BothWays(relation) : relation);
  };

  InputFormat format = settings.format;
  if (format == InputFormat::kAuto &&
      LooksLikeDot(file->Peek(kDotLookahead, FirstDotWordSettled))) {
    format = InputFormat::kDot;
  }
  if (format == InputFormat::kDot) return ReadDotOf(*file, shownPath, settings.undirected, handOn);
  if (format == InputFormat::kEdges || format == InputFormat::kAdjacencyList ||
      format == InputFormat::kCsv) {
    const auto read =
        format == InputFormat::kCsv
            ? ReadGraphOf(*file, shownPath,
                          CsvEdgeReader({.undirected = settings.undirected,
                                         .delimiter = settings.delimiter.value_or(',')}))
            : ReadGraphOf(*file, shownPath, EdgeListReader(NameLineSettingsOf(settings)));
    if (!read) return shownPath + ": " + file->ReadError();
    if (const auto* failed = std::get_if<InputError>(&*read)) return AtLine(shownPath, *failed);
    const ReadGraph& graph = std::get<ReadGraph>(*read);
    if (graph.graph.VertexCount() > static_cast<Vertex>(kMaxVertices)) {
      return shownPath + ": a graph of " + std::to_string(graph.graph.VertexCount()) +
             " vertices, want at most " + std::to_string(kMaxVertices);
    }
    handOn(NamedRelationOf(graph));
    return {};
  }

  LineInput input(LineFormatOf(format));
  const InputFile::LineLimit longest = [&](std::string_view start) {
    return input.LongestLine(start);
  };
  while (const auto line = file->NextLine(longest)) {
    if (input.TakeLine(*line) && !handOn(input.Relation())) return {};
    if (input.Error()) return AtLine(shownPath, *input.Error());
  }
  if (!file->ReadError().empty()) return shownPath + ": " + file->ReadError();
  if (!input.Finish()) return AtLine(shownPath, *input.Error());
  return {};
}

}  // namespace graphcomp
