// What the terminal can do to the program: go away, stop and continue it,
// change its size, flood it with input, send bytes that are no characters.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/program_screens.h"
#include "tests/support/sanitizers.h"
#include "tests/support/scratch.h"

namespace graphcomp::e2e {
namespace {

// The processes of process group `group` other than `except`, from /proc.
std::vector<pid_t> GroupMembersOtherThan(pid_t group, pid_t except) {
  std::vector<pid_t> members;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;  // ended meanwhile
    // pid (comm) state ppid pgrp ...: the name may hold blanks and
    // parentheses, so the fields are read after its last ')'.
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    pid_t parent = 0;
    pid_t processGroup = 0;
    fields >> state >> parent >> processGroup;
    const pid_t member = static_cast<pid_t>(std::stol(name));
    if (processGroup == group && member != except) members.push_back(member);
  }
  return members;
}

const Rows kRelation = {"010", "001", "100"};  // the cycle a→b→c→a

// user + system CPU seconds of a running process, from /proc.
double CpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14 || index == 15) ticks += std::stod(field);  // utime, stime
    if (index == 15) break;
  }
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

enum class Where { kStartBanner, kRow, kMenu, kClosingBanner };

struct Gone {
  std::string name;
  Where where;
  bool hangupBlocked;
  friend void PrintTo(const Gone& c, std::ostream* os) { *os << c.name; }
};

class TerminalGoneTest : public ProgramTest, public testing::WithParamInterface<Gone> {};

