// ParseInteger against a reference conversion written separately from the
// rules of a typed number: both must agree on every text, in verdict and in
// value. The fuzz input is the text itself; when its first byte is odd, the
// remaining bytes are read through a small alphabet of the characters that
// matter ("$", signs, spaces, digits), so that long well-formed numbers come
// up often. Whatever the mode, the first four bytes also give a 32-bit value
// whose decimal and "$" spellings must read back as that value, and the first
// five give numbers around and past the ends of the range.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "relation/number.h"

namespace {

std::optional<int> HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// The reference: plain 64-bit arithmetic, one character at a time.
std::optional<std::int32_t> ReferenceParse(std::string_view text) {
  constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;
  constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool minus = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    minus = text[at] == '-';
    ++at;
  }
  if (at < text.size() && text[at] == '$') {
    ++at;
    if (at == text.size()) return std::nullopt;
    std::int64_t bits = 0;
    for (; at < text.size(); ++at) {
      const auto digit = HexValue(text[at]);
      if (!digit) return std::nullopt;
      bits = bits * 16 + *digit;
      if (bits >= kTwoTo32) return std::nullopt;  // a set bit went past bit 31
    }
    if (minus) bits = (kTwoTo32 - bits) % kTwoTo32;
    const std::int64_t value = bits >= kTwoTo31 ? bits - kTwoTo32 : bits;
    return static_cast<std::int32_t>(value);
  }
  if (at == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > kTwoTo31) return std::nullopt;  // no sign or digit can save it
  }
  const std::int64_t value = minus ? -magnitude : magnitude;
  if (value < -kTwoTo31 || value > kTwoTo31 - 1) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::string Describe(const std::optional<std::int32_t>& value) {
  return value ? std::to_string(*value) : std::string("nothing");
}

void Expect(std::string_view text, const std::optional<std::int32_t>& expected) {
  const std::optional<std::int32_t> actual = graphcomp::ParseInteger(text);
  if (actual == expected) return;
  std::fprintf(stderr, "ParseInteger(\"");
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte < 127 && byte != '"' && byte != '\\') {
      std::fputc(byte, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", byte);
    }
  }
  std::fprintf(stderr, "\") gave %s, expected %s\n", Describe(actual).c_str(),
               Describe(expected).c_str());
  std::abort();
}

void CheckAgainstReference(std::string_view text) { Expect(text, ReferenceParse(text)); }

// The spellings of a known value: each must read back as exactly that value.
void CheckSpellings(std::int32_t value, unsigned leadingSpaces, unsigned leadingZeros) {
  const std::string spaces(leadingSpaces, ' ');
  const std::string zeros(leadingZeros, '0');
  const auto bits = static_cast<std::uint32_t>(value);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(bits));
  char lowerHex[16];
  std::snprintf(lowerHex, sizeof lowerHex, "%x", static_cast<unsigned>(bits));

  const std::int64_t wide = value;
  const std::string magnitude = std::to_string(wide < 0 ? -wide : wide);
  const std::string decimal = (wide < 0 ? "-" : "") + zeros + magnitude;
  Expect(spaces + decimal, value);
  if (wide >= 0) Expect(spaces + "+" + zeros + magnitude, value);
  Expect(spaces + "$" + zeros + hex, value);
  Expect(spaces + "+$" + zeros + lowerHex, value);
  // "-$" and the bits of the negated value give the value back.
  char negatedHex[16];
  std::snprintf(negatedHex, sizeof negatedHex, "%X", static_cast<unsigned>(0u - bits));
  Expect(spaces + "-$" + zeros + negatedHex, value);

  // One character more always breaks the number.
  Expect(spaces + decimal + " ", std::nullopt);
  Expect(spaces + "$" + hex + "g", std::nullopt);
}

// The alphabet of the second mode; the repeats make digits the common case.
constexpr std::string_view kAlphabet = " +-$0123456789abcdefABCDEF0123456789  $-g\t.x";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  CheckAgainstReference(raw);

  if (size > 0 && (data[0] & 1) != 0) {
    std::string mapped;
    for (std::size_t i = 1; i < size; ++i) mapped.push_back(kAlphabet[data[i] % kAlphabet.size()]);
    CheckAgainstReference(mapped);
  }

  if (size >= 4) {
    const std::uint32_t bits = static_cast<std::uint32_t>(data[0]) << 24 |
                               static_cast<std::uint32_t>(data[1]) << 16 |
                               static_cast<std::uint32_t>(data[2]) << 8 | data[3];
    const std::int64_t wide =
        bits >= 0x80000000u ? std::int64_t{bits} - (std::int64_t{1} << 32) : std::int64_t{bits};
    const unsigned spaces = size > 4 ? data[4] % 4 : 0;
    const unsigned zeros = size > 5 ? data[5] % 12 : 0;
    CheckSpellings(static_cast<std::int32_t>(wide), spaces, zeros);
  }

  if (size >= 5) {
    // Numbers on both sides of the ends of the range, and "$" numbers of up
    // to 36 bits, are read as the reference reads them.
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 5; ++i) bits = bits << 8 | data[i];
    const std::int64_t near =
        static_cast<std::int64_t>(bits % (std::uint64_t{1} << 34)) - (std::int64_t{1} << 33);
    CheckAgainstReference(std::to_string(near));
    // Within 64 of either end of the range, on both sides of it.
    const std::int64_t end = near < 0 ? -(std::int64_t{1} << 31) : (std::int64_t{1} << 31) - 1;
    CheckAgainstReference(std::to_string(end + static_cast<std::int64_t>(bits % 129) - 64));
    char hex[24];
    std::snprintf(hex, sizeof hex, "%s$%llX", (data[0] & 2) != 0 ? "-" : "",
                  static_cast<unsigned long long>(bits >> 4));
    CheckAgainstReference(hex);
  }
  return 0;
}
