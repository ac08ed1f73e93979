// The console on the user's real terminal: the controlling terminal in raw
// mode for the whole run, restored on every way out.
//
// Only one TerminalConsole may exist at a time: its signal handlers reach it
// through one state shared by the process, so Open refuses while one lives.
// Bytes written are queued and sent together at each wait for a key. What
// the terminal sends is taken with one poll and one read per batch; an Esc
// or an unfinished sequence costs a pause of kEscapeWaitMs after its last
// byte before its bytes count as keys.
#pragma once

#include <termios.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/key_decoder.h"
#include "console/queued_console.h"
#include "console/screen_writer.h"

namespace graphcomp {

class TerminalConsole : public QueuedConsole {
 public:
  // Opens the controlling terminal (whatever stdin and stdout are), sets raw
  // mode and installs the signal handlers that restore it. `codeset` is the
  // locale's character set. Returns nullptr, with `error` set, when the
  // process has no terminal or a TerminalConsole is open already.
  static std::unique_ptr<TerminalConsole> Open(const char* codeset, std::string& error);

  // Sends what is still queued, restores the terminal as it was found and
  // the signals' default actions.
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // How long an Esc must stand alone to be the Esc key and not the start of
  // a sequence that a key sends.
  static constexpr int kEscapeWaitMs = 40;

 protected:
  void QueueOutput(std::string_view bytes) override;
  void QueueErase(int cells) override;
  void QueueClear() override;
  void QueueUtf8Line(std::string_view line) override;
  void Flush() override;
  void Fetch(KeyQueue& keys, bool wait) override;
  bool BreakSeen() override;
  void DropUnreadInput() override;

 private:
  TerminalConsole(int fd, const termios& savedMode, TerminalCharset charset, KeyDecoder decoder);

  // Waits up to `timeoutMs` (-1: without end) for bytes and decodes what
  // came. False when nothing came.
  bool ReadInput(int timeoutMs);
  // Reads on while the decoder waits to tell a lone Esc from a sequence,
  // until the pause has passed with nothing arriving.
  void WaitOutUnfinishedSequence();
  // The terminal's size now: 80 columns and 25 rows where it does not say.
  struct ScreenSize {
    int width;
    int height;
  };
  ScreenSize SizeNow() const;
  // Answers a resize or a continue that the signal handlers have noted, by
  // queueing what puts the cursor's line right after a resize, and the whole
  // screen after a continue.
  void CatchUpWithTerminal();
  // Empties the wake pipe and answers what woke the console.
  void DrainWakePipe();
  // Moves the decoded keys into `keys`. At a Ctrl-Z, where the shell has
  // job control, the program is suspended then and there, the keys typed
  // before it waiting in the queue as they would in the terminal's.
  void TakeDecodedKeys(KeyQueue& keys);

  int fd_;
  std::array<int, 2> wakePipe_ = {-1, -1};
  termios savedMode_;
  ScreenWriter screen_;
  KeyDecoder decoder_;
  std::vector<KeyCode> decoded_;
  // The terminal bytes queued for the screen, sent by Flush.
  std::string queued_;
  bool breakPressed_ = false;
};

}  // namespace graphcomp
