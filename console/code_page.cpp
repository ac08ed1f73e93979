/*
 * Maps code-page-866 bytes to Unicode and back. The forward direction splits the byte range into
 * runs: tables cover the runs with no regular order, and an offset covers ASCII and the Cyrillic
 * letters. The reverse direction searches the forward one, so the two cannot disagree about the
 * upper half.
 */
#include "console/code_page.h"

#include <array>

namespace graphcomp {
namespace {

// Glyphs of the control codes 0..31 as the PC character generator draws them.
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Box drawing and shading, bytes 0xB0..0xDF.
constexpr std::array<char32_t, 48> kBoxGlyphs = {
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
};

// Bytes 0xF0..0xFF.
constexpr std::array<char32_t, 16> kTailGlyphs = {
    U'\u0401', U'\u0451', U'\u0404', U'\u0454', U'\u0407', U'\u0457', U'\u040E', U'\u045E',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u2116', U'\u00A4', U'\u25A0', U'\u00A0',
};

// The small letters need two bases because box drawing splits them: 0xA0..0xAF hold the first
// sixteen and 0xE0..0xEF the rest.
constexpr char32_t kCapitalA = U'\u0410';
constexpr char32_t kSmallA = U'\u0430';
constexpr char32_t kSmallR = U'\u0440';

}  // namespace

// The tests run in ascending order, each relying on the ones before it for its lower bound. For
// example, 0x9F gives U+0410 + 0x1F = U+042F, and 0xE1 gives U+0440 + 1 = U+0441.
char32_t Cp866Glyph(std::uint8_t byte) {
  if (byte < 0x20) return kControlGlyphs[byte];
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return U'\u2302';
  if (byte < 0xA0) return kCapitalA + (byte - 0x80);
  if (byte < 0xB0) return kSmallA + (byte - 0xA0);
  if (byte < 0xE0) return kBoxGlyphs[byte - 0xB0];
  if (byte < 0xF0) return kSmallR + (byte - 0xE0);
  return kTailGlyphs[byte - 0xF0];
}

// Control-code glyphs and U+2302 are not searched for, so they give nothing, while U+0451 gives
// 0xF1.
std::optional<std::uint8_t> Cp866FromUnicode(char32_t character) {
  if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
  // The upper half is small enough that a scan beats keeping a reverse table.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp866Glyph(static_cast<std::uint8_t>(byte)) == character) {
      return static_cast<std::uint8_t>(byte);
    }
  }
  return std::nullopt;
}

}  // namespace graphcomp
