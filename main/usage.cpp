#include "main/usage.h"

#include <string_view>

#include "main/options.h"
#include "relation/relation.h"
#include "screens/screens.h"

namespace graphcomp {
namespace {

// %MOST% and %LAST% stand for the most vertices a relation has and the
// letter of the last.
constexpr std::string_view kSynopsisAndPurpose =
    "Usage: graphcomp [--input-format FORMAT] [--delimiter C] [--undirected] [FILE]\n"
    "       graphcomp --report [--format text|json|dot|census] [--condensed]\n"
    "                 [--input-format FORMAT] [--delimiter C] [--undirected]\n"
    "                 [FILE...]\n"
    "       graphcomp --help | --version\n"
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
  std::string usage(kSynopsisAndPurpose);
  ReplaceMark(usage, "%MOST%", std::to_string(kMaxVertices));
  ReplaceMark(usage, "%LAST%", std::string(1, VertexLetter(kMaxVertices)));
  usage += OptionsHelp();
  usage += kInput;
  usage += MenuKeysHelp();
  usage += kLineKeysAndTerminal;
  return usage;
}

}  // namespace graphcomp
