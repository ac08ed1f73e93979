// The manual page's EXIT STATUS against the program: each status that the
// page lists is one that the program ends with, shown by running it, and the
// page lists every status of the table below.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/command_output.h"

namespace graphcomp::docs {
namespace {

std::string Program() { return std::string("'") + GRAPHCOMP_BINARY + "'"; }

// The status of a shell command, its output thrown away.
int StatusOf(const std::string& command) {
  return test::RunCommand(command + " >/dev/null 2>&1").exitCode;
}

// Reads what the program shows on `master` until `wanted` is among it, the
// program has closed the terminal, or `seconds` have passed. Whether
// `wanted` came.
bool ShownWithin(int master, const std::string& wanted, int seconds) {
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (wanted.empty() || shown.find(wanted) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) return wanted.empty();  // EIO: the program closed its terminal
    shown.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// The exit status of `child` once it ends, or -1 when it has not ended
// within `seconds`, after which it is killed.
int StatusWithin(pid_t child, int seconds) {
  int waited = 0;
  pid_t ended = 0;
  for (int tenths = 0; tenths < seconds * 10; ++tenths) {
    ended = waitpid(child, &waited, WNOHANG);
    if (ended != 0) break;
    usleep(100'000);
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &waited, 0);
    return -1;
  }
  return ended == child && WIFEXITED(waited) ? WEXITSTATUS(waited) : -1;
}

// The interactive program on a pseudo-terminal of its own, its start banner
// answered by the break key: its exit status, or -1 when it did not show the
// banner or end.
int StatusAfterTheBreakKey() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  const std::string terminal = ptsname(master);
  const winsize size{25, 80, 0, 0};
  ioctl(master, TIOCSWINSZ, &size);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(terminal.c_str(), O_RDWR);  // the child's controlling terminal
    if (slave < 0) _exit(126);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    setenv("TERM", "xterm", 1);
    execl(GRAPHCOMP_BINARY, "graphcomp", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (ShownWithin(master, "najmite ENTER", 10)) {
    const char breakKey = '\x1c';
    if (write(master, &breakKey, 1) == 1) ShownWithin(master, "", 10);
  }
  close(master);
  return StatusWithin(child, 10);
}

struct WayToEnd {
  const char* what;
  std::function<int()> run;
};

// For each status, the ways that the page names to end with it.
const std::map<int, std::vector<WayToEnd>>& WaysToEnd() {
  static const std::map<int, std::vector<WayToEnd>> ways = {
      {0,
       {{"the version", [] { return StatusOf(Program() + " --version"); }},
        {"a report",
         [] {
           return StatusOf(Program() + " --report '" GRAPHCOMP_SOURCE_DIR "/docs/example.txt'");
         }}}},
      {1,
       {{"no terminal", [] { return StatusOf("setsid -w " + Program() + " </dev/null"); }},
        {"an output that cannot be written",
         [] {
           return test::RunCommand(Program() + " --report '" GRAPHCOMP_SOURCE_DIR
                                               "/docs/example.txt' 2>/dev/null >/dev/full")
               .exitCode;
         }}}},
      {2,
       {{"a usage error", [] { return StatusOf(Program() + " --no-such-option"); }},
        {"a bad input file",
         [] { return StatusOf("printf '0\\n' | " + Program() + " --report"); }}}},
      {255, {{"the break key", StatusAfterTheBreakKey}}},
  };
  return ways;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), {}};
}

// The statuses that the page's EXIT STATUS lists, each the tag of an item:
// ".TP\n.B 2\n".
std::vector<int> ListedStatuses(const std::string& page) {
  const std::size_t from = page.find("\n.SH EXIT STATUS\n");
  const std::size_t to = page.find("\n.SH ", from + 1);
  if (from == std::string::npos || to == std::string::npos) return {};
  const std::string section = page.substr(from, to - from);
  std::vector<int> statuses;
  const std::regex item(R"(\n\.TP\n\.B ([0-9]+)\n)");
  for (auto at = std::sregex_iterator(section.begin(), section.end(), item);
       at != std::sregex_iterator(); ++at) {
    statuses.push_back(std::stoi((*at)[1].str()));
  }
  return statuses;
}

TEST(ExitStatus, ManualPageListsTheStatusesThatTheProgramEndsWith) {
  std::vector<int> shown;
  for (const auto& [status, ways] : WaysToEnd()) shown.push_back(status);
  EXPECT_EQ(ListedStatuses(FileText(GRAPHCOMP_MANUAL_SOURCE)), shown);
}

TEST(ExitStatus, EachStatusIsWhatItsWaysToEndGive) {
  for (const auto& [status, ways] : WaysToEnd()) {
    for (const WayToEnd& way : ways) {
      EXPECT_EQ(way.run(), status) << way.what;
    }
  }
}

}  // namespace
}  // namespace graphcomp::docs
