#include "console/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ios>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

#include "console/job_control.h"

namespace graphcomp {
namespace {

// What the child process found, as its exit code.
enum Outcome : int {
  kAsExpected = 0,
  kNoTerminal = 10,
  kFirstRefused = 11,
  kSecondOpened = 12,
  kSecondSaidNothing = 13,
  kReopenRefused = 14,
};

// Gives the process a pseudo-terminal of its own as its controlling terminal,
// so that /dev/tty is that one and not the terminal the tests run on.
// Returns the terminal's descriptor, or -1.
int TakeOwnTerminal() {
  if (setsid() < 0) return -1;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const char* name = ptsname(master);
  if (name == nullptr) return -1;
  // Opened without O_NOCTTY by a session leader: it becomes the controlling terminal.
  return open(name, O_RDWR);
}

Outcome OpenTwiceThenAgain() {
  if (TakeOwnTerminal() < 0) return kNoTerminal;
  std::string error;
  auto first = TerminalConsole::Open("UTF-8", error);
  if (!first) return kFirstRefused;
  std::string secondError;
  if (TerminalConsole::Open("UTF-8", secondError)) return kSecondOpened;
  if (secondError.empty()) return kSecondSaidNothing;
  first.reset();
  if (!TerminalConsole::Open("UTF-8", error)) return kReopenRefused;
  return kAsExpected;
}

TEST(TerminalConsoleOpen, RefusesASecondWhileOneLivesAndOpensOnceItIsGone) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(OpenTwiceThenAgain());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), kAsExpected);
}

struct PlaceCase {
  const char* what;
  ProcessPlace place;
  bool jobControl;
};

// pid 20 in group 20 of session 10, the terminal's foreground group, its
// shell (in group 10) its parent: the job of an interactive shell.
constexpr ProcessPlace kShellJob{20, 20, 10, 20, true};

ProcessPlace With(ProcessPlace place, void (*change)(ProcessPlace&)) {
  change(place);
  return place;
}

TEST(HasJobControl, OnlyAForegroundJobThatAShellCanContinue) {
  const PlaceCase cases[] = {
      {"the job of an interactive shell", kShellJob, true},
      {"a later member of a pipeline", With(kShellJob, [](ProcessPlace& p) { p.pid = 21; }), true},
      {"a session leader", With(kShellJob, [](ProcessPlace& p) { p.session = p.pid; }), false},
      {"an orphaned group",
       With(kShellJob, [](ProcessPlace& p) { p.parentOutsideGroupInSession = false; }), false},
      {"a job in the background",
       With(kShellJob, [](ProcessPlace& p) { p.terminalForeground = 10; }), false},
      {"a terminal without a foreground group",
       With(kShellJob, [](ProcessPlace& p) { p.terminalForeground = -1; }), false},
  };
  for (const PlaceCase& c : cases) EXPECT_EQ(HasJobControl(c.place), c.jobControl) << c.what;
}

// A child of the test in a process group of its own, its command name set to
// `name` (the kernel keeps 15 bytes of it), held until the object goes.
class NamedChild {
 public:
  explicit NamedChild(const std::string& name) {
    int ready[2];
    int hold[2];
    if (pipe(ready) != 0 || pipe(hold) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(hold[1]);
      setpgid(0, 0);
      prctl(PR_SET_NAME, name.c_str());
      char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(1);
      [[maybe_unused]] const ssize_t end = read(hold[0], &byte, 1);  // 0 once the test lets go
      _exit(0);
    }
    close(ready[1]);
    close(hold[0]);
    char byte = 0;
    if (pid_ < 0 || read(ready[0], &byte, 1) != 1) pid_ = -1;
    close(ready[0]);
    holdFd_ = hold[1];
  }
  ~NamedChild() {
    close(holdFd_);
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
  }
  NamedChild(const NamedChild&) = delete;
  NamedChild& operator=(const NamedChild&) = delete;

  pid_t Pid() const { return pid_; }
  // The whole of its /proc/PID/stat, as the kernel writes it.
  std::string Stat() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    return {std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>()};
  }

 private:
  pid_t pid_ = -1;
  int holdFd_ = -1;
};

