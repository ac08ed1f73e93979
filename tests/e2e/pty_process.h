// Runs graphcomp on a pseudo-terminal of its own and controls it as a shell
// controls a foreground job: starts it, types to it, signals it, changes the
// window size, hangs up, and learns how it stopped, continued and ended.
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
//
// A start can instead leave the program in the leader's own process group,
// as a program run by something other than a job-control shell (a daemon,
// setsid): that group is orphaned, since the leader's parent, the test, is
// outside the session, and the program has no job control.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The parts of a terminal mode that a program changes and must give back.
bool SameMode(const termios& a, const termios& b);
std::string DescribeMode(const termios& mode);

class PtyProcess {
 public:
  struct Start {
    int columns = 80;
    int rows = 25;
    std::vector<std::string> arguments;
    // Starts the program with SIGHUP blocked, as some launchers leave it: it
    // must then see the terminal's hangup in its reads alone.
    bool hangupBlocked = false;
    // A command that runs the program, given before its path and arguments
    // (such as a tracer); the first word is an absolute path.
    std::vector<std::string> runUnder;
    // Runs the program in the leader's own, orphaned process group: no
    // shell could continue it, so nothing may stop it.
    bool withoutJobControl = false;
    // When the program stops, the leader makes its own group the
    // terminal's foreground group again, as an interactive shell does;
    // Foreground gives the terminal back.
    bool shellTakesTerminalOnStop = false;
  };
  // Where the program's output goes, as it is read.
  using OutputSink = std::function<void(std::string_view bytes)>;

  // Starts the program; failures to start are test failures. `output` is
  // called from the waits, and already during the start.
  PtyProcess(const Start& start, OutputSink output);
  ~PtyProcess();
  PtyProcess(const PtyProcess&) = delete;
  PtyProcess& operator=(const PtyProcess&) = delete;

  // The program's process id (0 when it could not be started).
  pid_t Pid() const { return programPid_; }
  const std::optional<ProgramEnd>& End() const { return end_; }
  // How many times the program has stopped and been continued so far.
  int Stops() const { return stops_; }
  int Continues() const { return continues_; }
  // How many bytes of output have been read so far.
  std::size_t BytesRead() const { return bytesRead_; }
  // How many typed bytes the terminal holds for the program to read: those
  // in its line discipline's buffer, not those still on their way to it.
  std::size_t UnreadInput() const;

  // Waits at most `timeout` for output or a report from the leader, and
  // takes in both.
  void Pump(Clock::duration timeout);
  // Writes `bytes` to the program's input, taking in its output meanwhile so
  // that neither side blocks on a full buffer. Returns how many bytes the
  // program had not taken by the deadline; a failed write is a test failure.
  std::size_t Type(std::string_view bytes, Clock::duration timeout = DefaultWait());
  // Writes `bytes` straight to the terminal's master side: the answers of
  // the terminal to the program's queries.
  void Answer(std::string_view bytes);
  // Writes `bytes` to the terminal as another process on it does.
  void WriteAsOtherProcess(std::string_view bytes);

  // Sends `signal` to the program.
  void Signal(int signal);
  // What the shell's `fg` does: the leader makes the program's group the
  // terminal's foreground group and continues it.
  void Foreground();
  // Sets the pty's window size, which sends SIGWINCH to the foreground
  // group; false (and a test failure) when the pty refuses it.
  bool SetWindowSize(int columns, int rows);
  // Closes the terminal's master side: the terminal goes away.
  void CloseTerminal();
  // Kills the program's group and reaps the leader.
  void KillAll();

  // The terminal's mode before the program started, and now (nothing after
  // the terminal has gone away).
  const termios& ModeBefore() const { return modeBefore_; }
  std::optional<termios> ModeNow() const;

  // The program's resident memory in KiB from /proc, while it runs.
  std::optional<long> ResidentKiB() const;

 private:
  void Launch(const Start& start);
  void ReadMaster();
  void ReadLeader();

  OutputSink output_;
  int master_ = -1;
  int slave_ = -1;         // kept to look at the terminal's mode
  int leaderEvents_ = -1;  // the leader's reports
  pid_t leaderPid_ = 0;
  pid_t programPid_ = 0;
  termios modeBefore_{};
  std::optional<ProgramEnd> end_;
  int stops_ = 0;
  int continues_ = 0;
  std::size_t bytesRead_ = 0;
};

}  // namespace graphcomp::e2e
