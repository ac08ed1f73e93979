#include "main/usage.h"

#include <string_view>
#include <vector>

#include "main/options.h"
#include "relation/relation.h"
#include "screens/screens.h"

namespace graphcomp {
namespace {

// A line of the synopsis: the options whose rows place them in it, then
// the files it takes.
struct SynopsisLine {
  Place InSynopsis::*place;
  std::string_view files;
  // What stands between two of its words: the help line's are alternatives.
  std::string_view between;
};

constexpr SynopsisLine kSynopsisLines[] = {
    {&InSynopsis::terminal, "[FILE]", " "},
    {&InSynopsis::report, "[FILE...]", " "},
    {&InSynopsis::alone, "", " | "},
};

// The synopsis is kept in 79 columns, a line that would be wider going on
// under the first option.
constexpr std::size_t kSynopsisWidth = 79;
constexpr std::string_view kFirstHead = "Usage: graphcomp";
constexpr std::string_view kOtherHead = "       graphcomp";

// "--report", "[--undirected]", "[--format text|json|dot|census]".
std::string SynopsisWord(const OptionRow& row, Place place) {
  std::string word = "--" + std::string(row.name);
  if (!row.argument.empty()) {
    word += ' ';
    word += row.synopsis.valuesNamed ? ValueNames(row.values, "|") : std::string(row.argument);
  }
  return place == Place::kOptional ? "[" + word + "]" : word;
}

std::vector<std::string> SynopsisWords(const SynopsisLine& line) {
  std::vector<std::string> words;
  for (const OptionRow& row : OptionTable()) {
    const Place place = row.synopsis.*line.place;
    if (place != Place::kAbsent) words.push_back(SynopsisWord(row, place));
  }
  if (!line.files.empty()) words.emplace_back(line.files);
  return words;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The words after `head`, as many on each line as fit; a line that goes on
// starts with what stands between the words, its blanks aside.
std::string Wrapped(std::string_view head, const std::vector<std::string>& words,
                    std::string_view between) {
  const std::string indent(head.size() + 1, ' ');
  const std::string_view goingOn = WithoutLeadingBlanks(between);
  std::string text;
  std::string line(head);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string next = std::string(i == 0 ? " " : between) + words[i];
    if (i > 0 && line.size() + next.size() > kSynopsisWidth) {
      text += line + "\n";
      line = indent + std::string(goingOn) + words[i];
    } else {
      line += next;
    }
  }
  return text + line + "\n";
}

// The "Usage:" lines, made from the options' rows.
std::string Synopsis() {
  std::string text;
  for (const SynopsisLine& line : kSynopsisLines) {
    const std::string_view head = text.empty() ? kFirstHead : kOtherHead;
    text += Wrapped(head, SynopsisWords(line), line.between);
  }
  return text;
}

// %MOST% and %LAST% stand for the most vertices a relation has and the
// letter of the last.
constexpr std::string_view kPurpose =
    "\n"
    "Finds the connected and the strongly connected components of a directed\n"
    "graph: on the terminal of up to %MOST% vertices (a to %LAST%), with --report of\n"
    "every size. Type the number of vertices, then for each vertex one line of\n"
    "0 and 1: the vertices its edges lead to.\n"
    "\n";

constexpr std::string_view kInput =
    "\n"
    "Input: the matrix format (the vertex count, then one row of 0 and 1 per\n"
    "vertex; '#' starts a comment, blank lines are skipped, several relations\n"
    "may follow one another); nauty's graph6, sparse6 and digraph6, one graph a\n"
    "line; DOT; Matrix Market's coordinate format (mtx), a graph of its\n"
    "entries; and, with --input-format only, edge lists of FROM TO lines\n"
    "(edges), networkx's adjacency lists (adjlist) and CSV with a header\n"
    "(csv, the columns source and target, else the first two). '-' is\n"
    "standard input. An error ends its file: the run goes on with the next\n"
    "file and ends with status 2.\n"
    "\n";

constexpr std::string_view kLineKeysAndTerminal =
    "Line keys:  Backspace, Ctrl-S  delete a character   Esc, Ctrl-A  delete all\n"
    "            Ctrl-D  bring back one character of the previous line\n"
    "            Ctrl-F  bring back the rest of the previous line\n"
    "Break key:  Ctrl-\\ ends the program at once (exit code 255).\n"
    "\n"
    "The program runs on the terminal (/dev/tty).\n";

void ReplaceMark(std::string& text, std::string_view mark, const std::string& by) {
  text.replace(text.find(mark), mark.size(), by);
}

}  // namespace

std::string Usage() {
  std::string usage = Synopsis();
  usage += kPurpose;
  ReplaceMark(usage, "%MOST%", std::to_string(kMaxVertices));
  ReplaceMark(usage, "%LAST%", std::string(1, VertexLetter(kMaxVertices)));
  usage += OptionsHelp();
  usage += kInput;
  usage += MenuKeysHelp();
  usage += kLineKeysAndTerminal;
  return usage;
}

}  // namespace graphcomp
