// The command line's rules, case by case.
#include "main/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "input/format_table.h"
#include "main/usage.h"
#include "text/messages.h"

namespace graphcomp {
namespace {

struct OptionsCase {
  std::vector<std::string_view> arguments;
  Action action;
  ReportFormat format;
  std::vector<std::string> files;
  std::string error;  // empty when the command line is taken
};

void PrintTo(const OptionsCase& c, std::ostream* out) {
  for (const auto argument : c.arguments) *out << "'" << argument << "' ";
}

class OptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ReadsTheCommandLine) {
  const OptionsCase& c = GetParam();
  const ParsedOptions parsed = ParseOptions(c.arguments);
  EXPECT_EQ(parsed.error, c.error);
  if (!c.error.empty()) return;
  EXPECT_EQ(parsed.options.action, c.action);
  EXPECT_EQ(parsed.options.format, c.format);
  EXPECT_EQ(parsed.options.files, c.files);
}

constexpr Action kInteractive = Action::kInteractive;
constexpr Action kReport = Action::kReport;
constexpr ReportFormat kText = ReportFormat::kText;
constexpr ReportFormat kJson = ReportFormat::kJson;
constexpr ReportFormat kDot = ReportFormat::kDot;

INSTANTIATE_TEST_SUITE_P(
    CommandLines, OptionsTest,
    testing::Values(
        OptionsCase{{}, kInteractive, kText, {}, ""},
        OptionsCase{{"--help"}, Action::kHelp, kText, {}, ""},
        OptionsCase{{"--version"}, Action::kVersion, kText, {}, ""},
        OptionsCase{{"graph.txt"}, kInteractive, kText, {"graph.txt"}, ""},
        OptionsCase{{"-"}, kInteractive, kText, {"-"}, ""},
        OptionsCase{{"--report"}, kReport, kText, {}, ""},
        OptionsCase{{"--report", "a", "-", "b"}, kReport, kText, {"a", "-", "b"}, ""},
        OptionsCase{{"--report", "--format", "json", "a"}, kReport, kJson, {"a"}, ""},
        OptionsCase{{"a", "--format=dot", "--report", "b"}, kReport, kDot, {"a", "b"}, ""},
        OptionsCase{{"--report", "--format", "dot", "--format", "text"}, kReport, kText, {}, ""},
        OptionsCase{{"--report", "--", "--format", "-x"}, kReport, kText, {"--format", "-x"}, ""},
        OptionsCase{{"--", "--report"}, kInteractive, kText, {"--report"}, ""},
        OptionsCase{{"--help", "extra"}, Action::kHelp, kText, {}, ""},
        OptionsCase{{"--version", "--help"}, Action::kHelp, kText, {}, ""},
        OptionsCase{{"--report", "--help"}, Action::kHelp, kText, {}, ""},
        OptionsCase{{"--frobnicate"}, kInteractive, kText, {}, "unknown option '--frobnicate'"},
        OptionsCase{{"--report", "-j"}, kInteractive, kText, {}, "unknown option '-j'"},
        OptionsCase{{"--report", "--format"},
                    kInteractive,
                    kText,
                    {},
                    "option '--format' needs a format: text, json, dot or census"},
        OptionsCase{{"--report", "--format", "xml"},
                    kInteractive,
                    kText,
                    {},
                    "unknown format 'xml', want text, json, dot or census"},
        OptionsCase{{"--report", "--format="},
                    kInteractive,
                    kText,
                    {},
                    "unknown format '', want text, json, dot or census"},
        OptionsCase{{"--format", "json", "a"},
                    kInteractive,
                    kText,
                    {},
                    "option '--format' needs '--report'"},
        OptionsCase{{"a", "b"},
                    kInteractive,
                    kText,
                    {},
                    "unexpected argument 'b': the program on the terminal takes one file"}));

// The cases below name only the options that a line sets; g++ would warn of
// every other member, which keeps its default on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// A line that is taken, and everything that it sets.
struct TakenCase {
  std::vector<std::string_view> arguments;
  Options options;
};

void PrintTo(const TakenCase& c, std::ostream* out) {
  for (const auto argument : c.arguments) *out << "'" << argument << "' ";
}

class TakenLineTest : public testing::TestWithParam<TakenCase> {};

TEST_P(TakenLineTest, SetsEveryOption) {
  const ParsedOptions parsed = ParseOptions(GetParam().arguments);
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options == GetParam().options)
      << "action " << static_cast<int>(parsed.options.action) << ", format "
      << static_cast<int>(parsed.options.format) << ", input format "
      << (parsed.options.inputFormat ? FormatRow(*parsed.options.inputFormat).name : "auto")
      << ", undirected " << parsed.options.undirected << ", condensed " << parsed.options.condensed
      << ", " << parsed.options.files.size() << " files";
}

