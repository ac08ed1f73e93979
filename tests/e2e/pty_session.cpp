#include "tests/e2e/pty_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#ifndef GRAPHCOMP_BINARY
#error "GRAPHCOMP_BINARY must name the program under test"
#endif

extern char** environ;

namespace graphcomp::e2e {
namespace {

constexpr auto kPollRound = std::chrono::milliseconds(50);
// After the program has ended, output that it wrote just before may still be
// on its way through the pty; this long without a byte means it has all come.
constexpr auto kQuietAfterEnd = std::chrono::milliseconds(100);

// What the session leader tells the test, one record per event.
enum class EventKind : std::int32_t { kStarted = 1, kStopped, kContinued, kEnded, kFailed };
struct LeaderEvent {
  EventKind kind;
  std::int32_t value;  // the pid, the wait status, or an errno
  std::int64_t cpuMicros;
};

void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A row of cells as text: cells never written are dropped at the end and
// stand as spaces before a written one.
std::string CellsText(const VTermScreenCell* cells, int count) {
  std::string text;
  int blanks = 0;
  for (int i = 0; i < count; ++i) {
    const VTermScreenCell& cell = cells[i];
    if (cell.chars[0] == 0 || cell.chars[0] == static_cast<std::uint32_t>(-1)) {
      ++blanks;
      continue;
    }
    text.append(static_cast<std::size_t>(blanks), ' ');
    blanks = 0;
    for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) {
      AppendUtf8(cell.chars[k], text);
    }
  }
  return text;
}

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

volatile sig_atomic_t gProgramOfLeader = 0;

// A shell that hangs up passes the hangup on to its jobs.
void PassHangupOn(int /*signal*/) {
  if (gProgramOfLeader > 0) {
    kill(gProgramOfLeader, SIGHUP);
    kill(gProgramOfLeader, SIGCONT);
  }
}

// The session leader: a child of the test, in the role of the user's shell.
[[noreturn]] void RunLeader(int slave, int events, const char* binary, char* const* argv,
                            char* const* envp, bool hangupBlocked) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (setsid() < 0 || ioctl(slave, TIOCSCTTY, 0) != 0) {
    Report(events, EventKind::kFailed, errno);
    _exit(127);
  }
  const pid_t program = fork();
  if (program < 0) {
    Report(events, EventKind::kFailed, errno);
    _exit(127);
  }
  if (program == 0) {
    for (int sig = 1; sig < NSIG; ++sig) signal(sig, SIG_DFL);
    setpgid(0, 0);
    // Become the terminal's foreground group before the program touches it.
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(slave, getpid());
    signal(SIGTTOU, SIG_DFL);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    if (hangupBlocked) {
      sigset_t hangup;
      sigemptyset(&hangup);
      sigaddset(&hangup, SIGHUP);
      sigprocmask(SIG_BLOCK, &hangup, nullptr);
    }
    execve(binary, argv, envp);
    _exit(127);
  }
  setpgid(program, program);
  gProgramOfLeader = program;
  for (const int sig : {SIGINT, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU, SIGPIPE}) signal(sig, SIG_IGN);
  struct sigaction hangup {};
  hangup.sa_handler = &PassHangupOn;
  sigemptyset(&hangup.sa_mask);
  hangup.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &hangup, nullptr);
  Report(events, EventKind::kStarted, program);
  for (;;) {
    int status = 0;
    rusage usage{};
    const pid_t reaped = wait4(program, &status, WUNTRACED | WCONTINUED, &usage);
    if (reaped < 0) {
      if (errno == EINTR) continue;
      Report(events, EventKind::kFailed, errno);
      _exit(1);
    }
    if (WIFSTOPPED(status)) {
      Report(events, EventKind::kStopped, status);
    } else if (WIFCONTINUED(status)) {
      Report(events, EventKind::kContinued, status);
    } else {
      const std::int64_t cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000LL +
                               usage.ru_utime.tv_usec + usage.ru_stime.tv_usec;
      Report(events, EventKind::kEnded, status, cpu);
      _exit(0);
    }
  }
}

bool KeepInChildEnvironment(std::string_view entry) {
  for (const std::string_view name : {"COLUMNS=", "LINES=", "TERM=", "LANG=", "LANGUAGE=", "LC_"}) {
    if (entry.substr(0, name.size()) == name) return false;
  }
  return true;
}

}  // namespace

// The C callbacks of libvterm, with access to the session.
struct VTermBridge {
  static int PushLine(int cols, const VTermScreenCell* cells, void* user) {
    static_cast<PtySession*>(user)->scrollback_.push_back(CellsText(cells, cols));
    return 1;
  }
  static int PopLine(int /*cols*/, VTermScreenCell* /*cells*/, void* /*user*/) {
    return 0;  // lines stay in the transcript when the screen grows
  }
  // Answers to terminal queries go back to the program, as from a real terminal.
  static void Reply(const char* bytes, std::size_t length, void* user) {
    auto* session = static_cast<PtySession*>(user);
    if (session->master_ >= 0) WriteAll(session->master_, bytes, length);
  }
};

