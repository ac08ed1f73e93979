// Code page 866, the program's own character set: how each of its bytes looks
// on a PC screen, and which byte a typed Unicode character stands for.
#pragma once

#include <cstdint>
#include <optional>

namespace graphcomp {

// The character that a PC screen shows for `byte`: control codes show as the
// PC glyphs (1 is a smiling face, 27 a left arrow), 0 as a blank.
char32_t Cp866Glyph(std::uint8_t byte);

// The byte that a typed character stands for: printable ASCII and the
// characters of the upper half of the code page. Control characters and
// characters that the code page lacks have none.
std::optional<std::uint8_t> Cp866FromUnicode(char32_t character);

}  // namespace graphcomp