// The stat lines of the kernel itself, for command names that hold what the
// fields after them are made of: the parent and the group must be the
// child's own whatever its name.
TEST(ParentAndGroupInStat, ReadsTheKernelsLineWhateverTheCommandName) {
  const std::string names[] = {
      "graphcomp",          "x)", ") (", "a b c", "x) S 1 1", ")", "((", "x\n) S 1 1\n", "",
      "0123456789abcd)",     // 15 bytes, the most the kernel keeps
      "sh) (sh) (sh) (sh)",  // cut to "sh) (sh) (sh) ("
  };
  for (const std::string& name : names) {
    SCOPED_TRACE("the command name |" + name + "|");
    const NamedChild child(name);
    ASSERT_GT(child.Pid(), 0);
    const std::string stat = child.Stat();
    ASSERT_NE(stat.find("(" + name.substr(0, 15) + ") "), std::string::npos) << stat;
    const std::optional<ParentAndGroup> found = ParentAndGroupInStat(stat);
    ASSERT_TRUE(found.has_value()) << stat;
    EXPECT_EQ(found->parent, getpid()) << stat;
    EXPECT_EQ(found->group, child.Pid()) << stat;
  }
}

// A process that ended before its file was read leaves an empty text; none
// of these gives a parent.
// A stat file whose process ends while it is read: the kernel fails the read
// with ESRCH, and the file's buffer throws, as libstdc++'s does.
class VanishingStat : public std::streambuf {
 protected:
  int_type underflow() override {
    throw std::ios_base::failure(
        "basic_filebuf::underflow error reading the file: No such process");
  }
};

TEST(ParentAndGroupInStat, NothingAndNoExceptionWhenTheProcessEndsWhileItsFileIsRead) {
  VanishingStat vanishing;
  std::istream stat(&vanishing);
  std::optional<ParentAndGroup> found;
  EXPECT_NO_THROW(found = ParentAndGroupInStatFile(stat));
  EXPECT_EQ(found, std::nullopt);
  // A file read whole gives its fields.
  std::istringstream whole("12 (sh) S 7 12 12 34816 12 4194304\n");
  const std::optional<ParentAndGroup> read = ParentAndGroupInStatFile(whole);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->parent, 7);
  EXPECT_EQ(read->group, 12);
}

TEST(ParentAndGroupInStat, NothingFromATextWithoutTheFields) {
  for (const char* text :
       {"", "1234 bash S 1 2", "1234 (bash)\n", "1234 (bash) S 1\n", "1234 (bash) S one 2\n"}) {
    EXPECT_FALSE(ParentAndGroupInStat(text).has_value()) << "|" << text << "|";
  }
}

// Where the process that asks stands, as a job-control shell would place it.
enum class Standing {
  kSessionLeader,
  kOwnForegroundJob,
  kInASubshellOfAForegroundJob,  // its parent in its group, the shell the parent's
  kInTheLeadersGroup,
  kOwnBackgroundJob
};

// Exits with whether this process finds job control (1) or not (0).
[[noreturn]] void Ask(int terminal) { _exit(HasJobControl(PlaceOfThisProcess(terminal)) ? 1 : 0); }

// Waits for `child` and exits as it did; 10 when it did not exit.
[[noreturn]] void ExitAs(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) _exit(10);
  _exit(WEXITSTATUS(status));
}

// Places a child of a session leader (the leader itself for kSessionLeader)
// on a terminal of its own, and exits with whether it finds job control (1)
// or not (0); 10 when the setup failed.
[[noreturn]] void AskFrom(Standing standing) {
  const int terminal = TakeOwnTerminal();
  if (terminal < 0) _exit(10);
  if (standing == Standing::kSessionLeader) Ask(terminal);
  signal(SIGTTOU, SIG_IGN);
  const pid_t child = fork();
  if (child < 0) _exit(10);
  if (child > 0) ExitAs(child);
  if (standing != Standing::kInTheLeadersGroup && setpgid(0, 0) != 0) _exit(10);
  if (standing != Standing::kOwnBackgroundJob && standing != Standing::kInTheLeadersGroup &&
      tcsetpgrp(terminal, getpid()) != 0) {
    _exit(10);
  }
  if (standing != Standing::kInASubshellOfAForegroundJob) Ask(terminal);
  const pid_t grandchild = fork();
  if (grandchild < 0) _exit(10);
  if (grandchild == 0) Ask(terminal);
  ExitAs(grandchild);
}

int JobControlFoundFrom(Standing standing) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) AskFrom(standing);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(PlaceOfThisProcess, FindsJobControlOnlyInAForegroundJobUnderItsShell) {
  EXPECT_EQ(JobControlFoundFrom(Standing::kOwnForegroundJob), 1) << "the shell's foreground job";
  EXPECT_EQ(JobControlFoundFrom(Standing::kInASubshellOfAForegroundJob), 1) << "in a subshell";
  EXPECT_EQ(JobControlFoundFrom(Standing::kSessionLeader), 0) << "the session leader";
  EXPECT_EQ(JobControlFoundFrom(Standing::kInTheLeadersGroup), 0) << "in an orphaned group";
  EXPECT_EQ(JobControlFoundFrom(Standing::kOwnBackgroundJob), 0) << "a background job";
}

}  // namespace
}  // namespace graphcomp
