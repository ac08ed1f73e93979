// The program's words about what it reads, in one place: the one wording of
// a byte that does not belong where it stands, counts and ordinals in words,
// and the quoting of text that comes from outside the program (a file's
// contents, a file's name, an argument).
// Such text may hold escape sequences that a terminal would obey, line breaks
// that would split the message, or bytes that are not text at all, so every
// message shows it escaped, as one line of printable ASCII.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graphcomp {

// How much of an argument or of a relation file's field the program's
// messages show.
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

// A file's name as every message shows it: whole, so that the user sees which
// file it was and an editor can jump to it, and escaped as EscapedForMessage
// escapes, backslash doubled.
std::string ShownFileName(std::string_view path);

// An argument of the command line in single quotes, escaped and cut after
// kMostShownOfOutsideText characters.
std::string QuotedArgument(std::string_view argument);

// A vertex's name from the file in single quotes, escaped (backslash as it
// is) and cut after 40 characters.
std::string QuotedName(std::string_view text);

// One UTF-8 character as a message quotes it: 'x' when it is printable ASCII
// other than the blank, its code point (U+XXXX) otherwise.
std::string QuotedCharacter(std::string_view character);

// One byte as \xHH, as EscapedForMessage shows a byte that is not UTF-8.
std::string HexByte(unsigned char byte);

// A code point as U+XXXX, as EscapedForMessage shows a character that is not
// printable ASCII.
std::string CodePointName(char32_t code);

// The column of the byte at `at` of a line: the characters before it plus
// one, each byte that is not part of UTF-8 counting as one character.
std::size_t ColumnOf(std::string_view line, std::size_t at);

// The one wording of a byte that does not belong: "byte 0xB1 in column 3",
// the byte in upper-case hex and its column counted in characters, 1 for
// the first.
std::string ByteInColumn(unsigned char byte, std::size_t column);

// "byte 0xB1 in column 3 is not UTF-8", of the byte at `at` of the line
// (its column as ColumnOf counts it).
std::string NotUtf8(std::string_view line, std::size_t at);

// "the file is not text: byte 0x00 in column 5", for a NUL or another byte
// that no text holds.
std::string NotTextByte(unsigned char byte, std::size_t column);
std::string NotTextByte(std::string_view line, std::size_t at);

// "1 cell", "3 cells"; "1 vertex", "2 vertices" with the plural given.
std::string Plural(std::uint64_t count, std::string_view word);
std::string Plural(std::uint64_t count, std::string_view word, std::string_view plural);

// "27th", "1st", "22nd".
std::string Ordinal(std::uint64_t number);

// "a second", "a third", ... "a twenty-seventh", "a 28th", "an 81st", as a
// row too many is counted.
std::string WithOrdinal(std::uint64_t number);

// "a, b or c".
std::string InWords(const std::vector<std::string>& items);

}  // namespace graphcomp
