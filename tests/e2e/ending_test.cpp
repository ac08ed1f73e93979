// The ways the program ends: Esc and Enter, the break key, signals from
// outside; and what it does without a terminal or with arguments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"

namespace graphcomp::e2e {
namespace {

// Three vertices in one cycle.
const Rows kRelation = {"010", "001", "100"};

enum class Place { kStartBanner, kMenu, kRow };

// Either `exitCode` is 0 or more and `diesOf` is unused, or it is -1 and `diesOf` names the signal
// that must kill the program.
struct Ending {
  std::string name;
  Place place;
  std::string keys;  // sent there, or nothing
  int signal;        // sent there, or 0
  int exitCode;      // -1 when the program dies of `diesOf`
  int diesOf;
  friend void PrintTo(const Ending& c, std::ostream* os) { *os << c.name; }
};

// ProgramTest is the fixture already, so only the parameter interface is added. TestWithParam
// would bring in a second testing::Test base.
class EndingTest : public ProgramTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingTest, EndsAsItShouldAndGivesTheTerminalBack) {
  const Ending& ending = GetParam();
  PtySession& s = Launch();
  // What the cursor's line shows before the end: the prompt at the menu, nothing at the start
  // banner, the two cells in a row. The checks at the bottom build on it.
  std::string typed = "->";
  if (ending.place == Place::kStartBanner) {
    ASSERT_TRUE(s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner"));
    typed = "";
  } else {
    ASSERT_TRUE(PassBanner() && EnterRelation(kRelation));
  }
  if (ending.place == Place::kRow) {
    ASSERT_TRUE(PressForCountPrompt());
    ASSERT_TRUE(TypeCount(3));
    // Two cells of three leave the row unfinished, so the program is still reading it when the end
    // comes.
    s.Send("01");
    // Without this wait the key or signal could overtake the echo, and the line would not yet show
    // what `typed` says.
    ASSERT_TRUE(s.WaitUntil([&] { return s.Cursor().col == 2; }, "the echo of 01"));
    typed = "01";
  }
  // Taken before anything is sent, because the ending may move the cursor to the next line.
  const std::size_t line = s.CursorLine();
  if (!ending.keys.empty()) s.Send(ending.keys);
  if (ending.signal != 0) s.Signal(ending.signal);
  if (ending.exitCode >= 0) {
    ExpectEndedWith(s, ending.exitCode);
  } else {
    ExpectKilledBy(s, ending.diesOf);
  }
  // A fatal failure inside a helper only leaves that helper, so the test has to stop here itself.
  if (HasFatalFailure()) return;

  if (ending.exitCode == 255) {
    // "^C" where the cursor stood, a line end, and nothing more.
    EXPECT_EQ(s.Line(line), typed + "^C") << s.DumpScreen();
    EXPECT_EQ(s.CursorLine(), line + 1);
    EXPECT_EQ(s.Cursor().col, 0);
    const std::string& output = s.Output();
    const std::string tail = typed + "^C\r\n";
    // The sizes are unsigned: with an output shorter than the tail, the subtraction below would
    // wrap around.
    ASSERT_GE(output.size(), tail.size());
    // The raw bytes are compared as well as the screen, since an escape sequence sent after the
    // line end might change nothing visible.
    EXPECT_EQ(output.substr(output.size() - tail.size()), tail);
  } else if (ending.exitCode < 0) {
    // Killed: nothing is written after the signal.
    EXPECT_EQ(s.CursorLine(), line) << s.DumpScreen();
    EXPECT_EQ(s.Line(line), typed);
  }
}

// The break key, SIGINT and SIGQUIT share exit code 255 and the "^C" line, while SIGTERM and
// SIGHUP must kill the program. For "10\x1c" in a row the line must read "01^C": the 10 is never
// echoed.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    testing::Values(Ending{"BreakKeyAtTheStartBanner", Place::kStartBanner, "\x1c", 0, 255, 0},
                    Ending{"BreakKeyAtTheMenu", Place::kMenu, "\x1c", 0, 255, 0},
                    Ending{"BreakKeyInARow", Place::kRow, "\x1c", 0, 255, 0},
                    // The keys waiting with it are dropped unechoed.
                    Ending{"BreakKeyAfterWaitingKeys", Place::kMenu, "12\x1c", 0, 255, 0},
                    Ending{"BreakKeyInATypedAheadRow", Place::kRow, "10\x1c", 0, 255, 0},
                    Ending{"SigintAtTheMenu", Place::kMenu, "", SIGINT, 255, 0},
                    Ending{"SigquitInARow", Place::kRow, "", SIGQUIT, 255, 0},
                    Ending{"SigintAtTheStartBanner", Place::kStartBanner, "", SIGINT, 255, 0},
                    Ending{"SigtermAtTheStartBanner", Place::kStartBanner, "", SIGTERM, -1,
                           SIGTERM},
                    Ending{"SigtermAtTheMenu", Place::kMenu, "", SIGTERM, -1, SIGTERM},
                    Ending{"SigtermInARow", Place::kRow, "", SIGTERM, -1, SIGTERM},
                    Ending{"SighupAtTheMenu", Place::kMenu, "", SIGHUP, -1, SIGHUP}),
    CaseName<Ending>);

// The normal end takes two steps, Esc at the menu and Enter at the closing banner.
using NormalEndTest = ProgramTest;

TEST_F(NormalEndTest, EscThenEnterGivesTheTerminalBack) {
  ASSERT_TRUE(StartWith(kRelation));
  EndNormally();  // which expects exit code 0 and the terminal's mode as before the start
}

