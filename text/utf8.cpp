/*
 * Turns bytes into code points and back, with one small state machine, Utf8Decoder::Feed, making
 * every decision about what is well formed. LeadOf tells it how many bytes must follow a lead byte
 * and how far the next one may range; Feed then counts them down while gathering their bits. The
 * functions on whole text run a fresh decoder from the start of a character, and FirstNonUtf8
 * steps from one character to the next by the length found. Encoding and the search of the sorted
 * range table keep no state.
 */
#include "text/utf8.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace graphcomp {
namespace {

constexpr unsigned char kLeastContinuation = 0x80;
constexpr unsigned char kMostContinuation = 0xBF;
constexpr int kContinuationBits = 6;
constexpr char32_t kContinuationMask = 0x3F;

struct CodeRange {
  char32_t first;
  char32_t last;
};

// Every code point of general category Cf in Unicode 14.0 (the database of
// Python 3.11's unicodedata), with U+2028 (Zl) and U+2029 (Zp), in order.
constexpr std::array kInvisibleFormatting{
    CodeRange{0x00AD, 0x00AD},   CodeRange{0x0600, 0x0605},   CodeRange{0x061C, 0x061C},
    CodeRange{0x06DD, 0x06DD},   CodeRange{0x070F, 0x070F},   CodeRange{0x0890, 0x0891},
    CodeRange{0x08E2, 0x08E2},   CodeRange{0x180E, 0x180E},   CodeRange{0x200B, 0x200F},
    CodeRange{0x2028, 0x202E},   CodeRange{0x2060, 0x2064},   CodeRange{0x2066, 0x206F},
    CodeRange{0xFEFF, 0xFEFF},   CodeRange{0xFFF9, 0xFFFB},   CodeRange{0x110BD, 0x110BD},
    CodeRange{0x110CD, 0x110CD}, CodeRange{0x13430, 0x13438}, CodeRange{0x1BCA0, 0x1BCA3},
    CodeRange{0x1D173, 0x1D17A}, CodeRange{0xE0001, 0xE0001}, CodeRange{0xE0020, 0xE007F},
};

// What a lead byte begins: how many bytes follow, the bits it gives the code
// point, and the range of the byte after it.
struct Lead {
  int following;
  char32_t bits;
  unsigned char low;
  unsigned char high;
};

std::optional<Lead> LeadOf(unsigned char byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return Lead{1, byte & 0x1FU, 0x80, 0xBF};
  // After E0 less than A0 would be overlong, after ED more than 9F a
  // surrogate; after F0 less than 90 overlong, after F4 more than 8F past
  // U+10FFFF.
  if (byte == 0xE0) return Lead{2, byte & 0x0FU, 0xA0, 0xBF};
  if (byte == 0xED) return Lead{2, byte & 0x0FU, 0x80, 0x9F};
  // This range takes in ED, so the narrower test for ED has to come first or surrogates would
  // pass.
  if (byte >= 0xE1 && byte <= 0xEF) return Lead{2, byte & 0x0FU, 0x80, 0xBF};
  if (byte == 0xF0) return Lead{3, byte & 0x07U, 0x90, 0xBF};
  if (byte == 0xF4) return Lead{3, byte & 0x07U, 0x80, 0x8F};
  if (byte >= 0xF1 && byte <= 0xF3) return Lead{3, byte & 0x07U, 0x80, 0xBF};
  // Left over are 80..BF, which can only continue a character, C0 and C1, which could only begin
  // overlong forms, and F5..FF, which lie past U+10FFFF.
  return std::nullopt;
}

}  // namespace

// For E2 82 AC the value grows from 0x2 to 0x82 to 0x20AC while missing_ falls from 2 to 0. Until
// kCharacter is returned, value_ holds only part of a code point.
Utf8Decoder::Step Utf8Decoder::Feed(unsigned char byte) {
  if (missing_ == 0) {
    if (byte < kLeastContinuation) {
      value_ = byte;
      return Step::kCharacter;
    }
    const std::optional<Lead> lead = LeadOf(byte);
    if (!lead) return Step::kNotUtf8;
    value_ = lead->bits;
    missing_ = lead->following;
    low_ = lead->low;
    high_ = lead->high;
    return Step::kMore;
  }
  if (byte < low_ || byte > high_) {
    missing_ = 0;
    return Step::kNotUtf8;
  }
  value_ = (value_ << kContinuationBits) | (byte & kContinuationMask);
  // Only the byte right after the lead has a narrowed range; later ones may be any continuation
  // byte.
  low_ = kLeastContinuation;
  high_ = kMostContinuation;
  return --missing_ == 0 ? Step::kCharacter : Step::kMore;
}

std::size_t Utf8Length(std::string_view text) {
  Utf8Decoder decoder;
  for (std::size_t i = 0; i < text.size(); ++i) {
    switch (decoder.Feed(static_cast<unsigned char>(text[i]))) {
      case Utf8Decoder::Step::kCharacter:
        return i + 1;
      case Utf8Decoder::Step::kNotUtf8:
        return 0;
      case Utf8Decoder::Step::kMore:
        break;
    }
  }
  // The text was empty or ended in mid-character.
  return 0;
}

std::string_view FirstCharacter(std::string_view text) {
  // The minimum of 1 lets a caller step past a bad byte; empty text still gives an empty view.
  return text.substr(0, std::max<std::size_t>(1, Utf8Length(text)));
}

char32_t DecodeUtf8(std::string_view character) {
  Utf8Decoder decoder;
  // The steps returned are ignored, so the caller must pass exactly one well-formed character.
  for (const char byte : character) decoder.Feed(static_cast<unsigned char>(byte));
  return decoder.Character();
}

std::optional<std::size_t> FirstNonUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Length(text.substr(at));
    // A character cut short is reported at its lead byte: 61 E2 82 gives 1.
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

std::string EncodeUtf8(char32_t character) {
  std::string out;
  const auto put = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
  const auto continuation = [](char32_t bits) {
    // The mask drops the higher bits, so callers shift but need not trim.
    return kLeastContinuation | (bits & kContinuationMask);
  };
  if (character < 0x80) {
    put(character);
  } else if (character < 0x800) {
    put(0xC0 | (character >> 6));
    put(continuation(character));
  } else if (character < 0x10000) {
    put(0xE0 | (character >> 12));
    put(continuation(character >> 6));
    put(continuation(character));
  } else {
    put(0xF0 | (character >> 18));
    put(continuation(character >> 12));
    put(continuation(character >> 6));
    put(continuation(character));
  }
  return out;
}

std::string Latin1ToUtf8(std::string_view text) {
  std::string utf8;
  // Without the cast a signed char would turn E9 into a huge code point instead of U+00E9, which
  // becomes C3 A9.
  for (const char c : text) utf8 += EncodeUtf8(static_cast<unsigned char>(c));
  return utf8;
}

bool IsInvisibleFormatting(char32_t code) {
  // Finds the first range that starts beyond the code, so only the one before it can hold the
  // code. This needs the table sorted and without overlaps. For 0x2065 that is 0x2060..0x2064,
  // which ends too soon, so the answer is false.
  const auto after =
      std::upper_bound(kInvisibleFormatting.begin(), kInvisibleFormatting.end(), code,
                       [](char32_t value, const CodeRange& range) { return value < range.first; });
  // A code below 0x00AD has no range before it, so the test against begin() must precede
  // std::prev.
  return after != kInvisibleFormatting.begin() && code <= std::prev(after)->last;
}

}  // namespace graphcomp
