// The fuzz targets are listed once, in fuzz/targets.txt, which the fuzz build
// and tools/run-fuzzers both read: every target there must be built from a
// source and seeded from a corpus, and fuzz/README.md's table must describe
// exactly those targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace graphcomp::docs {
namespace {

const std::filesystem::path kFuzzFolder = std::filesystem::path(GRAPHCOMP_SOURCE_DIR) / "fuzz";

struct Target {
  std::string name;
  std::string maxLength;
  std::string libraries;
};

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// As tools/run-fuzzers reads the list: blank lines and comments aside, the
// first three words of each line.
std::vector<Target> ListedTargets() {
  std::vector<Target> targets;
  for (const std::string& line : FileLines(kFuzzFolder / "targets.txt")) {
    std::istringstream words(line);
    Target target;
    if (!(words >> target.name) || target.name.starts_with("#")) continue;
    words >> target.maxLength >> target.libraries;
    targets.push_back(target);
  }
  return targets;
}

// The names of the table's rows, "| `name` | ... |", in their order.
std::vector<std::string> DescribedTargets() {
  static const std::regex kRow(R"(^\| *`([a-z0-9_]+)` *\|)");
  std::vector<std::string> names;
  for (const std::string& line : FileLines(kFuzzFolder / "README.md")) {
    std::smatch row;
    if (std::regex_search(line, row, kRow)) names.push_back(row[1].str());
  }
  return names;
}

TEST(FuzzTargets, EachListedTargetHasItsSourceACorpusAndItsLimits) {
  const auto targets = ListedTargets();
  ASSERT_FALSE(targets.empty()) << "no target in " << kFuzzFolder / "targets.txt";
  for (const Target& target : targets) {
    SCOPED_TRACE(target.name);
    EXPECT_TRUE(std::filesystem::is_regular_file(kFuzzFolder / (target.name + "_fuzzer.cpp")));
    const auto corpus = kFuzzFolder / "corpus" / target.name;
    EXPECT_TRUE(std::filesystem::is_directory(corpus) && !std::filesystem::is_empty(corpus))
        << "no seed in " << corpus;
    EXPECT_TRUE(std::regex_match(target.maxLength, std::regex("[1-9][0-9]*")))
        << "longest input '" << target.maxLength << "'";
    EXPECT_FALSE(target.libraries.empty() || target.libraries.starts_with("-"))
        << "no libraries to link";
  }
}

TEST(FuzzTargets, ReadmeDescribesExactlyTheListedTargets) {
  std::vector<std::string> listed;
  for (const Target& target : ListedTargets()) listed.push_back(target.name);
  EXPECT_EQ(DescribedTargets(), listed) << "fuzz/README.md's table against fuzz/targets.txt";
}

}  // namespace
}  // namespace graphcomp::docs
