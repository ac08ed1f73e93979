// The command line: what the program is asked to do, read by a pure function
// so that the rules can be tried without starting anything.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/format_table.h"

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

// One value of an option that takes one of a fixed set.
struct OptionValue {
  std::string_view name;
  // What --help says of it, its lines apart by '\n'; empty for the values of
  // an option whose entry names them all and has the help.
  std::string_view help = {};
};

// What the messages of the parser say of an option's value.
struct ValueWords {
  // As "unknown NOUN 'x'": "format", "delimiter".
  std::string_view noun = {};
  // As "option '--x' needs NEEDED", then the values for an option with a
  // fixed set of them: "a format", "a character".
  std::string_view needed = {};
  // As "want WANTED" after an unknown value of an option without a fixed
  // set of values, which are named instead.
  std::string_view wanted = {};
};

// How an option stands in a line of the synopsis that --help starts with.
enum class Place {
  kAbsent,
  kOptional,  // in brackets: "[--undirected]"
  kRequired,  // bare: "--report", which makes the line what it is
};

// The lines of the synopsis, in their order, and how an option stands in
// each: the program on the terminal, --report, and help or version.
struct InSynopsis {
  Place terminal = Place::kAbsent;
  Place report = Place::kAbsent;
  Place alone = Place::kAbsent;
  // The values by name ("--format text|json|dot|census") rather than the
  // argument's name ("--input-format FORMAT").
  bool valuesNamed = false;
};

// What an option does with its value (empty for one that takes none):
// false when it is no value the option takes.
using TakeValue = bool (*)(std::string_view value, Options& options);

// One option of the command line, a row of the table from which the parser,
// its messages, the synopsis and the options' lines of --help are made.
struct OptionRow {
  // What getopt_long gives for it: the short letter where there is one.
  int id = 0;
  // What follows "--"; a string literal, since getopt needs it ending in '\0'.
  std::string_view name = {};
  // The short option, '\0' for none.
  char letter = '\0';
  // The value's name, as the synopsis writes it; empty for an option that
  // takes no value.
  std::string_view argument = {};
  // What --help says of it, its lines apart by '\n'; empty for an option
  // whose values each have their own line.
  std::string_view help = {};
  // What the option needs, as its help begins "with ...: "; nothing for an
  // option that needs no other.
  std::string (*condition)() = nullptr;
  // The values it takes, for an option that takes one of a fixed set, in the
  // order that --help and the messages name them.
  std::span<const OptionValue> values = {};
  ValueWords words = {};
  // Nothing for an option that sets nothing of Options (--help, --version):
  // the parser notes that it was given.
  TakeValue take = nullptr;
  InSynopsis synopsis = {};
};

// Every option, in the order --help lists them.
std::span<const OptionRow> OptionTable();

// The names of `values`, `between` apart: "text|json|dot|census".
std::string ValueNames(std::span<const OptionValue> values, std::string_view between);

// The lines of --help that list the arguments: FILE, every option that
// ParseOptions reads (with a line for each report format, and the input
// formats' names), and "--".
std::string OptionsHelp();

}  // namespace graphcomp
