#include "console/stream_console.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace graphcomp {

StreamConsole::StreamConsole(std::string& text, const char* codeset)
    : text_(text), charset_(TerminalCharset::OfLocale(codeset)) {}

namespace {

// Printable ASCII is itself in every character set the console writes.
bool IsPrintableAscii(char c) { return c >= ' ' && c < '\x7F'; }

// Whether every byte is printable ASCII, eight at a time (docs/performance.md
// says why): a byte has its high bit set, or gets it by subtracting ' ' or
// adding one, exactly when it is 0x80 or more, below ' ' or DEL; a borrow or
// carry between bytes comes only from a byte that is flagged itself.
bool AllPrintableAscii(std::string_view bytes) {
  constexpr std::uint64_t kEveryByte = 0x0101010101010101;
  std::uint64_t flagged = 0;
  std::size_t at = 0;
  for (; at + sizeof flagged <= bytes.size(); at += sizeof flagged) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + at, sizeof word);
    flagged |= word | (word - ' ' * kEveryByte) | (word + kEveryByte);
  }
  bool plain = (flagged & (0x80 * kEveryByte)) == 0;
  for (; at < bytes.size(); ++at) plain &= IsPrintableAscii(bytes[at]);
  return plain;
}

}  // namespace

void StreamConsole::QueueOutput(std::string_view bytes) {
  if (AllPrintableAscii(bytes)) {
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
