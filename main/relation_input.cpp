#include "main/relation_input.h"

#include <cstdio>
#include <variant>
#include <vector>

#include "formats/dot_input.h"
#include "formats/edge_list.h"
#include "formats/line_input.h"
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

// The graph of a reader that still gives bit rows.
ReadGraph ReadGraphOf(const NamedRelation& named) {
  ReadGraph read{.graph = GraphOf(named.relation), .line = named.line};
  read.graph.SetNames(named.names);
  return read;
}

// The one graph of an edge list, read a line at a time; nothing when reading
// failed.
std::optional<std::variant<NamedRelation, InputError>> ReadEdgeListOf(InputFile& file,
                                                                      bool undirected) {
  EdgeListReader reader(undirected);
  const InputFile::LineLimit longest = [&](std::string_view) { return reader.LongestLine(); };
  while (const auto line = file.NextLine(longest)) {
    if (!reader.TakeLine(*line)) break;
  }
  if (!reader.Error() && !file.ReadError().empty()) return std::nullopt;
  return reader.Finish();
}

std::string ReadEdgeListFile(InputFile& file, const std::string& shownPath, bool undirected,
                             const std::function<bool(const ReadGraph&)>& take) {
  const auto read = ReadEdgeListOf(file, undirected);
  if (!read) return shownPath + ": " + file.ReadError();
  if (const auto* failed = std::get_if<InputError>(&*read)) return AtLine(shownPath, *failed);
  take(ReadGraphOf(std::get<NamedRelation>(*read)));
  return {};
}

// cgraph's warnings, each as a line of its own on standard error; the
// reading goes on.
void SayWarnings(const std::string& shownPath, const std::vector<InputError>& warnings) {
  for (const InputError& warning : warnings) {
    std::fprintf(stderr, "graphcomp: %s:%d: warning: %s\n", shownPath.c_str(), warning.line,
                 warning.what.c_str());
  }
}

// The graphs of a DOT file, handed on as cgraph reads them.
std::string ReadDotFile(InputFile& file, const std::string& shownPath, bool undirected,
                        const std::function<bool(const ReadGraph&)>& take) {
  DotReader reader([&file] { return file.TakePiece(); }, undirected);
  while (const std::optional<NamedRelation> relation = reader.Next()) {
    SayWarnings(shownPath, reader.TakeWarnings());
    if (!take(ReadGraphOf(*relation))) return {};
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
    if (LooksLikeDot(beginning)) format = InputFormat::kDot;
  }
  // Each reader applies --undirected itself, once, as it builds its graphs.
  const FormatReader reader = format ? FormatRow(*format).reader : FormatReader::kLines;
  switch (reader) {
    case FormatReader::kDot:
      return ReadDotFile(*file, shownPath, settings.undirected, take);
    case FormatReader::kEdgeList:
      return ReadEdgeListFile(*file, shownPath, settings.undirected, take);
    case FormatReader::kLines:
      break;
  }
  return ReadLineFile(*file, shownPath, format, settings.undirected, take);
}

}  // namespace graphcomp
