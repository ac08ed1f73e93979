// The start banner, the vertex count prompt and the entry of relation rows,
// as they appear on the terminal.
#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"

namespace graphcomp::e2e {
namespace {

using StartTest = ProgramTest;

TEST_F(StartTest, BannerOnAClearedScreenThenTheCountPrompt) {
  PtySession::Options options;
  options.earlierScreen = "user@host:~$ ls\r\nnotes.txt\r\nuser@host:~$ graphcomp\r\n";
  PtySession& s = Launch(options);
  ASSERT_TRUE(s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner"));
  std::vector<std::string> expected(25);
  expected[0] = kBannerRule;
  expected[1] = kStartBanner;
  EXPECT_EQ(s.ScreenRows(), expected) << s.DumpScreen();

  // The program has the terminal in raw mode: no echo, no line editing, no
  // signals from keys, Enter arrives as CR.
  const auto mode = s.ModeNow();
  ASSERT_TRUE(mode.has_value());
  EXPECT_EQ(mode->c_lflag & (ICANON | ECHO | ISIG), 0u) << DescribeMode(*mode);
  EXPECT_EQ(mode->c_iflag & ICRNL, 0u) << DescribeMode(*mode);

  // What is typed at the banner is echoed and dropped; Enter goes on.
  s.Send("xyz");
  ASSERT_TRUE(s.WaitUntil([&] { return s.ScreenRow(2) == "xyz"; }, "the echo of xyz"));
  s.Send("\r");
  ASSERT_TRUE(s.WaitUntil([&] { return AtCountPrompt(s); }, "the count prompt"));
  expected[2] = "xyz";
  expected[4] = kCountPrompt;
  EXPECT_EQ(s.ScreenRows(), expected) << s.DumpScreen();
  EXPECT_EQ(s.Cursor().row, 6);
}

using EntryTest = ProgramTest;

TEST_F(EntryTest, WholeEntryWithARefusedRowAndItsTable) {
  Launch();
  ASSERT_TRUE(PassBanner());
  PtySession& s = Session();
  const std::size_t start = s.CursorLine() - 2;  // the count prompt line
  std::size_t typed = s.CursorLine();
  s.Send("3\r");
  const std::vector<std::pair<std::size_t, std::string>> attempts = {
      {0, "010"}, {1, "0011"}, {1, "001"}, {2, "100"}};
  for (const auto& [vertex, row] : attempts) {
    ASSERT_TRUE(
        s.WaitUntil([&, v = vertex] { return AtRowPrompt(s, v, 3, typed); }, "a row prompt"));
    typed = s.CursorLine();
    s.Send(row + "\r");
  }
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s); }, "the menu"));

  const std::vector<std::string> entry = {
      std::string(kCountPrompt),
      "",
      "3",
      "",
      RowPromptLine(0, 3),
      "!-!",
      "010",
      "",
      RowPromptLine(1, 3),
      "!-!",
      "0011",
      std::string(kWrongLength),
      "",
      RowPromptLine(1, 3),
      "!-!",
      "001",
      "",
      RowPromptLine(2, 3),
      "!-!",
      "100",
  };
  const std::vector<std::string> expected =
      Concat({entry, MenuPassScreen({}, {"010", "001", "100"})});
  EXPECT_EQ(s.Lines(start), expected) << Joined(s.Lines(start));
  // The table in its columns: letters and cells in columns 7, 11 and 15.
  EXPECT_EQ(s.Line(start + 22), "      a   b   c");
  EXPECT_EQ(s.Line(start + 24), "  a   0   1   0");
}

struct RefusedReply {
  std::string reply;
  std::string_view message;
};

// A refused reply as the screen shows it: the prompt, the reply, the
// message, an empty line, and the whole prompt again, the cursor below it.
std::vector<std::string> RefusalScreen(const std::vector<std::string>& prompt,
                                       const std::string& reply, std::string_view message) {
  return Concat({prompt, {reply, std::string(message), ""}, prompt, {""}});
}

