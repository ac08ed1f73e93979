#include "main/options.h"

#include <getopt.h>

#include <array>
#include <cctype>
#include <iterator>
#include <optional>

#include "formats/messages.h"

namespace graphcomp {
namespace {

// The value getopt_long returns for each option: the short letter where
// there is one, else a number past every letter.
enum OptionId : int {
  kHelpId = 'h',
  kVersionId = 'V',
  kReportId = 256,
  kFormatId,
  kInputFormatId,
  kDelimiterId,
  kUndirectedId,
  kCondensedId,
};

// Every option, in the order --help lists them, which is the order a
// message of an ambiguous abbreviation names them in. The parser's getopt
// table and the options' lines of --help are both made from it.
constexpr OptionRow kOptionRows[] = {
    {kReportId, "report", '\0', "",
     "no terminal: read each FILE (standard input when none\n"
     "is named) a relation at a time and write the report\n"
     "of each to standard output as soon as it is read"},
    // Its help is a line for each report format (kReportFormats).
    {kFormatId, "format", '\0', "FORMAT", ""},
    {kCondensedId, "condensed", '\0', "", "with --format dot: a node per strong component"},
    // Its values are the formats' names (kInputFormats), after "auto".
    {kInputFormatId, "input-format", '\0', "FORMAT",
     "every file read as that format; auto, the default,\n"
     "finds each file's format from its beginning"},
    {kDelimiterId, "delimiter", '\0', "C",
     "with edges, adjlist or csv: fields separated by C\n"
     "alone ('tab' for a tab)"},
    {kUndirectedId, "undirected", '\0', "", "every edge taken both ways"},
    {kHelpId, "help", 'h', "", "this text"},
    {kVersionId, "version", 'V', "", "the version"},
};

// getopt_long's tables, from kOptionRows: a row for each long option, then
// the zeros that end them, and the short letters. "-" leads the letters:
// every file comes back where it stands, so that the files keep their order
// and POSIXLY_CORRECT in the environment cannot end the options at the first
// file. ":" follows: a missing value comes back apart from an unknown option.
struct GetoptTables {
  std::array<option, std::size(kOptionRows) + 1> longOptions{};
  std::string shortOptions = "-:";

