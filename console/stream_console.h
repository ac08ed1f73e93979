// A console without a keyboard that appends what the program shows to a
// text as lines: the reports for scripts and files. The bytes come
// out in the locale's character set as the terminal console shows them, each
// line ended by LF, without wrapping and without any control byte.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/queued_console.h"

namespace graphcomp {

// Something asked a console without a keyboard for a key or a line.
class NoKeyboard : public std::logic_error {
 public:
  NoKeyboard() : std::logic_error("the console has no keyboard") {}
};

class StreamConsole : public QueuedConsole {
 public:
  // Appends to `text`, which its owner may take and empty at any time;
  // `codeset` is the locale's character set, as the terminal console takes it.
  StreamConsole(std::string& text, const char* codeset);

 protected:
  void QueueOutput(std::string_view bytes) override;
  void QueueErase(int cells) override;
  void QueueClear() override;
  void QueueUtf8Line(std::string_view line) override;
  // Every wait for a key throws NoKeyboard.
  void Fetch(KeyQueue& keys, bool wait) override;
  bool BreakSeen() override { return false; }

 private:
  std::string& text_;
  TerminalCharset charset_;
};

}  // namespace graphcomp
