/*
 * Turns outside text, bytes, positions and counts into the wording of messages. Text goes through
 * EscapedForMessage, which takes one UTF-8 character or one stray byte per step; the functions for
 * names and arguments differ in where they cut, how they show a backslash and whether they add
 * quotes. Columns are counted by the same steps, so a column agrees with the characters a reader
 * sees escaped. The number functions build on each other, from plain digits up to an ordinal with
 * its article. No state is kept between calls.
 */
#include "text/messages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "text/utf8.h"

namespace graphcomp {
namespace {

// The format must hold exactly one unsigned hex conversion, which is why the value is cast.
// Sixteen bytes suffice for the formats used here: U+ with eight digits and the final null takes
// 11.
std::string Hex(char32_t value, const char* format) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, format, static_cast<unsigned>(value));
  return buffer;
}

std::string Shown(char32_t code, Backslash backslash) {
  // Tested before the printable range, which contains the backslash (0x5C) and would otherwise
  // return it single.
  if (code == '\\' && backslash == Backslash::kDoubled) return "\\\\";
  if (code >= 0x20 && code <= 0x7E) return std::string(1, static_cast<char>(code));
  return CodePointName(code);
}

// Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about a
// one-character literal followed by a string at -O3.
std::string InQuotes(const std::string& shown) {
  std::string quoted(1, '\'');
  quoted += shown;
  quoted += '\'';
  return quoted;
}

// The article of a number as it is spoken: "an" for eight, eleven,
// eighteen, eighty..., eight hundred..., eleven thousand... .
std::string_view ArticleOf(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  if (digits.front() == '8') return "an";
  const bool elevenOrEighteen = digits.starts_with("11") || digits.starts_with("18");
  // A length of 2, 5, 8... digits means the leading group of thousands has two digits, so the 11
  // or 18 is spoken as such: 11 and 18000 get "an", but 110 (a hundred) and 1100 (a thousand) get
  // "a".
  return elevenOrEighteen && digits.size() % 3 == 2 ? "an" : "a";
}

}  // namespace

std::string HexByte(unsigned char byte) { return Hex(byte, "\\x%02X"); }

std::string CodePointName(char32_t code) { return Hex(code, "U+%04X"); }

std::string EscapedForMessage(std::string_view text, std::size_t maxShown, Backslash backslash) {
  std::string shown;
  for (std::size_t characters = 0; !text.empty(); ++characters) {
    // Reached only while text is left, so a text of exactly maxShown characters is shown whole,
    // without the dots.
    if (characters == maxShown) return shown + "...";
    const std::size_t length = Utf8Length(text);
    if (length == 0) {
      shown += HexByte(static_cast<unsigned char>(text.front()));
      // Only one byte is dropped, so the loop moves on and a valid character right after the stray
      // byte is still recognised: 0xFF followed by z gives \xFFz.
      text.remove_prefix(1);
    } else {
      shown += Shown(DecodeUtf8(text.substr(0, length)), backslash);
      text.remove_prefix(length);
    }
  }
  return shown;
}

std::string ShownFileName(std::string_view path) {
  // The limit npos is never reached, since each step consumes at least one byte of the path.
  return EscapedForMessage(path, std::string_view::npos, Backslash::kDoubled);
}

std::string QuotedArgument(std::string_view argument) {
  return InQuotes(EscapedForMessage(argument));
}

std::string QuotedName(std::string_view text) {
  constexpr std::size_t kMostShownOfAName = 40;
  return InQuotes(EscapedForMessage(text, kMostShownOfAName, Backslash::kAsIs));
}

std::string QuotedCharacter(std::string_view character) {
  const char32_t code = DecodeUtf8(character);
  // The blank is left out because it would be hard to see between quotes; it comes out as U+0020.
  if (code > ' ' && code < 0x7F) return InQuotes(std::string(1, static_cast<char>(code)));
  return CodePointName(code);
}

std::size_t ColumnOf(std::string_view line, std::size_t at) {
  std::size_t column = 1;
  // Each step adds one column and skips a whole character, or one byte where Utf8Length gives 0.
  // With a two-byte character before it, the byte at index 2 is in column 2. The index must not
  // exceed the line's length, or substr throws.
  for (std::size_t i = 0; i < at; ++column)
    i += std::max<std::size_t>(1, Utf8Length(line.substr(i)));
  return column;
}

std::string ByteInColumn(unsigned char byte, std::size_t column) {
  return "byte " + Hex(byte, "0x%02X") + " in column " + std::to_string(column);
}

std::string NotUtf8(std::string_view line, std::size_t at) {
  // The index must lie inside the line, as line[at] is not checked.
  return ByteInColumn(static_cast<unsigned char>(line[at]), ColumnOf(line, at)) + " is not UTF-8";
}

std::string NotTextByte(unsigned char byte, std::size_t column) {
  return "the file is not text: " + ByteInColumn(byte, column);
}

std::string NotTextByte(std::string_view line, std::size_t at) {
  return NotTextByte(static_cast<unsigned char>(line[at]), ColumnOf(line, at));
}

std::string Plural(std::uint64_t count, std::string_view word) {
  return Plural(count, word, std::string(word) + "s");
}

std::string Plural(std::uint64_t count, std::string_view word, std::string_view plural) {
  // Only 1 takes the singular, so zero reads "0 cells".
  return std::to_string(count) + " " + std::string(count == 1 ? word : plural);
}

std::string Ordinal(std::uint64_t number) {
  const std::uint64_t lastTwo = number % 100;
  const std::uint64_t last = number % 10;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred: 111 gives 111th, while 121 gives 121st.
  if (lastTwo < 11 || lastTwo > 13) {
    if (last == 1) suffix = "st";
    if (last == 2) suffix = "nd";
    if (last == 3) suffix = "rd";
  }
  return std::to_string(number) + suffix;
}

std::string WithOrdinal(std::uint64_t number) {
  // Indexed by the number itself, with slot 0 there to keep the two aligned. Each entry carries
  // its own article; from 28 on, ArticleOf supplies it.
  static constexpr std::array<std::string_view, 28> kOrdinals = {"",
                                                                 "a first",
                                                                 "a second",
                                                                 "a third",
                                                                 "a fourth",
                                                                 "a fifth",
                                                                 "a sixth",
                                                                 "a seventh",
                                                                 "an eighth",
                                                                 "a ninth",
                                                                 "a tenth",
                                                                 "an eleventh",
                                                                 "a twelfth",
                                                                 "a thirteenth",
                                                                 "a fourteenth",
                                                                 "a fifteenth",
                                                                 "a sixteenth",
                                                                 "a seventeenth",
                                                                 "an eighteenth",
                                                                 "a nineteenth",
                                                                 "a twentieth",
                                                                 "a twenty-first",
                                                                 "a twenty-second",
                                                                 "a twenty-third",
                                                                 "a twenty-fourth",
                                                                 "a twenty-fifth",
                                                                 "a twenty-sixth",
                                                                 "a twenty-seventh"};
  if (number < kOrdinals.size()) return std::string(kOrdinals[number]);
  return std::string(ArticleOf(number)) + " " + Ordinal(number);
}

std::string InWords(const std::vector<std::string>& items) {
  std::string words;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The separator goes before each item but the first, and the last one gets "or": a single item
    // stands alone, and two items are joined without a comma.
    if (i > 0) words += i + 1 == items.size() ? " or " : ", ";
    words += items[i];
  }
  return words;
}

}  // namespace graphcomp
