/*
 * Checks, decodes and produces UTF-8 one character at a time, and looks code points up in a table
 * of ranges. Utf8Length holds the rules of well-formedness; FirstNonUtf8 walks a text by the
 * lengths it returns. DecodeUtf8 checks nothing itself, so its argument must already have passed
 * such a check. No state is kept between calls.
 */
#include "formats/utf8.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace graphcomp {
namespace {

// Both ends belong to the range.
struct CodeRange {
  char32_t first;
  char32_t last;
};

// Every code point of general category Cf in Unicode 14.0 (the database of
// Python 3.11's unicodedata), with U+2028 (Zl) and U+2029 (Zp), in order.
constexpr std::array kInvisibleFormatting{
    CodeRange{0x00AD, 0x00AD},   CodeRange{0x0600, 0x0605},   CodeRange{0x061C, 0x061C},
    CodeRange{0x06DD, 0x06DD},   CodeRange{0x070F, 0x070F},   CodeRange{0x0890, 0x0891},
    CodeRange{0x08E2, 0x08E2},   CodeRange{0x180E, 0x180E},   CodeRange{0x200B, 0x200F},
    CodeRange{0x2028, 0x202E},   CodeRange{0x2060, 0x2064},   CodeRange{0x2066, 0x206F},
    CodeRange{0xFEFF, 0xFEFF},   CodeRange{0xFFF9, 0xFFFB},   CodeRange{0x110BD, 0x110BD},
    CodeRange{0x110CD, 0x110CD}, CodeRange{0x13430, 0x13438}, CodeRange{0x1BCA0, 0x1BCA3},
    CodeRange{0x1D173, 0x1D17A}, CodeRange{0xE0001, 0xE0001}, CodeRange{0xE0020, 0xE007F},
};

}  // namespace

std::size_t Utf8Length(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // 0x80 to 0xC1 fall through to 0: continuation bytes cannot lead, and 0xC0 and 0xC1 could only
  // start overlong ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past a character cut short.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

char32_t DecodeUtf8(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 1) return byte(0);
  // The shift leaves the lead byte's payload bits: for E2 82 AC the mask is 0x0F, giving 2, then
  // 0x82, then 0x20AC.
  char32_t value = byte(0) & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

std::optional<std::size_t> FirstNonUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Length(text.substr(at));
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

bool IsInvisibleFormatting(char32_t code) {
  // Only the last range starting at or before `code` can hold it, which needs the table ascending
  // and without overlaps. U+200C lands in 0x200B to 0x200F; U+0041 precedes every range, so
  // std::prev is not reached.
  const auto after =
      std::upper_bound(kInvisibleFormatting.begin(), kInvisibleFormatting.end(), code,
                       [](char32_t value, const CodeRange& range) { return value < range.first; });
  return after != kInvisibleFormatting.begin() && code <= std::prev(after)->last;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      utf8 += c;
    } else {
      // Two bytes suffice up to 0xFF: 0xE9 becomes C3 A9.
      utf8 += static_cast<char>(0xC0 | (byte >> 6));
      utf8 += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return utf8;
}

}  // namespace graphcomp
