// What the reports share: a number appended in decimal, whether a graph's
// vertices go by letters, the name and the shown name of
// a vertex, and a string quoted and escaped for JSON or DOT. Inline, as the
// JSON line appends these dozens of times a graph; in a namespace of their
// own, as the names are the reports' and short.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "relation/graph.h"
#include "relation/relation.h"
#include "text/utf8.h"

namespace graphcomp::report_text {

inline void AppendNumber(std::string& out, std::size_t number) {
  std::array<char, 24> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
  out.append(digits.data(), end);
}

// Whether the vertices may go by the letters a to z, as the screens name
// them: a rule of the names, up to 26 vertices, whichever way the graph is
// analysed.
inline bool HasLetters(const Graph& graph) {
  return graph.VertexCount() <= static_cast<Vertex>(kMaxVertices);
}

// Whether the vertices go by their letters: the graph has them and the
// input named no vertex.
inline bool GoesByLetters(const Graph& graph) { return HasLetters(graph) && graph.Names().empty(); }

// A vertex's name: the input's; else its letter up to 26 vertices, else its
// number from 0, as nauty and networkx number vertices.
inline std::string NameOf(const Graph& graph, Vertex vertex) {
  if (!graph.Names().empty()) return graph.Names()[vertex];
  if (HasLetters(graph)) return std::string(1, VertexLetter(static_cast<int>(vertex) + 1));
  return std::to_string(vertex);
}

// What a person knows a vertex by: its label when the graph has labels, else
// its name.
inline std::string ShownNameOf(const Graph& graph, Vertex vertex) {
  if (!graph.Labels().empty()) return graph.Labels()[vertex];
  return NameOf(graph, vertex);
}

inline void AppendHex4(std::string& out, char32_t code) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "%04X", static_cast<unsigned>(code));
  out += escape;
}

// `text` in double quotes, the quote and the backslash escaped, each control
// character as `controlPrefix` and its code in four hex digits, each byte that
// is not part of valid UTF-8 (which only a file's name can hold) as
// `notUtf8`; every other character as it stands. So the string is valid in
// its format (JSON, DOT) whatever bytes the text holds.
inline void AppendEscapedString(std::string& out, std::string_view text,
                                std::string_view controlPrefix, std::string_view notUtf8) {
  out += '"';
  while (!text.empty()) {
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      out += notUtf8;
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = DecodeUtf8(text.substr(0, length));
    if (code == '"' || code == '\\') {
      out += '\\';
      out += static_cast<char>(code);
    } else if (IsControl(code)) {
      out += controlPrefix;
      AppendHex4(out, code);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  out += '"';
}

}  // namespace graphcomp::report_text
