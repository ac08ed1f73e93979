// Lists that the program, its usage, its manual page, the README and the
// notes on its parts each give: the values an option takes, the options
// themselves, the keys of the JSON report and the packages of the tests. The
// program and its scripts are the one source; the documents must name the
// same.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/docs/key_lists.h"
#include "tests/docs/usage_words.h"
#include "tests/support/command_output.h"
#include "tests/support/scratch.h"

namespace graphcomp::docs {
namespace {

using test::CommandResult;

// Standard output and standard error together.
CommandResult RunProgram(const std::string& arguments) {
  const std::string command = std::string("'") + GRAPHCOMP_BINARY + "' " + arguments + " 2>&1";
  return test::RunCommand(command);
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// `list` cut at every `separator`: "a|b" -> {"a", "b"}.
std::vector<std::string> Split(const std::string& list, const std::string& separator) {
  std::vector<std::string> words;
  std::size_t from = 0;
  while (from <= list.size()) {
    const auto end = std::min(list.find(separator, from), list.size());
    words.push_back(list.substr(from, end - from));
    from = end + separator.size();
  }
  return words;
}

// "a, b or c" -> {"a", "b", "c"}.
std::vector<std::string> WordsOfList(const std::string& list) {
  return Split(std::regex_replace(list, std::regex(" or "), ", "), ", ");
}

// The values the program takes for `option`, as its refusal of the option
// without one lists them: "option '--format' needs a format: a, b or c".
std::vector<std::string> ValuesTheProgramTakes(const std::string& option) {
  const CommandResult refused = RunProgram("--report " + option);
  EXPECT_EQ(refused.exitCode, 2) << refused.output;
  std::smatch list;
  if (!std::regex_search(refused.output, list, std::regex(R"(needs a format: (.*) \(try)"))) {
    ADD_FAILURE() << "no list of formats in: " << refused.output;
    return {};
  }
  return WordsOfList(list[1].str());
}

// The first "a|b|c" written right behind `option` in `text`.
std::vector<std::string> ChoicesAfter(const std::string& text, const std::string& option) {
  std::smatch choices;
  if (!std::regex_search(text, choices,
                         std::regex(option + R"([ =]([a-z][a-z0-9]*(?:\|[a-z][a-z0-9]*)+))"))) {
    return {};
  }
  return Split(choices[1].str(), "|");
}

class OptionValues : public ::testing::TestWithParam<const char*> {};

TEST_P(OptionValues, UsageAndReadmeListWhatTheProgramTakes) {
  const std::string option = GetParam();
  const std::vector<std::string> taken = ValuesTheProgramTakes(option);
  ASSERT_GE(taken.size(), 2U) << option;
  EXPECT_EQ(ChoicesAfter(RunProgram("--help").output, option), taken) << "graphcomp --help";
  EXPECT_EQ(ChoicesAfter(FileText(GRAPHCOMP_README), option), taken) << "README";
}

INSTANTIATE_TEST_SUITE_P(Options, OptionValues, ::testing::Values("--format", "--input-format"),
                         [](const auto& info) {
                           return std::string(info.param).substr(2) == "format" ? "format"
                                                                                : "input_format";
                         });

TEST(Readme, NamesEveryOptionOfTheUsage) {
  const std::string readme = FileText(GRAPHCOMP_README);
  std::vector<std::string> missing;
  int options = 0;
  for (const std::string& word : UsageWords(RunProgram("--help").output)) {
    if (!word.starts_with("--")) continue;
    ++options;
    if (!Mentions(readme, word)) missing.push_back(word);
  }
  // Without --help and --version among them the usage was not read at all.
  ASSERT_GE(options, 2);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// The words by which prose names each format that --input-format takes,
// "auto" aside, which chooses among them.
const std::map<std::string, std::string> kFormatWords = {
    {"matrix", "matrix format"},
    {"graph6", "graph6"},
    {"sparse6", "sparse6"},
    {"digraph6", "digraph6"},
    {"edges", "edge lists"},
    {"adjlist", "adjacency lists"},
    {"csv", "CSV"},
    {"dot", "DOT"},
    {"mtx", "Matrix Market"},
};

std::string OnOneLine(const std::string& text) {
  return std::regex_replace(text, std::regex(R"(\s+)"), " ");
}

// The text of `text` from `from` up to `to`, on one line; empty when either
// is missing.
std::string Between(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t start = text.find(from);
  const std::size_t end = start == std::string::npos ? start : text.find(to, start);
  if (end == std::string::npos) return "";
  return OnOneLine(text.substr(start, end - start));
}

// The package's long description: the strings that packaging/CMakeLists.txt
// joins into CPACK_PACKAGE_DESCRIPTION, one after another.
std::string PackageDescription() {
  const std::string rules = FileText(GRAPHCOMP_SOURCE_DIR "/packaging/CMakeLists.txt");
  const std::string joined = Between(rules, "CPACK_PACKAGE_DESCRIPTION\n", "\")\n");
  std::string description;
  const std::regex quoted("\"([^\"]*)\"");
  for (auto at = std::sregex_iterator(joined.begin(), joined.end(), quoted);
       at != std::sregex_iterator(); ++at) {
    description += (*at)[1].str() + " ";
  }
  return description;
}

// Every place that says in a few lines what the program reads names each
// format of the program's table, so that a format added to the table is
// added to them: the README's opening, the page's DESCRIPTION, the usage's
// paragraph on input and the package's description.
TEST(InputFormats, EveryOverviewNamesEveryFormatThatTheProgramReads) {
  std::vector<std::string> taken = ValuesTheProgramTakes("--input-format");
  std::erase(taken, "auto");
  std::sort(taken.begin(), taken.end());
  std::vector<std::string> worded;
  for (const auto& [name, words] : kFormatWords) worded.push_back(name);
  ASSERT_EQ(worded, taken) << "kFormatWords should word each format of --input-format";

  const std::string readme = FileText(GRAPHCOMP_README);
  const std::string page = FileText(GRAPHCOMP_MANUAL_SOURCE);
  const struct {
    const char* where;
    std::string text;
  } overviews[] = {
      {"the README's opening", Between(readme, "\ngraphcomp finds", "\n\n")},
      {"the manual page's DESCRIPTION", Between(page, "\n.SH DESCRIPTION\n", "\n.SS ")},
      {"the usage", Between(RunProgram("--help").output, "\nInput: ", "\n\n")},
      {"the package's description", PackageDescription()},
  };
  for (const auto& overview : overviews) {
    ASSERT_FALSE(overview.text.empty()) << overview.where << " not found";
    for (const auto& [name, words] : kFormatWords) {
      EXPECT_TRUE(Mentions(overview.text, words))
          << overview.where << " does not name " << words << " (" << name << "): " << overview.text;
    }
  }
}

// A graph whose report has every key: named and labelled vertices, a strong
// component of two with an edge out of it, and a looped vertex, so that
// "names", "labels", "condensation" and "walks" all have something to hold.
constexpr const char* kNamedGraph =
    "digraph {\n"
    "  alice [label=\"Alice\"]\n"
    "  alice -> bob -> alice\n"
    "  bob -> carol -> carol\n"
    "}\n";

class JsonKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    // A file of each test's own: ctest runs the tests side by side.
    const test::ScratchFile file("named.txt", kNamedGraph);
    const CommandResult report = RunProgram("--report --format json '" + file.Path() + "'");
    if (report.output.find("reads no DOT") != std::string::npos)
      GTEST_SKIP() << "built without cgraph";
    ASSERT_EQ(report.exitCode, 0) << report.output;
    object = nlohmann::ordered_json::parse(report.output);
    ASSERT_TRUE(object.is_object()) << report.output;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
  }

  nlohmann::ordered_json object;
  std::vector<std::string> keys;
};

std::vector<std::string> Names(const std::vector<KeyEntry>& entries, bool backquoted) {
  std::vector<std::string> names;
  for (const KeyEntry& entry : entries) {
    for (std::string name : entry.keys) {
      if (backquoted && name.size() >= 2 && name.front() == '`' && name.back() == '`') {
        name = name.substr(1, name.size() - 2);
      }
      names.push_back(name);
    }
  }
  return names;
}

TEST_F(JsonKeys, ManualPageListsEveryKeyInTheReportsOrder) {
  EXPECT_EQ(Names(ManualItems(FileText(GRAPHCOMP_MANUAL_SOURCE), "JSON"), false), keys);
}

TEST_F(JsonKeys, ReadmeTableListsEveryKeyInTheReportsOrder) {
  EXPECT_EQ(Names(ReadmeTable(FileText(GRAPHCOMP_README), "JSON key"), true), keys);
}

const KeyEntry* EntryOf(const std::vector<KeyEntry>& entries, const std::string& key) {
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const KeyEntry& e) {
    return e.keys == std::vector<std::string>{key} ||
           e.keys == std::vector<std::string>{"`" + key + "`"};
  });
  return entry == entries.end() ? nullptr : &*entry;
}