namespace {

const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = nullptr,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = &VTermBridge::PushLine,
    .sb_popline = &VTermBridge::PopLine,
};

}  // namespace

double TimeoutScale() {
  const char* text = std::getenv("GRAPHCOMP_TEST_TIMEOUT_SCALE");
  if (text == nullptr) return 1.0;
  const double scale = std::strtod(text, nullptr);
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

PtySession::PtySession(Options options) : columns_(options.columns), rows_(options.rows) {
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);
  vterm_output_set_callback(vt_, &VTermBridge::Reply, this);
  vterm_input_write(vt_, options.earlierScreen.data(), options.earlierScreen.size());
  Start(options);
}

PtySession::~PtySession() {
  KillAll();
  if (master_ >= 0) close(master_);
  if (slave_ >= 0) close(slave_);
  if (leaderEvents_ >= 0) close(leaderEvents_);
  vterm_free(vt_);
}

void PtySession::Start(const Options& options) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns_);
  size.ws_row = static_cast<unsigned short>(rows_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return;
  }
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  tcgetattr(slave_, &modeBefore_);

  int events[2];
  if (pipe2(events, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return;
  }

  // Everything the children need is made before the fork.
  std::vector<std::string> argStrings = options.runUnder;
  argStrings.emplace_back(GRAPHCOMP_BINARY);
  argStrings.insert(argStrings.end(), options.arguments.begin(), options.arguments.end());
  std::vector<std::string> envStrings{"TERM=xterm-256color", "LC_ALL=C.UTF-8"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (KeepInChildEnvironment(*entry)) envStrings.emplace_back(*entry);
  }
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
    close(master_);
    close(events[0]);
    RunLeader(slave_, events[1], argv[0], argv.data(), envp.data(), options.hangupBlocked);
  }
  close(events[1]);
  leaderEvents_ = events[0];
  fcntl(leaderEvents_, F_SETFL, O_NONBLOCK);
  fcntl(master_, F_SETFL, O_NONBLOCK);

  const auto deadline = Clock::now() + DefaultWait();
  while (programPid_ == 0 && !end_ && Clock::now() < deadline) Pump(kPollRound);
  if (programPid_ == 0) ADD_FAILURE() << "the program did not start: " << GRAPHCOMP_BINARY;
}

void PtySession::KillAll() {
  if (programPid_ > 0 && !end_) {
    kill(-programPid_, SIGKILL);
    kill(programPid_, SIGKILL);
    const auto deadline = Clock::now() + DefaultWait();
    while (!end_ && leaderEvents_ >= 0 && Clock::now() < deadline) Pump(kPollRound);
  }
  if (leaderPid_ > 0) {
    const auto deadline = Clock::now() + DefaultWait();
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

void PtySession::ReadMaster() {
  if (master_ < 0) return;
  std::array<char, 16384> buffer;
  for (;;) {
    const ssize_t count = read(master_, buffer.data(), buffer.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // EAGAIN: all read; EIO: no slave left
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    vterm_input_write(vt_, buffer.data(), static_cast<std::size_t>(count));
  }
}

void PtySession::ReadLeader() {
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
        end_ = ProgramEnd{};
        break;
    }
  }
}

void PtySession::Pump(Clock::duration timeout) {
  std::array<pollfd, 2> fds{};
  nfds_t count = 0;
  if (master_ >= 0) fds[count++] = pollfd{.fd = master_, .events = POLLIN, .revents = 0};
  if (leaderEvents_ >= 0)
    fds[count++] = pollfd{.fd = leaderEvents_, .events = POLLIN, .revents = 0};
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(timeout).count();
  if (count == 0) {
    usleep(static_cast<useconds_t>(std::max<long long>(ms, 1) * 1000));
    return;
  }
  poll(fds.data(), count, static_cast<int>(std::max<long long>(ms, 0)));
  ReadMaster();
  ReadLeader();
}

void PtySession::Drain() { Pump(std::chrono::milliseconds(0)); }

void PtySession::Send(std::string_view bytes) {
  const auto deadline = Clock::now() + DefaultWait();
  while (!bytes.empty() && master_ >= 0) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno != EAGAIN) {
      ADD_FAILURE() << "writing to the terminal: " << std::strerror(errno);
      return;
    }
    if (Clock::now() >= deadline) {
      ADD_FAILURE() << "the program took no input for " << bytes.size() << " more bytes\n"
                    << DumpScreen();
      return;
    }
    // The input queue is full: let the program's output go meanwhile.
    pollfd ready{.fd = master_, .events = POLLIN | POLLOUT, .revents = 0};
    poll(&ready, 1, static_cast<int>(kPollRound.count()));
    ReadMaster();
    ReadLeader();
  }
  Drain();
}