TEST_P(TerminalGoneTest, ProgramEndsAtOnceWithoutSpinning) {
  const Where where = GetParam().where;
  PtySession::Options options;
  options.hangupBlocked = GetParam().hangupBlocked;
  Launch(options);
  PtySession& s = Session();
  if (where == Where::kStartBanner) {
    ASSERT_TRUE(s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner"));
  } else {
    ASSERT_TRUE(PassBanner());
  }
  if (where == Where::kRow) {
    ASSERT_TRUE(TypeCount(3));
    ASSERT_TRUE(SendAtRow("010\r", 1, 3));
    s.Send("01");
    ASSERT_TRUE(s.WaitUntil([&] { return s.Cursor().col == 2; }, "the echo of 01"));
  }
  if (where == Where::kMenu || where == Where::kClosingBanner) {
    ASSERT_TRUE(EnterRelation(kRelation));
  }
  if (where == Where::kClosingBanner) {
    ASSERT_TRUE(PressForClosingBanner());
  }
  const pid_t pid = s.Pid();
  s.CloseTerminal();
  if (!s.WaitUntil([&] { return s.Ended(); }, "the program to end after the terminal went away",
                   Scaled(std::chrono::milliseconds(1000)))) {
    ADD_FAILURE() << "still running, " << CpuSecondsOf(pid) << " s of CPU used so far";
    return;
  }
  const ProgramEnd end = *s.End();
  // It ends by the hangup signal or on its own when the terminal reads no
  // more; either way not by a crash, and not as if it had ended normally.
  if (GetParam().hangupBlocked) {
    EXPECT_TRUE(end.ExitedWith(1)) << end.Describe();
  } else {
    EXPECT_TRUE(end.KilledBy(SIGHUP) || end.ExitedWith(1)) << end.Describe();
  }
  EXPECT_LT(end.cpuSeconds, 0.2) << end.Describe();
  // The harness has reaped the program, so its own pid tells nothing; but the
  // program leads a process group of its own, and any child it left behind
  // would still be a member. Process numbers wrap (at 32768 on some
  // machines), and with the tests run side by side a new process may take
  // the program's number and lead a group of that number itself: so the
  // group must hold no process but one of that number. Under
  // AddressSanitizer, whose leak check at the program's end runs in a process
  // of its own, a member the program never started was seen to stay for over
  // a second when the tests ran side by side; there the plain build's run of
  // this test is the one that tells.
  if (test::kUnderAddressSanitizer) return;
  const auto leftBehind = [pid] { return GroupMembersOtherThan(pid, pid); };
  const auto deadline = std::chrono::steady_clock::now() + Scaled(std::chrono::milliseconds(1000));
  while (!leftBehind().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string members;
  for (const pid_t member : leftBehind()) {
    std::ifstream command("/proc/" + std::to_string(member) + "/comm");
    std::string name;
    std::getline(command, name);
    members += " " + std::to_string(member) + " (" + name + ")";
  }
  EXPECT_EQ(members, "") << "left in process group " << pid;
}

INSTANTIATE_TEST_SUITE_P(
    Places, TerminalGoneTest,
    testing::Values(Gone{"AtTheStartBanner", Where::kStartBanner, false},
                    Gone{"InARow", Where::kRow, false}, Gone{"AtTheMenu", Where::kMenu, false},
                    Gone{"AtTheClosingBanner", Where::kClosingBanner, false},
                    Gone{"AtTheStartBannerHangupBlocked", Where::kStartBanner, true},
                    Gone{"InARowHangupBlocked", Where::kRow, true},
                    Gone{"AtTheMenuHangupBlocked", Where::kMenu, true},
                    Gone{"AtTheClosingBannerHangupBlocked", Where::kClosingBanner, true}),
    CaseName<Gone>);

// After a stop and a continue: the terminal back in `running`, the raw mode
// the program had before it stopped.
bool WaitForRawModeAgain(PtySession& s, const termios& running) {
  return s.WaitUntil(
      [&] {
        const auto now = s.ModeNow();
        return now && SameMode(*now, running);
      },
      "raw mode again");
}

using JobControlTest = ProgramTest;

TEST_F(JobControlTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const auto running = s.ModeNow();
  ASSERT_TRUE(running.has_value());
  ASSERT_FALSE(SameMode(*running, s.ModeBefore())) << "the program never took raw mode";

  // Twice: the second stop must work like the first.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE("stop number " + std::to_string(round));
    s.Signal(SIGTSTP);
    ASSERT_TRUE(s.WaitForStop());
    const auto stopped = s.ModeNow();
    ASSERT_TRUE(stopped.has_value());
    EXPECT_TRUE(SameMode(*stopped, s.ModeBefore()))
        << "while stopped: " << DescribeMode(*stopped)
        << "\nbefore the start: " << DescribeMode(s.ModeBefore());

    const ScreenShot before = ShotOf(s);
    s.WriteAsOtherProcess("$ fg\n");
    s.Signal(SIGCONT);
    ASSERT_TRUE(s.WaitForContinue());
    EXPECT_TRUE(WaitForRawModeAgain(s, *running));
    EXPECT_TRUE(WaitForScreen(s, before, "the menu's screen drawn again"));
  }

  // It still answers, and still ends cleanly.
  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  EndNormally();  // which expects the terminal's mode as before the start
}

// Whether a stopped program gave the terminal back as it found it: line
// editing and echo on, as the shell needs them.
testing::AssertionResult GaveTheTerminalBack(const PtySession& s) {
  const auto mode = s.ModeNow();
  if (!mode) return testing::AssertionFailure() << "the terminal is gone";
  if ((mode->c_lflag & (ICANON | ECHO)) != (ICANON | ECHO) || !SameMode(*mode, s.ModeBefore())) {
    return testing::AssertionFailure() << "while stopped: " << DescribeMode(*mode)
                                       << "\nbefore the start: " << DescribeMode(s.ModeBefore());
  }
  return testing::AssertionSuccess();
}

struct CtrlZ {
  std::string name;
  Where where;
  friend void PrintTo(const CtrlZ& c, std::ostream* os) { *os << c.name; }
};

class CtrlZTest : public ProgramTest, public testing::WithParamInterface<CtrlZ> {
 protected:
  // Starts the program as a shell's foreground job and takes it to where
  // Ctrl-Z is pressed: the start banner, row a with "01" typed, or the menu.
  bool ReachThePlace() {
    PtySession::Options options;
    options.shellTakesTerminalOnStop = true;
    PtySession& s = Launch(options);
    switch (GetParam().where) {
      case Where::kStartBanner:
        return s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner");
      case Where::kRow:
        if (!PassBanner() || !TypeCount(kRelation.size())) return false;
        s.Send("01");
        return s.WaitUntil([&] { return s.Cursor().col == 2; }, "the echo of 01");
      case Where::kMenu:
        return PassBanner() && EnterRelation(kRelation);
      case Where::kClosingBanner:
        break;
    }
    return false;
  }

  // What is typed after the program came back, and what it must then do.
  void ExpectTypingWorks() {
    PtySession& s = Session();
    const std::size_t mark = s.CursorLine();
    switch (GetParam().where) {
      case Where::kStartBanner:
        s.Send("\r");
        ASSERT_TRUE(s.WaitUntil([&] { return AtCountPrompt(s, mark); }, "the count prompt"));
        ASSERT_TRUE(EnterRelation(kRelation));
        break;
      case Where::kRow:
        // The row goes on from the "01" typed before the stop.
        s.Send("0\r");
        ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, 1, kRelation.size(), mark); },
                                "the prompt for row b"));
        EXPECT_EQ(s.Line(mark), kRelation[0]) << s.DumpScreen();
        ASSERT_TRUE(TypeRows(kRelation, 1));
        break;
      case Where::kMenu:
      case Where::kClosingBanner:
        break;
    }
    ExpectComponentsOnKeyOne(kRelation, {"abc"});
    EndNormally();
  }
};

