/*
 * Keeps a line reader's count and first fault, words the faults of NULs and overlong lines, and
 * turns a name table and edge builder into a graph. A reader asks LongestLine before Next, which
 * advances the count.
 */
#include "input/line_place.h"

#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {

std::optional<std::string_view> LinePlace::Next(std::string_view line) {
  // The count stops with the first fault, so Number() stays at the last line taken.
  if (error_) return std::nullopt;
  ++number_;
  return WithoutCr(WithoutByteOrderMark(line, number_));
}

std::size_t LinePlace::LongestLine(std::size_t mostBytes) const {
  return WithMarkAndCr(number_ + 1, mostBytes);
}

bool LinePlace::Fail(int line, std::string what) {
  error_ = InputError{.line = line, .what = std::move(what)};
  return false;
}

std::optional<std::string> NulFault(std::string_view line, std::size_t mostBytes) {
  const std::string_view head = line.substr(0, mostBytes + 1);
  if (const std::size_t nul = head.find('\0'); nul != std::string_view::npos) {
    return NotTextByte(line, nul);
  }
  return std::nullopt;
}

std::string LengthFault(std::size_t mostBytes, std::string_view unit) {
  const std::string most = std::to_string(mostBytes);
  return "the " + std::string(unit) + " is longer than " + most + " bytes, want at most " + most;
}

std::optional<std::string> NulOrLengthFault(std::string_view line, std::size_t mostBytes,
                                            std::string_view unit, std::size_t bytesBefore) {
  if (auto nul = NulFault(line, mostBytes)) return nul;
  // Reached only without a NUL in range. With mostBytes 10 and bytesBefore 6, a line of 5 makes 11
  // and is refused.
  if (bytesBefore + line.size() > mostBytes) return LengthFault(mostBytes, unit);
  return std::nullopt;
}

ReadGraph GraphOfNames(NameTable names, GraphBuilder& builder, bool undirected, int firstLine) {
  if (names.Count() == 0) return ReadGraph{};  // no graph: an empty answer, not an error
  std::vector<std::string> ordered;
  {
    // The table is done with before the rows are built, which need the room.
    const NameTable table = std::move(names);
    // Counts every name, one that no edge mentions included.
    builder.AtLeastVertices(table.Count());
    ordered = table.Names();
  }
  ReadGraph read{.graph = builder.Build(undirected), .line = firstLine};
  read.graph.SetNames(std::move(ordered));
  return read;
}

}  // namespace graphcomp
