// Text that comes from outside the program (a file's contents, a file's name,
// an argument) as a message may quote it: such text may hold escape sequences
// that a terminal would obey, line breaks that would split the message, or
// bytes that are not text at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

// How much of a file's name, an argument or a relation file's field the
// program's messages show.
inline constexpr std::size_t kMostShownOfOutsideText = 60;

// How a backslash of the text is shown. Doubled, a "\xHH" in the result
// always stands for a byte and never for the four characters typed; the
// edge-list and DOT readers' messages show it as it is.
enum class Backslash { kDoubled, kAsIs };

// `text` as a message may show it, always one line of printable ASCII:
// printable ASCII (0x20..0x7E) as itself, the backslash as `backslash` says;
// every other valid UTF-8 character (controls, DEL, and all of the rest of
// Unicode) as U+XXXX, 4 to 6 upper-case hex digits; every byte that is not
// part of valid UTF-8 (a stray continuation, an overlong form, a surrogate, a
// code above U+10FFFF, a 5- or 6-byte form, 0xFE, 0xFF) as \xHH, one byte at
// a time. At most `maxShown` characters of the input are shown, each
// character or stray byte counting once, then "..." when the text was cut.
std::string EscapedForMessage(std::string_view text, std::size_t maxShown = kMostShownOfOutsideText,
                              Backslash backslash = Backslash::kDoubled);

// One byte as \xHH, as EscapedForMessage shows a byte that is not UTF-8.
std::string HexByte(unsigned char byte);

// A code point as U+XXXX, as EscapedForMessage shows a character that is not
// printable ASCII.
std::string CodePointName(char32_t code);

}  // namespace graphcomp