  GetoptTables() {
    for (std::size_t i = 0; i < std::size(kOptionRows); ++i) {
      const OptionRow& row = kOptionRows[i];
      longOptions[i] = {row.name.data(), row.argument.empty() ? no_argument : required_argument,
                        nullptr, row.id};
      if (row.letter != '\0') shortOptions += row.letter;
    }
  }
};

// getopt_long's own value for a file, with "-" leading the short options.
constexpr int kFileId = 1;

template <typename Value>
struct Named {
  std::string_view name;
  Value value;
  // What --help says of the value.
  std::string_view help;
};

constexpr Named<ReportFormat> kReportFormats[] = {
    {"text", ReportFormat::kText, "the table and the reports of keys 1 and 2 (default)"},
    {"json", ReportFormat::kJson, "one JSON object per relation, one per line"},
    {"dot", ReportFormat::kDot, "a Graphviz digraph per relation (dot -Tsvg draws it)"},
    {"census", ReportFormat::kCensus,
     "a line per pair of counts of connected and strong\n"
     "components: how many relations had it"},
};

// What --input-format takes: "auto", then every format by its name.
constexpr std::string_view kAutoFormat = "auto";

template <typename Value, std::size_t kCount>
std::string ChoiceWords(const Named<Value> (&choices)[kCount]) {
  std::vector<std::string> names;
  for (const auto& choice : choices) names.emplace_back(choice.name);
  return InWords(names);
}

std::vector<std::string> InputFormatNames() {
  std::vector<std::string> names = {std::string(kAutoFormat)};
  for (const InputFormatRow& row : kInputFormats) names.emplace_back(row.name);
  return names;
}

std::string InputFormatWords() { return InWords(InputFormatNames()); }

template <typename Value, std::size_t kCount>
std::optional<Value> ValueNamed(const Named<Value> (&choices)[kCount], std::string_view name) {
  for (const auto& choice : choices) {
    if (choice.name == name) return choice.value;
  }
  return std::nullopt;
}

std::string LongName(int id) {
  for (const OptionRow& row : kOptionRows) {
    if (row.id == id) return "--" + std::string(row.name);
  }
  return {};
}

// The long options whose names start with what was typed after "--" and
// before any "=".
std::vector<std::string> OptionsAbbreviatedBy(std::string_view argument) {
  std::string_view typed = argument.substr(2);
  typed = typed.substr(0, typed.find('='));
  std::vector<std::string> matches;
  for (const OptionRow& row : kOptionRows) {
    if (row.name.starts_with(typed)) matches.push_back("--" + std::string(row.name));
  }
  return matches;
}

std::string UnknownLongOption(std::string_view argument) {
  const std::vector<std::string> matches = OptionsAbbreviatedBy(argument);
  if (matches.size() > 1) {
    return "ambiguous option " + QuotedArgument(argument) + ": could be " + InWords(matches);
  }
  return "unknown option " + QuotedArgument(argument);
}

std::string UnknownShortOption(char letter) {
  return "unknown option " + QuotedArgument(std::string{'-', letter});
}

std::string Unexpected(std::string_view argument) {
  return "unexpected argument " + QuotedArgument(argument);
}

// getopt_long reads a char* const* argv whose strings end in '\0': a copy of
// the arguments, with a program name in front, that lives as long as the
// reading does.
class ArgumentVector {
 public:
  explicit ArgumentVector(std::span<const std::string_view> arguments) {
    strings_.emplace_back("graphcomp");
    strings_.insert(strings_.end(), arguments.begin(), arguments.end());
    for (std::string& text : strings_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;

  int count() const { return static_cast<int>(strings_.size()); }
  char** data() { return pointers_.data(); }
  std::string_view at(int index) const { return strings_[static_cast<std::size_t>(index)]; }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// What the options said so far. Every option is read to the end of the line
// before anything is refused, since --help and --version win over mistakes
// anywhere on it.
struct LineReading {
  Options options;
  bool helpAsked = false;
  bool versionAsked = false;
  bool formatGiven = false;
  bool inputFormatGiven = false;
  std::string firstError;

  void Refuse(std::string error) {
    if (firstError.empty()) firstError = std::move(error);
  }
};

void TakeReportFormat(std::string_view name, LineReading& reading) {
  const std::optional<ReportFormat> format = ValueNamed(kReportFormats, name);
  if (!format) {
    reading.Refuse("unknown format " + QuotedArgument(name) + ", want " +
                   ChoiceWords(kReportFormats));
    return;
  }
  reading.options.format = *format;
  reading.formatGiven = true;
}

void TakeInputFormat(std::string_view name, LineReading& reading) {
  const std::optional<InputFormat> format = InputFormatNamed(name);
  if (!format && name != kAutoFormat) {
    reading.Refuse("unknown input format " + QuotedArgument(name) + ", want " + InputFormatWords());
    return;
  }
  reading.options.inputFormat = format;
  reading.inputFormatGiven = true;
}

// A delimiter is one byte that cannot be part of a name's syntax: a
// printable ASCII character or a tab, but not a letter or digit, '#' (which
// starts a comment) or '"' (which quotes a CSV field). "tab" names the tab,
// which a shell makes awkward to type.
std::optional<char> DelimiterNamed(std::string_view value) {
  if (value == "tab") return '\t';
  if (value.size() != 1) return std::nullopt;
  const char c = value[0];
  const bool taken = ((c >= 0x20 && c < 0x7F) || c == '\t') &&
                     std::string_view("#\"").find(c) == std::string_view::npos &&
                     !std::isalnum(static_cast<unsigned char>(c));
  if (!taken) return std::nullopt;
  return c;
}

void TakeDelimiter(std::string_view value, LineReading& reading) {
  const std::optional<char> delimiter = DelimiterNamed(value);
  if (!delimiter) {
    reading.Refuse("unknown delimiter " + QuotedArgument(value) +
                   ", want one ASCII character (one byte): a tab ('tab') or a printable one "
                   "that is no letter, digit, '#' or '\"'");
    return;
  }
  reading.options.delimiter = delimiter;
}

std::string MissingValue(int id) {
  if (id == kDelimiterId) return "option '--delimiter' needs a character";
  if (id == kInputFormatId) {
    return "option '--input-format' needs a format: " + InputFormatWords();
  }
  return "option '" + LongName(id) + "' needs a format: " + ChoiceWords(kReportFormats);
}

// getopt_long's '?': optopt is 0 for a long option it does not know or
// cannot tell from another, the option's value for one given a value that it
// does not take, and the letter for an unknown short option.
std::string Rejected(int optionValue, std::string_view argument) {
  if (optionValue == 0) return UnknownLongOption(argument);
  const std::string name = LongName(optionValue);
  if (!name.empty() && argument.starts_with("--")) {
    return "option '" + name + "' takes no value";
  }
  return UnknownShortOption(static_cast<char>(optionValue));
}

void Take(int id, const char* value, ArgumentVector& argv, LineReading& reading) {
  Options& options = reading.options;
  switch (id) {
    case kFileId:
      options.files.emplace_back(value);
      break;
    case kHelpId:
      reading.helpAsked = true;
      break;
    case kVersionId:
      reading.versionAsked = true;
      break;
    case kReportId:
      options.action = Action::kReport;
      break;
    case kFormatId:
      TakeReportFormat(value, reading);
      break;
    case kInputFormatId:
      TakeInputFormat(value, reading);
      break;
    case kDelimiterId:
      TakeDelimiter(value, reading);
      break;
    case kUndirectedId:
      options.undirected = true;
      break;
    case kCondensedId:
      options.condensed = true;
      break;
    case ':':
      reading.Refuse(MissingValue(optopt));
      break;
    default:
      reading.Refuse(Rejected(optopt, argv.at(optind - 1)));
      break;
  }
}

// The rules between options, once every option has been read.
std::string Conflict(const LineReading& reading) {
  const Options& options = reading.options;
  const bool interactive = options.action == Action::kInteractive;
  if (reading.formatGiven && interactive) return "option '--format' needs '--report'";
  if (options.condensed && options.format != ReportFormat::kDot) {
    return "option '--condensed' needs '--format dot'";
  }
  if (interactive && options.files.size() > 1) {
    return Unexpected(options.files[1]) + ": the program on the terminal takes one file";
  }
  if (options.delimiter && options.inputFormat != InputFormat::kEdges &&
      options.inputFormat != InputFormat::kAdjacencyList &&
      options.inputFormat != InputFormat::kCsv) {
    return "option '--delimiter' needs '--input-format edges', 'adjlist' or 'csv'";
  }
  if (reading.inputFormatGiven && interactive && options.files.empty()) {
    return "option '--input-format' needs a file or '--report'";
  }
  return {};
}

// Help and version leave every other option of the line unread.
ParsedOptions ActionAlone(Action action) {
  ParsedOptions parsed;
  parsed.options.action = action;
  return parsed;
}

ParsedOptions Finished(const LineReading& reading) {
  if (reading.helpAsked) return ActionAlone(Action::kHelp);
  if (reading.versionAsked) return ActionAlone(Action::kVersion);
  if (!reading.firstError.empty()) return {.options = {}, .error = reading.firstError};
  std::string conflict = Conflict(reading);
  if (!conflict.empty()) return {.options = {}, .error = std::move(conflict)};
  return {.options = reading.options, .error = {}};
}

// Where the help of an entry starts, past the column of the names.
constexpr std::size_t kHelpColumn = 23;

// An entry of the help: its name in a column of its own, then its lines.
void AppendHelpEntry(std::string& help, const std::string& name, std::string_view lines) {
  std::string entry = "  " + name;
  if (entry.size() < kHelpColumn) {
    entry.resize(kHelpColumn, ' ');
  } else {
    entry += "\n" + std::string(kHelpColumn, ' ');
  }
  for (std::size_t at = 0;;) {
    const std::size_t end = lines.find('\n', at);
    entry += lines.substr(at, end - at);
    entry += '\n';
    if (end == std::string_view::npos) break;
    entry += std::string(kHelpColumn, ' ');
    at = end + 1;
  }
  help += entry;
}

std::string NameInHelp(const OptionRow& row) {
  std::string name = row.letter != '\0' ? std::string{'-', row.letter} + ", " : std::string();
  name += "--" + std::string(row.name);
  if (row.id == kInputFormatId) {
    std::string values;
    for (const std::string& format : InputFormatNames()) {
      if (!values.empty()) values += '|';
      values += format;
    }
    return name + " " + values;
  }
  if (!row.argument.empty()) {
    name += ' ';
    name += row.argument;
  }
  return name;
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptionRows; }

std::string OptionsHelp() {
  std::string help;
  AppendHelpEntry(help, "FILE",
                  "start with the graph of FILE in place of the first\n"
                  "one typed (the file holds exactly one graph)");
  for (const OptionRow& row : kOptionRows) {
    if (row.id == kFormatId) {
      for (const auto& format : kReportFormats) {
        AppendHelpEntry(help, std::string("--format ") += format.name, format.help);
      }
    } else {
      AppendHelpEntry(help, NameInHelp(row), row.help);
    }
  }
  AppendHelpEntry(help, "--", "the arguments after it are files, even '-x'");
  return help;
}

// getopt_long keeps its place in globals: optind = 0 starts it afresh on each
// call, and opterr = 0 keeps it from writing messages of its own, which would
// quote the arguments raw.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments) {
  const GetoptTables tables;
  ArgumentVector argv(arguments);
  LineReading reading;
  opterr = 0;
  optind = 0;
  for (int id; (id = getopt_long(argv.count(), argv.data(), tables.shortOptions.c_str(),
                                 tables.longOptions.data(), nullptr)) != -1;) {
    Take(id, optarg, argv, reading);
  }
  // What follows "--": files, whatever they look like.
  for (int i = optind; i < argv.count(); ++i) reading.options.files.emplace_back(argv.at(i));
  return Finished(reading);
}

}  // namespace graphcomp