constexpr Options kHelp{.action = Action::kHelp};
constexpr Options kVersion{.action = Action::kVersion};

INSTANTIATE_TEST_SUITE_P(
    Abbreviations, TakenLineTest,
    testing::Values(
        TakenCase{{"--rep", "a"}, {.action = kReport, .files = {"a"}}},
        TakenCase{{"--report", "--form=json"}, {.action = kReport, .format = kJson}},
        TakenCase{{"--report", "--form", "json"}, {.action = kReport, .format = kJson}},
        TakenCase{{"--r", "--f", "census"}, {.action = kReport, .format = ReportFormat::kCensus}},
        TakenCase{{"--he"}, kHelp}, TakenCase{{"--v"}, kVersion},
        TakenCase{{"--in=edges", "g"}, {.inputFormat = InputFormat::kEdges, .files = {"g"}}},
        TakenCase{{"--u"}, {.undirected = true}},
        TakenCase{{"--cond", "--rep", "--form=dot"},
                  {.action = kReport, .format = kDot, .condensed = true}}));

INSTANTIATE_TEST_SUITE_P(ShortOptions, TakenLineTest,
                         testing::Values(TakenCase{{"-h"}, kHelp}, TakenCase{{"-V"}, kVersion},
                                         TakenCase{{"-hV"}, kHelp}, TakenCase{{"-Vh"}, kHelp}));

// --help anywhere makes the action help, --version anywhere else version:
// whatever is wrong on the line before or after, and in either order.
INSTANTIATE_TEST_SUITE_P(HelpAndVersionWin, TakenLineTest,
                         testing::Values(TakenCase{{"--frobnicate", "--help"}, kHelp},
                                         TakenCase{{"--help", "--frobnicate"}, kHelp},
                                         TakenCase{{"--report", "--format", "xml", "-h"}, kHelp},
                                         TakenCase{{"a", "b", "--help"}, kHelp},
                                         TakenCase{{"--format", "json", "--help"}, kHelp},
                                         TakenCase{{"--=x", "--condensed", "--help"}, kHelp},
                                         TakenCase{{"--help", "--version"}, kHelp},
                                         TakenCase{{"-x", "-V"}, kVersion},
                                         TakenCase{{"--version", "a", "b"}, kVersion},
                                         TakenCase{{"--report", "-V", "--format"}, kVersion},
                                         TakenCase{{"--report=no", "--version"}, kVersion}));

// "--" ends the options: what follows is a file, even "--help".
INSTANTIATE_TEST_SUITE_P(EndOfOptions, TakenLineTest,
                         testing::Values(TakenCase{{"--", "--help"}, {.files = {"--help"}}},
                                         TakenCase{{"--report", "a", "--", "-h", "--version", "--"},
                                                   {.action = kReport,
                                                    .files = {"a", "-h", "--version", "--"}}},
                                         TakenCase{{"--", "-"}, {.files = {"-"}}}));

