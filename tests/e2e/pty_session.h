// Runs graphcomp on a pseudo-terminal of its own and renders what it writes
// with libvterm, so that a test can type keys, wait for screens, and look at
// the whole transcript, the raw bytes, the terminal's mode and how the program
// ended.
//
// The program is started the way a shell starts a foreground job: a small
// session leader (a child of the test) takes the pty as its controlling
// terminal and starts the program in a process group of its own, made the
// terminal's foreground group. Only then can the program stop on SIGTSTP (a
// stop signal sent to an orphaned process group, such as a session leader
// whose parent is outside its session, is discarded by the kernel), and the
// terminal's hangup reaches it as it would from a real terminal: the kernel
// sends SIGHUP to the session leader, which passes it on to the program as a
// shell does. The leader reports the program's stops, continues and end to
// the test.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace graphcomp::e2e {

using Clock = std::chrono::steady_clock;

// The factor from GRAPHCOMP_TEST_TIMEOUT_SCALE (1 when unset), for slow machines.
double TimeoutScale();
// `base` times the scale.
Clock::duration Scaled(std::chrono::milliseconds base);
// The deadline of an ordinary wait: 5 s, scaled.
Clock::duration DefaultWait();

// How the program ended.
struct ProgramEnd {
  bool exited = false;  // by exit(); otherwise killed by `signal`
  int exitCode = -1;
  int signal = 0;
  double cpuSeconds = 0;  // user + system time of the reaped program

  bool ExitedWith(int code) const { return exited && exitCode == code; }
  bool KilledBy(int sig) const { return !exited && signal == sig; }
  std::string Describe() const;
};

struct CursorPos {
  int row = 0;  // 0-based screen row
  int col = 0;  // 0-based column
};

// The parts of a terminal mode that a program changes and must give back.
bool SameMode(const termios& a, const termios& b);
std::string DescribeMode(const termios& mode);

class PtySession {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::vector<std::string> arguments;
    // What the terminal showed before the program started.
    std::string earlierScreen;
    // Starts the program with SIGHUP blocked, as some launchers leave it: it
    // must then see the terminal's hangup in its reads alone.
    bool hangupBlocked = false;
    // A command that runs the program, given before its path and arguments
    // (such as a tracer); the first word is an absolute path.
    std::vector<std::string> runUnder;
  };

  // Starts the program; failures to start are test failures.
  explicit PtySession(Options options);
  PtySession() : PtySession(Options{}) {}
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The program's process id (0 when it could not be started).
  pid_t Pid() const { return programPid_; }

  // Types `bytes`, draining the program's output meanwhile so that neither
  // side blocks on a full buffer.
  void Send(std::string_view bytes);

  // Reads the program's output until `condition` holds or the deadline
  // passes. On failure it adds a test failure naming `what`, with the whole
  // rendered screen, and returns false.
  bool WaitUntil(const std::function<bool()>& condition, std::string_view what,
                 Clock::duration timeout = DefaultWait());
  // Waits until `text` stands within one line at or after transcript line `from`.
  bool WaitForText(std::string_view text, std::size_t from = 0,
                   Clock::duration timeout = DefaultWait());
  // Waits for the program to end; on a timeout the test fails and the
  // program is killed.
  std::optional<ProgramEnd> WaitForEnd(Clock::duration timeout = DefaultWait());
  // Waits until the program has stopped (as waitpid with WUNTRACED reports it).
  bool WaitForStop(Clock::duration timeout = DefaultWait());
  // Waits until the stopped program has been continued.
  bool WaitForContinue(Clock::duration timeout = DefaultWait());
  // Reads whatever output is there, without waiting.
  void Drain();

  bool Ended() const { return end_.has_value(); }
  const std::optional<ProgramEnd>& End() const { return end_; }

  // Sends `signal` to the program.
  void Signal(int signal);
  // Changes the window size as a terminal emulator does: the pty's size
  // (which sends SIGWINCH to the foreground group) and the rendering.
  void Resize(int columns, int rows);
  // Writes `bytes` to the terminal as another process on it does (the
  // shell, while the program is stopped): they reach the screen through the
  // terminal's own output processing.
  void WriteAsOtherProcess(std::string_view bytes);
  // Closes the terminal's master side: the terminal goes away.
  void CloseTerminal();

  // The terminal's mode before the program started, and now (nothing after
  // the terminal has gone away).
  const termios& ModeBefore() const { return modeBefore_; }
  std::optional<termios> ModeNow() const;

  // The rendered text. Lines that scrolled off the top are kept, so the
  // transcript is numbered from the first line the program ever wrote: line
  // n is scrollback line n, then the screen rows follow. Cells that were
  // never written are dropped at the end of a line; written spaces are kept.
  std::size_t ScrollbackSize() const { return scrollback_.size(); }
  std::string Line(std::size_t index) const;
  // Transcript lines from `from` up to and including the cursor's line.
  std::vector<std::string> Lines(std::size_t from = 0) const;
  // The transcript line that holds the cursor.
  std::size_t CursorLine() const {
    return scrollback_.size() + static_cast<std::size_t>(Cursor().row);
  }
  CursorPos Cursor() const;
  std::string ScreenRow(int row) const;
  std::vector<std::string> ScreenRows() const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Every screen row, numbered, and where the cursor stands.
  std::string DumpScreen() const;

  // Every byte that the program wrote, as it wrote it.
  const std::string& Output() const { return output_; }

  // The program's resident memory in KiB from /proc, while it runs.
  std::optional<long> ResidentKiB() const;

 private:
  friend struct VTermBridge;

  void Start(const Options& options);
  // Waits at most `timeout` for output or a report from the leader, and takes in both.
  void Pump(Clock::duration timeout);
  void ReadMaster();
  void ReadLeader();
  void KillAll();

  int master_ = -1;
  int slave_ = -1;         // kept to look at the terminal's mode
  int leaderEvents_ = -1;  // the leader's reports
  pid_t leaderPid_ = 0;
  pid_t programPid_ = 0;
  termios modeBefore_{};
  int columns_ = 80;
  int rows_ = 25;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::vector<std::string> scrollback_;
  std::string output_;
  std::optional<ProgramEnd> end_;
  int stops_ = 0;
  int continues_ = 0;
};

}  // namespace graphcomp::e2e
