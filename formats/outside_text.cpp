#include "formats/outside_text.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace graphcomp {
namespace {

struct Decoded {
  char32_t code;
  std::size_t length;
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The lowest and highest second byte that each lead byte allows: this is
// where overlong forms, surrogates and codes above U+10FFFF are turned away.
struct LeadRule {
  std::size_t length;
  char32_t payload;
  unsigned char secondLow;
  unsigned char secondHigh;
};

std::optional<LeadRule> RuleFor(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return LeadRule{2, lead & 0x1Fu, 0x80, 0xBF};
  if (lead == 0xE0) return LeadRule{3, lead & 0x0Fu, 0xA0, 0xBF};
  if (lead == 0xED) return LeadRule{3, lead & 0x0Fu, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return LeadRule{3, lead & 0x0Fu, 0x80, 0xBF};
  if (lead == 0xF0) return LeadRule{4, lead & 0x07u, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return LeadRule{4, lead & 0x07u, 0x80, 0xBF};
  if (lead == 0xF4) return LeadRule{4, lead & 0x07u, 0x80, 0x8F};
  return std::nullopt;
}

// The character that starts `text`, or nothing when its first byte does not
// start a valid UTF-8 character (the byte is then shown on its own).
std::optional<Decoded> DecodeFirst(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return Decoded{lead, 1};
  const std::optional<LeadRule> rule = RuleFor(lead);
  if (!rule || text.size() < rule->length) return std::nullopt;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < rule->secondLow || second > rule->secondHigh) return std::nullopt;
  char32_t code = rule->payload;
  for (std::size_t i = 1; i < rule->length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return std::nullopt;
    code = (code << 6) | (byte & 0x3Fu);
  }
  return Decoded{code, rule->length};
}

std::string Hex(std::uint32_t value, const char* format) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
  return buffer;
}

std::string Shown(char32_t code) {
  if (code == '\\') return "\\\\";
  if (code >= 0x20 && code <= 0x7E) return std::string(1, static_cast<char>(code));
  return Hex(code, "U+%04X");
}

}  // namespace

std::string EscapedForMessage(std::string_view text, std::size_t maxShown) {
  std::string shown;
  std::size_t characters = 0;
  while (!text.empty()) {
    if (characters == maxShown) return shown + "...";
    const std::optional<Decoded> decoded = DecodeFirst(text);
    if (decoded) {
      shown += Shown(decoded->code);
      text.remove_prefix(decoded->length);
    } else {
      shown += Hex(static_cast<unsigned char>(text.front()), "\\x%02X");
      text.remove_prefix(1);
    }
    ++characters;
  }
  return shown;
}

}  // namespace graphcomp