// The keys of the objects within the report ("source": {"file", "line"}) are
// named where their key is described: in the README as JSON writes them,
// quoted, since the row's prose may use the same word.
TEST_F(JsonKeys, InnerKeysAreNamedWithTheirKey) {
  const auto manual = ManualItems(FileText(GRAPHCOMP_MANUAL_SOURCE), "JSON");
  const auto readme = ReadmeTable(FileText(GRAPHCOMP_README), "JSON key");
  int inner = 0;
  for (const auto& [key, value] : object.items()) {
    if (!value.is_object()) continue;
    const KeyEntry* onPage = EntryOf(manual, key);
    const KeyEntry* inReadme = EntryOf(readme, key);
    ASSERT_NE(onPage, nullptr) << key;
    ASSERT_NE(inReadme, nullptr) << key;
    for (const auto& [innerKey, innerValue] : value.items()) {
      ++inner;
      EXPECT_TRUE(Mentions(onPage->action, innerKey)) << key << "." << innerKey;
      EXPECT_NE(inReadme->action.find('"' + innerKey + '"'), std::string::npos)
          << key << "." << innerKey << " in " << inReadme->action;
    }
  }
  EXPECT_GT(inner, 0) << "the report has no object within it: " << object.dump();
}

// The words of `text`, split at blanks and line ends.
std::vector<std::string> WordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