// Ctrl-Z under a job-control shell suspends the program as SIGTSTP does:
// the terminal is the shell's while the program stands, and after `fg` the
// program's screen is drawn again over what the shell wrote, the cursor
// where it stood.
TEST_P(CtrlZTest, SuspendsAndComesBackWithTheScreenDrawnAgain) {
  ASSERT_TRUE(ReachThePlace());
  PtySession& s = Session();
  const auto running = s.ModeNow();
  ASSERT_TRUE(running.has_value());
  const ScreenShot before = ShotOf(s);

  s.Send("\x1a");
  ASSERT_TRUE(s.WaitForStop());
  EXPECT_TRUE(GaveTheTerminalBack(s));
  s.WriteAsOtherProcess("\n[1]+  Stopped                 graphcomp\n$ fg\ngraphcomp\n");

  s.Foreground();
  ASSERT_TRUE(s.WaitForContinue());
  EXPECT_TRUE(WaitForRawModeAgain(s, *running));
  EXPECT_TRUE(WaitForScreen(s, before, "the screen drawn again"));
  ExpectTypingWorks();
}

INSTANTIATE_TEST_SUITE_P(Places, CtrlZTest,
                         testing::Values(CtrlZ{"AtTheStartBanner", Where::kStartBanner},
                                         CtrlZ{"InARow", Where::kRow},
                                         CtrlZ{"AtTheMenu", Where::kMenu}),
                         CaseName<CtrlZ>);

// The whole of /proc/PID/stat; empty once the process is gone.
std::string StatOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  return {std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
}

// The state letter of process `pid` ('T' when stopped); 0 when it is gone.
char StateOf(pid_t pid) {
  const std::string stat = StatOf(pid);
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() ? 0 : stat[close + 2];
}

// The one child of `parent`, or 0.
pid_t OnlyChildOf(pid_t parent) {
  const std::string task = std::to_string(parent);
  std::ifstream children("/proc/" + task + "/task/" + task + "/children");
  pid_t child = 0;
  pid_t another = 0;
  if (!(children >> child) || children >> another) return 0;
  return child;
}

