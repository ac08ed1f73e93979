// The notes on the program's parts name its functions, classes and
// constants between backquotes; each must be a name of the code, so that a
// renamed or removed one is found. A name is a word of letters, digits and
// underscores, maybe qualified (`Graph::KeepBitRows`) and maybe with its
// arguments (`Build(bothWays)`), that has a capital but is not all capitals
// (FILE, JSON and DOT are words of the prose), or has an underscore or `::`.
// Each of its parts must stand as a word in a source file of the tree, the
// docs tests' own aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace graphcomp::docs {
namespace {

std::string FileText(const std::filesystem::path& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

void AddWords(const std::string& text, std::set<std::string>& words) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!IsWordCharacter(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && IsWordCharacter(text[at])) ++at;
    words.insert(text.substr(start, at - start));
  }
}

bool IsBuildFolder(const std::filesystem::path& path) {
  return path.filename().string().starts_with("build");
}

// Every word of the C++ sources under `root`: not the build folders, hidden
// folders or the docs tests, which name what they look for.
std::set<std::string> WordsOfTheCode(const std::filesystem::path& root) {
  std::set<std::string> words;
  const std::filesystem::path ownFolder = root / "tests" / "docs";
  for (auto it = std::filesystem::recursive_directory_iterator(root);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    const std::filesystem::path& path = it->path();
    if (it->is_directory()) {
      if (path == ownFolder || IsBuildFolder(path) || path.filename().string().starts_with(".")) {
        it.disable_recursion_pending();
      }
      continue;
    }
    const std::string extension = path.extension().string();
    if (extension == ".h" || extension == ".cpp") AddWords(FileText(path), words);
  }
  return words;
}

// The names of the code that `notes` give between backquotes, each once, in
// the order they first come.
std::vector<std::string> CodeNamesOf(const std::string& notes) {
  const std::regex quoted("`([^`\n]+)`");
  const std::regex name(R"(((?:[A-Za-z_][A-Za-z0-9_]*::)*[A-Za-z_][A-Za-z0-9_]*)(?:\([^()]*\))?)");
  const std::regex capitalInside("[A-Z]");
  const std::regex lowerInside("[a-z]");
  std::vector<std::string> names;
  for (auto at = std::sregex_iterator(notes.begin(), notes.end(), quoted);
       at != std::sregex_iterator(); ++at) {
    std::smatch whole;
    const std::string text = (*at)[1].str();
    if (!std::regex_match(text, whole, name)) continue;
    const std::string found = whole[1].str();
    const bool camel =
        std::regex_search(found, capitalInside) && std::regex_search(found, lowerInside);
    const bool joined =
        found.find('_') != std::string::npos && std::regex_search(found, lowerInside);
    const bool qualified = found.find("::") != std::string::npos;
    if ((camel || joined || qualified) &&
        std::find(names.begin(), names.end(), found) == names.end()) {
      names.push_back(found);
    }
  }
  return names;
}

std::vector<std::string> PartsOf(const std::string& name) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t colons; (colons = name.find("::", from)) != std::string::npos;
       from = colons + 2) {
    parts.push_back(name.substr(from, colons - from));
  }
  parts.push_back(name.substr(from));
  return parts;
}

// The notes are of the code as it stands; docs/performance.md, a record of
// what was tried, may name what has since gone.
TEST(Architecture, NamesOnlyNamesOfTheCode) {
  const std::filesystem::path root = GRAPHCOMP_SOURCE_DIR;
  const std::set<std::string> code = WordsOfTheCode(root);
  const std::vector<std::string> names = CodeNamesOf(FileText(GRAPHCOMP_ARCHITECTURE));
  // Without a few of them the notes were not read as notes on the code.
  ASSERT_GE(names.size(), 10U);
  std::vector<std::string> unknown;
  for (const std::string& name : names) {
    for (const std::string& part : PartsOf(name)) {
      if (!code.contains(part)) {
        unknown.push_back(name);
        break;
      }
    }
  }
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "the notes name these, the code does not";
}

TEST(CodeNamesOf, TakesNamesOfTheCodeAndLeavesWordsOfTheProse) {
  EXPECT_EQ(CodeNamesOf("`Graph::KeepBitRows` `Build(bothWays)` `kInputFormats` `FILE` `JSON` "
                        "`relation` `make run` `aaglex_destroy` `main/main.cpp` `EXTRA_PACKAGES` "
                        "`Graph` `Graph`"),
            (std::vector<std::string>{"Graph::KeepBitRows", "Build", "kInputFormats",
                                      "aaglex_destroy", "Graph"}));
}

}  // namespace
}  // namespace graphcomp::docs
