#include "console/stream_console.h"

#include <algorithm>
#include <string>

namespace graphcomp {

StreamConsole::StreamConsole(std::string& text, const char* codeset)
    : text_(text), charset_(TerminalCharset::OfLocale(codeset)) {}

namespace {

// Printable ASCII is itself in every character set the console writes.
bool IsPrintableAscii(char c) { return c >= ' ' && c < '\x7F'; }

}  // namespace

void StreamConsole::QueueOutput(std::string_view bytes) {
  // Every byte looked at, without a branch on each: most texts are plain.
  bool plain = true;
  for (const char c : bytes) plain &= IsPrintableAscii(c);
  if (plain) {
    text_.append(bytes);
    return;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t run = at;
    while (run < bytes.size() && IsPrintableAscii(bytes[run])) ++run;
    text_.append(bytes.substr(at, run - at));
    if (run == bytes.size()) break;
    const char c = bytes[run];
    at = run + 1;
    // CR and LF end a line together as on the screen; a carriage return
    // alone moves nothing in a line that is written left to right.
    if (c == '\r') continue;
    if (c == '\n') {
      text_ += '\n';
    } else {
      text_ += charset_.Glyph(static_cast<unsigned char>(c));
    }
  }
}

void StreamConsole::QueueUtf8Line(std::string_view line) {
  text_ += charset_.FromUtf8(line);
  text_ += '\n';
}

// Nothing the reports write erases or clears; a stream cannot take either
// back, so both leave what is written as it stands.
void StreamConsole::QueueErase(int /*cells*/) {}
void StreamConsole::QueueClear() {}

void StreamConsole::Fetch(KeyQueue& /*keys*/, bool /*wait*/) { throw NoKeyboard(); }

}  // namespace graphcomp
