#include "main/options.h"

#include <getopt.h>

#include <cctype>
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

// In the order --help lists them, which is the order a message of an
// ambiguous abbreviation names them in.
constexpr option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelpId},
    {"version", no_argument, nullptr, kVersionId},
    {"report", no_argument, nullptr, kReportId},
    {"format", required_argument, nullptr, kFormatId},
    {"input-format", required_argument, nullptr, kInputFormatId},
    {"delimiter", required_argument, nullptr, kDelimiterId},
    {"undirected", no_argument, nullptr, kUndirectedId},
    {"condensed", no_argument, nullptr, kCondensedId},
    {nullptr, 0, nullptr, 0},
};

// "-": every file comes back where it stands, so that the files keep their
// order and POSIXLY_CORRECT in the environment cannot end the options at the
// first file. ":": a missing value comes back apart from an unknown option.
constexpr char kShortOptions[] = "-:hV";

// getopt_long's own value for a file, with "-" leading kShortOptions.
constexpr int kFileId = 1;

template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

constexpr Named<ReportFormat> kReportFormats[] = {
    {"text", ReportFormat::kText},
    {"json", ReportFormat::kJson},
    {"dot", ReportFormat::kDot},
    {"census", ReportFormat::kCensus},
};

// What --input-format takes: "auto", then every format by its name.
constexpr std::string_view kAutoFormat = "auto";

template <typename Value, std::size_t kCount>
std::string ChoiceWords(const Named<Value> (&choices)[kCount]) {
  std::vector<std::string> names;
  for (const auto& choice : choices) names.emplace_back(choice.name);
  return InWords(names);
}

std::string InputFormatWords() {
  std::vector<std::string> names = {std::string(kAutoFormat)};
  for (const InputFormatRow& row : kInputFormats) names.emplace_back(row.name);
  return InWords(names);
}

template <typename Value, std::size_t kCount>
std::optional<Value> ValueNamed(const Named<Value> (&choices)[kCount], std::string_view name) {
  for (const auto& choice : choices) {
    if (choice.name == name) return choice.value;
  }
  return std::nullopt;
}

std::string LongName(int id) {
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && known.val == id) return std::string("--") + known.name;
  }
  return {};
}

// The long options whose names start with what was typed after "--" and
// before any "=".
std::vector<std::string> OptionsAbbreviatedBy(std::string_view argument) {
  std::string_view typed = argument.substr(2);
  typed = typed.substr(0, typed.find('='));
  std::vector<std::string> matches;
  for (const option& known : kLongOptions) {
    if (known.name != nullptr && std::string_view(known.name).starts_with(typed)) {
      matches.push_back(std::string("--") + known.name);
    }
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

// A delimiter is one character that cannot be part of a name's syntax: not
// a letter or digit, a control other than the tab, '#' (which starts a
// comment) or '"' (which quotes a CSV field).
void TakeDelimiter(std::string_view value, LineReading& reading) {
  const bool taken =
      value.size() == 1 &&
      ((value[0] > 0x20 && value[0] < 0x7F) || value[0] == ' ' || value[0] == '\t') &&
      std::string_view("#\"").find(value[0]) == std::string_view::npos &&
      !std::isalnum(static_cast<unsigned char>(value[0]));
  if (!taken) {
    reading.Refuse("unknown delimiter " + QuotedArgument(value) +
                   ", want one character that is no letter, digit, '#' or '\"'");
    return;
  }
  reading.options.delimiter = value[0];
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

}  // namespace

// getopt_long keeps its place in globals: optind = 0 starts it afresh on each
// call, and opterr = 0 keeps it from writing messages of its own, which would
// quote the arguments raw.
ParsedOptions ParseOptions(std::span<const std::string_view> arguments) {
  ArgumentVector argv(arguments);
  LineReading reading;
  opterr = 0;
  optind = 0;
  for (int id;
       (id = getopt_long(argv.count(), argv.data(), kShortOptions, kLongOptions, nullptr)) != -1;) {
    Take(id, optarg, argv, reading);
  }
  // What follows "--": files, whatever they look like.
  for (int i = optind; i < argv.count(); ++i) reading.options.files.emplace_back(argv.at(i));
  return Finished(reading);
}

}  // namespace graphcomp