INSTANTIATE_TEST_SUITE_P(
    InputFormats, TakenLineTest,
    testing::Values(
        TakenCase{{"--report", "--input-format", "graph6", "a"},
                  {.action = kReport, .inputFormat = InputFormat::kGraph6, .files = {"a"}}},
        TakenCase{{"--report", "--input-format=digraph6"},
                  {.action = kReport, .inputFormat = InputFormat::kDigraph6}},
        TakenCase{{"--input-format", "sparse6", "-"},
                  {.inputFormat = InputFormat::kSparse6, .files = {"-"}}},
        TakenCase{{"f", "--input-format=dot"}, {.inputFormat = InputFormat::kDot, .files = {"f"}}},
        TakenCase{{"--input-format=matrix", "f"},
                  {.inputFormat = InputFormat::kMatrix, .files = {"f"}}},
        TakenCase{{"--input-format=dot", "--input-format=auto", "f"}, {.files = {"f"}}},
        TakenCase{
            {"--report", "--input-format=adjlist", "--delimiter", ","},
            {.action = kReport, .inputFormat = InputFormat::kAdjacencyList, .delimiter = ','}},
        TakenCase{{"--report", "--delimiter=\t", "--input-format", "csv"},
                  {.action = kReport, .inputFormat = InputFormat::kCsv, .delimiter = '\t'}},
        // The name a user types for the tab, which a shell makes awkward.
        TakenCase{{"--report", "--input-format=edges", "--delimiter", "tab"},
                  {.action = kReport, .inputFormat = InputFormat::kEdges, .delimiter = '\t'}},
        TakenCase{{"--report", "--input-format=edges", "--delimiter= "},
                  {.action = kReport, .inputFormat = InputFormat::kEdges, .delimiter = ' '}},
        TakenCase{
            {"--report", "--input-format=adjlist", "--delimiter=|"},
            {.action = kReport, .inputFormat = InputFormat::kAdjacencyList, .delimiter = '|'}},
        TakenCase{{"--report", "--input-format=csv", "--delimiter=~"},
                  {.action = kReport, .inputFormat = InputFormat::kCsv, .delimiter = '~'}}));

INSTANTIATE_TEST_SUITE_P(
    GraphOptions, TakenLineTest,
    testing::Values(
        TakenCase{{"--report", "--undirected", "a"},
                  {.action = kReport, .undirected = true, .files = {"a"}}},
        TakenCase{{"--undirected"}, {.undirected = true}},
        TakenCase{{"--report", "--format", "dot", "--condensed", "--undirected"},
                  {.action = kReport, .format = kDot, .undirected = true, .condensed = true}}));

// Every format of the table is an --input-format value by its name, and the
// message of an unknown one lists them all, "auto" first.
TEST(InputFormatOptionTest, TakesEveryFormatOfTheTableByName) {
  std::string names = "auto";
  for (const InputFormatRow& row : kInputFormats) {
    const std::string option = "--input-format=" + std::string(row.name);
    const std::vector<std::string_view> arguments = {"--report", option};
    const ParsedOptions parsed = ParseOptions(arguments);
    EXPECT_EQ(parsed.error, "") << row.name;
    EXPECT_EQ(parsed.options.inputFormat, row.format) << row.name;
    names += (&row == &kInputFormats.back() ? " or " : ", ") + std::string(row.name);
  }
  const std::vector<std::string_view> unknown = {"--report", "--input-format=xml"};
  EXPECT_EQ(ParseOptions(unknown).error, "unknown input format 'xml', want " + names);
}

// A line that is refused, and the one-line message that says why.
struct RefusedCase {
  std::vector<std::string_view> arguments;
  std::string error;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
  for (const auto argument : c.arguments) *out << "'" << argument << "' ";
}

class RefusedLineTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedLineTest, SaysWhatIsWrong) {
  const ParsedOptions parsed = ParseOptions(GetParam().arguments);
  EXPECT_EQ(parsed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    BadOptions, RefusedLineTest,
    testing::Values(
        // An empty name abbreviates every option.
        RefusedCase{{"--=json"},
                    "ambiguous option '--=json': could be --report, --format, --condensed, "
                    "--input-format, --delimiter, --undirected, --help or --version"},
        RefusedCase{{"--reports"}, "unknown option '--reports'"},
        RefusedCase{{"--report", "--formats=json"}, "unknown option '--formats=json'"},
        RefusedCase{{"--report=yes"}, "option '--report' takes no value"},
        RefusedCase{{"--rep=yes"}, "option '--report' takes no value"},
        RefusedCase{{"--help=me"}, "option '--help' takes no value"},
        RefusedCase{{"-x", "-y"}, "unknown option '-x'"},
        RefusedCase{{"--report", "-jk"}, "unknown option '-j'"},
        RefusedCase{{"--report", "--format", "--help"},
                    "unknown format '--help', want text, json, dot or census"},
        RefusedCase{{"--report", "--form"},
                    "option '--format' needs a format: text, json, dot or census"},
        RefusedCase{{"--report", "--input-format"},
                    "option '--input-format' needs a format: auto, matrix, graph6, sparse6, "
                    "digraph6, edges, adjlist, csv, dot or mtx"},
        RefusedCase{{"--report", "--input-format", "xml"},
                    "unknown input format 'xml', want auto, matrix, graph6, sparse6, digraph6, "
                    "edges, adjlist, csv, dot or mtx"},
        // A value is never cut short, not even where one value begins so.
        RefusedCase{{"--report", "--input-format=d"},
                    "unknown input format 'd', want auto, matrix, graph6, sparse6, digraph6, "
                    "edges, adjlist, csv, dot or mtx"}));

INSTANTIATE_TEST_SUITE_P(
    OptionsThatNeedOthers, RefusedLineTest,
    testing::Values(
        RefusedCase{{"--input-format", "matrix"},
                    "option '--input-format' needs a file or '--report'"},
        RefusedCase{{"--condensed"}, "option '--condensed' needs '--format dot'"},
        RefusedCase{{"--report", "--format", "json", "--condensed"},
                    "option '--condensed' needs '--format dot'"},
        RefusedCase{{"--report", "--condensed"}, "option '--condensed' needs '--format dot'"},
        RefusedCase{{"--condensed", "--format", "dot"}, "option '--format' needs '--report'"},
        RefusedCase{{"--format", "census"}, "option '--format' needs '--report'"},
        RefusedCase{{"--report", "--delimiter", ","},
                    "option '--delimiter' needs '--input-format edges', 'adjlist' or 'csv'"},
        RefusedCase{{"--report", "--input-format=dot", "--delimiter", ","},
                    "option '--delimiter' needs '--input-format edges', 'adjlist' or 'csv'"}));

// A delimiter is one byte that no name or comment is made of: a refusal
// quotes what was given and says what is wanted, ASCII and one byte, which
// a letter of another script such as the section sign is not.
std::string RefusedDelimiter(std::string_view quoted) {
  return "unknown delimiter '" + std::string(quoted) +
         "', want one ASCII character (one byte): a tab ('tab') or a printable one that is no "
         "letter, digit, '#' or '\"'";
}

INSTANTIATE_TEST_SUITE_P(
    Delimiters, RefusedLineTest,
    testing::Values(
        RefusedCase{{"--report", "--input-format=csv", "--delimiter"},
                    "option '--delimiter' needs a character"},
        RefusedCase{{"--report", "--input-format=csv", "--delimiter="}, RefusedDelimiter("")},
        RefusedCase{{"--report", "--input-format=csv", "--delimiter=;;"}, RefusedDelimiter(";;")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=#"}, RefusedDelimiter("#")},
        RefusedCase{{"--report", "--input-format=csv", "--delimiter=\""}, RefusedDelimiter("\"")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=x"}, RefusedDelimiter("x")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=7"}, RefusedDelimiter("7")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=\x1B"},
                    RefusedDelimiter("U+001B")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=\x7F"},
                    RefusedDelimiter("U+007F")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=\xC2\xA7"},
                    RefusedDelimiter("U+00A7")},
        RefusedCase{{"--report", "--input-format=edges", "--delimiter=TAB"},
                    RefusedDelimiter("TAB")}));

// Whatever an argument holds, the message quotes it escaped and stays one line.
INSTANTIATE_TEST_SUITE_P(
    QuotedEscaped, RefusedLineTest,
    testing::Values(
        RefusedCase{{"--\033]2;x\007"}, "unknown option '--U+001B]2;xU+0007'"},
        RefusedCase{{"a", "b\033[2J\n"},
                    "unexpected argument 'bU+001B[2JU+000A': the program on the terminal takes "
                    "one file"},
        RefusedCase{{"--report", "--format", "\r\xE2\x80\xAEjson"},
                    "unknown format 'U+000DU+202Ejson', want text, json, dot or census"},
        RefusedCase{{"--report", "--input-format=\xFF\xFE"},
                    "unknown input format '\\xFF\\xFE', want auto, matrix, graph6, sparse6, "
                    "digraph6, edges, adjlist, csv, dot or mtx"},
        RefusedCase{{"-\x1B"}, "unknown option '-U+001B'"},
        RefusedCase{{"--\\x1B"}, "unknown option '--\\\\x1B'"},
        RefusedCase{
            {"--aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
            "unknown option "
            "'--aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'"}));

// getopt_long keeps its place between calls: each line must be read from
// its start whatever the line before left behind.
TEST(ParseOptions, ReadsEachLineFromItsStart) {
  const std::vector<std::string_view> longer = {"--report", "a", "b", "-jk"};
  const std::vector<std::string_view> shorter = {"-V"};
  EXPECT_EQ(ParseOptions(longer).error, "unknown option '-j'");
  EXPECT_EQ(ParseOptions(shorter).options.action, Action::kVersion);
  EXPECT_EQ(ParseOptions(longer).error, "unknown option '-j'");
}

// The environment's POSIXLY_CORRECT, kept for a test and put back after it.
class PosixlyCorrect {
 public:
  PosixlyCorrect() {
    if (const char* value = std::getenv(kName)) saved_ = value;
    setenv(kName, "1", 1);
  }
  ~PosixlyCorrect() {
    if (saved_) {
      setenv(kName, saved_->c_str(), 1);
    } else {
      unsetenv(kName);
    }
  }
  PosixlyCorrect(const PosixlyCorrect&) = delete;
  PosixlyCorrect& operator=(const PosixlyCorrect&) = delete;

 private:
  static constexpr const char* kName = "POSIXLY_CORRECT";
  std::optional<std::string> saved_;
};

TEST(ParseOptions, ReadsOptionsAfterFilesWhenPosixlyCorrectIsSet) {
  const PosixlyCorrect posixlyCorrect;
  const std::vector<std::string_view> arguments = {"a", "--report", "b", "--format=json"};
  const ParsedOptions parsed = ParseOptions(arguments);
  EXPECT_EQ(parsed.error, "");
  EXPECT_TRUE(parsed.options == (Options{.action = kReport, .format = kJson, .files = {"a", "b"}}));
}

// The parser is made from the table: every long option of it is known, takes
// a value exactly when the table names one, and its letter is its short form.
TEST(OptionTable, EveryOptionOfTheTableIsReadAsTheTableSays) {
  for (const OptionRow& row : OptionTable()) {
    const std::string name = "--" + std::string(row.name);
    SCOPED_TRACE(name);
    if (row.argument.empty()) {
      const std::string withValue = name + "=x";
      const std::vector<std::string_view> line = {withValue};
      EXPECT_EQ(ParseOptions(line).error, "option '" + name + "' takes no value");
    } else {
      const std::vector<std::string_view> line = {"--report", name};
      EXPECT_TRUE(ParseOptions(line).error.starts_with("option '" + name + "' needs"))
          << ParseOptions(line).error;
    }
    if (row.letter != '\0') {
      const std::string letter{'-', row.letter};
      const std::vector<std::string_view> shortLine = {letter};
      const std::vector<std::string_view> longLine = {name};
      EXPECT_EQ(ParseOptions(shortLine).error, "");
      EXPECT_EQ(ParseOptions(shortLine).options, ParseOptions(longLine).options);
    }
  }
}

// Whether one of the help's lines starts an entry with `name`: two blanks,
// the name, then a blank or the line's end.
bool HasEntry(const std::string& help, const std::string& name) {
  const std::string start = "\n  " + name;
  for (std::size_t at = help.find(start); at != std::string::npos; at = help.find(start, at + 1)) {
    const char after = help[at + start.size()];
    if (after == ' ' || after == '\n') return true;
  }
  return false;
}

TEST(OptionTable, TheHelpListsEveryOptionOfTheTable) {
  const std::string help = Usage();
  for (const OptionRow& row : OptionTable()) {
    std::string name = "--" + std::string(row.name);
    if (row.letter != '\0') name = std::string{'-', row.letter} + ", " + name;
    if (row.help.empty()) {
      // An option whose every value has a line of its own.
      for (const std::string_view format : {"text", "json", "dot", "census"}) {
        EXPECT_TRUE(HasEntry(help, name + " " + std::string(format))) << name << " " << format;
      }
    } else if (std::string(row.name) == "input-format") {
      std::string formats = "auto";
      for (const InputFormatRow& format : kInputFormats) formats += "|" + std::string(format.name);
      EXPECT_TRUE(HasEntry(help, name + " " + formats)) << help;
    } else {
      if (!row.argument.empty()) name += " " + std::string(row.argument);
      EXPECT_TRUE(HasEntry(help, name)) << name;
      EXPECT_NE(help.find(std::string(row.help.substr(0, row.help.find('\n')))), std::string::npos)
          << name;
    }
  }
  EXPECT_TRUE(HasEntry(help, "FILE"));
  EXPECT_TRUE(HasEntry(help, "--"));
}

// The lines of the synopsis, "Usage:" first, each with the lines that go on
// under it joined to it and the program's name left out: its words apart by
// single blanks.
std::vector<std::string> SynopsisLines(const std::string& usage) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < usage.size();) {
    const std::size_t end = usage.find('\n', at);
    const std::string line = usage.substr(at, end - at);
    at = end + 1;
    if (line.empty()) break;
    if (line.starts_with("Usage: graphcomp ") || line.starts_with("       graphcomp ")) {
      lines.push_back(line.substr(17));
    } else if (!lines.empty()) {
      lines.back() += " " + line.substr(line.find_first_not_of(' '));
    }
  }
  return lines;
}

