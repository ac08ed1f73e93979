// Runs graphcomp on a pseudo-terminal of its own and renders what it writes
// with libvterm, so that a test can type keys, wait for screens, and look at
// the whole transcript, the raw bytes, the terminal's mode and how the program
// ended. The process control is PtyProcess's, the screen RenderedScreen's;
// a session ties them together and waits on both.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/pty_process.h"
#include "tests/e2e/vterm_screen.h"

namespace graphcomp::e2e {

class PtySession {
 public:
  // How to start the program (its window size, arguments, how it is run),
  // and what the terminal showed before it started.
  struct Options : PtyProcess::Start {
    std::string earlierScreen;
  };

  // Starts the program; failures to start are test failures.
  explicit PtySession(Options options);
  PtySession() : PtySession(Options{}) {}
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The program's process id (0 when it could not be started).
  pid_t Pid() const { return process_.Pid(); }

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
  // How many typed bytes wait in the terminal for the program to read.
  std::size_t UnreadInput() const { return process_.UnreadInput(); }

  bool Ended() const { return process_.End().has_value(); }
  const std::optional<ProgramEnd>& End() const { return process_.End(); }

  // Sends `signal` to the program.
  void Signal(int signal) { process_.Signal(signal); }
  // The shell's `fg`: the program's group gets the terminal and goes on.
  void Foreground() { process_.Foreground(); }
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
  const termios& ModeBefore() const { return process_.ModeBefore(); }
  std::optional<termios> ModeNow() const { return process_.ModeNow(); }

  // The rendered text. Lines that scrolled off the top are kept, so the
  // transcript is numbered from the first line the program ever wrote: line
  // n is scrollback line n, then the screen rows follow. Cells that were
  // never written are dropped at the end of a line; written spaces are kept.
  std::size_t ScrollbackSize() const { return screen_.ScrollbackSize(); }
  std::string Line(std::size_t index) const { return screen_.Line(index); }
  // Transcript lines from `from` up to and including the cursor's line.
  std::vector<std::string> Lines(std::size_t from = 0) const { return screen_.Lines(from); }
  // The transcript line that holds the cursor.
  std::size_t CursorLine() const { return screen_.CursorLine(); }
  CursorPos Cursor() const { return screen_.Cursor(); }
  std::string ScreenRow(int row) const { return screen_.ScreenRow(row); }
  std::vector<std::string> ScreenRows() const { return screen_.ScreenRows(); }
  int Columns() const { return screen_.Columns(); }
  int Rows() const { return screen_.Rows(); }
  // Every screen row, numbered, and where the cursor stands.
  std::string DumpScreen() const { return screen_.Dump(); }

  // Every byte that the program wrote, as it wrote it.
  const std::string& Output() const { return screen_.Output(); }

  // The program's resident memory in KiB from /proc, while it runs.
  std::optional<long> ResidentKiB() const { return process_.ResidentKiB(); }

 private:
  // The screen comes first: the process feeds it from its start on, and is
  // ended before the screen goes.
  RenderedScreen screen_;
  PtyProcess process_;
};

}  // namespace graphcomp::e2e
