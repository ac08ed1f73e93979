/*
 * Checks how code page 866 bytes become terminal output, and how that page maps to and from other
 * character sets. The ScreenWriter tests compare the text that Put and Erase append with the
 * writer's column, which carries over between calls. The other tests look up glyphs and keys
 * directly.
 */
#include "console/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/code_page.h"

namespace graphcomp {
namespace {

std::string Render(ScreenWriter& screen, std::string_view bytes) {
  std::string out;
  screen.Put(bytes, out);
  return out;
}

TEST(ScreenWriter, MenuHeaderShowsInCyrillic) {
  ScreenWriter screen(TerminalCharset::Utf8());
  EXPECT_EQ(Render(screen, "= \x8C\xA5\xAD\xEE ="), "= \u041C\u0435\u043D\u044E =");
  // The column counts characters, not output bytes: the four Cyrillic letters take two bytes each
  // in UTF-8, yet the total is 2 + 4 + 2 = 8.
  EXPECT_EQ(screen.Column(), 8);
}

TEST(ScreenWriter, ControlBytesActOrShowAsGlyphs) {
  struct Case {
    std::string bytes;
    std::string shown;
    int column;
  };
  const Case cases[] = {
      {"ab\r", "ab\r", 0},
      {"ab\n", "ab\n", 2},  // a line feed keeps the column
      {"ab\b", "ab\b", 1},
      {"\b", "", 0},  // not past the first column
      {"\a", "\a", 0},
      {std::string(1, '\0'), " ", 1},
      {"\x01\x1b\x7f", "\u263A\u2190\u2302", 3},
      {"\t\f", "\u25CB\u2640", 2},
  };
  for (const Case& c : cases) {
    ScreenWriter screen(TerminalCharset::Utf8());
    EXPECT_EQ(Render(screen, c.bytes), c.shown);
    EXPECT_EQ(screen.Column(), c.column);
  }
}

TEST(ScreenWriter, NoByteSentRawBelowSpaceExceptTheFourThatAct) {
  // The 252 bytes tried share one writer, so its column keeps growing; at width 1000 no wrap adds
  // a \r\n, which would fail the check below.
  ScreenWriter screen(TerminalCharset::Utf8(), 1000);
  for (int byte = 0; byte < 256; ++byte) {
    if (byte == '\r' || byte == '\n' || byte == '\b' || byte == '\a') continue;
    const std::string out = Render(screen, std::string(1, static_cast<char>(byte)));
    for (const char c : out) {
      EXPECT_TRUE(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) << "byte " << byte;
    }
  }
}

TEST(ScreenWriter, WrapsAtOnceAfterTheLastColumn) {
  ScreenWriter screen(TerminalCharset::Utf8(), 5);
  EXPECT_EQ(Render(screen, "abcde"), "abcde\r\n");
  EXPECT_EQ(screen.Column(), 0);
  // A line end after a full line leaves an empty line, as on a PC screen.
  EXPECT_EQ(Render(screen, "\r\nxy"), "\r\nxy");
  EXPECT_EQ(screen.Column(), 2);
}

TEST(ScreenWriter, EraseGoesBackAcrossAWrappedLine) {
  ScreenWriter screen(TerminalCharset::Utf8(), 5);
  std::string out;
  screen.Put("abcdef", out);
  out.clear();
  screen.Erase(2, out);
  // The f goes first, taking the column from 1 to 0. The e stands on the line above: up one, to
  // the fifth column, a blank over it, and to the fifth again. The escape counts columns from 1
  // and Column() from 0, hence 4 below.
  EXPECT_EQ(out, "\b \b\x1b[A\x1b[5G \x1b[5G");
  EXPECT_EQ(screen.Column(), 4);
  out.clear();
  screen.Erase(1, out);
  EXPECT_EQ(out, "\b \b");
  EXPECT_EQ(screen.Column(), 3);
}

TEST(ScreenWriter, NarrowerScreenKeepsTheCursorOnIt) {
  ScreenWriter screen(TerminalCharset::Utf8(), 80);
  Render(screen, std::string(60, 'x'));
  screen.SetWidth(40);
  EXPECT_EQ(screen.Column(), 39);
  screen.SetWidth(0);
  EXPECT_EQ(screen.Width(), 1);
}

TEST(TerminalCharset, OtherCodesetsThroughIconv) {
  const TerminalCharset koi8 = TerminalCharset::ForCodeset("KOI8-R");
  EXPECT_EQ(koi8.Glyph(0x8C), "\xED");  // capital em
  EXPECT_EQ(koi8.Glyph('a'), "a");
  const TerminalCharset latin1 = TerminalCharset::ForCodeset("ISO-8859-1");
  EXPECT_EQ(latin1.Glyph(0x8C), "?");  // Latin-1 has no Cyrillic
  const HighByteKeys keys = KeysOfCodeset("KOI8-R");
  EXPECT_EQ(keys[0xED - 0x80], std::optional<KeyCode>(0x8C));
}

TEST(CodePage, TypedCharactersMapBackToTheirBytes) {
  // The counter is an int because a std::uint8_t would wrap from 0xFF to 0 and never end the loop.
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(Cp866FromUnicode(Cp866Glyph(static_cast<std::uint8_t>(byte))),
              std::optional<std::uint8_t>(byte));
  }
  EXPECT_EQ(Cp866FromUnicode(U'\u263A'), std::nullopt);  // a glyph of a control code
  EXPECT_EQ(Cp866FromUnicode(U'\u20AC'), std::nullopt);
}

}  // namespace
}  // namespace graphcomp