std::vector<std::string> WordsOf(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// How a row's option is written where the synopsis has it: its name, and
// its value's name or its values, in brackets when it may be left out.
std::string WrittenInSynopsis(const OptionRow& row, Place place) {
  std::string written = "--" + std::string(row.name);
  if (!row.argument.empty()) {
    written += " ";
    if (row.synopsis.valuesNamed) {
      for (const OptionValue& value : row.values) {
        if (&value != &row.values.front()) written += "|";
        written += value.name;
      }
    } else {
      written += row.argument;
    }
  }
  return place == Place::kOptional ? "[" + written + "]" : written;
}

// The synopsis made from the rows, as users have it: a line that would pass
// 79 columns goes on under the first option.
TEST(OptionTable, TheSynopsisKeepsItsLines) {
  EXPECT_EQ(Usage().substr(0, Usage().find("\n\n") + 1),
            "Usage: graphcomp [--input-format FORMAT] [--delimiter C] [--undirected] [FILE]\n"
            "       graphcomp --report [--format text|json|dot|census] [--condensed]\n"
            "                 [--input-format FORMAT] [--delimiter C] [--undirected]\n"
            "                 [FILE...]\n"
            "       graphcomp --help | --version\n");
}

// Every row stands in the lines of the synopsis that it names, as it names,
// in the table's order, and in no other; and in one at least, or the
// synopsis would never show it.
TEST(OptionTable, EveryOptionStandsInTheSynopsisLinesItsRowNames) {
  constexpr Place InSynopsis::*kLines[] = {&InSynopsis::terminal, &InSynopsis::report,
                                           &InSynopsis::alone};
  const std::vector<std::string> lines = SynopsisLines(Usage());
  ASSERT_EQ(lines.size(), std::size(kLines));
  std::vector<std::size_t> lastFound(lines.size(), 0);
  for (const OptionRow& row : OptionTable()) {
    SCOPED_TRACE(row.name);
    bool shown = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Place place = row.synopsis.*kLines[i];
      const std::string line = " " + lines[i] + " ";
      const std::vector<std::string> words = WordsOf(line);
      const std::string name = "--" + std::string(row.name);
      const bool named = std::count(words.begin(), words.end(), name) +
                             std::count(words.begin(), words.end(), "[" + name) +
                             std::count(words.begin(), words.end(), "[" + name + "]") >
                         0;
      EXPECT_EQ(named, place != Place::kAbsent) << lines[i];
      if (place == Place::kAbsent) continue;
      shown = true;
      const std::size_t at = line.find(" " + WrittenInSynopsis(row, place) + " ");
      ASSERT_NE(at, std::string::npos) << lines[i];
      EXPECT_GE(at, lastFound[i]) << "out of the table's order: " << lines[i];
      lastFound[i] = at + 1;
    }
    EXPECT_TRUE(shown);
  }
}