// A command name as the kernel keeps it: at most 15 bytes.
std::string CommandNameOf(const std::string& fileName) { return fileName.substr(0, 15); }

// A link named `name` to `target` in a folder of its own, gone with it.
class TemporaryLink {
 public:
  TemporaryLink(const std::string& name, const std::filesystem::path& target) : name_(name) {
    std::filesystem::create_symlink(target, Path());
  }
  std::string Path() const { return folder_.Path(name_); }

 private:
  test::ScratchFolder folder_;
  std::string name_;
};

struct NamedParent {
  std::string name;
  std::string fileName;  // of the parent's command, which names the process
  friend void PrintTo(const NamedParent& c, std::ostream* os) { *os << c.name; }
};

class CtrlZUnderANamedParentTest : public ProgramTest,
                                   public testing::WithParamInterface<NamedParent> {};

// A shell's job may be a script that runs the program: the program is then
// in the script's process group, and only the script's parent, the shell,
// stands outside it. The program finds the script from /proc/PID/stat, whose
// name field holds the script's command name as it stands, parentheses,
// blanks and line ends included: Ctrl-Z must still suspend the program.
TEST_P(CtrlZUnderANamedParentTest, StillSuspends) {
  const NamedParent& c = GetParam();
  const TemporaryLink script(c.fileName, "/bin/dash");
  PtySession::Options options;
  // A command after the program: dash starts it as a child of its own, in
  // its group, instead of becoming it.
  options.runUnder = {script.Path(), "-c", "\"$0\" \"$@\"; exit $?"};
  ASSERT_TRUE(StartWith(kRelation, options));
  PtySession& s = Session();
  const std::string scriptStat = StatOf(s.Pid());
  ASSERT_NE(scriptStat.find("(" + CommandNameOf(c.fileName) + ")"), std::string::npos)
      << "the program's parent is not the script: " << scriptStat;
  const pid_t program = OnlyChildOf(s.Pid());
  ASSERT_GT(program, 0) << "the script has not one child";
  const ScreenShot before = ShotOf(s);

  s.Send("\x1a");
  // The harness sees the script stop, at once; the program stops once it
  // has given the terminal back.
  ASSERT_TRUE(s.WaitForStop());
  ASSERT_TRUE(s.WaitUntil([&] { return StateOf(program) == 'T'; }, "the program to stop"));
  EXPECT_TRUE(GaveTheTerminalBack(s));
  s.WriteAsOtherProcess("\n[1]+  Stopped                 graphcomp\n$ fg\ngraphcomp\n");
  s.Foreground();
  ASSERT_TRUE(s.WaitForContinue());
  EXPECT_TRUE(WaitForScreen(s, before, "the screen drawn again"));
  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  EndNormally();
}

INSTANTIATE_TEST_SUITE_P(Names, CtrlZUnderANamedParentTest,
                         testing::Values(NamedParent{"ACloseParenthesis", "x)"},
                                         NamedParent{"WhatLooksLikeTheFields", ") ( x) S 1 1"},
                                         NamedParent{"ALineEnd", "x\n)"},
                                         NamedParent{"CutToFifteenBytes", "sh) (sh) (sh) (sh)"}),
                         CaseName<NamedParent>);

// Linux's line discipline holds at most 4,095 typed bytes that the program
// has not read (a buffer of 4,096 that keeps one free); what is typed beyond
// them waits on the way until the program reads.
constexpr std::size_t kTerminalInputLimit = 4095;

using CtrlZAfterTypingAheadTest = ProgramTest;