// The program run without a controlling terminal, its output in pipes.
struct Detached {
  // `status` is what waitpid reports, to be read with WIFEXITED and WEXITSTATUS, and means
  // something only when `ended` is true.
  bool ended = false;
  int status = 0;
  std::string out;
  std::string err;
};

// Reads both pipes to their ends, then waits for the exit, all under one deadline. A program still
// running by then is killed and returned with `ended` false and the output so far.
Detached RunDetached(const std::vector<std::string>& arguments,
                     Clock::duration timeout = DefaultWait()) {
  Detached result;
  int out[2];
  int err[2];
  // Close-on-exec keeps spare pipe ends out of the program. The copies that dup2 makes do not
  // inherit the flag, so its standard streams stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return result;
  }
  std::vector<std::string> args{GRAPHCOMP_BINARY};
  args.insert(args.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into `args`, which must not change from here on. Building the array before
  // the fork leaves the child nothing to allocate.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // a new session has no controlling terminal
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    execv(GRAPHCOMP_BINARY, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and the buffered output that
    // the child copied from the test process.
    _exit(127);
  }
  // As long as the parent held these write ends, read would never report the end of the output and
  // the loop would run until the deadline.
  close(out[1]);
  close(err[1]);
  const auto deadline = Clock::now() + timeout;
  std::array<pollfd, 2> fds = {pollfd{.fd = out[0], .events = POLLIN, .revents = 0},
                               pollfd{.fd = err[0], .events = POLLIN, .revents = 0}};
  int open = 2;
  while (open > 0 && Clock::now() < deadline) {
    // The short timeout lets the loop look at the deadline even when nothing arrives. Watching
    // both pipes together keeps the program from blocking on a full one while the other is read.
    poll(fds.data(), fds.size(), 50);
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // poll skips negative descriptors. Any event counts, not only POLLIN, because a closed pipe
      // may report nothing but a hangup, and the read must then see the end.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        (i == 0 ? result.out : result.err).append(buffer, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
  // The pipes can close shortly before the process is gone, so its exit is polled for in steps of
  // 10 ms, never past the deadline.
  while (Clock::now() < deadline) {
    if (waitpid(pid, &result.status, WNOHANG) == pid) {
      result.ended = true;
      break;
    }
    usleep(10000);
  }
  if (!result.ended) {
    kill(pid, SIGKILL);
    // Collects the killed child so that no zombie stays behind.
    waitpid(pid, nullptr, 0);
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  return result;
}

// Counts line ends, so a last line without one is not counted.
std::size_t LineCount(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(WithoutTerminalTest, OneLineOnStandardErrorAndExitCodeOne) {
  // It gives up at once: well within a second.
  const Detached run = RunDetached({}, Scaled(std::chrono::milliseconds(1000)));
  ASSERT_TRUE(run.ended) << "the program still ran a second after starting without a terminal";
  ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), 1);
  EXPECT_EQ(LineCount(run.err), 1u) << run.err;
  // Together with the count of one, this makes the message a single complete line with no text
  // behind it.
  EXPECT_FALSE(run.err.empty() || run.err.back() != '\n') << run.err;
  EXPECT_EQ(run.out, "");
}

// `stdoutOk` is a predicate because the help text is checked only for its length, and the version
// only for containing the number.
struct CommandLine {
  std::string name;
  std::vector<std::string> arguments;
  int exitCode;
  std::function<bool(const std::string&)> stdoutOk;
  std::size_t stderrLines;
  friend void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }
};

class CommandLineTest : public testing::TestWithParam<CommandLine> {};

TEST_P(CommandLineTest, AnswersWithoutATerminal) {
  const Detached run = RunDetached(GetParam().arguments);
  ASSERT_TRUE(run.ended);
  ASSERT_TRUE(WIFEXITED(run.status)) << "status " << run.status;
  EXPECT_EQ(WEXITSTATUS(run.status), GetParam().exitCode) << run.err;
  EXPECT_TRUE(GetParam().stdoutOk(run.out)) << "standard output:\n" << run.out;
  EXPECT_EQ(LineCount(run.err), GetParam().stderrLines) << run.err;
}

bool IsEmpty(const std::string& text) { return text.empty(); }

// The two cases refused with exit code 2 leave standard output empty and write one line of error.
// In HelpAfterVersion, more than two lines show that the help won, since the version's answer is a
// single line.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        CommandLine{
            "Help", {"--help"}, 0, [](const std::string& out) { return LineCount(out) > 2; }, 0},
        CommandLine{"Version",
                    {"--version"},
                    0,
                    [](const std::string& out) {
                      return LineCount(out) == 1 &&
                             out.find(GRAPHCOMP_VERSION) != std::string::npos;
                    },
                    0},
        CommandLine{"UnknownOption", {"--frobnicate"}, 2, IsEmpty, 1},
        CommandLine{"PlainArgument", {"graph.txt"}, 2, IsEmpty, 1},
        // --help and --version win over whatever else the line holds.
        CommandLine{"HelpWithMore",
                    {"--help", "extra"},
                    0,
                    [](const std::string& out) { return LineCount(out) > 2; },
                    0},
        CommandLine{"HelpAfterVersion",
                    {"--version", "--help"},
                    0,
                    [](const std::string& out) { return LineCount(out) > 2; },
                    0}),
    CaseName<CommandLine>);

}  // namespace
}  // namespace graphcomp::e2e
