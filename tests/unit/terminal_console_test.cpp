#include "console/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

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
bool TakeOwnTerminal() {
  if (setsid() < 0) return false;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
  const char* name = ptsname(master);
  if (name == nullptr) return false;
  // Opened without O_NOCTTY by a session leader: it becomes the controlling terminal.
  return open(name, O_RDWR) >= 0;
}

Outcome OpenTwiceThenAgain() {
  if (!TakeOwnTerminal()) return kNoTerminal;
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

}  // namespace
}  // namespace graphcomp
