// The messages that the README and the manual page quote whole, each run
// for real: the table below gives every quoted message the file and the
// command that make it, the program must print it word for word, and the
// documents must quote the table's messages and no others. A message shown
// as a shape (FILE, LINE, "what is wrong") is no quote; the end-to-end tests
// hold the program to those.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_output.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scratch.h"

namespace graphcomp::docs {
namespace {

enum class Document { kReadme, kManual };

struct QuotedMessage {
  Document document;
  const char* message;  // as the document quotes it, without its line end
  const char* file;     // the file the command reads, written first; none when null
  const char* text;
  const char* arguments;
  // A shell command run before the program, for a message that depends on
  // the process's limits.
  const char* limit = "";
};

void PrintTo(const QuotedMessage& m, std::ostream* out) { *out << m.message; }

constexpr const char* kNoFile = nullptr;

// In each document's order.
const QuotedMessage kQuotedMessages[] = {
    {Document::kReadme, "graphcomp: graph.txt:3: row b has 3 cells, want 4", "graph.txt",
     "4\n0100\n001\n", "--report graph.txt"},
    {Document::kReadme, "graphcomp: graph.txt:2: cell 1 of row a is 'x', want 0 or 1", "graph.txt",
     "2\nx0\n00\n", "--report graph.txt"},
    {Document::kReadme, "graphcomp: graph.txt:1: count 0 is below 1, want 1 or more", "graph.txt",
     "0\n", "--report graph.txt"},
    {Document::kReadme,
     "graphcomp: graph.txt:9: the file ends after 2 of 4 rows of the relation that starts on "
     "line 7",
     "graph.txt", "2\n01\n00\n\n\n\n4\n0100\n0010\n", "--report graph.txt"},
    // The README says which command this one is, and why the file is refused.
    {Document::kReadme,
     "graphcomp: follows.txt:1: a graph of 27 vertices, the screens show at most 26", "follows.txt",
     "a b\nb c\nc d\nd e\ne f\nf g\ng h\nh i\ni j\nj k\nk l\nl m\nm n\nn o\no p\np q\nq r\n"
     "r s\ns t\nt u\nu v\nv w\nw x\nx y\ny z\nz zed\n",
     "--input-format edges follows.txt"},
    {Document::kReadme,
     "graphcomp: esc.txt:1: 'U+001B[31m' is not a vertex count, want a number 1 or more", "esc.txt",
     "\x1b[31m\n", "--report esc.txt"},
    {Document::kReadme, "graphcomp: graph.txt: No such file or directory", kNoFile, "",
     "--report graph.txt"},
    {Document::kManual,
     "graphcomp: h.mtx:2: a graph of 4294967295 vertices needs at least 378.0 GB, more than the "
     "16.4 GB this process may use",
     "h.mtx", "%%MatrixMarket matrix coordinate pattern general\n4294967295 4294967295 0\n",
     "--report --format json h.mtx", "ulimit -v 16000000 && "},
};

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// Every line of the README that is a message: its example blocks start each
// one at the line's start.
std::vector<std::string> ReadmeMessages(const std::string& readme) {
  std::vector<std::string> messages;
  std::istringstream lines(readme);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("graphcomp: ")) messages.push_back(line);
  }
  return messages;
}

// Every message that the page's troff source quotes whole, on a line of its
// own in bold: `.B "graphcomp: ..."`, with troff's `\-` as the dash it
// prints.
std::vector<std::string> ManualMessages(const std::string& page) {
  std::vector<std::string> messages;
  const std::regex quoted(R"(\n\.B "(graphcomp: [^"]*)\")");
  for (auto at = std::sregex_iterator(page.begin(), page.end(), quoted);
       at != std::sregex_iterator(); ++at) {
    messages.push_back(std::regex_replace((*at)[1].str(), std::regex(R"(\\-)"), "-"));
  }
  return messages;
}

std::vector<std::string> TableMessages(Document document) {
  std::vector<std::string> messages;
  for (const QuotedMessage& m : kQuotedMessages) {
    if (m.document == document) messages.push_back(m.message);
  }
  return messages;
}

TEST(QuotedMessages, ReadmeQuotesTheMessagesOfTheTable) {
  EXPECT_EQ(ReadmeMessages(FileText(GRAPHCOMP_README)), TableMessages(Document::kReadme));
}

TEST(QuotedMessages, ManualPageQuotesTheMessagesOfTheTable) {
  EXPECT_EQ(ManualMessages(FileText(GRAPHCOMP_MANUAL_SOURCE)), TableMessages(Document::kManual));
}

class QuotedMessageTest : public ::testing::TestWithParam<QuotedMessage> {};

// Run in a folder of the case's own, so that the file's name in the message
// is the document's and the cases may run side by side.
TEST_P(QuotedMessageTest, IsWhatTheProgramSaysForItsInput) {
  const QuotedMessage& m = GetParam();
  if (*m.limit != '\0' && test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  const test::ScratchFolder folder;
  if (m.file != kNoFile) folder.Make(m.file, m.text);
  const test::CommandResult run =
      test::RunCommand("cd '" + folder.Path() + "' && " + m.limit + "'" + GRAPHCOMP_BINARY + "' " +
                       m.arguments + " </dev/null 2>&1 >/dev/null");
  EXPECT_EQ(run.output, std::string(m.message) + "\n");
  EXPECT_EQ(run.exitCode, 2);
}

INSTANTIATE_TEST_SUITE_P(Documents, QuotedMessageTest, ::testing::ValuesIn(kQuotedMessages));

}  // namespace
}  // namespace graphcomp::docs
