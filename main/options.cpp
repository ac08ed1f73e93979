#include "main/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <optional>

#include "text/messages.h"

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

template <typename Value, std::size_t kCount>
constexpr std::array<OptionValue, kCount> ValuesOf(const Named<Value> (&named)[kCount]) {
  std::array<OptionValue, kCount> values{};
  for (std::size_t i = 0; i < kCount; ++i) values[i] = {named[i].name, named[i].help};
  return values;
}

constexpr auto kReportFormatValues = ValuesOf(kReportFormats);

// What --input-format takes: "auto", then every format by its name.
constexpr std::string_view kAutoFormat = "auto";

constexpr std::array<OptionValue, kInputFormats.size() + 1> InputFormatValues() {
  std::array<OptionValue, kInputFormats.size() + 1> values{};
  values[0] = {kAutoFormat};
  for (std::size_t i = 0; i < kInputFormats.size(); ++i) values[i + 1] = {kInputFormats[i].name};
  return values;
}

constexpr auto kInputFormatValues = InputFormatValues();

bool TakeReport(std::string_view /*value*/, Options& options) {
  options.action = Action::kReport;
  return true;
}

bool TakeReportFormat(std::string_view name, Options& options) {
  for (const auto& format : kReportFormats) {
    if (format.name == name) {
      options.format = format.value;
      return true;
    }
  }
  return false;
}

bool TakeCondensed(std::string_view /*value*/, Options& options) {
  options.condensed = true;
  return true;
}

