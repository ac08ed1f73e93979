// The one interface every format's reader is read through: the next graph,
// or the end of the text, or its first fault; warnings handed on as they
// come. Each format's reader takes its text from a TextSource inside its
// adaptor (input/graph_reader.cpp), so that the driver loop of
// ReadGraphsFrom is the same for every format.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "input/format_table.h"
#include "input/input_error.h"
#include "input/read_graph.h"
#include "input/text_source.h"
#include "relation/graph_memory.h"

namespace graphcomp {

struct ReadSettings {
  // Nothing: each file's format is found from its beginning.
  std::optional<InputFormat> format;
  // Every edge taken both ways.
  bool undirected = false;
  // What separates the fields of an edge list, an adjacency list or CSV in
  // place of blanks (of a comma for CSV).
  std::optional<char> delimiter;
  // What a graph whose size the file states may need: one that needs more
  // is refused at its size line.
  MemoryRule memory = MemoryRule::Unlimited();
};

// Where a reader's warnings go, each on its line, as they are found.
using WarningSink = std::function<void(InputError)>;

class GraphReader {
 public:
  virtual ~GraphReader() = default;

  // The next graph, which the reader holds until the next call (so that a
  // stream of graphs reuses one graph's memory); nullptr after the last one
  // or at the first fault, which Error() then says. The warnings found on
  // the way go to `warn` before the graph is given.
  virtual const ReadGraph* Next(const WarningSink& warn) = 0;

  // Once Next has given nullptr: the first thing wrong, a failed read of the
  // source as line 0 of the text; nothing when the text ended well.
  virtual std::optional<InputError> Error() const = 0;
};

// A reader of a text that holds one graph, read a line at a time: the edge
// and adjacency lists, CSV and Matrix Market. TakeLine is false, with
// Error() set, at the first line that is wrong; a line longer than
// LongestLine(), or one with a NUL byte, is refused, and only its first
// LongestLine() + 1 bytes, or those up to a NUL among them, decide how.
// Finish gives the graph, one of no vertices for a text that names none.
template <typename Reader>
concept OneGraphLineReader = requires(Reader reader, const Reader& held, std::string_view line) {
  { reader.TakeLine(line) } -> std::same_as<bool>;
  { held.LongestLine() } -> std::same_as<std::size_t>;
  { reader.Finish() } -> std::same_as<std::variant<ReadGraph, InputError>>;
  { held.Error() } -> std::same_as<const std::optional<InputError>&>;
  { reader.TakeWarnings() } -> std::same_as<std::vector<InputError>>;
};

// The reader of `format`'s texts from `file` (nothing: the line formats,
// which find theirs from the first line that is not blank). `outOfMemory`
// is called when cgraph runs out of memory, and must not return.
std::unique_ptr<GraphReader> ReaderOf(std::optional<InputFormat> format, TextSource& file,
                                      const ReadSettings& settings,
                                      std::function<void()> outOfMemory);

}  // namespace graphcomp
