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

// What the last key of a case leads to. It selects both the screen that ExpectedPass builds and,
// in the test, which state to wait for.
enum class Outcome { kTable, kComponents, kStrongComponents, kClosingBanner };

struct MenuCase {
  std::string name;
  std::string keys;  // sent in one write
  // One string a screen line. The first starts with "->" because the menu's prompt already stands
  // on that line. A key without a character takes two lines, a blank for the 0 and then the glyph
  // of its scan code: the up arrow gives "key=  " and "key= H".
  std::vector<std::string> echo;
  Outcome outcome;
  friend void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }
};

// The whole screen from the prompt line on, so a stray or missing line fails the comparison too.
// The closing banner's list ends with an empty string for the line the cursor is left on.
std::vector<std::string> ExpectedPass(const MenuCase& c) {
  switch (c.outcome) {
    case Outcome::kClosingBanner:
      return Concat({c.echo, {"", "", std::string(kBannerRule), std::string(kClosingBanner), ""}});
    case Outcome::kComponents:
      return MenuPassScreen(c.echo, kRelation, ComponentsReport({"abcd"}));
    case Outcome::kStrongComponents:
      return MenuPassScreen(c.echo, kRelation, StrongReport({"ab", "cd"}, ""));
    // Leaves the switch for the return below it: the relation's table with no report.
    case Outcome::kTable:
      break;
  }
  return MenuPassScreen(c.echo, kRelation);
}

class MenuKeysTest : public ProgramTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(MenuKeysTest, EchoesEveryKeyAndActsOnTheLast) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  // Taken before the keys are sent, so that the lines compared start at the prompt line with the
  // first echo.
  const std::size_t mark = s.CursorLine();
  s.Send(GetParam().keys);
  const bool closing = GetParam().outcome == Outcome::kClosingBanner;
  // The condition must fit the outcome: after a final Esc the menu does not come back, and waiting
  // for it would fail the case.
  ASSERT_TRUE(s.WaitUntil([&] { return closing ? AtClosingBanner(s, mark) : AtMenu(s, mark); },
                          closing ? "the closing banner" : "the menu again"));
  const std::vector<std::string> expected = ExpectedPass(GetParam());
  EXPECT_EQ(s.Lines(mark), expected) << "got:\n"
                                     << Joined(s.Lines(mark)) << "expected:\n"
                                     << Joined(expected);
  if (closing) {
    // Esc and then Enter at the closing banner: the line ends, the program too.
    s.Send("\x1b\r");
    ExpectEndedWith(s, 0);
  }
}

// Built by count, because a string made from the literal "\0" would stop at the NUL and be empty.
const std::string kNul(1, '\0');

// Where a 1 follows an escape byte or sequence, the literal is split: "\x1b1" would be read as a
// single hex escape. CtrlC and NulByte end in the same glyph; only the blank line before it tells
// the character 3 from the scan code 3.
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
    CaseName<MenuCase>);

using MenuTest = ProgramTest;

TEST_F(MenuTest, ClosingBannerTakesOneLineThenTheProgramEnds) {
  ASSERT_TRUE(StartWith(kRelation));
  ASSERT_TRUE(PressForClosingBanner());
  PtySession& s = Session();
  const std::size_t typed = s.CursorLine();
  // Typed characters are echoed and dropped; the program waits for Enter.
  s.Send("abc");
  // Waiting for the echo first makes sure the characters have reached the terminal before the
  // program is checked to be still running.
  ASSERT_TRUE(s.WaitUntil([&] { return s.Line(typed) == "abc"; }, "the echo of abc"));
  EXPECT_FALSE(s.Ended());
  s.Send("\r");
  ExpectEndedWith(s, 0);
  // Nothing follows the echo of that line's end.
  const std::string& output = s.Output();
  // Compared with the raw output, at its very end, so that anything written after the last line
  // end would show.
  const std::string tail = std::string(kClosingBanner) + "\r\nabc\r\n";
  // Without this, a shorter output would make the unsigned subtraction below wrap and substr
  // throw.
  ASSERT_GE(output.size(), tail.size());
  EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
}

TEST_F(MenuTest, KeyThreeShowsTheOldTableThenEntersANewRelation) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  // Empty when the count prompt did not come, so it is checked before it is dereferenced.
  const auto mark = PressForCountPrompt();
  ASSERT_TRUE(mark);
  const std::vector<std::string> expected =
      Concat({{"->key= 3"}, TableLines(kRelation), {"", "", std::string(kCountPrompt), "", ""}});
  EXPECT_EQ(s.Lines(*mark), expected) << Joined(s.Lines(*mark));

  // Fewer vertices: the table and the analyses use only the new ones.
  const Rows smaller = {"00", "10"};
  // Needs the program at the count prompt, where key 3 has left it.
  ASSERT_TRUE(EnterRelation(smaller));
  ExpectComponentsOnKeyOne(smaller, {"ab"});

  // The smaller relation has only b→a, with no way back: a and b are connected, but form no strong
  // component together, so the report has an empty list and names both as left over. In kRelation,
  // ab and cd take up every vertex and nothing is left over.
  const std::size_t two = PressAtMenu("2");
  EXPECT_EQ(s.Lines(two), MenuPassScreen({"->key= 2"}, smaller, StrongReport({}, "ab")))
      << Joined(s.Lines(two));
  EndNormally();
}

}  // namespace
}  // namespace graphcomp::e2e
