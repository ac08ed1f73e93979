// What the readers of graph files share about their text: UTF-8 and quoting
// a piece of the input in a message so that none of its bytes can act on the
// user's terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphcomp {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 character at the start of `text`, or 0
// when it starts with a byte that is not one (or `text` is empty).
std::size_t Utf8Length(std::string_view text);

// The code point of one well-formed UTF-8 character.
char32_t DecodeUtf8(std::string_view character);

// A control character: C0, DEL or C1.
constexpr bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// `text` as a message may quote it: printable ASCII as it is, every other
// character as U+XXXX and every byte that is not UTF-8 as \xHH; after
// `maxCharacters` characters the rest is cut to "...".
std::string Printable(std::string_view text, std::size_t maxCharacters = 40);

// `text` in single quotes, made printable.
std::string QuotedName(std::string_view text);

// One byte as \xHH.
std::string HexByte(unsigned char byte);

// Latin-1 text as UTF-8: every byte is the code point of its character.
std::string Latin1ToUtf8(std::string_view text);

// "27th", "1st", "22nd".
std::string Ordinal(int number);

}  // namespace graphcomp
