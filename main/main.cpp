// The program's entry: its few command-line options, the terminal console,
// and the exit codes of the ways the program can end.
#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "console/terminal_console.h"
#include "main/program.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitNoTerminal = 1;
constexpr int kExitTerminalGone = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBreak = 255;

constexpr const char* kVersion = "graphcomp 1.0.0";

constexpr const char* kUsage =
    "Usage: graphcomp [--help | --version]\n"
    "\n"
    "Finds the connected and the strongly connected components of a directed\n"
    "graph of up to 26 vertices (a to z). Type the number of vertices, then for\n"
    "each vertex one line of 0 and 1: the vertices its edges lead to.\n"
    "\n"
    "Menu keys:  1  connected components     2  strongly connected components\n"
    "            3  enter the relation anew  Esc  leave (then Enter)\n"
    "Line keys:  Backspace, Ctrl-S  delete a character   Esc, Ctrl-A  delete all\n"
    "            Ctrl-D  bring back one character of the previous line\n"
    "            Ctrl-F  bring back the rest of the previous line\n"
    "Break key:  Ctrl-\\ ends the program at once (exit code 255).\n"
    "\n"
    "The program runs on the terminal (/dev/tty) and reads no files.\n";

int RunOnTerminal() {
  std::setlocale(LC_CTYPE, "");
  std::string error;
  auto console = graphcomp::TerminalConsole::Open(nl_langinfo(CODESET), error);
  if (!console) {
    std::fprintf(stderr, "graphcomp: %s; it needs a terminal to run on\n", error.c_str());
    return kExitNoTerminal;
  }
  try {
    graphcomp::RunProgram(*console);
  } catch (const graphcomp::BreakPressed&) {
    return kExitBreak;
  } catch (const graphcomp::ConsoleClosed&) {
    return kExitTerminalGone;
  }
  return kExitNormal;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view option = argv[1];
    if (argc == 2 && option == "--help") {
      std::fputs(kUsage, stdout);
      return kExitNormal;
    }
    if (argc == 2 && option == "--version") {
      std::puts(kVersion);
      return kExitNormal;
    }
    const bool knownFirst = option == "--help" || option == "--version";
    const char* unexpected = knownFirst ? argv[2] : argv[1];
    std::fprintf(stderr, "graphcomp: unexpected argument '%s' (try --help)\n", unexpected);
    return kExitUsage;
  }
  return RunOnTerminal();
}
