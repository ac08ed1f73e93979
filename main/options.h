// The command line: what the program is asked to do, read by a pure function
// so that the rules can be tried without starting anything.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/input_formats.h"

namespace graphcomp {

enum class Action {
  kInteractive,  // the program on the terminal, with at most one file
  kReport,       // reports of every relation of the files, no terminal
  kHelp,
  kVersion,
};

enum class ReportFormat { kText, kJson, kDot, kCensus };

struct Options {
  Action action = Action::kInteractive;
  ReportFormat format = ReportFormat::kText;
  // How the files are written; nothing ("auto") tells each file's format from
  // what it holds.
  std::optional<InputFormat> inputFormat;
  // The relation read as a graph whose every edge goes both ways.
  bool undirected = false;
  // What separates the fields of an edge list, an adjacency list or CSV.
  std::optional<char> delimiter;
  // A DOT report of the graph of components rather than of the vertices.
  bool condensed = false;
  // The files in the order given; "-" is standard input. A report of no file
  // reads standard input.
  std::vector<std::string> files;

  bool operator==(const Options&) const = default;
};

struct ParsedOptions {
  Options options;
  // What is wrong with the command line, for a usage message: one line, every
  // argument it quotes escaped; empty when nothing is.
  std::string error;
};

// Reads the arguments after the program's name by the GNU rules: a long
// option may be abbreviated to any prefix that names only it, and takes its
// value as "--format=json" or "--format json"; "-h" and "-V" are "--help" and
// "--version"; options and files may come in any order; "--" ends the
// options. "--help" anywhere makes the action help, else "--version" anywhere
// makes it version, whatever else the line holds. Otherwise "--report" takes
// "--format text|json|dot|census" and any number of files; the program on
// the terminal takes at most one file; "--input-format" needs a file or
// "--report", and "--condensed" needs "--format dot".
ParsedOptions ParseOptions(std::span<const std::string_view> arguments);

// One option of the command line, a row of the table from which both the
// parser and --help are made.
struct OptionRow {
  // What getopt_long gives for it: the short letter where there is one.
  int id;
  // What follows "--"; a string literal, since getopt needs it ending in '\0'.
  std::string_view name;
  // The short option, '\0' for none.
  char letter;
  // The value's name, as the synopsis writes it; empty for an option that
  // takes no value.
  std::string_view argument;
  // What --help says of it, its lines apart by '\n'; empty for an option
  // whose values each have their own line.
  std::string_view help;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionTable();

// The lines of --help that list the arguments: FILE, every option that
// ParseOptions reads (with a line for each report format, and the input
// formats' names), and "--".
std::string OptionsHelp();

}  // namespace graphcomp
