// The menu: its key echo, the choice by the last key taken, keys without a
// character, and the way out through the closing banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"

namespace graphcomp::e2e {
namespace {

// a→b, b→a, b→c, c→d, d→c: one connected component; strong components ab and cd.
const Rows kRelation = {"0100", "1010", "0001", "0010"};

enum class Outcome { kTable, kComponents, kStrongComponents, kClosingBanner };

struct MenuCase {
  std::string name;
  std::string keys;  // sent in one write
  std::vector<std::string> echo;
  Outcome outcome;
  friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
};

std::string PrintCase(const testing::TestParamInfo<MenuCase>& info) { return info.param.name; }

std::vector<std::string> ExpectedPass(const MenuCase& c) {
  std::vector<std::string> lines = c.echo;
  if (c.outcome == Outcome::kClosingBanner) {
    for (const std::string_view line : {std::string_view(), std::string_view(), kBannerRule,
                                        kClosingBanner, std::string_view()}) {
      lines.emplace_back(line);
    }
    return lines;
  }
  for (const std::string& line : TableLines(kRelation)) lines.push_back(line);
  lines.emplace_back();
  std::vector<std::string> report;
  if (c.outcome == Outcome::kComponents) report = ComponentsReport({{0, 1, 2, 3}});
  if (c.outcome == Outcome::kStrongComponents) report = StrongReport({"ab", "cd"}, "");
  for (const std::string& line : report) lines.push_back(line);
  for (const std::string& line : MenuLines()) lines.push_back(line);
  lines.emplace_back(kMenuPrompt);
  return lines;
}

class MenuKeysTest : public ProgramTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeysTest, EchoesEveryKeyAndActsOnTheLast) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  s.Send(GetParam().keys);
  const bool closing = GetParam().outcome == Outcome::kClosingBanner;
  ASSERT_TRUE(s.WaitUntil([&] { return closing ? AtClosingBanner(s, mark) : AtMenu(s, mark); },
                          closing ? "the closing banner" : "the menu again"));
  const std::vector<std::string> expected = ExpectedPass(GetParam());
  EXPECT_EQ(s.Lines(mark), expected) << "got:\n"
                                     << Joined(s.Lines(mark)) << "expected:\n"
                                     << Joined(expected);
  if (closing) {
    // Esc and then Enter at the closing banner: the line ends, the program too.
    s.Send("\x1b\r");
    const auto end = s.WaitForEnd();
    ASSERT_TRUE(end.has_value());
    EXPECT_TRUE(end->ExitedWith(0)) << end->Describe();
    const auto mode = s.ModeNow();
    ASSERT_TRUE(mode.has_value());
    EXPECT_TRUE(SameMode(*mode, s.ModeBefore())) << DescribeMode(*mode);
  }
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeysTest,
    testing::Values(
        MenuCase{"One", "1", {"->key= 1"}, Outcome::kComponents},
        MenuCase{"Two", "2", {"->key= 2"}, Outcome::kStrongComponents},
        MenuCase{"NoChoice", "x", {"->key= x"}, Outcome::kTable},
        MenuCase{"EnterAlone", "\r", {"->key= "}, Outcome::kTable},
        MenuCase{"CtrlC", "\x03", {"->key= \u2665"}, Outcome::kTable},
        MenuCase{"SeveralKeysLastActs",
                 "x4 12",
                 {"->key= x", "key= 4", "key=  ", "key= 1", "key= 2"},
                 Outcome::kStrongComponents},
        MenuCase{"OneThenEsc", "1\x1b", {"->key= 1", "key = Esc"}, Outcome::kClosingBanner},
        MenuCase{"EscThenOne",
                 "\x1b"
                 "1",
                 {"->key = Esc", "key= 1"},
                 Outcome::kComponents},
        MenuCase{"EscThenEnter", "\x1b\r", {"->key = Esc", "key= "}, Outcome::kTable},
        MenuCase{"UpArrow", "\x1b[A", {"->key=  ", "key= H"}, Outcome::kTable},
        MenuCase{"UpArrowApplicationMode", "\x1bOA", {"->key=  ", "key= H"}, Outcome::kTable},
        MenuCase{"CtrlUpArrow", "\x1b[1;5A", {"->key=  ", "key= \u041d"}, Outcome::kTable},
        MenuCase{"HomeVt220", "\x1b[1~", {"->key=  ", "key= G"}, Outcome::kTable},
        MenuCase{"F1LinuxConsole", "\x1b[[A", {"->key=  ", "key= ;"}, Outcome::kTable},
        MenuCase{"F5", "\x1b[15~", {"->key=  ", "key= ?"}, Outcome::kTable},
        MenuCase{"F12", "\x1b[24~", {"->key=  ", "key= \u0416"}, Outcome::kTable},
        MenuCase{"UnknownSequenceYieldsNoKey", "\x1b[99~x", {"->key= x"}, Outcome::kTable},
        MenuCase{"ArrowThenOne",
                 "\x1b[B"
                 "1",
                 {"->key=  ", "key= P", "key= 1"},
                 Outcome::kComponents},
        // Ctrl-@ sends NUL: a key without a character, 0 and scan code 3.
        MenuCase{"NulByte", kNul, {"->key=  ", "key= \u2665"}, Outcome::kTable}),
    PrintCase);

using MenuTest = ProgramTest;

TEST_F(MenuTest, ClosingBannerTakesOneLineThenTheProgramEnds) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  s.Send("\x1b");
  ASSERT_TRUE(s.WaitUntil([&] { return AtClosingBanner(s, mark); }, "the closing banner"));
  const std::size_t typed = s.CursorLine();
  // Typed characters are echoed and dropped; the program waits for Enter.
  s.Send("abc");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Line(typed) == "abc"; }, "the echo of abc"));
  EXPECT_FALSE(s.Ended());
  s.Send("\r");
  const auto end = s.WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->ExitedWith(0)) << end->Describe();
  // Nothing follows the echo of that line's end.
  const std::string& output = s.Output();
  const std::string tail = std::string(kClosingBanner) + "\r\nabc\r\n";
  ASSERT_GE(output.size(), tail.size());
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

TEST_F(MenuTest, KeyThreeShowsTheOldTableThenEntersANewRelation) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  s.Send("3");
  ASSERT_TRUE(s.WaitUntil([&] { return AtCountPrompt(s, mark); }, "the count prompt"));
  std::vector<std::string> expected = {"->key= 3"};
  for (const std::string& line : TableLines(kRelation)) expected.push_back(line);
  for (const std::string_view line : {std::string_view(), std::string_view(), kCountPrompt,
                                      std::string_view(), std::string_view()}) {
    expected.emplace_back(line);
  }
  EXPECT_EQ(s.Lines(mark), expected) << Joined(s.Lines(mark));

  // Fewer vertices: the table and the analyses use only the new ones.
  const Rows smaller = {"00", "10"};
  ASSERT_TRUE(EnterRelation(smaller));
  ExpectComponentsOnKeyOne(smaller, {{0, 1}});

  const std::size_t two = PressAtMenu("2");
  const std::vector<std::string> strong = StrongReport({}, "ab");
  const auto lines = s.Lines(two);
  ASSERT_GT(lines.size(), TableLines(smaller).size() + 1 + strong.size());
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + 1 + TableLines(smaller).size() + 1,
                               lines.begin() + 1 + TableLines(smaller).size() + 1 + strong.size()),
      strong)
      << Joined(lines);
  EndNormally();
}

}  // namespace
}  // namespace graphcomp::e2e