class RefusedCountTest : public ProgramTest, public testing::WithParamInterface<RefusedReply> {};

TEST_P(RefusedCountTest, MessageThenTheWholePromptAgain) {
  Launch();
  ASSERT_TRUE(PassBanner());
  PtySession& s = Session();
  const auto typed = SendAndWait(
      GetParam().reply + "\r", [&](std::size_t line) { return AtCountPrompt(s, line); },
      "the count prompt again");
  ASSERT_TRUE(typed);
  const std::vector<std::string> expected =
      RefusalScreen({std::string(kCountPrompt), ""}, GetParam().reply, GetParam().message);
  EXPECT_EQ(s.Lines(*typed - 2), expected) << Joined(s.Lines(*typed - 2));

  // A good count is still taken.
  EXPECT_TRUE(SendAtRow("2\r", 0, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RefusedCountTest,
    testing::Values(RefusedReply{"30", kOutOfRange}, RefusedReply{"0", kOutOfRange},
                    RefusedReply{"99999", kOutOfRange}, RefusedReply{"abc", kNotANumber},
                    RefusedReply{"", kNotANumber}, RefusedReply{"7 ", kNotANumber},
                    RefusedReply{"2147483648", kNotANumber}));

struct AcceptedCount {
  std::string reply;
  std::size_t count;
};

class AcceptedCountTest : public ProgramTest, public testing::WithParamInterface<AcceptedCount> {};

TEST_P(AcceptedCountTest, LeadsToTheRowsOfThatCount) {
  Launch();
  ASSERT_TRUE(PassBanner());
  const auto typed = SendAtRow(GetParam().reply + "\r", 0, GetParam().count);
  ASSERT_TRUE(typed);
  EXPECT_EQ(Session().Line(*typed), GetParam().reply);
}

INSTANTIATE_TEST_SUITE_P(Replies, AcceptedCountTest,
                         testing::Values(AcceptedCount{"1", 1}, AcceptedCount{"26", 26},
                                         AcceptedCount{"+3", 3}, AcceptedCount{"  3", 3},
                                         AcceptedCount{"003", 3}, AcceptedCount{"$1A", 26}));

class RefusedRowTest : public ProgramTest, public testing::WithParamInterface<RefusedReply> {};

TEST_P(RefusedRowTest, MessageThenTheSameVertexAgain) {
  ASSERT_TRUE(StartAtFirstRow(3));
  PtySession& s = Session();
  const auto typed = SendAtRow(GetParam().reply + "\r", 0, 3);
  ASSERT_TRUE(typed);
  const std::vector<std::string> expected =
      RefusalScreen({RowPromptLine(0, 3), "!-!"}, GetParam().reply, GetParam().message);
  EXPECT_EQ(s.Lines(*typed - 2), expected) << Joined(s.Lines(*typed - 2));

  // The accepted rows replace whatever a refused one stored.
  std::size_t mark = s.CursorLine();
  s.Send("000\r");
  for (std::size_t vertex = 1; vertex < 3; ++vertex) {
    ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, vertex, 3, mark); }, "the next row"));
    mark = s.CursorLine();
    s.Send("000\r");
  }
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu"));
  const std::vector<std::string> table = TableLines({"000", "000", "000"});
  const auto lines = s.Lines(mark + 1);
  ASSERT_GE(lines.size(), table.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + table.size()), table);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedRowTest,
    testing::Values(RefusedReply{"0011", kWrongLength}, RefusedReply{"", kWrongLength},
                    RefusedReply{"0 1 0", kWrongLength}, RefusedReply{"11x", kNotBinary},
                    RefusedReply{"0 1", kNotBinary}, RefusedReply{"210", kNotBinary},
                    // One character of the code page takes one place in the row.
                    RefusedReply{"0\u04161", kNotBinary}));

}  // namespace
}  // namespace graphcomp::e2e