// Keys typed while the program could not read (held by SIGSTOP, as a
// debugger or a loaded machine holds it), then Ctrl-Z, in one write: the
// program's first read takes the 4,095 keys that the terminal holds; the
// kernel passes Ctrl-Z on as soon as that read makes room, and the menu,
// having echoed each key into the queue for the screen, finds it when it
// looks for more keys. While the program is stopped the screen shows the
// echo of every key it took, the shell's words below them. Typed while the
// program reads, the keys would reach it in pieces of the kernel's choosing
// (2,048, 4,095 and 4,096 keys before the stop were all seen under load).
TEST_F(CtrlZAfterTypingAheadTest, TheEchoOfEveryKeyTakenIsOnTheScreenWhileStopped) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  s.Signal(SIGSTOP);
  ASSERT_TRUE(s.WaitForStop());
  const std::string keys(kTerminalInputLimit, 'x');
  s.Send(keys + "\x1a");
  // Only Ctrl-Z is left on the way: the first read cannot take it.
  ASSERT_TRUE(s.WaitUntil([&] { return s.UnreadInput() == kTerminalInputLimit; },
                          "the terminal's input buffer to fill"));
  s.Signal(SIGCONT);
  ASSERT_TRUE(s.WaitForStop());

  constexpr std::string_view kShellStopped = "[1]+  Stopped                 graphcomp";
  s.WriteAsOtherProcess(std::string(kShellStopped) + "\n$ ");
  ASSERT_TRUE(s.WaitUntil([&] { return s.Line(s.CursorLine()) == "$ "; }, "the shell's prompt"));
  std::vector<std::string> expected(keys.size(), "key= x");
  expected.front() = "->key= x";
  expected.emplace_back(kShellStopped);
  expected.emplace_back("$ ");
  const std::vector<std::string> lines = s.Lines(mark);
  const auto echoed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("key= x") != std::string::npos;
  });
  EXPECT_TRUE(lines == expected) << echoed << " echo lines; the screen:\n" << s.DumpScreen();

  // Continued, the pass of the last key ends as ever.
  s.Signal(SIGCONT);
  ASSERT_TRUE(s.WaitForContinue());
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s, mark + keys.size()); }, "the menu again"));
  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  EndNormally();
}

using CtrlZWithoutJobControlTest = ProgramTest;

// Started outside any job-control shell, nothing could continue the program
// after a stop: Ctrl-Z stays the key 26, echoed at the menu as its PC glyph,
// and dropped from a row as other control keys are.
TEST_F(CtrlZWithoutJobControlTest, IsAnOrdinaryKey) {
  PtySession::Options options;
  options.withoutJobControl = true;
  PtySession& s = Launch(options);
  ASSERT_TRUE(PassBanner());
  ASSERT_TRUE(TypeCount(kRelation.size()));
  const auto row = SendAtRow(
      "01\x1a"
      "0\r",
      1, kRelation.size());
  ASSERT_TRUE(row);
  EXPECT_EQ(s.Line(*row), kRelation[0]);
  ASSERT_TRUE(TypeRows(kRelation, 1));
  const std::size_t mark = PressAtMenu("\x1a");
  EXPECT_EQ(s.Lines(mark), MenuPassScreen({"->key= " + Glyph(0x1A)}, kRelation))
      << Joined(s.Lines(mark));
  EXPECT_FALSE(s.Ended());
  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  EndNormally();
}

struct Resize {
  std::string name;
  bool duringRow;  // otherwise at the menu, before a key shows the table
  int columns;
  friend void PrintTo(const Resize& c, std::ostream* os) { *os << c.name; }
};

class ResizeTest : public ProgramTest, public testing::WithParamInterface<Resize> {};