// "auto" leaves each file's format to be found from what it holds.
bool TakeInputFormat(std::string_view name, Options& options) {
  const std::optional<InputFormat> format = InputFormatNamed(name);
  if (!format && name != kAutoFormat) return false;
  options.inputFormat = format;
  return true;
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

bool TakeDelimiter(std::string_view value, Options& options) {
  const std::optional<char> delimiter = DelimiterNamed(value);
  if (!delimiter) return false;
  options.delimiter = delimiter;
  return true;
}

bool TakeUndirected(std::string_view /*value*/, Options& options) {
  options.undirected = true;
  return true;
}

// The input formats whose fields --delimiter may separate, by their names.
std::vector<std::string> DelimitedFormatNames() {
  std::vector<std::string> names;
  for (const InputFormatRow& row : kInputFormats) {
    if (TakesDelimiter(row.format)) names.emplace_back(row.name);
  }
  return names;
}

std::string DelimitedFormats() { return InWords(DelimitedFormatNames()); }

std::string DotFormat() { return "--format dot"; }

// Every option, in the order --help lists them, which is the order a
// message of an ambiguous abbreviation names them in, and the order of each
// line of the synopsis. The parser, its messages, the synopsis and the
// options' lines of --help are all made from it.
constexpr OptionRow kOptionRows[] = {
    {.id = kReportId,
     .name = "report",
     .help = "no terminal: read each FILE (standard input when none\n"
             "is named) a relation at a time and write the report\n"
             "of each to standard output as soon as it is read",
     .take = TakeReport,
     .synopsis = {.report = Place::kRequired}},
    {.id = kFormatId,
     .name = "format",
     .argument = "FORMAT",
     .values = kReportFormatValues,
     .words = {.noun = "format", .needed = "a format"},
     .take = TakeReportFormat,
     .synopsis = {.report = Place::kOptional, .valuesNamed = true}},
    {.id = kCondensedId,
     .name = "condensed",
     .help = "a node per strong component",
     .condition = DotFormat,
     .take = TakeCondensed,
     .synopsis = {.report = Place::kOptional}},
    {.id = kInputFormatId,
     .name = "input-format",
     .argument = "FORMAT",
     .help = "every file read as that format; auto, the default,\n"
             "finds each file's format from its beginning",
     .values = kInputFormatValues,
     .words = {.noun = "input format", .needed = "a format"},
     .take = TakeInputFormat,
     .synopsis = {.terminal = Place::kOptional, .report = Place::kOptional}},
    {.id = kDelimiterId,
     .name = "delimiter",
     .argument = "C",
     .help = "fields separated by C\n"
             "alone ('tab' for a tab)",
     .condition = DelimitedFormats,
     .words = {.noun = "delimiter",
               .needed = "a character",
               .wanted = "one ASCII character (one byte): a tab ('tab') or a printable one "
                         "that is no letter, digit, '#' or '\"'"},
     .take = TakeDelimiter,
     .synopsis = {.terminal = Place::kOptional, .report = Place::kOptional}},
    {.id = kUndirectedId,
     .name = "undirected",
     .help = "every edge taken both ways",
     .take = TakeUndirected,
     .synopsis = {.terminal = Place::kOptional, .report = Place::kOptional}},
    {.id = kHelpId,
     .name = "help",
     .letter = 'h',
     .help = "this text",
     .synopsis = {.alone = Place::kRequired}},
    {.id = kVersionId,
     .name = "version",
     .letter = 'V',
     .help = "the version",
     .synopsis = {.alone = Place::kRequired}},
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

const OptionRow* RowWithId(int id) {
  for (const OptionRow& row : kOptionRows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

std::string ValueWordsOf(std::span<const OptionValue> values) {
  std::vector<std::string> names;
  for (const OptionValue& value : values) names.emplace_back(value.name);
  return InWords(names);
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

std::string UnknownValue(const OptionRow& row, std::string_view value) {
  const std::string wanted =
      row.values.empty() ? std::string(row.words.wanted) : ValueWordsOf(row.values);
  return "unknown " + std::string(row.words.noun) + " " + QuotedArgument(value) + ", want " +
         wanted;
}

std::string MissingValue(const OptionRow& row) {
  std::string message = "option '--" + std::string(row.name) + "' needs ";
  message += row.words.needed;
  if (!row.values.empty()) message += ": " + ValueWordsOf(row.values);
  return message;
}

// getopt_long's '?': optopt is 0 for a long option it does not know or
// cannot tell from another, the option's value for one given a value that it
// does not take, and the letter for an unknown short option.
std::string Rejected(int optionValue, std::string_view argument) {
  if (optionValue == 0) return UnknownLongOption(argument);
  const OptionRow* row = RowWithId(optionValue);
  if (row != nullptr && argument.starts_with("--")) {
    return "option '--" + std::string(row->name) + "' takes no value";
  }
  return UnknownShortOption(static_cast<char>(optionValue));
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
  // The options given, by their ids, as often as each was.
  std::vector<int> given;
  std::string firstError;

  bool Given(int id) const { return std::find(given.begin(), given.end(), id) != given.end(); }

  void Refuse(std::string error) {
    if (firstError.empty()) firstError = std::move(error);
  }
};

void TakeOption(const OptionRow& row, std::string_view value, LineReading& reading) {
  if (row.take != nullptr && !row.take(value, reading.options)) {
    reading.Refuse(UnknownValue(row, value));
    return;
  }
  reading.given.push_back(row.id);
}

// What getopt_long gave: a file, an option of the table, an option of it
// without its value (':', optopt the option), or what it could not take.
void Take(int id, const char* value, const ArgumentVector& argv, LineReading& reading) {
  if (id == kFileId) {
    reading.options.files.emplace_back(value);
    return;
  }
  const OptionRow* row = RowWithId(id == ':' ? optopt : id);
  if (row == nullptr) {
    reading.Refuse(Rejected(optopt, argv.at(optind - 1)));
  } else if (id == ':') {
    reading.Refuse(MissingValue(*row));
  } else {
    TakeOption(*row, value != nullptr ? value : "", reading);
  }
}

std::string DelimiterNeedsFormat() {
  std::vector<std::string> formats;
  for (const std::string& name : DelimitedFormatNames()) {
    formats.push_back(formats.empty() ? "'--input-format " + name + "'" : "'" + name + "'");
  }
  return "option '--delimiter' needs " + InWords(formats);
}

// The rules between options, once every option has been read.
std::string Conflict(const LineReading& reading) {
  const Options& options = reading.options;
  const bool interactive = options.action == Action::kInteractive;
  if (reading.Given(kFormatId) && interactive) return "option '--format' needs '--report'";
  if (options.condensed && options.format != ReportFormat::kDot) {
    return "option '--condensed' needs '--format dot'";
  }
  if (interactive && options.files.size() > 1) {
    return Unexpected(options.files[1]) + ": the program on the terminal takes one file";
  }
  if (options.delimiter && !(options.inputFormat && TakesDelimiter(*options.inputFormat))) {
    return DelimiterNeedsFormat();
  }
  if (reading.Given(kInputFormatId) && interactive && options.files.empty()) {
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
  if (reading.Given(kHelpId)) return ActionAlone(Action::kHelp);
  if (reading.Given(kVersionId)) return ActionAlone(Action::kVersion);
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

// "-h, --help", "--delimiter C", or with the values of a fixed set in place
// of the argument, "--input-format auto|matrix|...".
std::string NameInHelp(const OptionRow& row) {
  std::string name = row.letter != '\0' ? std::string{'-', row.letter} + ", " : std::string();
  name += "--" + std::string(row.name);
  if (!row.values.empty()) return name + " " + ValueNames(row.values, "|");
  if (!row.argument.empty()) {
    name += ' ';
    name += row.argument;
  }
  return name;
}

std::string HelpOf(const OptionRow& row) {
  if (row.condition == nullptr) return std::string(row.help);
  return "with " + row.condition() + ": " + std::string(row.help);
}

void AppendOptionHelp(std::string& help, const OptionRow& row) {
  if (!row.help.empty()) {
    AppendHelpEntry(help, NameInHelp(row), HelpOf(row));
    return;
  }
  for (const OptionValue& value : row.values) {
    AppendHelpEntry(help, "--" + std::string(row.name) + " " + std::string(value.name), value.help);
  }
}

}  // namespace

std::span<const OptionRow> OptionTable() { return kOptionRows; }

std::string ValueNames(std::span<const OptionValue> values, std::string_view between) {
  std::string names;
  for (const OptionValue& value : values) {
    if (!names.empty()) names += between;
    names += value.name;
  }
  return names;
}

std::string OptionsHelp() {
  std::string help;
  AppendHelpEntry(help, "FILE",
                  "start with the graph of FILE in place of the first\n"
                  "one typed (the file holds exactly one graph)");
  for (const OptionRow& row : kOptionRows) AppendOptionHelp(help, row);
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
