/*
 * Turns code-page-866 bytes and UTF-8 text into a terminal's codeset through iconv, and works out
 * which keys that codeset's high bytes stand for. The glyph table is first filled in UTF-8, then
 * each entry is replaced by its converted form when another codeset is wanted. The stored codeset
 * name stays empty for UTF-8, which lets text pass through unconverted. Both directions convert
 * one character at a time, so a failure costs only that character.
 */
#include "console/charset.h"

#include <iconv.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/code_page.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// iconv_open reports failure as -1 cast to its handle type, not as null.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<std::intptr_t>(-1));

// Closes the converter at the end of the scope.
class Converter {
 public:
  Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
  ~Converter() {
    if (handle_ != kNoConverter) iconv_close(handle_);
  }
  // A copy would hold the same handle, and iconv_close would then run on it twice.
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool Valid() const { return handle_ != kNoConverter; }

  // The whole of `input` converted, or nothing when any of it fails.
  std::optional<std::string> Convert(std::string input) const {
    // Returns the converter to its initial state, since an earlier call may have failed midway.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // Room for one character; output that does not fit makes iconv fail, so longer input gives
    // nothing.
    char buffer[16];
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = buffer;
    std::size_t outLeft = sizeof buffer;
    const auto failed = static_cast<std::size_t>(-1);
    if (iconv(handle_, &in, &inLeft, &out, &outLeft) == failed || inLeft != 0) return {};
    // Writes out any closing shift sequence a stateful codeset needs, so that each result stands
    // alone.
    if (iconv(handle_, nullptr, nullptr, &out, &outLeft) == failed) return {};
    return std::string(buffer, out);
  }

 private:
  iconv_t handle_;
};

// The key that one character in UTF-8 stands for, decoded as typed keys are.
std::optional<KeyCode> KeyOfUtf8(const std::string& utf8) {
  KeyDecoder decoder;
  std::vector<KeyCode> keys;
  for (const char byte : utf8) decoder.Feed(static_cast<std::uint8_t>(byte), keys);
  if (keys.size() != 1) return std::nullopt;
  return keys.front();
}

}  // namespace

TerminalCharset TerminalCharset::Utf8() {
  TerminalCharset charset;
  for (int byte = 0; byte < 256; ++byte) {
    charset.glyphs_[byte] = EncodeUtf8(Cp866Glyph(static_cast<unsigned char>(byte)));
  }
  return charset;
}

TerminalCharset TerminalCharset::ForCodeset(const char* codeset) {
  // Serves as the source of the conversion and as the fallback: with an unknown codeset it is
  // returned with the name still empty.
  TerminalCharset charset = Utf8();
  const Converter converter(codeset, "UTF-8");
  if (!converter.Valid()) return charset;
  charset.codeset_ = codeset;
  for (auto& glyph : charset.glyphs_) {
    const auto converted = converter.Convert(glyph);
    glyph = converted && !converted->empty() ? *converted : "?";
  }
  return charset;
}

TerminalCharset TerminalCharset::OfLocale(const char* codeset) {
  return IsUtf8Codeset(codeset) ? Utf8() : ForCodeset(codeset);
}

std::string TerminalCharset::FromUtf8(std::string_view text) const {
  if (codeset_.empty()) return std::string(text);
  const Converter converter(codeset_.c_str(), "UTF-8");
  std::string converted;
  for (std::size_t at = 0; at < text.size();) {
    const std::string_view character = FirstCharacter(text.substr(at));
    const auto glyph = converter.Convert(std::string(character));
    converted += glyph && !glyph->empty() ? *glyph : "?";
    at += character.size();
  }
  return converted;
}

bool IsUtf8Codeset(std::string_view codeset) {
  return codeset == "UTF-8" || codeset == "utf8" || codeset == "ANSI_X3.4-1968" || codeset.empty();
}

HighByteKeys KeysOfCodeset(const char* codeset) {
  HighByteKeys keys{};
  const Converter converter("UTF-8", codeset);
  if (!converter.Valid()) return keys;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const auto utf8 = converter.Convert(std::string(1, static_cast<char>(byte)));
    // A lead byte alone is an incomplete sequence, so iconv fails and its entry stays empty. In
    // KOI8-R, 0xC1 becomes U+0430 and goes to index 0x41.
    if (utf8) keys[byte - 0x80] = KeyOfUtf8(*utf8);
  }
  return keys;
}

}  // namespace graphcomp
