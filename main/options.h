// The command line: what the program is asked to do, read by a pure function
// so that the rules can be tried without starting anything.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // The files in the order given; "-" is standard input. A report of no file
  // reads standard input.
  std::vector<std::string> files;
};

struct ParsedOptions {
  Options options;
  // What is wrong with the command line, for a usage message; empty when
  // nothing is.
  std::string error;
};

// Reads the arguments after the program's name. "--help" and "--version"
// stand alone; "--report" takes "--format text|json|dot" (or
// "--format=...") and any number of files; otherwise one file may be given.
// "--" ends the options.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments);

}  // namespace graphcomp
