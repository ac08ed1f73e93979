#include "console/screen_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "console/code_page.h"

namespace graphcomp {
namespace {

std::string Render(ScreenWriter& screen, std::string_view bytes) {
  std::string out;
  screen.Draw(bytes, out);
  return out;
}

TEST(ScreenWriter, MenuHeaderShowsInCyrillic) {
  ScreenWriter screen(TerminalCharset::Utf8());
  EXPECT_EQ(Render(screen, "= \x8C\xA5\xAD\xEE ="), "= \u041C\u0435\u043D\u044E =");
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
  // Up, back to the first column and forward to the last: a VT100 has
  // no move to a column.
  const std::string back = "\r\x1b[4C";
  const std::string upToLast = "\x1b[A" + back;
  // The last cell is blanked by erasing to the line's end, never by a blank
  // written there: that would leave the terminal waiting to wrap.
  const std::string kErase = "\x1b[K";
  struct Case {
    int width;
    std::string typed;
    int cells;
    std::string shown;
    int column;
  };
  const Case cases[] = {
      {5, "abcdef", 1, "\b \b", 0},
      {5, "abcdef", 2, "\b \b" + upToLast + kErase, 4},
      {5, "abcdef", 3, "\b \b" + upToLast + kErase + "\b \b", 3},
      {5, "abcde", 1, upToLast + kErase, 4},  // the cursor already on the next line
      {5, "abcdefghijk", 7,
       "\b \b" + upToLast + kErase + "\b \b\b \b\b \b\b \b" + upToLast + kErase, 4},
      {1, "ab", 2, "\x1b[A\r\x1b[K\x1b[A\r\x1b[K", 0},  // one column: no move forward
      {5, "ab", 5, "\b \b\b \b", 0},                    // not past the start of the line
  };
  for (const Case& c : cases) {
    ScreenWriter screen(TerminalCharset::Utf8(), c.width);
    Render(screen, c.typed);
    std::string out;
    screen.Erase(c.cells, out);
    EXPECT_EQ(out, c.shown) << c.typed << " less " << c.cells;
    EXPECT_EQ(screen.Column(), c.column) << c.typed << " less " << c.cells;
  }
}

TEST(ScreenWriter, KeepsTheCellsOfTheCursorsLineUpToTheCursor) {
  struct Case {
    std::string bytes;
    std::string line;
  };
  const Case cases[] = {
      {"->", "->"},
      {"old\r\nnew", "new"},
      {"abc\r", ""},
      {"abc\n", "   "},  // a line feed keeps the column over blank cells
      {"ke \b", "ke"},
      {"abcde\b", "abcde"},  // a backspace does not go back past the wrap
      {"\b\bab", "ab"},
      {std::string(12, 'x') + "y", std::string(12, 'x') + "y"},  // across the wrap
      {"a\x01\a", "a\x01"},
  };
  for (const Case& c : cases) {
    ScreenWriter screen(TerminalCharset::Utf8(), 5);
    Render(screen, c.bytes);
    EXPECT_EQ(screen.Line(), c.line) << c.bytes;
  }
  ScreenWriter screen(TerminalCharset::Utf8(), 5);
  Render(screen, "abcdefg");
  std::string out;
  screen.Erase(3, out);
  EXPECT_EQ(screen.Line(), "abcd");
  screen.Clear(out);
  EXPECT_EQ(screen.Line(), "");
}

TEST(ScreenWriter, ResizeDrawsTheLineAgainUnlessItStaysOnOneScreenLine) {
  struct Case {
    int before;
    int after;
    std::string typed;
    std::string shown;
    int column;
  };
  const Case cases[] = {
      {40, 80, "", "", 0},
      {40, 80, std::string(30, 'a'), "", 30},
      {80, 40, std::string(39, 'a'), "", 39},
      {80, 40, std::string(40, 'a'), "\r\n" + std::string(40, 'a') + "\r\n", 0},
      {40, 80, std::string(40, 'a'), "\r\n" + std::string(40, 'a'), 40},  // wrapped before
      {6, 10, "abcdefgh", "\r\nabcdefgh", 8},
      {10, 3, "abcdefgh", "\r\nabc\r\ndef\r\ngh", 2},
      {10, 0, "ab", "\r\na\r\nb\r\n", 0},  // at least one column
  };
  for (const Case& c : cases) {
    ScreenWriter screen(TerminalCharset::Utf8(), c.before);
    Render(screen, c.typed);
    std::string out;
    screen.Resize(c.after, 25, out);
    EXPECT_EQ(out, c.shown) << c.before << " to " << c.after << ": " << c.typed;
    EXPECT_EQ(screen.Width(), std::max(c.after, 1));
    EXPECT_EQ(screen.Column(), c.column) << c.before << " to " << c.after << ": " << c.typed;
    EXPECT_EQ(screen.Line(), c.typed);
  }
}

TEST(ScreenWriter, AnEraseAfterAResizeMeetsTheCellItErases) {
  ScreenWriter screen(TerminalCharset::Utf8(), 4);
  Render(screen, "abcdef");  // "abcd" and "ef"
  std::string out;
  screen.Resize(8, 25, out);
  EXPECT_EQ(out, "\r\nabcdef");
  out.clear();
  screen.Erase(3, out);  // on the fresh line: no move up
  EXPECT_EQ(out, "\b \b\b \b\b \b");
  EXPECT_EQ(Render(screen, "xyz12"), "xyz12\r\n");
  EXPECT_EQ(screen.Column(), 0);
}

TEST(ScreenWriter, RepaintClearsAndDrawsEveryRowWithTheCursorWhereItStood) {
  struct Case {
    const char* what;
    int width;
    int height;
    std::string drawn;
    std::string shown;  // after the clear
  };
  const Case cases[] = {
      {"rows, a blank one among them", 10, 5, "title\r\n\r\n->\x8C\x01",
       "title\r\n\r\n->\u041C\u263A\x1b[3;5H"},
      {"scrolled: the top rows are gone", 5, 3, "1\r\n2\r\n3\r\n4\r\n5", "3\r\n4\r\n5\x1b[3;2H"},
      {"wrapped at the last column", 3, 4, "abcde", "abc\r\nde\x1b[2;3H"},
      {"a full last row scrolls at once", 3, 2, "x\r\nabc", "abc\r\n\x1b[2;1H"},
      {"a line feed keeps the column over blank cells", 10, 3, "ab\ncd", "ab\r\n  cd\x1b[2;5H"},
      {"the cursor above the last row drawn", 10, 4, "one\r\ntwo\r\x1b",
       "one\r\n\u2190wo\x1b[2;2H"},
      {"nothing drawn", 10, 4, "", "\x1b[1;1H"},
  };
  for (const Case& c : cases) {
    ScreenWriter screen(TerminalCharset::Utf8(), c.width, c.height);
    std::string out;
    screen.Draw(c.drawn, out);
    out.clear();
    screen.Repaint(c.width, c.height, out);
    EXPECT_EQ(out, "\x1b[H\x1b[2J" + c.shown) << c.what;
  }
}

TEST(ScreenWriter, RepaintShowsTheCellsThatAnEraseBlanked) {
  ScreenWriter screen(TerminalCharset::Utf8(), 5, 3);
  std::string out;
  screen.Draw("abcdefg", out);  // "abcde", then "fg"
  screen.Erase(3, out);         // back over the wrap to the "e"
  out.clear();
  screen.Repaint(5, 3, out);
  EXPECT_EQ(out, "\x1b[H\x1b[2Jabcd\r\n  \x1b[1;5H");
  // The editing goes on where the line stands.
  EXPECT_EQ(screen.Line(), "abcd");
  EXPECT_EQ(screen.Column(), 4);
}

// The escape sequences of a VT100: cursor up (A), forward (C), to a place
// (H, a row and a column), erase in the display (J) and erase in the line (K).
testing::AssertionResult OnlyVt100Sequences(std::string_view out) {
  for (std::size_t i = out.find('\x1b'); i != std::string_view::npos; i = out.find('\x1b', i + 1)) {
    std::size_t k = i + 1;
    if (k >= out.size() || out[k] != '[') return testing::AssertionFailure() << "ESC without [";
    ++k;
    while (k < out.size() && ((out[k] >= '0' && out[k] <= '9') || out[k] == ';')) ++k;
    if (k >= out.size() || std::string_view("ACHJK").find(out[k]) == std::string_view::npos) {
      return testing::AssertionFailure() << "the sequence " << out.substr(i + 1, k - i);
    }
  }
  return testing::AssertionSuccess();
}

TEST(ScreenWriter, SendsOnlyWhatAVt100Has) {
  ScreenWriter screen(TerminalCharset::Utf8(), 7);
  std::string out;
  screen.Draw("one line\r\nand a longer one", out);
  screen.Erase(12, out);
  screen.Resize(3, 25, out);
  screen.Erase(4, out);
  screen.Repaint(20, 25, out);
  screen.Clear(out);
  screen.Draw("x", out);
  EXPECT_NE(out.find("\x1b[A"), std::string::npos);
  EXPECT_TRUE(OnlyVt100Sequences(out));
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
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    EXPECT_EQ(Cp866FromUnicode(Cp866Glyph(static_cast<std::uint8_t>(byte))),
              std::optional<std::uint8_t>(byte));
  }
  EXPECT_EQ(Cp866FromUnicode(U'\u263A'), std::nullopt);  // a glyph of a control code
  EXPECT_EQ(Cp866FromUnicode(U'\u20AC'), std::nullopt);
}

}  // namespace
}  // namespace graphcomp
