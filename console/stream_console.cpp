#include "console/stream_console.h"

#include <string>

namespace graphcomp {

StreamConsole::StreamConsole(std::ostream& stream, const char* codeset)
    : stream_(stream), charset_(TerminalCharset::OfLocale(codeset)) {}

void StreamConsole::QueueOutput(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    // CR and LF end a line together as on the screen; a carriage return
    // alone moves nothing in a line that is written left to right.
    if (c == '\r') continue;
    if (c == '\n') {
      text += '\n';
    } else {
      text += charset_.Glyph(static_cast<unsigned char>(c));
    }
  }
  stream_ << text;
}

// Nothing the reports write erases or clears; a stream cannot take either
// back, so both leave what is written as it stands.
void StreamConsole::QueueErase(int /*cells*/) {}
void StreamConsole::QueueClear() {}

void StreamConsole::Fetch(KeyQueue& /*keys*/, bool /*wait*/) { throw NoKeyboard(); }

}  // namespace graphcomp