TEST_P(ResizeTest, TableWrapsAtTheNewWidth) {
  const Resize& resize = GetParam();
  const Rows rows = TwentySixRows(3, 5);
  PtySession& s = Launch();
  ASSERT_TRUE(PassBanner());
  std::size_t mark = s.CursorLine();
  if (resize.duringRow) {
    s.Send("26\r");
    ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, 0, 26, mark); }, "row a"));
    for (std::size_t i = 0; i < 5; ++i) {
      ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, i, 26, mark); }, "a row prompt"));
      mark = s.CursorLine();
      s.Send(rows[i] + "\r");
    }
    ASSERT_TRUE(s.WaitUntil([&] { return AtRowPrompt(s, 5, 26, mark); }, "row f"));
    s.Send(rows[5].substr(0, 10));
    ASSERT_TRUE(s.WaitUntil([&] { return s.Cursor().col == 10; }, "the echo of half a row"));
    s.Resize(resize.columns, 30);
    s.Send(rows[5].substr(10) + "\r");
    ASSERT_TRUE(TypeRows(rows, 6));
    const std::size_t title = FindLine(s, kTableTitle, mark);
    const auto expected = Wrapped(MenuPassScreen({}, rows), resize.columns);
    EXPECT_EQ(s.Lines(title), expected) << Joined(s.Lines(title));
    EXPECT_EQ(s.Line(title - 1), rows.back());
  } else {
    ASSERT_TRUE(EnterRelation(rows));
    s.Resize(resize.columns, 30);
    mark = PressAtMenu("x");
    const auto expected = Wrapped(MenuPassScreen({"->key= x"}, rows), resize.columns);
    EXPECT_EQ(s.Lines(mark), expected) << Joined(s.Lines(mark));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeTest,
                         testing::Values(Resize{"NarrowerDuringARow", true, 60},
                                         Resize{"WiderDuringARow", true, 120},
                                         Resize{"WiderAtTheMenu", false, 100},
                                         Resize{"NarrowAtTheMenu", false, 50}),
                         CaseName<Resize>);

// The keys that the echo lines of a run of menu passes show, in order, with
// the table and the menu between passes taken out. Fails on any other line.
testing::AssertionResult EchoRows(const std::vector<std::string>& lines, const Rows& relation,
                                  std::vector<std::string>& echo) {
  const std::vector<std::string> between = Concat({TableLines(relation), {""}, MenuLines()});
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i] == kTableTitle) {
      for (const std::string& expected : between) {
        if (i >= lines.size() || lines[i] != expected) {
          return testing::AssertionFailure()
                 << "line " << i << " is |" << (i < lines.size() ? lines[i] : "") << "|, not |"
                 << expected << "|";
        }
        ++i;
      }
      if (i + 1 == lines.size() && lines[i] == kMenuPrompt) return testing::AssertionSuccess();
      if (i >= lines.size() || lines[i].rfind("->", 0) != 0) {
        return testing::AssertionFailure() << "no menu prompt at line " << i;
      }
      echo.push_back(lines[i].substr(2));
      ++i;
      continue;
    }
    // The first pass's first echo stands on the prompt's line.
    echo.push_back(i == 0 && lines[i].rfind("->", 0) == 0 ? lines[i].substr(2) : lines[i]);
    ++i;
  }
  return testing::AssertionFailure() << "the transcript does not end at the menu";
}

using InputFloodTest = ProgramTest;

TEST_F(InputFloodTest, TenThousandKeysAtTheMenuAreAllEchoed) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  std::string keys;
  for (int i = 0; i < 10000; ++i) keys += static_cast<char>('a' + i % 26);
  const std::size_t mark = s.CursorLine();
  s.Send(keys);
  std::size_t echoed = 0;
  ASSERT_TRUE(s.WaitUntil(
      [&] {
        if (!AtMenu(s, mark)) return false;
        echoed = 0;
        for (std::size_t line = mark; line < s.CursorLine(); ++line) {
          const std::string text = s.Line(line);
          if (text.find("key= ") != std::string::npos) ++echoed;
        }
        return echoed >= keys.size();
      },
      "the echo of 10000 keys", Scaled(std::chrono::milliseconds(30000))))
      << echoed << " echoed";
  std::vector<std::string> echo;
  ASSERT_TRUE(EchoRows(s.Lines(mark), kRelation, echo));
  std::string seen;
  for (const std::string& line : echo) {
    ASSERT_EQ(line.size(), 6u) << "|" << line << "|";
    ASSERT_EQ(line.substr(0, 5), "key= ");
    seen += line[5];
  }
  EXPECT_EQ(seen, keys);

  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  EndNormally();
}