// An option with a fixed set of values takes each of them, and its messages
// name them all, in the row's order.
TEST(OptionTable, EveryValueOfARowIsTakenAndNamedInItsMessages) {
  for (const OptionRow& row : OptionTable()) {
    if (row.values.empty()) continue;
    const std::string name = "--" + std::string(row.name);
    std::vector<std::string> names;
    for (const OptionValue& value : row.values) {
      const std::string option = name + "=" + std::string(value.name);
      const std::vector<std::string_view> line = {"--report", option};
      EXPECT_EQ(ParseOptions(line).error, "") << option;
      names.emplace_back(value.name);
    }
    const std::vector<std::string_view> missing = {"--report", name};
    const std::string needed = "needs " + std::string(row.words.needed) + ": " + InWords(names);
    EXPECT_TRUE(ParseOptions(missing).error.ends_with(needed)) << ParseOptions(missing).error;
    const std::string unknown = name + "=nonesuch";
    const std::vector<std::string_view> refused = {"--report", unknown};
    EXPECT_TRUE(ParseOptions(refused).error.ends_with("'nonesuch', want " + InWords(names)))
        << ParseOptions(refused).error;
  }
}

// What an entry of the help says on its first line, past its name.
std::string FirstHelpLine(const std::string& help, const std::string& name) {
  const std::size_t at = help.find("\n  " + name + " ");
  if (at == std::string::npos) return {};
  const std::string line =
      help.substr(at + 3 + name.size(), help.find('\n', at + 1) - at - 3 - name.size());
  return line.substr(std::min(line.find_first_not_of(' '), line.size()));
}