// The packages that tools/install-test-deps installs, as its `packages="..."`
// lists them (without the ones a caller adds), and the list of them in the
// notes on building by hand: every package between backquotes in the
// paragraph that names the script, up to `make bench`'s own.
TEST(Architecture, ListsThePackagesThatTheTestsNeedAsTheScriptInstallsThem) {
  const std::string script = FileText(GRAPHCOMP_SOURCE_DIR "/tools/install-test-deps");
  std::smatch list;
  ASSERT_TRUE(std::regex_search(script, list, std::regex("\npackages=\"([^\"]*)\"")));
  std::vector<std::string> installed = WordsOf(list[1]);
  std::erase(installed, "${EXTRA_PACKAGES:-}");

  const std::string notes = FileText(GRAPHCOMP_ARCHITECTURE);
  const std::size_t from =
      notes.find("tests need the Debian packages that `tools/install-test-deps`");
  const std::size_t to = notes.find("`make bench` adds", from);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  const std::string paragraph = notes.substr(from, to - from);
  std::string quoted;
  const std::regex backquoted("`([^`]*)`");
  for (auto at = std::sregex_iterator(paragraph.begin(), paragraph.end(), backquoted);
       at != std::sregex_iterator(); ++at) {
    if ((*at)[1] != "tools/install-test-deps") quoted += " " + (*at)[1].str();
  }
  ASSERT_GT(installed.size(), 10u) << script;
  EXPECT_EQ(WordsOf(quoted), installed);
}

// The README names the manual page that the build makes, where `make run`
// leaves it, so that it can be read before the program is installed.
TEST(Readme, SaysWhereTheBuiltManualPageIs) {
  const std::string page = GRAPHCOMP_MANUAL_PAGE;
  const std::string name = page.substr(page.rfind('/') + 1);
  EXPECT_TRUE(std::ifstream(page).good()) << page;
  const std::string readme =
      std::regex_replace(FileText(GRAPHCOMP_README), std::regex("\\s+"), " ");
  EXPECT_TRUE(Mentions(readme, "man -l build/" + name))
      << "the README does not say `man -l build/" << name << "`";
}

}  // namespace
}  // namespace graphcomp::docs
