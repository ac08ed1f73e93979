// UTF-8, the one place the program encodes, checks and decodes it: the
// readers of files, the reports, the screens' names, the terminal's character
// set and the keys typed on a UTF-8 terminal all go through here. Only
// well-formed characters count: an overlong form, a surrogate, a code point
// past U+10FFFF or a character cut short is no character, and each byte that
// is not part of a well-formed one is "a byte that is not UTF-8".
//
// Offered: Utf8Decoder, which takes a byte at a time as keys arrive; the
// length, the code point and the first fault of text held whole; the
// encoding of a code point and of Latin-1 text; and the two classes of
// characters that text from outside must not show as they stand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace graphcomp {

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Decodes UTF-8 a byte at a time, for bytes that arrive one by one.
class Utf8Decoder {
 public:
  enum class Step {
    kMore,       // a character is under way
    kCharacter,  // Character() is the one just ended
    kNotUtf8,    // the bytes since the last character are no character
  };

  // A byte that can neither begin a character nor go on with the one under
  // way is kNotUtf8. When a character was under way (Midway()) that byte is
  // not taken: the decoder starts afresh and the byte may begin the next
  // character, so it is to be fed again.
  Step Feed(unsigned char byte);
  // The code point of the character that the last kCharacter ended.
  char32_t Character() const { return value_; }
  bool Midway() const { return missing_ > 0; }

 private:
  char32_t value_ = 0;
  int missing_ = 0;
  // The range of the next byte: narrower than 0x80..0xBF right after a lead
  // byte whose characters would otherwise include overlong forms,
  // surrogates or code points past U+10FFFF.
  unsigned char low_ = 0;
  unsigned char high_ = 0;
};

// The length of the well-formed UTF-8 character at the start of `text`, or 0
// when it starts with a byte that is not one (or `text` is empty).
std::size_t Utf8Length(std::string_view text);

// The first character of non-empty `text`: its well-formed character, or its
// first byte alone when it begins with a byte that is not UTF-8.
std::string_view FirstCharacter(std::string_view text);

// The code point of one well-formed UTF-8 character.
char32_t DecodeUtf8(std::string_view character);

// The 0-based position of the first byte that is not part of well-formed
// UTF-8, if any.
std::optional<std::size_t> FirstNonUtf8(std::string_view text);

inline bool IsUtf8(std::string_view text) { return !FirstNonUtf8(text).has_value(); }

// `character` (at most U+10FFFF) in UTF-8.
std::string EncodeUtf8(char32_t character);

// Latin-1 text as UTF-8: every byte is the code point of its character.
std::string Latin1ToUtf8(std::string_view text);

// A control character: C0, DEL or C1.
constexpr bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

// One of Unicode's format characters (general category Cf: the bidirectional
// embeddings, overrides and isolates, the zero-width characters, the byte
// order mark, the tags ...) or the line or paragraph separator. None shows
// itself, and each can reorder, hide or break the text around it.
bool IsInvisibleFormatting(char32_t code);

}  // namespace graphcomp
