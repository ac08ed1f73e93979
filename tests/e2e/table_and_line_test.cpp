// Wide tables on narrow screens, and the line editor at the row prompts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"

namespace graphcomp::e2e {
namespace {

std::string TrimmedRight(std::string text) {
  text.erase(std::find_if(text.rbegin(), text.rend(), [](char c) { return c != ' '; }).base(),
             text.end());
  return text;
}

class WideTableTest : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(WideTableTest, LinesOf107CharactersOnTheScreenWidth) {
  const int columns = GetParam();
  PtySession::Options options;
  options.columns = columns;
  Launch(options);
  ASSERT_TRUE(PassBanner());
  const Rows rows = TwentySixRows(1, 7);  // no two of them alike
  PtySession& s = Session();
  const std::size_t last = s.CursorLine();
  ASSERT_TRUE(EnterRelation(rows));
  // The table follows the echo of the last row.
  const std::size_t title = FindLine(s, kTableTitle, last);
  const std::vector<std::string> expected = Wrapped(TableLines(rows), columns);
  const std::vector<std::string> lines = s.Lines(title);
  ASSERT_GE(lines.size(), expected.size()) << Joined(lines);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected)
      << Joined(lines);
  // The head row: all 107 characters on one line, or 80 and then 27.
  const std::string head = TableLines(rows)[2];
  ASSERT_EQ(head.size(), 107u);
  if (columns >= 107) {
    EXPECT_EQ(s.Line(title + 2), head);
  } else {
    EXPECT_EQ(s.Line(title + 2), head.substr(0, static_cast<std::size_t>(columns)));
    EXPECT_EQ(s.Line(title + 3), head.substr(static_cast<std::size_t>(columns)));
  }
  // The menu after it stands at the start of its lines.
  EXPECT_TRUE(AtMenu(s));
}

INSTANTIATE_TEST_SUITE_P(Widths, WideTableTest, testing::Values(80, 120));

struct LongRow {
  std::string name;
  std::size_t typed;              // characters pasted before Enter
  std::vector<std::string> rows;  // the rows that the echo takes, then the message
  friend void PrintTo(const LongRow& c, std::ostream* os) { *os << c.name; }
};

class LongRowTest : public ProgramTest, public testing::WithParamInterface<LongRow> {};

// A pasted row longer than the line holds is cut at 126 characters; at 80
// characters the cursor is already on the next line when Enter comes.
TEST_P(LongRowTest, EchoIsCutAndTheLengthIsRefused) {
  ASSERT_TRUE(StartAtFirstRow(3));
  PtySession& s = Session();
  // Zeros, then ones that a cut line must not show.
  std::string paste(std::min<std::size_t>(GetParam().typed, 126), '0');
  if (GetParam().typed > 126) paste += std::string(GetParam().typed - 126, '1');
  const auto mark = SendAtRow(paste + "\r", 0, 3, Scaled(std::chrono::milliseconds(10000)));
  ASSERT_TRUE(mark);
  std::vector<std::string> expected = GetParam().rows;
  expected.emplace_back(kWrongLength);
  expected.emplace_back();
  expected.push_back(RowPromptLine(0, 3));
  expected.emplace_back("!-!");
  expected.emplace_back();
  EXPECT_EQ(s.Lines(*mark), expected) << Joined(s.Lines(*mark));

  // The program goes on as before.
  EXPECT_TRUE(TypeRows({"010", "001", "100"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LongRowTest,
    testing::Values(LongRow{"Exactly80", 80, {std::string(80, '0'), ""}},
                    LongRow{"Exactly126", 126, {std::string(80, '0'), std::string(46, '0')}},
                    LongRow{"CutAt126", 130, {std::string(80, '0'), std::string(46, '0')}},
                    LongRow{"PasteOf10000", 10000, {std::string(80, '0'), std::string(46, '0')}}),
    CaseName<LongRow>);

struct Editing {
  std::string name;
  std::string keys;  // typed at the second row, after the first row "010"
  std::string row;   // the row that they make
  friend void PrintTo(const Editing& c, std::ostream* os) { *os << c.name; }
};

class LineEditingTest : public ProgramTest, public testing::WithParamInterface<Editing> {};

TEST_P(LineEditingTest, KeysMakeTheRow) {
  ASSERT_TRUE(StartAtFirstRow(3));
  PtySession& s = Session();
  ASSERT_TRUE(SendAtRow("010\r", 1, 3));
  const auto at = SendAtRow(GetParam().keys + "\r", 2, 3);
  ASSERT_TRUE(at);
  const std::size_t typed = *at;
  // The echo shows the edited row alone; the line below it is empty.
  EXPECT_EQ(TrimmedRight(s.Line(typed)), GetParam().row) << Joined(s.Lines(typed));
  EXPECT_EQ(TrimmedRight(s.Line(typed + 1)), "") << Joined(s.Lines(typed));
  const std::size_t last = s.CursorLine();
  s.Send("100\r");
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, last); }, "the menu"));
  const std::vector<std::string> table = TableLines({"010", GetParam().row, "100"});
  const std::vector<std::string> lines = s.Lines(last + 1);
  ASSERT_GE(lines.size(), table.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + table.size()), table)
      << Joined(lines);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditingTest,
    testing::Values(Editing{"CtrlFRecallsThePreviousRow", "\x06", "010"},
                    Editing{"CtrlFRecallsTheRestOfIt", "1\x06", "110"},
                    Editing{"CtrlDRecallsOneCharacter",
                            "\x04\x04"
                            "1",
                            "011"},
                    Editing{"BackspaceAsDel", "0111\x7f", "011"},
                    Editing{"BackspaceAsCtrlH", "0111\x08", "011"},
                    Editing{"CtrlSDeletesOne", "0111\x13", "011"},
                    Editing{"EscDeletesAll",
                            "1111\x1b"
                            "001",
                            "001"},
                    Editing{"CtrlADeletesAll",
                            "1111\x01"
                            "001",
                            "001"},
                    Editing{"BackspaceOnAnEmptyLine",
                            "\x7f\x7f"
                            "100",
                            "100"},
                    Editing{"OtherControlKeysDoNothing",
                            "1\x02\x03"
                            "00",
                            "100"},
                    Editing{"ArrowKeysDoNothing",
                            "1\x1b[A\x1b[D"
                            "00",
                            "100"},
                    Editing{"CtrlDStopsAtTheEndOfThePreviousRow", "\x04\x04\x04\x04\x04", "010"},
                    Editing{"DeletingBackAcrossTheWrap",
                            std::string(85, '0') + std::string(83, '\x7f') + "1", "001"},
                    Editing{"DeletingBackFromExactlyTheWrap",
                            std::string(80, '0') + std::string(78, '\x7f') + "1", "001"},
                    Editing{"EscDeletesAcrossTheWrap", std::string(85, '1') + "\x1b" + "001",
                            "001"}),
    CaseName<Editing>);

}  // namespace
}  // namespace graphcomp::e2e
