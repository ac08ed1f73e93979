/*
 * Turns text into a signed 32-bit number in two steps: the digits become an unsigned magnitude or
 * bit pattern, then a minus sign is applied by unsigned subtraction and the result mapped to
 * signed. Unsigned subtraction wraps by definition, so -2147483648 needs no case of its own.
 */
#include "relation/number.h"

namespace graphcomp {
namespace {

std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// "$" digits as a 32-bit pattern; nothing when a set bit would be shifted out.
std::optional<std::uint32_t> ParseHexBits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t bits = 0;
  for (const char c : digits) {
    const auto digit = HexDigitValue(c);
    // The top four bits must be clear before each shift, so leading zeros cost nothing:
    // "$00000000F" is 15, but "$100000000" fails at its ninth digit.
    if (!digit || (bits >> 28) != 0) return std::nullopt;
    bits = (bits << 4) | *digit;
  }
  return bits;
}

// Decimal digits as a magnitude; nothing past 2^31, which no signed 32-bit
// number exceeds.
std::optional<std::uint32_t> ParseDecimalMagnitude(std::string_view digits) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Checked after every digit, so the value never passes ten times 2^31 plus 9, and 64 bits hold
    // it however long the text is.
    if (value > kLimit) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::int32_t AsSigned(std::uint32_t bits) {
  // Two's complement, without relying on an out-of-range conversion.
  if (bits < 0x80000000u) return static_cast<std::int32_t>(bits);
  // For 0xFFFFFFFF this is 0x7FFFFFFF + INT32_MIN, which is -1.
  return static_cast<std::int32_t>(bits - 0x80000000u) + INT32_MIN;
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  const std::size_t firstNonSpace = text.find_first_not_of(' ');
  if (firstNonSpace == std::string_view::npos) return std::nullopt;
  text.remove_prefix(firstNonSpace);
  const bool negative = text.front() == '-';
  if (negative || text.front() == '+') text.remove_prefix(1);

  if (!text.empty() && text.front() == '$') {
    const auto bits = ParseHexBits(text.substr(1));
    if (!bits) return std::nullopt;
    // The sign negates the pattern: "-$FFFFFFFF" gives 1.
    return AsSigned(negative ? 0u - *bits : *bits);
  }
  const auto magnitude = ParseDecimalMagnitude(text);
  if (!magnitude) return std::nullopt;
  if (negative) return AsSigned(0u - *magnitude);
  // The magnitude may be 2^31 itself, which only a negative number can take.
  if (*magnitude > static_cast<std::uint32_t>(INT32_MAX)) return std::nullopt;
  return static_cast<std::int32_t>(*magnitude);
}

}  // namespace graphcomp
