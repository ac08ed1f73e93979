// How the program's output reaches the terminal: in few writes, the line
// being edited kept right when the window changes size, and the whole
// screen drawn again when the program is continued after a stop.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"
#include "tests/support/scratch.h"

namespace graphcomp::e2e {
namespace {

// The transcript lines from `from` on, without the blanks that erasing left
// at their ends.
std::vector<std::string> TrimmedLines(const PtySession& s, std::size_t from) {
  std::vector<std::string> lines = s.Lines(from);
  for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
  return lines;
}

// The write calls in a trace of `strace -e trace=write`, from the first one
// whose bytes begin with `first` up to the one before the first whose bytes
// begin with `next`. Nothing when either is missing.
std::optional<int> WritesBetween(const std::string& traceFile, const std::string& first,
                                 const std::string& next) {
  std::ifstream trace(traceFile);
  std::string line;
  std::optional<int> count;
  while (std::getline(trace, line)) {
    if (line.find("write(") == std::string::npos) continue;
    if (line.find("\"" + next) != std::string::npos) return count;
    if (!count && line.find("\"" + first) != std::string::npos) count = 0;
    if (count) ++*count;
  }
  return std::nullopt;
}

using ScreenWritesTest = ProgramTest;

// A menu pass draws the echo, a table of 31 lines of up to 107 characters and
// the menu: it must reach a slow terminal in one piece, not in hundreds.
TEST_F(ScreenWritesTest, OneMenuPassAtTwentySixVerticesTakesAtMostThreeWrites) {
  if (access("/usr/bin/strace", X_OK) != 0) {
    FAIL() << "strace is needed to count the writes: tools/install-test-deps installs it";
  }
  const test::ScratchFolder folder;
  const std::string trace = folder.Path("writes.trace");
  PtySession::Options options;
  // LeakSanitizer cannot run under ptrace; in a sanitized build the leak
  // check is left to the other tests.
  const char* asanOptions = std::getenv("ASAN_OPTIONS");
  const std::string noLeakCheck =
      "ASAN_OPTIONS=" + std::string(asanOptions ? asanOptions : "") + ":detect_leaks=0";
  options.runUnder = {
      "/usr/bin/env", noLeakCheck, "/usr/bin/strace", "-f", "-e", "trace=write", "-s", "16",
      "-o",           trace};
  const Rows rows = TwentySixRows(2, 3);
  ASSERT_TRUE(StartWith(rows, options));
  PtySession& s = Session();
  const std::size_t mark = PressAtMenu("x");
  EXPECT_EQ(s.Lines(mark), Wrapped(MenuPassScreen({"->key= x"}, rows), 80))
      << Joined(s.Lines(mark));
  EndNormally();
  const std::optional<int> writes = WritesBetween(trace, "key= ", "key = Esc");
  ASSERT_TRUE(writes.has_value()) << "no menu pass found in the trace " << trace;
  std::cout << "[ figure ] one menu pass at 26 vertices: " << *writes << " write calls\n";
  RecordProperty("menu_pass_writes", *writes);
  EXPECT_LE(*writes, 3);
}

// The time from a menu key to the whole screen after it, as a figure in the
// test log; nothing asserts on it.
TEST_F(ScreenWritesTest, KeyToScreenTimeOfAMenuPassIsLogged) {
  const Rows rows = TwentySixRows(2, 3);
  ASSERT_TRUE(StartWith(rows));
  std::vector<double> millis;
  for (int pass = 0; pass < 21; ++pass) {
    const auto start = Clock::now();
    PressAtMenu("x");
    ASSERT_TRUE(AtMenu(Session()));
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  std::cout << "[ figure ] menu key to the whole screen at 26 vertices: median "
            << millis[millis.size() / 2] << " ms, fastest " << millis.front() << " ms, slowest "
            << millis.back() << " ms over " << millis.size() << " passes\n";
  RecordProperty("key_to_screen_median_ms", std::to_string(millis[millis.size() / 2]));
  EndNormally();
}

struct LongLine {
  std::string name;
  int columnsBefore;
  int columnsAfter;
  std::size_t typed;
  std::size_t backspaces;
  friend void PrintTo(const LongLine& c, std::ostream* os) { *os << c.name; }
};

class ResizeDuringALineTest : public ProgramTest, public testing::WithParamInterface<LongLine> {};

// The line typed so far, from its first screen line on, as it should show at
// `columns`; the cursor right after it. The line may start on a fresh screen
// line after a resize, but it must stay there while it is edited.
testing::AssertionResult ShowsTheLine(const PtySession& s, const std::string& text,
                                      std::size_t& start) {
  const int columns = s.Columns();
  const std::size_t rowsAbove = text.size() / static_cast<std::size_t>(columns);
  const std::size_t first = s.CursorLine() - rowsAbove;
  const auto expected = Wrapped({text}, columns);
  if (TrimmedLines(s, first) != expected ||
      s.Cursor().col != static_cast<int>(text.size() % columns)) {
    return testing::AssertionFailure()
           << "the line |" << text << "| is not shown from line " << first << " on:\n"
           << s.DumpScreen();
  }
  if (start != 0 && first != start) {
    return testing::AssertionFailure()
           << "the line moved from line " << start << " to " << first << "\n"
           << s.DumpScreen();
  }
  start = first;
  return testing::AssertionSuccess();
}

TEST_P(ResizeDuringALineTest, EditingFollowsTheLineOnTheScreen) {
  const LongLine& c = GetParam();
  ASSERT_TRUE(StartAtFirstRow(3));
  PtySession& s = Session();
  if (c.columnsBefore != s.Columns()) s.Resize(c.columnsBefore, 25);
  const std::size_t mark = s.CursorLine();
  std::string text;
  for (std::size_t i = 0; i < c.typed; ++i) text += static_cast<char>('A' + i % 26);
  s.Send(text);
  std::size_t start = 0;
  ASSERT_TRUE(s.WaitUntil([&] { return ShowsTheLine(s, text, start); }, "the typed line"));
  ASSERT_EQ(start, mark);

  s.Resize(c.columnsAfter, 25);
  start = 0;
  for (std::size_t i = 1; i <= c.backspaces; ++i) {
    SCOPED_TRACE("after backspace " + std::to_string(i));
    s.Send("\x7f");
    text.pop_back();
    ASSERT_TRUE(s.WaitUntil([&] { return ShowsTheLine(s, text, start); }, "the shorter line"))
        << ShowsTheLine(s, text, start);
  }
  s.Send("xyz");
  text += "xyz";
  ASSERT_TRUE(s.WaitUntil([&] { return ShowsTheLine(s, text, start); }, "the typed xyz"))
      << ShowsTheLine(s, text, start);

  // Esc takes every character off the screen.
  s.Send("\x1b");
  ASSERT_TRUE(s.WaitUntil([&] { return s.CursorLine() == start && s.Cursor().col == 0; },
                          "the cursor at the start of the line"));
  const std::vector<std::string> cleared = TrimmedLines(s, start);
  EXPECT_EQ(cleared, std::vector<std::string>{""}) << s.DumpScreen();
  for (std::size_t line = start + 1; line < start + 4; ++line) {
    EXPECT_EQ(s.Line(line).find_first_not_of(' '), std::string::npos) << "line " << line << "\n"
                                                                      << s.DumpScreen();
  }
  // And the row typed anew is the one taken: the ruler of row b follows.
  s.Send("010\r");
  ASSERT_TRUE(s.WaitUntil(
      [&] {
        return s.CursorLine() > start + 2 && s.Cursor().col == 0 &&
               s.Line(s.CursorLine() - 1) == Ruler(3);
      },
      "the ruler of row b"));
  EXPECT_EQ(TrimmedLines(s, start).front(), "010");
}

INSTANTIATE_TEST_SUITE_P(Widths, ResizeDuringALineTest,
                         testing::Values(LongLine{"WiderPastTheBreak", 40, 80, 60, 25},
                                         LongLine{"WiderToTheLengthOfTheLine", 40, 60, 60, 25},
                                         LongLine{"NarrowerThanTheLine", 80, 40, 60, 25},
                                         LongLine{"NarrowerOverThreeRows", 100, 30, 95, 70},
                                         LongLine{"NarrowerStillHoldingTheLine", 80, 60, 30, 10},
                                         LongLine{"WiderOnOneRow", 40, 80, 30, 10}),
                         CaseName<LongLine>);

enum class StopAt { kMenu, kRow, kLongRow };

struct Stop {
  std::string name;
  StopAt where;
  std::string typed;  // in a row
  int rows;           // of the window
  // What the shell does to the terminal while the program is stopped.
  std::string shellWrites;
  friend void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }
};

class StopAndContinueTest : public ProgramTest, public testing::WithParamInterface<Stop> {};

// What a shell writes on the terminal while the program is stopped.
constexpr std::string_view kShellLines =
    "\n[1]+  Stopped                 graphcomp\n$ fg\ngraphcomp\n";
// A shell that cleared the screen and left its prompt at the top.
constexpr std::string_view kShellClears = "\x1b[H\x1b[2J$ clear\n$ fg\n";
// Something that wrote all over the screen and left the cursor at its top.
constexpr std::string_view kScribble =
    "\x1b[H#######################################################\x1b[5;9H####\x1b[H";

// As less and vim do, the program draws its whole screen again after a stop:
// every row it showed, the cursor where it stood, whatever the shell wrote
// meanwhile.
TEST_P(StopAndContinueTest, TheScreenComesBackAsItWas) {
  const Stop& c = GetParam();
  const Rows rows = {"010", "001", "100"};
  PtySession::Options options;
  options.rows = c.rows;
  PtySession& s = Launch(options);
  ASSERT_TRUE(PassBanner());
  if (c.where == StopAt::kMenu) {
    ASSERT_TRUE(EnterRelation(rows));
  } else {
    ASSERT_TRUE(TypeCount(3));
    s.Send(c.typed);
    ASSERT_TRUE(s.WaitUntil(
        [&] {
          return s.Cursor().col == static_cast<int>(c.typed.size() % s.Columns()) &&
                 TrimmedLines(s, s.CursorLine() - c.typed.size() / s.Columns()) ==
                     Wrapped({c.typed}, s.Columns());
        },
        "the echo of the typed text"));
  }
  const ScreenShot before = ShotOf(s);
  s.Signal(SIGTSTP);
  ASSERT_TRUE(s.WaitForStop());
  s.WriteAsOtherProcess(c.shellWrites);
  ASSERT_NE(ShotOf(s), before) << "the shell's writing left the screen as it was";
  s.Signal(SIGCONT);
  ASSERT_TRUE(s.WaitForContinue());
  ASSERT_TRUE(WaitForScreen(s, before, "the screen drawn again"));

  // Typing goes on where the line stands.
  if (c.where == StopAt::kMenu) {
    ExpectComponentsOnKeyOne(rows, {"abc"});
  } else {
    const std::size_t start = s.CursorLine() - c.typed.size() / s.Columns();
    s.Send(std::string(c.typed.size(), '\x7f') + "010\r");
    ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, 1, 3, start); }, "row b"));
    EXPECT_EQ(TrimmedLines(s, start).front(), "010") << s.DumpScreen();
  }
  const auto mode = s.ModeNow();
  ASSERT_TRUE(mode.has_value());
  EXPECT_FALSE(SameMode(*mode, s.ModeBefore())) << "raw mode was not taken again";
}

INSTANTIATE_TEST_SUITE_P(
    Places, StopAndContinueTest,
    testing::Values(
        Stop{"AtTheMenu", StopAt::kMenu, "", 25, std::string(kShellLines)},
        Stop{"AtTheMenuOfAScrolledScreen", StopAt::kMenu, "", 12, std::string(kShellLines)},
        Stop{"AtTheMenuAfterTheShellCleared", StopAt::kMenu, "", 25, std::string(kShellClears)},
        Stop{"InARow", StopAt::kRow, "01", 25, std::string(kShellLines)},
        Stop{"InARowOverTwoScreenLines", StopAt::kLongRow, std::string(100, '1'), 25,
             std::string(kShellLines)},
        Stop{"InARowUnderAScribble", StopAt::kRow, "01", 10, std::string(kScribble)}),
    CaseName<Stop>);

}  // namespace
}  // namespace graphcomp::e2e
