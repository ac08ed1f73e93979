// The manual page against the program itself: whatever `graphcomp --help`
// shows, an option, a metavariable or a value to choose, the page must name,
// and the page's version must be the program's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "tests/docs/usage_words.h"
#include "tests/support/command_output.h"
#include "tests/support/test_names.h"

namespace graphcomp::docs {
namespace {

using test::CommandResult;

// Runs its argument as a shell command, so any path in it has to go through Quoted first.
CommandResult Run(const std::string& command) { return test::RunCommand(command); }

// Single quotes keep a build path with spaces as one shell argument. The path itself must hold no
// single quote, since that would end the quoting early.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// A function that returns a value cannot use ASSERT, so a nonzero exit code marks the test as
// failed and the output is still returned for the caller to compare.
std::string ProgramOutput(const std::string& option) {
  const auto result = Run(Quoted(GRAPHCOMP_BINARY) + " " + option);
  EXPECT_EQ(result.exitCode, 0) << "graphcomp " << option;
  return result.output;
}

// The page as man shows it, on lines long enough that no word is broken.
std::string FormattedManual() {
  const auto result =
      Run(Quoted(GRAPHCOMP_MANDOC) + " -T ascii -O width=400 " + Quoted(GRAPHCOMP_MANUAL_PAGE));
  EXPECT_EQ(result.exitCode, 0) << "mandoc on " << GRAPHCOMP_MANUAL_PAGE;
  // For a terminal, mandoc makes a letter bold by printing it, stepping back and printing it
  // again. Left in, these overstrikes would split up each bold option and Mentions would not find
  // it.
  return WithoutOverstrike(result.output);
}

// The result keeps the sorted order of UsageWords. It is a list and not a bool so that a failed
// comparison with the empty list prints the words themselves.
std::vector<std::string> Missing(const std::string& usage, const std::string& manual) {
  std::vector<std::string> missing;
  for (const auto& word : UsageWords(usage)) {
    if (!Mentions(manual, word)) missing.push_back(word);
  }
  return missing;
}

TEST(ManualPage, NamesEverythingThatTheUsageShows) {
  // The usage is kept because it serves three times: for the check that it is a usage, for the
  // comparison and as the text of a failure.
  const std::string usage = ProgramOutput("--help");
  const auto words = UsageWords(usage);
  // The two options every version of the program has: without them the usage
  // was not read as a usage at all, and the check below would prove nothing.
  ASSERT_NE(std::find(words.begin(), words.end(), "--help"), words.end()) << usage;
  ASSERT_NE(std::find(words.begin(), words.end(), "--version"), words.end()) << usage;
  EXPECT_EQ(Missing(usage, FormattedManual()), std::vector<std::string>{})
      << "graphcomp --help shows these, the manual page does not";
}

// The page's SYNOPSIS, like the usage's, shows every option, not only the
// OPTIONS below it.
TEST(ManualPage, SynopsisNamesEveryOptionOfTheUsage) {
  const std::string manual = FormattedManual();
  // The line ends on both sides match a heading that stands alone at the left margin, not the same
  // word inside a paragraph.
  const std::size_t from = manual.find("\nSYNOPSIS\n");
  const std::size_t to = manual.find("\nDESCRIPTION\n");
  ASSERT_NE(from, std::string::npos) << manual;
  ASSERT_NE(to, std::string::npos) << manual;
  // The piece stops before DESCRIPTION, so an option named only further down the page counts as
  // missing here.
  const std::string synopsis = manual.substr(from, to - from);
  std::vector<std::string> options;
  std::vector<std::string> missing;
  for (const auto& word : UsageWords(ProgramOutput("--help"))) {
    // UsageWords also returns metavariables and values to choose from. Only the words with two
    // dashes are asked for here.
    if (!word.starts_with("--")) continue;
    options.push_back(word);
    if (!Mentions(synopsis, word)) missing.push_back(word);
  }
  // With no options found, the list of missing ones would be empty too and the next check would
  // pass without having compared anything.
  ASSERT_GE(options.size(), 2U) << "the usage names no options";
  EXPECT_EQ(missing, std::vector<std::string>{}) << synopsis;
}

TEST(ManualPage, CarriesTheVersionOfTheProgram) {
  std::ifstream page(GRAPHCOMP_MANUAL_PAGE);
  // The empty braces are the end iterator. A page that cannot be read gives an empty string, which
  // then fails the search for the .TH line.
  const std::string source{std::istreambuf_iterator<char>(page), {}};
  std::smatch header;
  // The pattern wants .TH right behind a line end and stays on that line. Group 1 is the quoted
  // argument that begins with "graphcomp ", without its quotes.
  ASSERT_TRUE(
      std::regex_search(source, header, std::regex(R"re(\n\.TH [^\n]*"(graphcomp [^"]*)")re")))
      << "no .TH line naming graphcomp and its version in " << GRAPHCOMP_MANUAL_PAGE;
  // The match points into `source`, which therefore has to outlive it. The program's answer must
  // be that same text and one line end, nothing more.
  EXPECT_EQ(header[1].str() + "\n", ProgramOutput("--version"));
}

// The expected words must be in the order UsageWords returns, which is by byte: dashes first, then
// capitals, then small letters, each word once.
struct UsageCase {
  const char* what;
  const char* usage;
  std::vector<std::string> words;
};

// GoogleTest finds this by the argument's type and shows the description when a case fails,
// instead of the bytes of the struct.
void PrintTo(const UsageCase& c, std::ostream* out) { *out << c.what; }

class UsageWordsTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageWordsTest, FindsTheWordsThatThePageMustName) {
  EXPECT_EQ(UsageWords(GetParam().usage), GetParam().words);
}

// In the second case FILE stands twice but is expected once, and "FILE..." counts because a dot
// ends a word. In the third, the blank line ends the synopsis before JSON and DOT, while COLUMNS
// and N are found behind their options.
INSTANTIATE_TEST_SUITE_P(
    Usages, UsageWordsTest,
    ::testing::Values(UsageCase{"options in brackets and bars",
                                "Usage: graphcomp [--help | --version]\n",
                                {"--help", "--version"}},
                      UsageCase{"metavariables of the synopsis, choices, continuation lines",
                                "Usage: graphcomp [FILE]\n"
                                "       graphcomp --report [--format text|json|dot] [FILE...]\n"
                                "\n"
                                "The menu: Esc leaves, Ctrl-D brings back a character.\n",
                                {"--format", "--report", "FILE", "dot", "json", "text"}},
                      UsageCase{
                          "capitals outside the synopsis are prose, unless an option takes them",
                          "Usage: graphcomp\n"
                          "\n"
                          "Writes JSON or DOT.\n"
                          "  --width=COLUMNS  the width\n"
                          "  --level N        how deep\n",
                          {"--level", "--width", "COLUMNS", "N"}},
                      UsageCase{"a dash inside a word is no option",
                                "Usage: graphcomp\n\nUTF-8 and built-in--not\n",
                                {}}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

struct MentionCase {
  const char* text;
  const char* word;
  bool mentioned;
};

void PrintTo(const MentionCase& c, std::ostream* out) {
  *out << '"' << c.word << "\" in \"" << c.text << '"';
}

class MentionsTest : public ::testing::TestWithParam<MentionCase> {};

TEST_P(MentionsTest, TakesOnlyAWholeWord) {
  EXPECT_EQ(Mentions(GetParam().text, GetParam().word), GetParam().mentioned);
}

// In "a dotted line; dot(1)" the first hit, at 2, is refused because a "t" follows, and the search
// has to go on to the one at 15. "---format" holds "--format" at 1, but the dash before it rules
// it out.
INSTANTIATE_TEST_SUITE_P(Texts, MentionsTest,
                         ::testing::Values(MentionCase{"--format format", "--format", true},
                                           MentionCase{"(--format)", "--format", true},
                                           MentionCase{"--formats", "--format", false},
                                           MentionCase{"---format", "--format", false},
                                           MentionCase{"FILE...", "FILE", true},
                                           MentionCase{"FILES", "FILE", false},
                                           MentionCase{"a dotted line; dot(1)", "dot", true},
                                           MentionCase{"a dotted line", "dot", false},
                                           MentionCase{"", "FILE", false}));

// Both forms reduce to the last letter printed: "h\bh" leaves one "h", and "_\bF" leaves "F"
// without its underline.
TEST(WithoutOverstrike, KeepsTheLettersOfBoldAndUnderline) {
  EXPECT_EQ(WithoutOverstrike("-\b--\b-h\bhe\bel\blp\bp and _\bF_\bI_\bL_\bE"), "--help and FILE");
}

}  // namespace
}  // namespace graphcomp::docs
