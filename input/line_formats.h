// Graphs from a file of one of the formats that give one graph after
// another, a line at a time: the program's own matrix format and nauty's
// graph6, sparse6 and digraph6. The format of a file is found from its first
// line that is not blank, or given.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "input/format_table.h"
#include "input/input_error.h"
#include "input/matrix_file.h"
#include "input/nauty_formats.h"
#include "input/read_graph.h"
#include "input/text_source.h"

namespace graphcomp {

// kLineStart (text_source.h), the start of a line that LongestLine is given,
// holds a byte order mark and the longest start of a nauty line.
static_assert(kLineStart >= 3 + kNautyLineStart);

// The byte that starts a nauty vertex count of more than one byte, and the
// most that a graph whose count is one byte states: 62 vertices, and a
// digraph6 line of their whole matrix, the longest of the three formats.
inline constexpr char kLongCountByte = '~';
inline constexpr StatedSize kLargestShortCountSize = {.vertices = 62, .lineBytes = 2 + 641};

class LineFormatsReader {
 public:
  // `format`, one that FormatReader::kLines reads, or nothing: found from
  // the first line that is not blank, which makes the file a nauty file
  // when it is a header or a well-formed nauty graph, and a matrix file
  // otherwise. `undirected`: every edge taken both ways. A graph whose
  // count cannot fit under `memory` is refused at its line, which is read
  // no further than its count.
  LineFormatsReader(std::optional<InputFormat> format, bool undirected, MemoryRule memory)
      : format_(format),
        undirected_(undirected),
        memory_(memory),
        smallCountsFit_(!WhyItCannotFit(memory, kLargestShortCountSize)),
        matrix_(undirected, memory) {}

  // How much of the next line TakeLine needs, from the line's first
  // kLineStart bytes (all of it when it is shorter): a line longer than
  // that is refused, and so is one with a NUL byte, and only its first
  // LongestLine + 1 bytes, or those up to a NUL among them, decide how.
  // So a reader may give such a line as soon as it holds that much.
  std::size_t LongestLine(std::string_view start) const;

  // As MatrixReader::TakeLine: true when the line completes a graph.
  bool TakeLine(std::string_view line);
  // The file has ended: false, with Error() set, when it ends wrongly. A
  // file without any graph is read without error.
  bool Finish();

  const ReadGraph& Read() const;
  const std::optional<InputError>& Error() const;

 private:
  bool IsNauty() const { return format_ && IsNautyFormat(*format_); }
  bool TakeNautyLine(std::string_view line);
  // Whether a nauty line of `format` that begins with `start` states a
  // graph that fits; a start that states none fits, and is refused for
  // what it is.
  bool FitsInMemory(InputFormat format, std::string_view start) const;

  std::optional<InputFormat> format_;
  bool undirected_;
  MemoryRule memory_;
  // Whether every graph whose count is one byte fits under memory_.
  bool smallCountsFit_;
  MatrixReader matrix_;
  ReadGraph nauty_;
  std::optional<InputError> nautyError_;
  // Every line so far, blank ones before the format was known included.
  int lineNumber_ = 0;
};

}  // namespace graphcomp
