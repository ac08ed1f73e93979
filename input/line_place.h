// What the readers of lines share: where a reading stands (its line and its
// first fault), how a line is cut from its byte order mark and CR, the
// faults of a line that no format takes (a NUL, too many bytes), the graph
// of a table of names, and a whole text given to a reader a line at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "input/input_error.h"
#include "input/line_text.h"
#include "input/name_table.h"
#include "input/read_graph.h"
#include "relation/graph.h"

namespace graphcomp {

// The number of the line being read (1 for the first) and the first fault
// of the text, after which nothing more is read.
class LinePlace {
 public:
  // The next line as its reader sees it: without line 1's byte order mark
  // and without the CR of a CR LF; nothing once a fault has been found.
  std::optional<std::string_view> Next(std::string_view line);

  int Number() const { return number_; }
  const std::optional<InputError>& Error() const { return error_; }

  // The bytes a reader may be given of the next line when a line holds at
  // most `mostBytes`: room too for line 1's byte order mark and for a CR.
  std::size_t LongestLine(std::size_t mostBytes) const;

  // `what` as the fault of the current line, or of `line`; false, for the
  // reader to return.
  bool Fail(std::string what) { return Fail(number_, std::move(what)); }
  bool Fail(int line, std::string what);

 private:
  int number_ = 0;
  std::optional<InputError> error_;
};

// A NUL among the first `mostBytes` + 1 bytes of `line`, which are all
// that a reader of lines of at most `mostBytes` looks at.
std::optional<std::string> NulFault(std::string_view line, std::size_t mostBytes);

// The words of a line (or "record", as `unit` names it) of more than
// `mostBytes` bytes.
std::string LengthFault(std::size_t mostBytes, std::string_view unit = "line");

// A NUL, or more than `mostBytes` bytes in `bytesBefore` and the line
// together (the "line" or "record", as `unit` names it). Only the first
// `mostBytes` + 1 bytes are looked at for a NUL, so that the verdict is the
// same however much of a longer line was given.
std::optional<std::string> NulOrLengthFault(std::string_view line, std::size_t mostBytes,
                                            std::string_view unit = "line",
                                            std::size_t bytesBefore = 0);

// The graph of the edges built and the names they were numbered by, its
// line the first that named a vertex; a graph of none when nothing was
// named.
ReadGraph GraphOfNames(NameTable names, GraphBuilder& builder, bool undirected, int firstLine);

// The graph of a whole text, cut at its LFs and given to `reader` a line at
// a time until it refuses one.
template <typename Reader>
std::variant<ReadGraph, InputError> ReadLines(std::string_view text, Reader reader) {
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const bool taken = reader.TakeLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!taken) break;
  }
  return reader.Finish();
}

}  // namespace graphcomp
