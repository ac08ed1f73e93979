// Text that comes from outside the program (a file's contents, a file's name,
// an argument) as a message may quote it: such text may hold escape sequences
// that a terminal would obey, line breaks that would split the message, or
// bytes that are not text at all.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

// `text` as a message may show it, always one line of printable ASCII:
// printable ASCII (0x20..0x7E) as itself, except the backslash, shown as "\\"
// so that a "\xHH" in the result always stands for a byte and never for the
// four characters typed; every other valid UTF-8 character (controls, DEL,
// and all of the rest of Unicode) as U+XXXX, 4 to 6 upper-case hex digits;
// every byte that is not part of valid UTF-8 (a stray continuation, an
// overlong form, a surrogate, a code above U+10FFFF, a 5- or 6-byte form,
// 0xFE, 0xFF) as \xHH, one byte at a time. At most `maxShown` characters of
// the input are shown, each character or stray byte counting once, then
// "..." when the text was cut.
std::string EscapedForMessage(std::string_view text, std::size_t maxShown = 60);

}  // namespace graphcomp
