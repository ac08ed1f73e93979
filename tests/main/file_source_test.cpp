// A file read a block at a time: the lines it gives, and a stop asked for
// before each read, which a signal that ends the run sets.
#include "main/file_source.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch.h"

namespace graphcomp {
namespace {

class FileSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.Path("input");
    std::ofstream file(path_);
    for (int k = 0; k < kLines; ++k) file << "line " << k << '\n';
  }

  // Every line the file gives, with `stopped` asked before each read.
  std::vector<std::string> LinesOf(std::function<bool()> stopped) {
    std::string error;
    std::optional<FileSource> file = FileSource::Open(path_, error);
    EXPECT_TRUE(file.has_value()) << error;
    if (!file) return {};
    file->StopWhen(std::move(stopped));
    std::vector<std::string> lines;
    const FileSource::LineLimit longest = [](std::string_view) { return std::size_t{100}; };
    while (const auto line = file->NextLine(longest)) lines.emplace_back(*line);
    EXPECT_EQ(file->ReadError(), "");
    return lines;
  }

  // Far more than one read's block.
  static constexpr int kLines = 50000;
  const test::ScratchFolder folder_;
  std::string path_;
};

TEST_F(FileSourceTest, GivesEveryLineWhileNotStopped) {
  const std::vector<std::string> lines = LinesOf([] { return false; });
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLines));
  EXPECT_EQ(lines.front(), "line 0");
  EXPECT_EQ(lines.back(), "line " + std::to_string(kLines - 1));
}

TEST_F(FileSourceTest, EndsAtTheReadAfterTheStop) {
  EXPECT_TRUE(LinesOf([] { return true; }).empty());
  // Stopped after the first read: the whole lines of what was read, and
  // nothing more.
  int reads = 0;
  const std::vector<std::string> lines = LinesOf([&] { return reads++ > 0; });
  ASSERT_GT(lines.size(), 0u);
  ASSERT_LT(lines.size(), static_cast<std::size_t>(kLines));
  for (std::size_t k = 0; k + 1 < lines.size(); ++k)
    EXPECT_EQ(lines[k], "line " + std::to_string(k));
}

}  // namespace
}  // namespace graphcomp
