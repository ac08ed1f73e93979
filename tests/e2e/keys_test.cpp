// Keys as real terminals send them, through the built program on a pty: every
// key string of the terminfo database at the menu, the keypad's Enter ending
// a row, and a sequence left unfinished.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "console/key_table.h"
#include "tests/e2e/program_screens.h"
#include "tests/support/terminfo_keys.h"
#include "tests/support/test_names.h"

namespace graphcomp::e2e {
namespace {

const Rows kRelation = {"01", "10"};

// The menu's echo line of one key, as the screen shows it.
std::string EchoOf(KeyCode key) {
  if (key == kKeyEnter) return "key= ";  // the carriage return acts
  return "key= " + Glyph(key);
}

// The echo lines of `keys` at the menu: the first follows the prompt.
std::vector<std::string> EchoLines(const std::vector<KeyCode>& keys) {
  std::vector<std::string> lines;
  for (const KeyCode key : keys) lines.push_back((lines.empty() ? "->" : "") + EchoOf(key));
  return lines;
}

// What the menu shows after a key other than 1, 2, 3 and Esc.
std::vector<std::string> RelationAgain() { return MenuPassScreen({}, kRelation); }

// Whether `echo` is that of exactly one key: a character, or 0 and a scan
// code of a known key.
bool IsOneKeyEcho(const std::vector<std::string>& echo) {
  if (echo.size() == 1) return echo[0] != "->key = Esc";
  if (echo.size() != 2 || echo[0] != "->" + EchoOf(kScanCodeFollows)) return false;
  for (int code = 1; code < 256; ++code) {
    const auto scan = static_cast<KeyCode>(code);
    if (key_table::IsScanCode(scan) && echo[1] == EchoOf(scan)) return true;
  }
  return false;
}

class TerminfoKeysAtTheMenu : public ProgramTest,
                              public testing::WithParamInterface<std::string> {};

// One session a terminal: each key string, then "x", in one write.
TEST_P(TerminfoKeysAtTheMenu, EachIsOneKeyAndTheNextArrives) {
  const std::vector<terminfo::KeyString> all = terminfo::EscapeKeyStrings(GetParam());
  ASSERT_FALSE(all.empty());
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::vector<std::string> after = Concat({{"key= x"}, RelationAgain()});
  for (const terminfo::KeyString& key : all) {
    SCOPED_TRACE(key.capability + "=" + terminfo::Printable(key.bytes));
    const std::size_t mark = s.CursorLine();
    s.Send(key.bytes + "x");
    ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu again"));
    const std::vector<std::string> lines = s.Lines(mark);
    ASSERT_GT(lines.size(), after.size()) << Joined(lines);
    const std::vector<std::string> echo(lines.begin(), lines.end() - after.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - after.size(), lines.end()), after)
        << Joined(lines);
    EXPECT_TRUE(IsOneKeyEcho(echo)) << Joined(lines);
    if (const auto expected = terminfo::PcKeysOf(key, all)) {
      EXPECT_EQ(echo, EchoLines(*expected)) << Joined(lines);
    }
  }
  EndNormally();
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeysAtTheMenu,
                         testing::ValuesIn(terminfo::TestedTerminals()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           return test::TestNameOf(info.param);
                         });

using AltKeysAtTheMenu = ProgramTest;

// Alt with a special key as terminals that send Alt as Esc send it: Esc and
// the key's sequence are one key at the menu, not Esc (which would leave the
// menu) and then the key.
TEST_F(AltKeysAtTheMenu, EscAndAKeysSequenceAreOneKey) {
  struct AltKey {
    const char* what;
    std::string bytes;
    KeyCode code;
  };
  const AltKey keys[] = {
      {"alt down", "\x1b\x1b[B", 160},
      {"application alt up", "\x1b\x1bOA", 152},
      {"alt page up", "\x1b\x1b[5~", 153},
      {"alt F1", "\x1b\x1bOP", 104},
  };
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  for (const AltKey& key : keys) {
    SCOPED_TRACE(key.what);
    const std::size_t mark = s.CursorLine();
    s.Send(key.bytes + "x");
    ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu again"));
    const std::vector<std::string> expected =
        Concat({EchoLines({kScanCodeFollows, key.code}), {"key= x"}, RelationAgain()});
    EXPECT_EQ(s.Lines(mark), expected) << Joined(s.Lines(mark));
  }
  EndNormally();
}

struct KeypadEnter {
  std::string name;
  std::string enter;
  friend void PrintTo(const KeypadEnter& c, std::ostream* os) { *os << c.name; }
};

class KeypadEnterTest : public ProgramTest, public testing::WithParamInterface<KeypadEnter> {};

// tmux sends the keypad's Enter as a line feed, xterm in application keypad
// mode as "ESC O M": both end a row as Enter does.
TEST_P(KeypadEnterTest, EndsARow) {
  ASSERT_TRUE(StartAtFirstRow(kRelation.size()));
  PtySession& s = Session();
  ASSERT_TRUE(SendAtRow(kRelation[0] + GetParam().enter, 1, kRelation.size()));
  const std::size_t mark = s.CursorLine();
  s.Send(kRelation[1] + GetParam().enter);
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu"));
  const std::vector<std::string> lines = s.Lines(mark);
  const std::vector<std::string> table = TableLines(kRelation);
  ASSERT_GT(lines.size(), table.size()) << Joined(lines);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + table.size()), table)
      << Joined(lines);
  EndNormally();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeypadEnterTest,
                         testing::Values(KeypadEnter{"LineFeed", "\n"},
                                         KeypadEnter{"ApplicationMode", "\x1bOM"}),
                         CaseName<KeypadEnter>);

struct SlowSequence {
  std::string name;
  std::string first;  // left standing
  std::vector<std::string> echo;
  std::string later;  // sent 0.3 s after the first
  friend void PrintTo(const SlowSequence& c, std::ostream* os) { *os << c.name; }
};

class SlowSequenceTest : public ProgramTest, public testing::WithParamInterface<SlowSequence> {};

// Alt-[ or Alt-O, and a key a moment later: the sequence they begin is given
// up after the Esc wait, its bytes are the keys they are, and the later key
// arrives as itself.
TEST_P(SlowSequenceTest, GivesItsKeysAndTheLaterKeyArrives) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  const auto sent = Clock::now();
  s.Send(GetParam().first);
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu after the given-up keys"));
  EXPECT_EQ(s.Lines(mark), Concat({GetParam().echo, RelationAgain()})) << Joined(s.Lines(mark));
  std::this_thread::sleep_until(sent + std::chrono::milliseconds(300));
  const std::size_t later = s.CursorLine();
  s.Send(GetParam().later);
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, later); }, "the menu after the later key"));
  const std::vector<std::string> expected =
      MenuPassScreen({"->key= 1"}, kRelation, ComponentsReport({"ab"}));
  EXPECT_EQ(s.Lines(later), expected) << Joined(s.Lines(later));
  EndNormally();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SlowSequenceTest,
    testing::Values(SlowSequence{"AltBracket", "\x1b[", {"->key = Esc", "key= ["}, "1"},
                    SlowSequence{"AltO", "\x1bO", {"->key = Esc", "key= O"}, "1"},
                    SlowSequence{
                        "WithAParameter", "\x1b[5", {"->key = Esc", "key= [", "key= 5"}, "1"}),
    CaseName<SlowSequence>);

}  // namespace
}  // namespace graphcomp::e2e
