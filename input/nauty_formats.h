// The line formats of the nauty tools (geng, directg, genrang and the rest):
// graph6 and sparse6 for undirected graphs, digraph6 for directed ones, one
// graph per line, of any number of vertices. Files of them are read as
// graphs, so that whatever `nauty-geng | nauty-directg` makes can be
// analysed in bulk. Pure: a line in, a graph or the first thing wrong with
// the line out.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "input/format_table.h"
#include "input/input_error.h"
#include "relation/graph.h"
#include "relation/graph_memory.h"

namespace graphcomp {

// graph6, sparse6 and digraph6: the formats this file reads.
constexpr bool IsNautyFormat(InputFormat format) {
  return FormatRow(format).detection == Detection::kNautyLine;
}

// The most vertices a graph of a nauty line may have: the most a Graph
// numbers. The formats' long size form goes up to 2^36 - 1.
inline constexpr std::uint64_t kMostNautyVertices = std::numeric_limits<Vertex>::max();

// The format that the first non-blank line of a file (without its line end)
// makes the whole file: a line that begins with one of the three headers
// (">>graph6<<", ">>sparse6<<", ">>digraph6<<", which nauty's tools write with
// -h directly before the first graph), or a line that is a well-formed
// graph6, sparse6 (':' first) or digraph6 ('&' first) graph of any size,
// or such a line that goes on in bytes of the six-bit range (one too long
// for its vertex count, or cut where it went past the most it may hold).
// Anything else gives nothing, and the file is the program's own matrix
// format.
//
// The two cannot be confused on a line that either reader takes: every byte
// of a nauty line past its first is in 63..126 ('?' to '~'), and a graph6
// line's first byte is too, while the matrix format's lines are made of
// digits, blanks, signs, '$' and '#', all below 63. So "4", "1", "0110",
// "0 1 1 0", "$1A" and "# comment" are never nauty lines. A line that the
// matrix reader would refuse anyway may be well-formed graph6 ("@" is the
// graph of 1 vertex, "?" the graph of none); it is then read as graph6. A
// word such as "four" is not: 'f' stands for 39 vertices.
std::optional<InputFormat> NautyFormatOfLine(std::string_view line);

// Enough of a line's start to tell how long the line may be: the longest
// header, a marker and the longest vertex count.
inline constexpr std::size_t kNautyLineStart = 21;

// The longest line (without its line end) of `format` that begins with
// `start`, the line's first kNautyLineStart bytes or all of it when it is
// shorter: for graph6 and digraph6 the length that the vertex count makes,
// for sparse6 room for every edge and loop of that many vertices, each in
// two pairs (which is how nauty and networkx write them), at most
// kUnboundedNautyLine. When no line of at most kMostNautyVertices vertices
// begins so, the length of `start`: what is wrong with the line lies within
// it.
std::size_t LongestNautyLine(InputFormat format, std::string_view start);

// The size that a line beginning with `start` (as for LongestNautyLine)
// states: its vertices, and the bytes it must hold, which for graph6 and
// digraph6 are the length its count makes and for sparse6, whose edges come
// one by one, its count alone. Nothing when no line of at most
// kMostNautyVertices vertices begins so.
std::optional<StatedSize> NautyStatedSize(InputFormat format, std::string_view start);

// A bound past any line that memory could hold, with room to add to it.
inline constexpr std::size_t kUnboundedNautyLine = std::numeric_limits<std::size_t>::max() / 4;

// Decodes one line (without its line end) of a file of `format` into
// `graph`: vertex i of the line is vertex i of the graph. graph6 and sparse6
// graphs are undirected, so each edge goes both ways; digraph6 edges do too
// with `bothWays`; sparse6 and digraph6 may have loops. A header of the
// format at the start of the line is skipped. Returns nothing on success,
// else the fault, saying what was found and what was wanted (its line left
// 0, for the caller that knows where the line stands), and `graph` is left
// empty; bytes are named by value and by column (1 for the first), never
// copied into the message. Incremental sparse6 lines (';' first) are
// refused. `graph` is an out-parameter so that a file's lines reuse one
// graph's memory.
std::optional<InputError> ReadNautyLine(InputFormat format, std::string_view line, Graph& graph,
                                        bool bothWays = false);

// ReadNautyLine for a line of a file, which may end in CR and may have been
// cut: a line longer than LongestNautyLine and a CR is judged by its first
// LongestNautyLine + 1 bytes alone, refused for what is wrong within them or
// else for its length, so that the rest of it need not be read.
std::optional<InputError> ReadNautyLineOfFile(InputFormat format, std::string_view line,
                                              Graph& graph, bool bothWays = false);

}  // namespace graphcomp
