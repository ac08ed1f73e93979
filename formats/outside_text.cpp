/*
 * Consumes the text from the front, one UTF-8 character or one stray byte a step, appending its
 * printable form until text or limit runs out.
 */
#include "formats/outside_text.h"

#include <cstdio>

#include "text/utf8.h"

namespace graphcomp {
namespace {

std::string Hex(char32_t value, const char* format) {
  // Fits the longest result: "U+" with eight hex digits and the terminator takes 11.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
  return buffer;
}

std::string Shown(char32_t code, Backslash backslash) {
  if (code == '\\' && backslash == Backslash::kDoubled) return "\\\\";
  if (code >= 0x20 && code <= 0x7E) return std::string(1, static_cast<char>(code));
  return CodePointName(code);
}

}  // namespace

std::string HexByte(unsigned char byte) { return Hex(byte, "\\x%02X"); }

std::string CodePointName(char32_t code) { return Hex(code, "U+%04X"); }

std::string EscapedForMessage(std::string_view text, std::size_t maxShown, Backslash backslash) {
  std::string shown;
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    // Tested only while text remains, so with a limit of 2 "ab" stays whole and "abc" gives
    // "ab...".
    if (characters == maxShown) return shown + "...";
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      shown += HexByte(static_cast<unsigned char>(text.front()));
      // Dropping a single byte lets decoding resume at the next one.
      text.remove_prefix(1);
    } else {
      shown += Shown(DecodeUtf8(text.substr(0, length)), backslash);
      text.remove_prefix(length);
    }
  }
  return shown;
}

}  // namespace graphcomp
