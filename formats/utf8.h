// UTF-8 as every reader of text from outside checks and decodes it: only
// well-formed characters count, so an overlong form, a surrogate, a code past
// U+10FFFF or a character cut short is a byte that is not UTF-8.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace graphcomp {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The length of the well-formed UTF-8 character at the start of `text`, or 0
// when it starts with a byte that is not one (or `text` is empty).
std::size_t Utf8Length(std::string_view text);

// The code point of one well-formed UTF-8 character.
char32_t DecodeUtf8(std::string_view character);

// The 0-based position of the first byte that is not part of well-formed
// UTF-8, if any.
std::optional<std::size_t> FirstNonUtf8(std::string_view text);

inline bool IsUtf8(std::string_view text) { return !FirstNonUtf8(text).has_value(); }

// A control character: C0, DEL or C1.
constexpr bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// One of Unicode's format characters (general category Cf: the bidirectional
// embeddings, overrides and isolates, the zero-width characters, the byte
// order mark, the tags ...) or the line or paragraph separator. None shows
// itself, and each can reorder, hide or break the text around it.
bool IsInvisibleFormatting(char32_t code);

// Latin-1 text as UTF-8: every byte is the code point of its character.
std::string Latin1ToUtf8(std::string_view text);

}  // namespace graphcomp