using BrokenUtf8Test = ProgramTest;

TEST_F(BrokenUtf8Test, MalformedCharactersAreDroppedAtTheMenu) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  const std::string bytes =
      "\x80"  // a stray continuation byte
      "a"
      "\xC0\xAF"  // an overlong "/"
      "b"
      "\xED\xA0\x80"  // a surrogate
      "c"
      "\xE2\x82"  // cut short by the next character
      "d"
      "\xF5\x80\x80\x80"  // beyond Unicode
      "\xFF\xFE"          // never in UTF-8
      "\xD0\x96"          // Ж, which code page 866 holds
      "\xE2\x82\xAC"      // €, which it does not
      "1";
  const std::size_t mark = PressAtMenu(bytes);
  EXPECT_EQ(s.Lines(mark),
            MenuPassScreen({"->key= a", "key= b", "key= c", "key= d", "key= \u0416", "key= 1"},
                           kRelation, ComponentsReport({"abc"})))
      << Joined(s.Lines(mark));
}

TEST_F(BrokenUtf8Test, MalformedCharactersAreDroppedFromARow) {
  ASSERT_TRUE(StartAtFirstRow(3));
  PtySession& s = Session();
  const auto mark = SendAtRow(
      "0\xFF"
      "1\xC0\x80\xE2\x82"
      "0\r",
      1, 3);
  ASSERT_TRUE(mark);
  EXPECT_EQ(s.Line(*mark), "010");
  ASSERT_TRUE(TypeRows(kRelation, 1));
  const std::vector<std::string> table = TableLines(kRelation);
  const auto lines = s.Lines(FindLine(s, kTableTitle, *mark));
  ASSERT_GE(lines.size(), table.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + table.size()), table);
}

using EveryByteTest = ProgramTest;

// Every key value but the break key and Ctrl-Z, in one write: every one is echoed, the
// control codes as PC glyphs (CR, BS and BEL act; LF is Enter), and the
// program goes on.
TEST_F(EveryByteTest, EveryKeyValueAtTheMenu) {
  ASSERT_TRUE(StartWith(kRelation));
  PtySession& s = Session();
  std::string keys;
  std::vector<std::string> expected;
  for (int code = 0; code < 256; ++code) {
    // The break key ends the program; Ctrl-Z, under the harness's
    // job-control shell, suspends it (its own tests are above).
    if (code == 0x1C || code == 0x1A) continue;
    keys += TypedKey(static_cast<unsigned char>(code));
    switch (code) {
      case 0:  // Ctrl-@: 0 and then its scan code 3
        expected.push_back("key= " + Glyph(0));
        expected.push_back("key= " + Glyph(3));
        break;
      case 27:
        expected.emplace_back("key = Esc");
        break;
      case '\n':  // a line feed is Enter, 13: the keypad's Enter under tmux
      case '\r':
      case '\b':
      case '\a':
      case 127:  // DEL is the Backspace key, 8
        expected.emplace_back("key= ");
        break;
      default:
        expected.push_back("key= " + Glyph(static_cast<unsigned char>(code)));
    }
  }
  const std::size_t mark = PressAtMenu(keys);
  std::vector<std::string> echo;
  ASSERT_TRUE(EchoRows(s.Lines(mark), kRelation, echo)) << Joined(s.Lines(mark));
  EXPECT_EQ(echo, expected) << "got:\n" << Joined(echo) << "expected:\n" << Joined(expected);
  EXPECT_TRUE(NoRawControls(s.Output()));

  // Still answering; then the break key on its own.
  ExpectComponentsOnKeyOne(kRelation, {"abc"});
  s.Send("\x1c");
  ExpectEndedWith(s, 255);
}

}  // namespace
}  // namespace graphcomp::e2e
