/*
 * Runs the program under test on a pseudo-terminal, with a forked session leader in between that
 * plays the user's shell. Launch opens the terminal and forks the leader, which forks the program
 * and reports its start, stops, continuations and end as records through a pipe. Pump waits on the
 * terminal and the pipe together, hands output to the sink and turns the records into the state
 * that the other methods read. That state is therefore only as fresh as the last Pump or Type. The
 * destructor kills what still runs before it closes the descriptors.
 */
#include "tests/e2e/pty_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifndef GRAPHCOMP_BINARY
#error "GRAPHCOMP_BINARY must name the program under test"
#endif

// POSIX leaves this declaration to the program.
extern char** environ;

namespace graphcomp::e2e {
namespace {

// The longest poll in one round of the waiting loops, which look at their deadline between rounds.
constexpr auto kPollRound = std::chrono::milliseconds(50);

// What the session leader tells the test, one record per event.
enum class EventKind : std::int32_t { kStarted = 1, kStopped, kContinued, kEnded, kFailed };
// Sent as raw bytes, which works because the leader is a fork of the reading process and shares
// its layout. At 16 bytes a record is far below PIPE_BUF, so the pipe takes it whole.
struct LeaderEvent {
  EventKind kind;
  std::int32_t value;  // the pid, the wait status, or an errno
  std::int64_t cpuMicros;
};

// Carries on after a partial write or an interrupting signal. Any other failure ends it without
// telling the caller.
void WriteAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd, bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void Report(int fd, EventKind kind, std::int32_t value, std::int64_t cpuMicros = 0) {
  const LeaderEvent event{kind, value, cpuMicros};
  WriteAll(fd, &event, sizeof event);
}

// Read by the signal handlers, hence volatile sig_atomic_t. The handlers act only on a positive
// pid, as kill with 0 would hit the leader's own group.
volatile sig_atomic_t gProgramOfLeader = 0;
volatile sig_atomic_t gTerminalOfLeader = -1;

// A shell that hangs up passes the hangup on to its jobs.
void PassHangupOn(int /*signal*/) {
  if (gProgramOfLeader > 0) {
    kill(gProgramOfLeader, SIGHUP);
    // A stopped program acts on the hangup only once it is continued.
    kill(gProgramOfLeader, SIGCONT);
  }
}

// The shell's `fg`: the terminal goes to the program's group, then the group
// goes on. The leader ignores SIGTTOU, so it may set the foreground group
// from the background.
void BringToForeground(int /*signal*/) {
  if (gProgramOfLeader > 0) {
    // In the other order the program could run on in the background and be stopped again at its
    // first read from the terminal.
    tcsetpgrp(gTerminalOfLeader, gProgramOfLeader);
    kill(-gProgramOfLeader, SIGCONT);
  }
}

void InstallLeaderHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// The session leader: a child of the test, in the role of the user's shell.
[[noreturn]] void RunLeader(int slave, int events, const char* binary, char* const* argv,
                            char* const* envp, const PtyProcess::Start& start) {
  // A signal mask is inherited through fork, so without this the outcome would depend on what the
  // test process blocks.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Only a session leader without a controlling terminal can take one with TIOCSCTTY, so setsid
  // has to come first.
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
    Report(events, EventKind::kFailed, errno);
    // _exit rather than exit: the child must not run the test process's exit handlers or flush its
    // copied stdio buffers.
    _exit(127);
  }
  const pid_t program = fork();
  if (program < 0) {
    Report(events, EventKind::kFailed, errno);
    _exit(127);
  }
  if (program == 0) {
    // Ignored signals stay ignored across execve, so the dispositions are reset here. For SIGKILL
    // and SIGSTOP the call simply fails.
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    if (!start.withoutJobControl) {
      // Done here and again in the leader, so that the group exists whichever of the two runs
      // first.
      setpgid(0, 0);
      // Become the terminal's foreground group before the program touches it.
      signal(SIGTTOU, SIG_IGN);
      // Called from a background group this raises SIGTTOU, which by default would stop the child
      // before it ever reached execve.
      tcsetpgrp(slave, getpid());
      signal(SIGTTOU, SIG_DFL);
    }
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    // The slave may itself be one of the three standard descriptors, and then has to stay open.
    if (slave > STDERR_FILENO) close(slave);
    if (start.hangupBlocked) {
      sigset_t hangup;
      sigemptyset(&hangup);
      sigaddset(&hangup, SIGHUP);
      // The mask lasts through execve, so the program starts with SIGHUP blocked.
      sigprocmask(SIG_BLOCK, &hangup, nullptr);
    }
    execve(binary, argv, envp);
    // Reached only when execve failed; the test then sees exit code 127, as from a shell.
    _exit(127);
  }
  if (!start.withoutJobControl) setpgid(program, program);
  // Both are set before the handlers that read them are installed.
  gProgramOfLeader = program;
  gTerminalOfLeader = slave;
  // Comes after the fork, so it holds for the leader alone. Ctrl+C does not end it, it may move
  // the foreground group from the background, and a report to a closed pipe fails instead of
  // killing it.
  for (const int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(sig, SIG_IGN);
  InstallLeaderHandler(SIGHUP, &PassHangupOn);
  InstallLeaderHandler(SIGUSR1, &BringToForeground);
  // Sent once the handlers stand: the default action of a SIGUSR1 from Foreground would end the
  // leader.
  Report(events, EventKind::kStarted, program);
  for (;;) {
    int status = 0;
    rusage usage{};
    // The two flags make the call return for stops and continuations as well as for the end.
    const pid_t reaped = wait4(program, &status, WUNTRACED | WCONTINUED, &usage);
    if (reaped < 0) {
      if (errno == EINTR) continue;
      Report(events, EventKind::kFailed, errno);
      _exit(1);
    }
    if (WIFSTOPPED(status)) {
      // Before the report: when the test hears of the stop, the shell has
      // the terminal.
      if (start.shellTakesTerminalOnStop) tcsetpgrp(slave, getpgrp());
      Report(events, EventKind::kStopped, status);
    } else if (WIFCONTINUED(status)) {
      Report(events, EventKind::kContinued, status);
    } else {
      // User and system time together in microseconds: 0.25 s and 0.5 s give 750000.
      const std::int64_t cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                               usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
      Report(events, EventKind::kEnded, status, cpu);
      _exit(0);
    }
  }
}

bool KeepInChildEnvironment(std::string_view entry) {
  // With its "=", "TERM=" drops TERM but leaves TERMINFO, while "LC_" drops every locale category.
  // Launch sets TERM and LC_ALL itself, and an inherited COLUMNS or LINES could contradict the
  // size of the terminal.
  for (const std::string_view name : {"COLUMNS=", "LINES=", "TERM=", "LANG=", "LANGUAGE=", "LC_"}) {
    if (entry.substr(0, name.size()) == name) return false;
  }
  return true;
}

}  // namespace

double TimeoutScale() {
  const char* text = std::getenv("GRAPHCOMP_TEST_TIMEOUT_SCALE");
  if (text == nullptr) return 1.0;
  const double scale = std::strtod(text, nullptr);
  // strtod gives 0 for text that is no number, so such text, zero and negative values all mean 1.
  // A scale of 2.5 turns the default 5 s into 12.5 s.
  return scale > 0 ? scale : 1.0;
}

Clock::duration Scaled(std::chrono::milliseconds base) {
  return std::chrono::duration_cast<Clock::duration>(base * TimeoutScale());
}

Clock::duration DefaultWait() { return Scaled(std::chrono::milliseconds(5000)); }

std::string ProgramEnd::Describe() const {
  std::ostringstream text;
  if (exited) {
    text << "exited with code " << exitCode;
  } else {
    text << "killed by signal " << signal << " (" << strsignal(signal) << ")";
  }
  text << ", " << cpuSeconds << " s of CPU";
  return text.str();
}

bool SameMode(const termios& a, const termios& b) {
  // Compared field by field because the struct may hold padding, which memcmp would compare too.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc) &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeMode(const termios& mode) {
  std::ostringstream text;
  text << std::hex << "iflag=" << mode.c_iflag << " oflag=" << mode.c_oflag
       << " cflag=" << mode.c_cflag << " lflag=" << mode.c_lflag << std::dec
       << " VMIN=" << static_cast<int>(mode.c_cc[VMIN])
       << " VTIME=" << static_cast<int>(mode.c_cc[VTIME]);
  return text.str();
}

// The sink is stored before Launch runs, which may already pump output into it.
PtyProcess::PtyProcess(const Start& start, OutputSink output) : output_(std::move(output)) {
  Launch(start);
}

PtyProcess::~PtyProcess() {
  // Must come before the descriptors are closed, since it reads the pipe to learn of the program's
  // end.
  KillAll();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (leaderEvents_ >= 0) close(leaderEvents_);
}

void PtyProcess::Launch(const Start& start) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(start.columns);
  size.ws_row = static_cast<unsigned short>(start.rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  // Keeps both ends from leaking into other programs that the test process starts; a leaked master
  // would keep the terminal from hanging up.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Taken before any child exists that could change the mode.
  tcgetattr(slave_, &modeBefore_);

  int events[2];
  if (pipe2(events, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return;
  }

  // Everything the children need is made before the fork.
  std::vector<std::string> argStrings = start.runUnder;
  argStrings.emplace_back(GRAPHCOMP_BINARY);
  argStrings.insert(argStrings.end(), start.arguments.begin(), start.arguments.end());
  std::vector<std::string> envStrings{"TERM=xterm-256color", "LC_ALL=C.UTF-8"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (KeepInChildEnvironment(*entry)) envStrings.emplace_back(*entry);
  }
  // The pointers aim into argStrings and envStrings, so neither may change from here until execve.
  std::vector<char*> argv;
  for (auto& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  leaderPid_ = fork();
  if (leaderPid_ < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
    leaderPid_ = 0;
    return;
  }
  if (leaderPid_ == 0) {
    // The terminal hangs up only when the last copy of the master is closed, so the leader must
    // not keep one.
    close(master_);
    close(events[0]);
    // argv[0] is the first word of runUnder when there is one, otherwise the program itself.
    // execve does not search PATH, so that word has to be a path.
    RunLeader(slave_, events[1], argv[0], argv.data(), envp.data(), start);
  }
  // With the test's own write end closed, the read in ReadLeader gives 0 once the leader is gone.
  close(events[1]);
  leaderEvents_ = events[0];
  // ReadLeader and ReadMaster read until nothing is left, so a blocking descriptor would hang
  // them.
  fcntl(leaderEvents_, F_SETFL, O_NONBLOCK);
  fcntl(master_, F_SETFL, O_NONBLOCK);

  const auto deadline = Clock::now() + DefaultWait();
  while (programPid_ == 0 && !end_ && Clock::now() < deadline) Pump(kPollRound);
  if (programPid_ == 0) ADD_FAILURE() << "the program did not start: " << GRAPHCOMP_BINARY;
}

void PtyProcess::KillAll() {
  if (programPid_ > 0 && !end_) {
    // The group comes first, to reach children as well. Without job control the program leads no
    // group of its own, and the second call is the one that reaches it.
    kill(-programPid_, SIGKILL);
    kill(programPid_, SIGKILL);
    const auto deadline = Clock::now() + DefaultWait();
    while (!end_ && leaderEvents_ >= 0 && Clock::now() < deadline) Pump(kPollRound);
  }
  if (leaderPid_ > 0) {
    const auto deadline = Clock::now() + DefaultWait();
    // The leader exits by itself after reporting the end, and is killed only when it outlasts the
    // deadline. waitpid gives 0 while it still runs.
    while (waitpid(leaderPid_, nullptr, WNOHANG) == 0) {
      if (Clock::now() >= deadline) {
        kill(leaderPid_, SIGKILL);
        waitpid(leaderPid_, nullptr, 0);
        break;
      }
      usleep(10000);
    }
    leaderPid_ = 0;
  }
}

void PtyProcess::ReadMaster() {
  if (master_ < 0) return;
  std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // EAGAIN: all read; EIO: no slave left
    bytesRead_ += static_cast<std::size_t>(count);
    // The view is good only during the call, and a chunk may end in the middle of a UTF-8
    // character or an escape sequence.
    output_(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
  }
}

void PtyProcess::ReadLeader() {
  if (leaderEvents_ < 0) return;
  LeaderEvent event{};
  for (;;) {
    const ssize_t count = read(leaderEvents_, &event, sizeof event);
    if (count < 0 && errno == EINTR) continue;
    if (count == 0) {  // the leader is gone
      close(leaderEvents_);
      leaderEvents_ = -1;
      return;
    }
    // Usually -1 with EAGAIN: the pipe is empty for now, but the leader still lives.
    if (count != static_cast<ssize_t>(sizeof event)) return;
    switch (event.kind) {
      case EventKind::kStarted:
        programPid_ = event.value;
        break;
      case EventKind::kStopped:
        ++stops_;
        break;
      case EventKind::kContinued:
        ++continues_;
        break;
      case EventKind::kEnded: {
        ProgramEnd end;
        end.exited = WIFEXITED(event.value);
        end.exitCode = end.exited ? WEXITSTATUS(event.value) : -1;
        end.signal = WIFSIGNALED(event.value) ? WTERMSIG(event.value) : 0;
        end.cpuSeconds = static_cast<double>(event.cpuMicros) / 1e6;
        end_ = end;
        break;
      }
      case EventKind::kFailed:
        ADD_FAILURE() << "the session leader failed: " << std::strerror(event.value);
        // Counts as an end too, so that loops waiting for one stop at once.
        end_ = ProgramEnd{};
        break;
    }
  }
}

void PtyProcess::Pump(Clock::duration timeout) {
  std::array<pollfd, 2> fds{};
  nfds_t count = 0;
  if (master_ >= 0) fds[count++] = pollfd{.fd = master_, .events = POLLIN, .revents = 0};
  if (leaderEvents_ >= 0)
    fds[count++] = pollfd{.fd = leaderEvents_, .events = POLLIN, .revents = 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  // With both descriptors gone, sleeping at least 1 ms keeps a caller's loop from spinning until
  // its deadline.
  if (count == 0) {
    usleep(static_cast<useconds_t>(std::max<long long>(ms, 1) * 1000));
    return;
  }
  // The result is not needed, since the reads below find out for themselves whether there is
  // anything.
  poll(fds.data(), count, static_cast<int>(std::max<long long>(ms, 0)));
  ReadMaster();
  ReadLeader();
}

// The result is the number of bytes still unwritten at the deadline. A write error gives 0, but is
// recorded as a test failure.
std::size_t PtyProcess::Type(std::string_view bytes, Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) {
      ADD_FAILURE() << "writing to the terminal: " << std::strerror(errno);
      return 0;
    }
    // Looked at only when the queue takes nothing more, so even a timeout of 0 writes what fits.
    if (Clock::now() >= deadline) return bytes.size();
    // The input queue is full: let the program's output go meanwhile.
    pollfd ready{.fd = master_, .events = POLLIN | POLLOUT, .revents = 0};
    poll(&ready, 1, static_cast<int>(kPollRound.count()));
    ReadMaster();
    ReadLeader();
  }
  return 0;
}

void PtyProcess::Answer(std::string_view bytes) {
  if (master_ >= 0) WriteAll(master_, bytes.data(), bytes.size());
}

void PtyProcess::WriteAsOtherProcess(std::string_view bytes) {
  // What is written to the slave comes out at the master just like the program's own output.
  WriteAll(slave_, bytes.data(), bytes.size());
}

void PtyProcess::Signal(int signal) {
  ASSERT_GT(programPid_, 0);
  // Reaches the program's process alone, whereas Ctrl+C typed at the terminal goes to the whole
  // foreground group.
  ASSERT_EQ(kill(programPid_, signal), 0) << std::strerror(errno);
}

void PtyProcess::Foreground() {
  ASSERT_GT(leaderPid_, 0);
  // Only asks the leader, whose handler does the work; the continuation shows in continues_ after
  // a later Pump.
  ASSERT_EQ(kill(leaderPid_, SIGUSR1), 0) << std::strerror(errno);
}

bool PtyProcess::SetWindowSize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // When the size changes, the kernel sends SIGWINCH to the foreground group.
  const bool set = ioctl(master_, TIOCSWINSZ, &size) == 0;
  EXPECT_TRUE(set) << "setting the window size: " << std::strerror(errno);
  return set;
}

void PtyProcess::CloseTerminal() {
  // Closing the last master hangs the terminal up: the kernel sends SIGHUP to the session leader,
  // whose handler passes it on to the program.
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::size_t PtyProcess::UnreadInput() const {
  int count = 0;
  // Asked on the slave, whose input queue is the one that the program reads.
  if (slave_ < 0 || ioctl(slave_, FIONREAD, &count) != 0) return 0;
  return static_cast<std::size_t>(count);
}

std::optional<termios> PtyProcess::ModeNow() const {
  termios mode{};
  if (slave_ < 0 || tcgetattr(slave_, &mode) != 0) return std::nullopt;
  return mode;
}

std::optional<long> PtyProcess::ResidentKiB() const {
  if (programPid_ <= 0 || end_) return std::nullopt;
  std::ifstream status("/proc/" + std::to_string(programPid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // Skips the 6 characters of "VmRSS:"; strtol then passes the blanks and stops at the unit, so
    // "VmRSS:   1234 kB" gives 1234.
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

}  // namespace graphcomp::e2e