bool PtySession::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                           Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  std::optional<Clock::time_point> endSeen;
  for (;;) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (end_ && !endSeen) endSeen = now;
    const bool gaveUpAfterEnd = endSeen && now - *endSeen > Scaled(std::chrono::milliseconds(300));
    if (now >= deadline || gaveUpAfterEnd) break;
    Pump(std::min<Clock::duration>(kPollRound, deadline - now));
  }
  ADD_FAILURE() << "timed out waiting for " << what
                << (end_ ? "; the program has ended: " + end_->Describe() : std::string()) << "\n"
                << DumpScreen();
  return false;
}

bool PtySession::WaitForText(std::string_view text, std::size_t from, Clock::duration timeout) {
  return WaitUntil(
      [&] {
        for (const std::string& line : Lines(from)) {
          if (line.find(text) != std::string::npos) return true;
        }
        return false;
      },
      "the text \"" + std::string(text) + "\"", timeout);
}

std::optional<ProgramEnd> PtySession::WaitForEnd(Clock::duration timeout) {
  if (!WaitUntil([&] { return end_.has_value(); }, "the program to end", timeout)) {
    KillAll();
    return std::nullopt;
  }
  // Take in what it wrote last.
  const auto limit = Clock::now() + Scaled(std::chrono::milliseconds(1000));
  for (std::size_t before = output_.size() + 1; before != output_.size() && Clock::now() < limit;) {
    before = output_.size();
    Pump(kQuietAfterEnd);
  }
  return end_;
}

bool PtySession::WaitForStop(Clock::duration timeout) {
  const int before = stops_;
  return WaitUntil([&] { return stops_ > before || end_; }, "the program to stop", timeout) &&
         stops_ > before;
}

bool PtySession::WaitForContinue(Clock::duration timeout) {
  const int before = continues_;
  return WaitUntil([&] { return continues_ > before || end_; }, "the program to continue",
                   timeout) &&
         continues_ > before;
}

void PtySession::Signal(int signal) {
  ASSERT_GT(programPid_, 0);
  ASSERT_EQ(kill(programPid_, signal), 0) << std::strerror(errno);
}

void PtySession::Resize(int columns, int rows) {
  Drain();  // what came before the change is drawn at the old width
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0) << std::strerror(errno);
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
}

void PtySession::WriteAsOtherProcess(std::string_view bytes) {
  WriteAll(slave_, bytes.data(), bytes.size());
  Drain();
}

void PtySession::CloseTerminal() {
  Drain();
  if (master_ >= 0) close(master_);
  master_ = -1;
}

std::optional<termios> PtySession::ModeNow() const {
  termios mode{};
  if (slave_ < 0 || tcgetattr(slave_, &mode) != 0) return std::nullopt;
  return mode;
}

CursorPos PtySession::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return CursorPos{pos.row, pos.col};
}

std::string PtySession::ScreenRow(int row) const {
  std::vector<VTermScreenCell> cells(static_cast<std::size_t>(columns_));
  for (int col = 0; col < columns_; ++col) {
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cells[static_cast<std::size_t>(col)]);
  }
  return CellsText(cells.data(), columns_);
}

std::vector<std::string> PtySession::ScreenRows() const {
  std::vector<std::string> rows;
  for (int row = 0; row < rows_; ++row) rows.push_back(ScreenRow(row));
  return rows;
}

std::string PtySession::Line(std::size_t index) const {
  if (index < scrollback_.size()) return scrollback_[index];
  const std::size_t row = index - scrollback_.size();
  if (row >= static_cast<std::size_t>(rows_)) return {};
  return ScreenRow(static_cast<int>(row));
}

std::vector<std::string> PtySession::Lines(std::size_t from) const {
  std::vector<std::string> lines;
  const std::size_t last = CursorLine();
  for (std::size_t i = from; i <= last; ++i) lines.push_back(Line(i));
  return lines;
}

std::string PtySession::DumpScreen() const {
  std::ostringstream text;
  const CursorPos cursor = Cursor();
  text << "screen " << columns_ << "x" << rows_ << ", cursor at row " << cursor.row << " column "
       << cursor.col << ", " << scrollback_.size() << " lines above it\n";
  for (int row = 0; row < rows_; ++row) {
    text << (row < 10 ? " " : "") << row << "|" << ScreenRow(row) << "|\n";
  }
  return text.str();
}

std::optional<long> PtySession::ResidentKiB() const {
  if (programPid_ <= 0 || end_) return std::nullopt;
  std::ifstream status("/proc/" + std::to_string(programPid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

}  // namespace graphcomp::e2e
