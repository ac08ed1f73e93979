#include "console/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <span>

#include "console/job_control.h"
#include "console/signal_handler.h"

namespace graphcomp {
namespace {

// The PC's text screen, where the terminal does not tell its size.
constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 25;

// What the signal handlers need: the terminal and its two modes, and the
// flags they raise for the console. Set only while a TerminalConsole lives;
// `fd` is not -1 exactly then, which is how Open knows one lives.
struct SignalShared {
  volatile std::sig_atomic_t fd = -1;
  termios savedMode{};
  termios rawMode{};
  // A pipe whose read end the console polls beside the terminal: a signal
  // that arrives just before the console starts to wait still wakes it.
  volatile std::sig_atomic_t wakeWriteFd = -1;
  volatile std::sig_atomic_t breakRequested = 0;
  volatile std::sig_atomic_t resized = 0;
  // The program went on after a stop: what the shell wrote meanwhile stands
  // on the screen, over or below what the program had drawn.
  volatile std::sig_atomic_t continued = 0;
};
SignalShared gShared;

void RestoreTerminalMode() {
  if (gShared.fd >= 0) tcsetattr(gShared.fd, TCSANOW, &gShared.savedMode);
}

void TakeRawMode() {
  if (gShared.fd >= 0) tcsetattr(gShared.fd, TCSANOW, &gShared.rawMode);
}

void WakeConsole() {
  if (gShared.wakeWriteFd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(gShared.wakeWriteFd, &byte, 1);
  }
}

// SIGTERM, SIGHUP and crashes: the terminal is restored, then the signal
// does what it would have done (the handler was reset on entry).
void OnEndingSignal(int signal) {
  const int savedErrno = errno;
  RestoreTerminalMode();
  raise(signal);
  errno = savedErrno;
}

// SIGINT and SIGQUIT from outside act as the break key.
void OnBreakSignal(int /*signal*/) {
  const int savedErrno = errno;
  gShared.breakRequested = 1;
  WakeConsole();
  errno = savedErrno;
}

void OnResize(int /*signal*/) {
  const int savedErrno = errno;
  gShared.resized = 1;
  WakeConsole();
  errno = savedErrno;
}

void OnContinue(int /*signal*/) {
  const int savedErrno = errno;
  TakeRawMode();
  gShared.continued = 1;
  WakeConsole();
  errno = savedErrno;
}

// SIGTSTP: the terminal is restored while the program is stopped and raw
// mode taken again when it goes on.
void OnStop(int signal) {
  const int savedErrno = errno;
  RestoreTerminalMode();
  InstallSignalHandler(signal, SIG_DFL, 0);
  sigset_t stopOnly;
  sigemptyset(&stopOnly);
  sigaddset(&stopOnly, signal);
  sigset_t before;
  raise(signal);
  sigprocmask(SIG_UNBLOCK, &stopOnly, &before);  // the stop happens here
  sigprocmask(SIG_SETMASK, &before, nullptr);
  InstallSignalHandler(signal, OnStop, 0);
  TakeRawMode();
  gShared.resized = 1;
  errno = savedErrno;
}

// Ctrl-Z where the shell has job control: raw mode keeps the tty driver
// from sending SIGTSTP, so the console sends it as the driver would, to the
// whole process group (a pipeline stops together). OnStop then gives the
// terminal back and takes it again when the shell continues the program.
void SuspendAsTheTerminalWould() { kill(0, SIGTSTP); }

constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::array kBreakSignals = {SIGINT, SIGQUIT};

void InstallHandlers() {
  for (const int signal : kEndingSignals)
    InstallSignalHandler(signal, OnEndingSignal, SA_RESETHAND);
  // No SA_RESTART: a signal must wake the console from its wait for a key.
  for (const int signal : kBreakSignals) InstallSignalHandler(signal, OnBreakSignal, 0);
  InstallSignalHandler(SIGWINCH, OnResize, 0);
  InstallSignalHandler(SIGCONT, OnContinue, SA_RESTART);
  InstallSignalHandler(SIGTSTP, OnStop, SA_RESTART);
}

void RemoveHandlers() {
  for (const int signal : kEndingSignals) InstallSignalHandler(signal, SIG_DFL, 0);
  for (const int signal : kBreakSignals) InstallSignalHandler(signal, SIG_DFL, 0);
  for (const int signal : {SIGWINCH, SIGCONT, SIGTSTP}) InstallSignalHandler(signal, SIG_DFL, 0);
}

// No echo, no line editing, no signals from keys, no flow control, no
// translation of CR and LF either way: every key reaches the program as the
// terminal sends it, and every byte reaches the screen as written.
termios RawModeOf(termios mode) {
  mode.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON | IXOFF | IXANY);
  mode.c_oflag &= ~OPOST;
  mode.c_cflag |= CS8;
  mode.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN | ISIG);
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

std::unique_ptr<TerminalConsole> TerminalConsole::Open(const char* codeset, std::string& error) {
  if (gShared.fd >= 0) {
    error = "a terminal console is open already";
    return nullptr;
  }
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open the terminal /dev/tty: ") + std::strerror(errno);
    return nullptr;
  }
  termios savedMode{};
  if (tcgetattr(fd, &savedMode) != 0) {
    error = std::string("/dev/tty is not a terminal: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  TerminalCharset charset = TerminalCharset::OfLocale(codeset);
  KeyDecoder decoder = IsUtf8Codeset(codeset) ? KeyDecoder() : KeyDecoder(KeysOfCodeset(codeset));
  return std::unique_ptr<TerminalConsole>(
      new TerminalConsole(fd, savedMode, std::move(charset), std::move(decoder)));
}

TerminalConsole::TerminalConsole(int fd, const termios& savedMode, TerminalCharset charset,
                                 KeyDecoder decoder)
    : fd_(fd), savedMode_(savedMode), screen_(std::move(charset)), decoder_(std::move(decoder)) {
  assert(gShared.fd < 0);  // the signal handlers serve one console only
  gShared.savedMode = savedMode_;
  gShared.rawMode = RawModeOf(savedMode_);
  gShared.breakRequested = 0;
  gShared.resized = 0;
  gShared.continued = 0;
  gShared.fd = fd_;
  if (pipe2(wakePipe_.data(), O_CLOEXEC | O_NONBLOCK) == 0) gShared.wakeWriteFd = wakePipe_[1];
  InstallHandlers();
  TakeRawMode();
  const ScreenSize size = SizeNow();
  screen_.Resize(size.width, size.height, queued_);
}

TerminalConsole::~TerminalConsole() {
  try {
    Flush();
  } catch (const ConsoleClosed&) {
    // The terminal is gone: nothing more can reach it.
  }
  tcsetattr(fd_, TCSADRAIN, &savedMode_);
  gShared.fd = -1;
  RemoveHandlers();
  gShared.wakeWriteFd = -1;
  for (const int end : wakePipe_) {
    if (end >= 0) close(end);
  }
  close(fd_);
}

TerminalConsole::ScreenSize TerminalConsole::SizeNow() const {
  winsize size{};
  if (ioctl(fd_, TIOCGWINSZ, &size) != 0) return {kDefaultWidth, kDefaultHeight};
  return {size.ws_col > 0 ? size.ws_col : kDefaultWidth,
          size.ws_row > 0 ? size.ws_row : kDefaultHeight};
}

void TerminalConsole::CatchUpWithTerminal() {
  // Each flag is cleared before the size is read: a signal that comes
  // meanwhile raises it again and is answered next time.
  // After a stop the shell has written on the screen, as any other program
  // may have while this one stood: the whole screen is drawn again, as less
  // and vim draw theirs.
  if (gShared.continued != 0) {
    gShared.continued = 0;
    gShared.resized = 0;
    const ScreenSize size = SizeNow();
    screen_.Repaint(size.width, size.height, queued_);
  } else if (gShared.resized != 0) {
    gShared.resized = 0;
    const ScreenSize size = SizeNow();
    screen_.Resize(size.width, size.height, queued_);
  }
}

void TerminalConsole::QueueOutput(std::string_view bytes) {
  CatchUpWithTerminal();
  screen_.Draw(bytes, queued_);
}

void TerminalConsole::QueueUtf8Line(std::string_view line) {
  CatchUpWithTerminal();
  screen_.DrawUtf8Line(line, queued_);
}

void TerminalConsole::QueueErase(int cells) {
  CatchUpWithTerminal();
  screen_.Erase(cells, queued_);
}

void TerminalConsole::QueueClear() {
  CatchUpWithTerminal();
  screen_.Clear(queued_);
}

void TerminalConsole::Flush() {
  std::string_view rest = queued_;
  while (!rest.empty()) {
    const ssize_t written = write(fd_, rest.data(), rest.size());
    if (written > 0) {
      rest.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && errno == EAGAIN) {
      pollfd ready{.fd = fd_, .events = POLLOUT, .revents = 0};
      poll(&ready, 1, -1);
    } else {
      queued_.clear();
      throw ConsoleClosed();
    }
  }
  queued_.clear();
}

bool TerminalConsole::ReadInput(int timeoutMs) {
  std::array<pollfd, 2> watched = {
      pollfd{.fd = fd_, .events = POLLIN, .revents = 0},
      pollfd{.fd = wakePipe_[0], .events = POLLIN, .revents = 0},
  };
  const int polled = poll(watched.data(), watched.size(), timeoutMs);
  if (polled <= 0) return false;  // timeout, or a signal to look at
  if (watched[1].revents & POLLIN) DrainWakePipe();
  const pollfd& ready = watched[0];
  if (ready.revents == 0) return false;
  if ((ready.revents & POLLIN) == 0) throw ConsoleClosed();
  std::array<char, 4096> buffer{};
  const ssize_t count = read(fd_, buffer.data(), buffer.size());
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return false;
  if (count <= 0) throw ConsoleClosed();  // the terminal hung up
  for (ssize_t i = 0; i < count; ++i) {
    decoder_.Feed(static_cast<std::uint8_t>(buffer[i]), decoded_);
  }
  return true;
}

void TerminalConsole::Fetch(KeyQueue& keys, bool wait) {
  for (;;) {
    if (BreakSeen()) return;
    ReadInput(wait && keys.empty() && decoded_.empty() ? -1 : 0);
    WaitOutUnfinishedSequence();
    if (decoder_.TakeBreak()) breakPressed_ = true;
    TakeDecodedKeys(keys);
    if (!wait || !keys.empty() || BreakSeen()) return;
  }
}

void TerminalConsole::TakeDecodedKeys(KeyQueue& keys) {
  std::span<const KeyCode> rest(decoded_);
  for (;;) {
    const std::size_t at = SuspendKeyAt(rest);
    keys.insert(keys.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(at));
    if (at == rest.size()) break;
    if (!BreakSeen() && HasJobControl(PlaceOfThisProcess(fd_))) {
      Flush();
      SuspendAsTheTerminalWould();
    } else {
      keys.push_back(kSuspendKey);
    }
    rest = rest.subspan(at + 1);
  }
  decoded_.clear();
}

void TerminalConsole::WaitOutUnfinishedSequence() {
  // An Esc or an unfinished sequence that stands for the wait with nothing
  // more arriving is given up: its bytes are the keys they are. A signal
  // (a resize, a continue) that wakes the console meanwhile is no byte, so
  // it neither ends the wait early nor starts it again.
  using std::chrono::steady_clock;
  const auto wait = std::chrono::milliseconds(kEscapeWaitMs);
  auto deadline = steady_clock::now() + wait;
  while (decoder_.Waiting() && !BreakSeen()) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady_clock::now());
    if (left.count() <= 0) {
      decoder_.EndWait(decoded_);
      return;
    }
    if (ReadInput(static_cast<int>(left.count()))) deadline = steady_clock::now() + wait;
  }
}

void TerminalConsole::DrainWakePipe() {
  std::array<char, 64> bytes{};
  while (read(wakePipe_[0], bytes.data(), bytes.size()) > 0) {
  }
  // A continue or a resize woke the console, most often while it waits for
  // a key: the line is drawn again now, not at the next key.
  CatchUpWithTerminal();
  Flush();
}

bool TerminalConsole::BreakSeen() { return breakPressed_ || gShared.breakRequested != 0; }

void TerminalConsole::DropUnreadInput() {
  tcflush(fd_, TCIFLUSH);
  decoded_.clear();
}

}  // namespace graphcomp
