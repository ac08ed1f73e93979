/*
 * Runs the whole program against a ScriptedConsole and checks how its screens follow one another.
 * The expected text of tables and reports is produced by calling the same screen functions on
 * their own console, so these tests pin the order and joins of the screens and not their layout.
 * The MenuLoop fixture queues the start of a session; a test adds keys and lines, then runs the
 * program once. Everything has to be queued before that run, because a single call goes from the
 * banner to the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/components.h"
#include "screens/screens.h"
#include "tests/support/relations.h"
#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

// The text ends in "->" without a line break, so the echo of the first key follows on the same
// line. In the heading, the space after \xEE also ends that escape, as a hex escape takes in every
// hex digit that follows it.
const std::string kMenu =
    "= \x8C\xA5\xAD\xEE ================\r\n"
    "  1:   Poisk svyaznyh komponent Grafa\r\n"
    "  2:   Poisk silno svyaznyh komponent orientirovanogo grafa \r\n"
    "  3:   Vvesti binarnoe otnowenie snovo\r\n"
    "Esc:   Vyhod\r\n"
    "=======================\r\n"
    "->";
const std::string kStartBanner =
    "======================================\r\n"
    "Programma poisca komponent Grafa ,najmite ENTER\r\n";
const std::string kClosing =
    "\r\n"
    "======================================\r\n"
    "Konec raboty programmy,najmite Enter\r\n";

// The relation of the session: b -> a, so the two analyses differ.
const std::vector<std::string> kRows = {"00", "10"};

// Runs one screen function on its own matrix and console and returns just what it wrote. The
// vertex count is taken from the number of rows, so the two cannot disagree.
std::string Captured(const std::function<void(Console&, RelationMatrix&, std::int16_t)>& write,
                     const std::vector<std::string>& rows = kRows) {
  RelationMatrix matrix = test::MatrixFromRows(rows);
  const auto count = static_cast<std::int16_t>(rows.size());
  ScriptedConsole console;
  write(console, matrix, count);
  return console.Output();
}

std::string Table(const std::vector<std::string>& rows = kRows) {
  return Captured([](Console& c, RelationMatrix& m, std::int16_t n) { ShowRelation(c, m, n); },
                  rows);
}
std::string Components() {
  return Captured([](Console& c, RelationMatrix& m, std::int16_t n) { ReportComponents(c, m, n); });
}
std::string StrongComponents() {
  return Captured(
      [](Console& c, RelationMatrix& m, std::int16_t n) { ReportStrongComponents(c, m, n); });
}

// The key is added as a string of length one, which keeps a key of 0 in the text. Passed as a C
// string, it would end the text and vanish.
std::string Echo(KeyCode key) {
  if (key == kKeyEsc) return "key = Esc\r\n";
  return "key= " + std::string(1, static_cast<char>(key)) + "\r\n";
}

// The string_view carries its length, so a 0 among the keys is echoed like the others instead of
// cutting the list short.
std::string Echoes(std::string_view keys) {
  std::string out;
  for (const char key : keys) out += Echo(static_cast<KeyCode>(key));
  return out;
}

// A session that has entered kRows and shows its first menu.
class MenuLoop : public testing::Test {
 protected:
  // The order follows the program's reads: the empty line answers the ENTER wait of the banner,
  // "2" is the vertex count, and then comes one line per row. The first key a test queues is
  // therefore read at the first menu.
  MenuLoop() {
    console.QueueLine("");
    console.QueueLine("2");
    for (const std::string& row : kRows) console.QueueLine(row);
  }

  // Runs the program to its end; returns what it wrote after the first menu.
  std::string RunAfterFirstMenu() {
    // Returns only when the program has ended, so the keys and the closing line must already be
    // queued. Otherwise the console runs out and throws ConsoleClosed.
    RunProgram(console);
    const std::string& out = console.Output();
    const std::size_t firstMenu = out.find(kMenu);
    EXPECT_NE(firstMenu, std::string::npos);
    return out.substr(firstMenu + kMenu.size());
  }

  // Esc leaves the menu and the empty line answers the closing ENTER wait. Both are needed for a
  // normal end.
  void QueueEnd() {
    console.QueueKeys("\x1b");
    console.QueueLine("");
  }

  // The last line break is the echo of the ENTER that answers the closing text, not part of that
  // text.
  static std::string End() { return Echo(kKeyEsc) + "\r\n" + kClosing + "\r\n"; }

  ScriptedConsole console;
};

// The two extra characters after the banner are the line break echoed for ENTER. The "10" before
// the table is the echo of the last row, which shows that the table follows the entry directly.
TEST_F(MenuLoop, StartsOnAClearedScreenAndEntersTheRelation) {
  QueueEnd();
  RunProgram(console);
  EXPECT_EQ(console.ClearCount(), 1);
  const std::string entry{console.OutputSinceClear().substr(0, kStartBanner.size() + 2)};
  EXPECT_EQ(entry, kStartBanner + "\r\n");
  const std::string& out = console.Output();
  EXPECT_NE(out.find("10\r\n" + Table() + "\r\n" + kMenu), std::string::npos);
  EXPECT_TRUE(console.ScriptDone());
}

// The expected text is held as a function, so the screens that produce it run inside the test body
// and not while the parameters are being listed.
struct PassCase {
  const char* what;
  std::string keys;  // waiting together at the menu
  std::function<std::string()> after;
};

// Uses WithParamInterface because MenuLoop already derives from testing::Test; TestWithParam would
// bring in a second Test base.
class MenuPass : public MenuLoop, public testing::WithParamInterface<PassCase> {};

// Keys queued by one call wait together and are used up in one pass. The Esc from QueueEnd is a
// separate batch, so it is read at the next menu; in the same batch it would be the last key and
// end the program at once.
TEST_P(MenuPass, EchoesEveryKeyAndActsOnTheLast) {
  console.QueueKeys(GetParam().keys);
  QueueEnd();
  EXPECT_EQ(RunAfterFirstMenu(), Echoes(GetParam().keys) + GetParam().after() + kMenu + End())
      << GetParam().what;
}

// A pass shows the table and an empty line even if the last key is no choice; 1 and 2 add their
// report. Some literals are split because "\x1b1" and "\01" would each be read as a single escape,
// and strings that start with 0 give their length because the 0 would otherwise end them. In the
// scan code case the second code, 49, is the character 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, MenuPass,
    testing::Values(
        PassCase{"connected components", "1", [] { return Table() + "\r\n" + Components(); }},
        PassCase{"strong components", "2", [] { return Table() + "\r\n" + StrongComponents(); }},
        PassCase{"several keys, the last acts", "4x2",
                 [] { return Table() + "\r\n" + StrongComponents(); }},
        PassCase{"esc then 1 together",
                 "\x1b"
                 "1",
                 [] { return Table() + "\r\n" + Components(); }},
        PassCase{"esc then enter together", "\x1b\r", [] { return Table() + "\r\n"; }},
        PassCase{"no choice: 4", "4", [] { return Table() + "\r\n"; }},
        PassCase{"no choice: space", " ", [] { return Table() + "\r\n"; }},
        PassCase{"no choice: enter", "\r", [] { return Table() + "\r\n"; }},
        PassCase{"arrow key arrives as 0 and its code", std::string("\0H", 2),
                 [] { return Table() + "\r\n"; }},
        PassCase{"a scan code of 49 acts as 1",
                 std::string("\0"
                             "1",
                             2),
                 [] { return Table() + "\r\n" + Components(); }},
        PassCase{"ctrl-c is an ordinary key", "\x03", [] { return Table() + "\r\n"; }}));

// The 1 is echoed but starts no analysis, because Esc is the last key of the batch. The mirrored
// order, Esc then 1, runs the analysis and goes on.
TEST_F(MenuLoop, OneThenEscTogetherEndsWithoutTable) {
  console.QueueKeys("1\x1b");
  console.QueueLine("");
  EXPECT_EQ(RunAfterFirstMenu(), Echo('1') + Echo(kKeyEsc) + "\r\n" + kClosing + "\r\n");
  EXPECT_TRUE(console.ScriptDone());
}

// The two keys are 0 and 27. The second is handled as a plain Esc, even though it follows a 0.
TEST_F(MenuLoop, ScanCodeOfEscEndsTheProgram) {
  console.QueueKeys(std::string("\0\x1b", 2));
  console.QueueLine("");
  EXPECT_EQ(RunAfterFirstMenu(), "key= " + std::string(1, '\0') + "\r\n" + End());
}

// Position 0 shows that nothing comes between the echo of 3 and the old table. The new table leads
// straight into the menu, without the extra empty line seen after the first entry. In the new
// relation a points to b and c, so all three vertices form one component.
TEST_F(MenuLoop, EnterAgainShowsOldTableThenPromptsThenNewTable) {
  console.QueueKeys("3");
  console.QueueLine("3");
  for (const char* row : {"011", "000", "000"}) console.QueueLine(row);
  console.QueueKeys("1");
  QueueEnd();
  const std::string after = RunAfterFirstMenu();
  const std::vector<std::string> newRows = {"011", "000", "000"};
  const std::size_t oldTable = after.find(Echo('3') + Table() + "\r\n\r\nVvedite 4islo");
  const std::size_t newTable = after.find("000\r\n" + Table(newRows) + kMenu);
  EXPECT_EQ(oldTable, 0u);
  EXPECT_NE(newTable, std::string::npos);
  // The analysis then sees the new relation only.
  EXPECT_NE(after.find("V grafe naydeno 1 komponent= \r\n\r\nkomponenta 1 - a b c \r\n"),
            std::string::npos);
}

// The typed characters appear between the closing text and the line break of ENTER, and the
// program still ends normally.
TEST_F(MenuLoop, CharactersTypedAtTheClosingWaitAreEchoedAndDropped) {
  console.QueueKeys("\x1b");
  console.QueueKeys("xyz");
  console.QueueLine("");
  EXPECT_EQ(RunAfterFirstMenu(), Echo(kKeyEsc) + "\r\n" + kClosing + "xyz\r\n");
}

// The four extra characters are "^C" and its line break. Comparing the end of the output shows
// that the break came right at the menu. Unlike the key \x03 in the cases above, a queued break
// leaves RunProgram as an exception.
TEST_F(MenuLoop, BreakKeyAtTheMenuWritesCaretC) {
  console.QueueBreak();
  EXPECT_THROW(RunProgram(console), BreakPressed);
  EXPECT_EQ(console.Output().substr(console.Output().size() - kMenu.size() - 4), kMenu + "^C\r\n");
}

// Only the start of the session is queued, so the first read at the menu finds nothing and the
// exception ends the loop.
TEST_F(MenuLoop, KeysRunningOutEndTheProgram) { EXPECT_THROW(RunProgram(console), ConsoleClosed); }

}  // namespace
}  // namespace graphcomp
