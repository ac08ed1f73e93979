// The command line's rules, case by case.
#include "main/options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace graphcomp {
namespace {

// Feeds ParseOptions one command line per table row and compares the outcome with what the row
// expects. A row goes through GetParam into the single test body, which looks at the error text
// first and at the action, format and files only when the row expects no error. Rows are
// independent, so a new rule of the command line needs a new row and no new code.
struct OptionsCase {
  std::vector<std::string_view> arguments;
  Action action;
  ReportFormat format;
  std::vector<std::string> files;
  std::string error;  // empty when the command line is taken
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a row. Only the
// arguments are shown, each in quotes, so an empty argument would still be visible as ''.
void PrintTo(const OptionsCase& c, std::ostream* out) {
  for (const auto argument : c.arguments) *out << "'" << argument << "' ";
}

class OptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ReadsTheCommandLine) {
  const OptionsCase& c = GetParam();
  const ParsedOptions parsed = ParseOptions(c.arguments);
  EXPECT_EQ(parsed.error, c.error);
  // In a row that expects an error, the action, format and files are fillers and go uncompared.
  // Only the wording of the error counts there.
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

// No name generator is given, so the cases are numbered by position and a row put in the middle
// renumbers those after it. Rows to keep in mind: a later --format replaces an earlier one (dot,
// then text, gives text), and after "--" even "--format" and "-x" are file names. "--format" with
// nothing after it and "--format=" fail with different messages, since the second does give a
// format, an empty one.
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
        OptionsCase{{"--help", "extra"}, kInteractive, kText, {}, "unexpected argument 'extra'"},
        OptionsCase{
            {"--version", "--help"}, kInteractive, kText, {}, "unexpected argument '--help'"},
        OptionsCase{
            {"--report", "--help"}, kInteractive, kText, {}, "unexpected argument '--help'"},
        OptionsCase{{"--frobnicate"}, kInteractive, kText, {}, "unknown option '--frobnicate'"},
        OptionsCase{{"--report", "-j"}, kInteractive, kText, {}, "unknown option '-j'"},
        OptionsCase{{"--report", "--format"},
                    kInteractive,
                    kText,
                    {},
                    "option '--format' needs a format: text, json or dot"},
        OptionsCase{{"--report", "--format", "xml"},
                    kInteractive,
                    kText,
                    {},
                    "unknown format 'xml', want text, json or dot"},
        OptionsCase{{"--report", "--format="},
                    kInteractive,
                    kText,
                    {},
                    "unknown format '', want text, json or dot"},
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

}  // namespace
}  // namespace graphcomp
