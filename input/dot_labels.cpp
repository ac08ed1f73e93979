#include "input/dot_labels.h"

namespace graphcomp {
namespace {

// Graphviz's first reading of a label: \N and \G become the names, \E
// (an edge's name) is nothing on a node, every other escape stays for the
// second.
std::string WithNamesPutIn(std::string_view label, std::string_view nodeName,
                           std::string_view graphName) {
  std::string text;
  text.reserve(label.size());
  for (std::size_t at = 0; at < label.size(); ++at) {
    if (label[at] != '\\' || at + 1 == label.size()) {
      text += label[at];
      continue;
    }
    const char escaped = label[++at];
    if (escaped == 'N') {
      text += nodeName;
    } else if (escaped == 'G') {
      text += graphName;
    } else if (escaped != 'E') {
      text += '\\';
      text += escaped;
    }
  }
  return text;
}

}  // namespace

std::size_t LengthWithNamesPutIn(std::string_view label, std::size_t nodeNameLength,
                                 std::size_t graphNameLength) {
  std::size_t length = 0;
  for (std::size_t at = 0; at < label.size(); ++at) {
    if (label[at] != '\\' || at + 1 == label.size()) {
      ++length;
      continue;
    }
    const char escaped = label[++at];
    if (escaped == 'N') {
      length += nodeNameLength;
    } else if (escaped == 'G') {
      length += graphNameLength;
    } else if (escaped != 'E') {
      length += 2;
    }
  }
  return length;
}

std::string DotLabelAsShown(std::string_view label, std::string_view nodeName,
                            std::string_view graphName) {
  const std::string text = WithNamesPutIn(label, nodeName, graphName);
  std::string shown;
  std::string line;
  // The lines of a one-line text are parted by a blank; an empty line, which
  // a drawing shows as a gap, shows as nothing.
  const auto endLine = [&] {
    if (line.empty()) return;
    if (!shown.empty()) shown += ' ';
    shown += line;
    line.clear();
  };
  // Graphviz ends a line at \n, \l, \r and a line end in the string; any
  // other escaped byte stands for itself.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      endLine();
    } else if (c != '\\') {
      line += c;
    } else if (at + 1 < text.size()) {
      const char escaped = text[++at];
      if (escaped == 'n' || escaped == 'l' || escaped == 'r') {
        endLine();
      } else {
        line += escaped;
      }
    }
  }
  endLine();
  return shown;
}

}  // namespace graphcomp
