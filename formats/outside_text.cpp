#include "formats/outside_text.h"

#include <cstdio>

namespace graphcomp {
namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0 when its first byte begins none.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

char32_t CodePoint(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 1) return byte(0);
  char32_t value = byte(0) & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

}  // namespace

std::string EscapedForMessage(std::string_view text, std::size_t maxShown) {
  std::string shown;
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); ++count) {
    if (count == maxShown) return shown + "...";
    const std::size_t length = Utf8Length(text.substr(at));
    char escape[16];
    if (length == 0) {
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(text[at]));
      shown += escape;
      ++at;
      continue;
    }
    const char32_t code = CodePoint(text.substr(at, length));
    at += length;
    if (code == '\\') {
      shown += "\\\\";
    } else if (code >= 0x20 && code < 0x7F) {
      shown += static_cast<char>(code);
    } else {
      std::snprintf(escape, sizeof escape, "U+%04X", static_cast<unsigned>(code));
      shown += escape;
    }
  }
  return shown;
}

}  // namespace graphcomp
