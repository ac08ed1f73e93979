// A console without a keyboard that writes what the program shows to a
// stream as lines of text: the reports for scripts and files. The bytes come
// out in the locale's character set as the terminal console shows them, each
// line ended by LF, without wrapping and without any control byte.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string_view>

#include "console/charset.h"
#include "console/editing_console.h"

namespace graphcomp {

// Something asked a console without a keyboard for a key or a line.
class NoKeyboard : public std::logic_error {
 public:
  NoKeyboard() : std::logic_error("the console has no keyboard") {}
};

class StreamConsole : public EditingConsole {
 public:
  // Writes to `stream`; `codeset` is the locale's character set, as the
  // terminal console takes it.
  StreamConsole(std::ostream& stream, const char* codeset);

 protected:
  void QueueOutput(std::string_view bytes) override;
  void QueueErase(int cells) override;
  void QueueClear() override;
  // Every wait for a key throws NoKeyboard.
  void Fetch(KeyQueue& keys, bool wait) override;
  bool BreakSeen() override { return false; }

 private:
  std::ostream& stream_;
  TerminalCharset charset_;
};

}  // namespace graphcomp
