// The terminal's character set: how the program's code-page-866 bytes are
// sent to it, and which key each byte it sends stands for.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/key_decoder.h"

namespace graphcomp {

// How each of the 256 code-page-866 bytes is sent to the terminal: the bytes
// of its glyph in the terminal's character set.
class TerminalCharset {
 public:
  // Glyphs in UTF-8.
  static TerminalCharset Utf8();
  // Glyphs converted with iconv into `codeset`; a glyph that the codeset
  // lacks shows as "?". UTF-8 when iconv does not know the codeset.
  static TerminalCharset ForCodeset(const char* codeset);
  // The locale's character set as the program shows it: UTF-8 where
  // IsUtf8Codeset says so, otherwise through iconv.
  static TerminalCharset OfLocale(const char* codeset);

  std::string_view Glyph(unsigned char byte) const { return glyphs_[byte]; }

  // Valid UTF-8 text in the terminal's character set: as it stands on a
  // UTF-8 terminal; otherwise converted a character at a time, each
  // character that the set lacks as "?".
  std::string FromUtf8(std::string_view text) const;

 private:
  std::array<std::string, 256> glyphs_;
  // The iconv name of the character set; empty for UTF-8.
  std::string codeset_;
};

// Whether the terminal is taken to speak UTF-8. The plain C locale counts:
// terminals today speak UTF-8 whatever an unset locale says.
bool IsUtf8Codeset(std::string_view codeset);

// The keys that the bytes 0x80..0xFF of a single-byte `codeset` stand for;
// bytes that begin a character of several bytes stand for none.
HighByteKeys KeysOfCodeset(const char* codeset);

}  // namespace graphcomp