// The help says what each value is: on a line of its own when the row has
// no help of its own, else all of them named in the option's entry.
TEST(OptionTable, TheHelpNamesEveryValueOfARow) {
  const std::string help = Usage();
  for (const OptionRow& row : OptionTable()) {
    if (row.values.empty()) continue;
    const std::string name = "--" + std::string(row.name);
    std::string all;
    for (const OptionValue& value : row.values) {
      all += (all.empty() ? "" : "|") + std::string(value.name);
      if (!row.help.empty()) continue;
      const std::string entry = name + " " + std::string(value.name);
      ASSERT_FALSE(value.help.empty()) << entry;
      EXPECT_EQ(FirstHelpLine(help, entry), value.help.substr(0, value.help.find('\n')));
    }
    if (!row.help.empty()) {
      EXPECT_TRUE(HasEntry(help, name + " " + all)) << name;
    }
  }
}

// The input formats' table says which take a delimiter: each of them takes
// --delimiter and is named where its help says what the option needs;
// every other one, and none at all, is refused with a message that names
// them.
TEST(DelimiterOptionTest, TakenWithTheFormatsOfTheTableThatTakeOne) {
  std::vector<std::string> delimited;
  std::vector<std::string> quoted;
  for (const InputFormatRow& row : kInputFormats) {
    if (row.delimiter != Delimiter::kSettable) continue;
    delimited.emplace_back(row.name);
    quoted.push_back(quoted.empty() ? "'--input-format " + std::string(row.name) + "'"
                                    : "'" + std::string(row.name) + "'");
  }
  ASSERT_FALSE(delimited.empty());
  const std::string refusal = "option '--delimiter' needs " + InWords(quoted);
  for (const InputFormatRow& row : kInputFormats) {
    const std::string format = "--input-format=" + std::string(row.name);
    const std::vector<std::string_view> line = {"--report", format, "--delimiter=;"};
    const ParsedOptions parsed = ParseOptions(line);
    if (row.delimiter == Delimiter::kSettable) {
      EXPECT_EQ(parsed.error, "") << row.name;
      EXPECT_EQ(parsed.options.delimiter, ';') << row.name;
    } else {
      EXPECT_EQ(parsed.error, refusal) << row.name;
    }
  }
  const std::vector<std::string_view> noFormat = {"--report", "--delimiter=;"};
  EXPECT_EQ(ParseOptions(noFormat).error, refusal);
  EXPECT_TRUE(
      FirstHelpLine(Usage(), "--delimiter C").starts_with("with " + InWords(delimited) + ": "))
      << Usage();
}

}  // namespace
}  // namespace graphcomp
