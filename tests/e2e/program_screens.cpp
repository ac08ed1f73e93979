/*
 * Builds the exact text that the tests expect on the terminal, recognises where the program is
 * waiting, and drives a session from prompt to prompt. The line builders return one string per
 * written line, and MenuPassScreen joins them into the output of a whole menu pass. The predicates
 * for prompts look at the cursor's line and the lines just above it, and those that take a mark
 * accept only a line past it. The fixture's steps note such a mark before they send keys, so
 * Launch must come first and the steps must follow the program's own order of prompts. TearDown
 * then checks the collected output for raw control bytes.
 */
#include "tests/e2e/program_screens.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>

#include "tests/support/utf8.h"

namespace graphcomp::e2e {
namespace {

// The glyphs that the IBM PC draws for the control codes 0x01..0x1F and
// 0x7F in code pages 437 and 866, as published for the PC's character set:
// written as the characters themselves, each with its Unicode name, so that
// the screens are checked against a table other than the program's code
// points. glibc's IBM866 charmap, iconv and Python's codecs give these bytes
// as the controls themselves, not as glyphs. The program shows NUL as a blank.
constexpr std::array<std::string_view, 32> kControlGlyphs = {
    " ",  // 0x00 U+0020 SPACE
    "☺",  // 0x01 U+263A WHITE SMILING FACE
    "☻",  // 0x02 U+263B BLACK SMILING FACE
    "♥",  // 0x03 U+2665 BLACK HEART SUIT
    "♦",  // 0x04 U+2666 BLACK DIAMOND SUIT
    "♣",  // 0x05 U+2663 BLACK CLUB SUIT
    "♠",  // 0x06 U+2660 BLACK SPADE SUIT
    "•",  // 0x07 U+2022 BULLET
    "◘",  // 0x08 U+25D8 INVERSE BULLET
    "○",  // 0x09 U+25CB WHITE CIRCLE
    "◙",  // 0x0A U+25D9 INVERSE WHITE CIRCLE
    "♂",  // 0x0B U+2642 MALE SIGN
    "♀",  // 0x0C U+2640 FEMALE SIGN
    "♪",  // 0x0D U+266A EIGHTH NOTE
    "♫",  // 0x0E U+266B BEAMED EIGHTH NOTES
    "☼",  // 0x0F U+263C WHITE SUN WITH RAYS
    "►",  // 0x10 U+25BA BLACK RIGHT-POINTING POINTER
    "◄",  // 0x11 U+25C4 BLACK LEFT-POINTING POINTER
    "↕",  // 0x12 U+2195 UP DOWN ARROW
    "‼",  // 0x13 U+203C DOUBLE EXCLAMATION MARK
    "¶",  // 0x14 U+00B6 PILCROW SIGN
    "§",  // 0x15 U+00A7 SECTION SIGN
    "▬",  // 0x16 U+25AC BLACK RECTANGLE
    "↨",  // 0x17 U+21A8 UP DOWN ARROW WITH BASE
    "↑",  // 0x18 U+2191 UPWARDS ARROW
    "↓",  // 0x19 U+2193 DOWNWARDS ARROW
    "→",  // 0x1A U+2192 RIGHTWARDS ARROW
    "←",  // 0x1B U+2190 LEFTWARDS ARROW
    "∟",  // 0x1C U+221F RIGHT ANGLE
    "↔",  // 0x1D U+2194 LEFT RIGHT ARROW
    "▲",  // 0x1E U+25B2 BLACK UP-POINTING TRIANGLE
    "▼",  // 0x1F U+25BC BLACK DOWN-POINTING TRIANGLE
};
// Kept apart from the table above, which is indexed by the code itself and ends at 0x1F.
constexpr std::string_view kDeleteGlyph = "⌂";  // 0x7F U+2302 HOUSE

// The upper half of code page 866 as glibc's iconv knows it, so that the
// screens are checked against a table that the program did not write.
std::string UpperHalfGlyph(unsigned char code) {
  const iconv_t converter = iconv_open("UTF-8", "CP866");
  // iconv_open reports failure as (iconv_t)-1, not as null. No byte of the upper half maps to "?",
  // so a failed conversion cannot pass for a real glyph.
  if (converter == reinterpret_cast<iconv_t>(-1)) return "?";
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  char* inAt = in;
  char* outAt = out;
  std::size_t inLeft = 1;
  std::size_t outLeft = sizeof out;
  const std::size_t converted = iconv(converter, &inAt, &inLeft, &outAt, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<std::size_t>(-1)) return "?";
  // iconv lowers outLeft by the bytes it wrote, so the difference is the length: a Cyrillic letter
  // takes 2 bytes and leaves 6 of the 8, a box-drawing character takes 3 and leaves 5.
  return std::string(out, sizeof out - outLeft);
}

std::string Hex(std::string_view bytes) {
  std::string text;
  char buffer[4];
  for (const char c : bytes) {
    // Two digits, a blank and the terminating null fill the buffer of 4 exactly. The cast keeps a
    // byte from 0x80 up from being sign-extended: 0xD0 gives "D0 ", not the start of "FFFFFFD0".
    std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(c));
    text += buffer;
  }
  return text;
}

}  // namespace

std::vector<std::string> MenuLines() {
  return {
      "= \u041C\u0435\u043D\u044E ================",
      "  1:   Poisk svyaznyh komponent Grafa",
      "  2:   Poisk silno svyaznyh komponent orientirovanogo grafa ",
      "  3:   Vvesti binarnoe otnowenie snovo",
      "Esc:   Vyhod",
      std::string(kMenuRule),
  };
}

std::string Glyph(unsigned char code) {
  if (code >= 0x80) return UpperHalfGlyph(code);
  if (code < 0x20) return std::string(kControlGlyphs[code]);
  if (code == 0x7F) return std::string(kDeleteGlyph);
  return std::string(1, static_cast<char>(code));
}

// Differs from Glyph only below 0x80: Esc goes out as the raw byte 0x1B, where Glyph gives the "←"
// that a screen shows for it.
std::string TypedKey(unsigned char code) {
  if (code < 0x80) return std::string(1, static_cast<char>(code));
  return Glyph(code);
}

// Meant for indexes 0 to 25, which give 'a' to 'z'.
char Letter(std::size_t index) { return static_cast<char>('a' + index); }

// Three characters hold the row's letter and each column takes four more. For the rows "01" and
// "10" the head is "      a   b" and the first row is "  a   0   1".
std::vector<std::string> TableLines(const Rows& rows) {
  std::vector<std::string> lines{std::string(kTableTitle), ""};
  std::string head = "   ";
  for (std::size_t j = 0; j < rows.size(); ++j) head += std::string("   ") + Letter(j);
  lines.push_back(head);
  lines.emplace_back();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string line = std::string("  ") + Letter(i);
    for (const char cell : rows[i]) line += std::string("   ") + cell;
    lines.push_back(line);
  }
  lines.emplace_back();
  return lines;
}

std::string RowPromptLine(std::size_t index, std::size_t count) {
  return std::string("Vvedite svyazi dlya verwiny ") + Letter(index) +
         "   dlina stroki = " + std::to_string(count);
}

std::string Ruler(std::size_t count) {
  // As long as the row to be typed: count 5 gives "!---!". Below 2 the subtraction would wrap
  // around in std::size_t, so counts 1 and 2 both give "!!".
  return "!" + std::string(count > 2 ? count - 2 : 0, '-') + "!";
}

Rows TwentySixRows(std::size_t step, std::size_t factor) {
  constexpr std::size_t kCount = 26;
  Rows rows(kCount, std::string(kCount, '0'));
  for (std::size_t i = 0; i < kCount; ++i) {
    // Both marks may fall on one cell, so a row holds one or two '1's. With step 1 and factor 2,
    // row 1 gets column 2 alone, and row 25 gets columns 0 (26 % 26) and 24 (50 % 26).
    rows[i][(i + step) % kCount] = '1';
    rows[i][(i * factor) % kCount] = '1';
  }
  return rows;
}

// Every letter is followed by a blank, the last one too: {"ac", "b"} gives "komponenta 1 - a c "
// and "komponenta 2 - b ". The trailing blank counts, since the tests compare whole lines for
// equality.
std::vector<std::string> ComponentsReport(const std::vector<std::string>& components) {
  std::vector<std::string> lines{
      "", "V grafe naydeno " + std::to_string(components.size()) + " komponent= ", ""};
  for (std::size_t k = 0; k < components.size(); ++k) {
    std::string line = "komponenta " + std::to_string(k + 1) + " - ";
    for (const char letter : components[k]) {
      line += letter;
      line += ' ';
    }
    lines.push_back(line);
  }
  lines.emplace_back();
  return lines;
}

// The letters of a component stay together here, while the single vertices are each closed by a
// semicolon: "ab" gives "a;b;". Without singles their line is left out altogether, and with both
// arguments empty only the closing empty line remains.
std::vector<std::string> StrongReport(const std::vector<std::string>& components,
                                      const std::string& singles) {
  std::vector<std::string> lines;
  for (const std::string& letters : components) {
    lines.push_back(std::string(kStrongLine) + letters + " <-");
  }
  if (!singles.empty()) {
    std::string line(kSinglesLine);
    for (const char letter : singles) {
      line += letter;
      line += ';';
    }
    lines.push_back(line);
  }
  lines.emplace_back();
  return lines;
}

std::vector<std::string> MenuPassScreen(const std::vector<std::string>& echo, const Rows& rows,
                                        const std::vector<std::string>& report) {
  // The prompt is the last entry with no empty line after it, because the cursor stays on that
  // line.
  return Concat({echo, TableLines(rows), {""}, report, MenuLines(), {std::string(kMenuPrompt)}});
}

std::vector<std::string> Wrapped(const std::vector<std::string>& lines, int width) {
  std::vector<std::string> rows;
  // The width must be at least 1, as it serves as both the loop's step and the divisor below.
  const auto w = static_cast<std::size_t>(width);
  for (const std::string& line : lines) {
    // Counted in characters, not bytes: a Cyrillic letter takes two bytes in UTF-8 but one column.
    const std::vector<std::string> characters = test_support::Utf8Characters(line);
    // An empty line still takes a row, which the loop below would not give it. Leaving here also
    // keeps 0 % w == 0 from adding a second one.
    if (characters.empty()) {
      rows.emplace_back();
      continue;
    }
    for (std::size_t start = 0; start < characters.size(); start += w) {
      std::string row;
      for (std::size_t k = start; k < std::min(characters.size(), start + w); ++k) {
        row += characters[k];
      }
      rows.push_back(row);
    }
    // On 80 columns, 160 characters fill two rows and add an empty third, while 107 give rows of
    // 80 and 27 and nothing more.
    if (characters.size() % w == 0) rows.emplace_back();
  }
  return rows;
}

// The cursor's own line is not compared, so a result equal to CursorLine() does not show that the
// text is there. A `from` at or past the cursor comes back unchanged.
std::size_t FindLine(const PtySession& session, std::string_view text, std::size_t from) {
  std::size_t line = from;
  while (line < session.CursorLine() && session.Line(line) != text) ++line;
  return line;
}

std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The bars make trailing blanks and empty lines visible.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "|" + line + "|\n";
  return text;
}

bool AtMenu(const PtySession& session, std::size_t after) {
  const std::size_t line = session.CursorLine();
  // The check line >= 1 must come before line - 1 is used, which would wrap around at 0. Column 2
  // is the place right after "->", so a prompt with a key already echoed behind it does not count
  // as waiting.
  return line > after && line >= 1 && session.Cursor().col == 2 &&
         session.Line(line) == kMenuPrompt && session.Line(line - 1) == kMenuRule;
}

bool AtCountPrompt(const PtySession& session, std::size_t after) {
  const std::size_t line = session.CursorLine();
  // The cursor waits two lines below the prompt, at the start of an empty line that follows
  // another empty line.
  return line > after && line >= 2 && session.Cursor().col == 0 && session.Line(line).empty() &&
         session.Line(line - 1).empty() && session.Line(line - 2) == kCountPrompt;
}

bool AtRowPrompt(const PtySession& session, std::size_t index, std::size_t count,
                 std::size_t after) {
  const std::size_t line = session.CursorLine();
  // The prompt line holds both the vertex's letter and the count, so another row's prompt does not
  // match. A repeated prompt for the same row is told apart by `after` alone.
  return line > after && line >= 2 && session.Cursor().col == 0 && session.Line(line).empty() &&
         session.Line(line - 1) == Ruler(count) &&
         session.Line(line - 2) == RowPromptLine(index, count);
}

bool AtClosingBanner(const PtySession& session, std::size_t after) {
  const std::size_t line = session.CursorLine();
  return line > after && line >= 2 && session.Cursor().col == 0 && session.Line(line).empty() &&
         session.Line(line - 1) == kClosingBanner && session.Line(line - 2) == kBannerRule;
}

bool AtStartBanner(const PtySession& session) {
  // Reads screen rows rather than transcript lines, since the banner has to stand at the very top
  // of the screen; that is why it takes no mark.
  return session.Cursor().row == 2 && session.Cursor().col == 0 &&
         session.ScreenRow(0) == kBannerRule && session.ScreenRow(1) == kStartBanner;
}

namespace {

void ExpectEnd(PtySession& session, const std::function<bool(const ProgramEnd&)>& expected,
               std::string_view what) {
  // The ASSERT macros return from this helper only, so the calling test carries on after a failure
  // here.
  const auto end = session.WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(expected(*end)) << "expected it to have " << what << "; it " << end->Describe();
  // Read after the end, when the program can no longer change the mode.
  const auto mode = session.ModeNow();
  ASSERT_TRUE(mode.has_value());
  EXPECT_TRUE(SameMode(*mode, session.ModeBefore()))
      << "after: " << DescribeMode(*mode) << "\nbefore: " << DescribeMode(session.ModeBefore());
}

}  // namespace

void ExpectEndedWith(PtySession& session, int code) {
  ExpectEnd(
      session, [code](const ProgramEnd& end) { return end.ExitedWith(code); },
      "exited with code " + std::to_string(code));
}

void ExpectKilledBy(PtySession& session, int signal) {
  ExpectEnd(
      session, [signal](const ProgramEnd& end) { return end.KilledBy(signal); },
      "been killed by signal " + std::to_string(signal));
}

// GoogleTest finds this by argument-dependent lookup, which is how PrintToString in WaitForScreen
// comes to print readable rows.
void PrintTo(const ScreenShot& shot, std::ostream* os) {
  *os << "cursor at row " << shot.cursor.row << " column " << shot.cursor.col << "\n";
  for (std::size_t row = 0; row < shot.rows.size(); ++row) {
    *os << (row < 10 ? " " : "") << row << "|" << shot.rows[row] << "|\n";
  }
}

ScreenShot ShotOf(const PtySession& session) { return {session.ScreenRows(), session.Cursor()}; }

bool WaitForScreen(PtySession& session, const ScreenShot& shot, std::string_view what) {
  // The shot is taken anew each time the condition is asked. The cursor counts too, so the right
  // text with the cursor elsewhere is still waited on.
  const bool came = session.WaitUntil([&] { return ShotOf(session) == shot; }, what);
  if (!came) ADD_FAILURE() << "the screen awaited:\n" << testing::PrintToString(shot);
  return came;
}

testing::AssertionResult NoRawControls(std::string_view output) {
  auto fault = [&](std::size_t at, std::string_view what) {
    // Shows up to 16 bytes on each side of the fault. Near the start the excerpt begins at 0
    // instead of wrapping below it, and at + 1 may equal the size, for which substr gives an empty
    // rest.
    const std::size_t from = at >= 16 ? at - 16 : 0;
    return testing::AssertionFailure()
           << what << " at byte " << at << " of " << output.size()
           << " written; around it: " << Hex(output.substr(from, at - from)) << "["
           << Hex(output.substr(at, 1)) << "] " << Hex(output.substr(at + 1, 16));
  };
  // Each branch either returns a fault or moves i past one whole unit: a CSI sequence, an ASCII
  // byte or a UTF-8 character. So the first fault ends the walk.
  for (std::size_t i = 0; i < output.size();) {
    const auto byte = static_cast<unsigned char>(output[i]);
    if (byte == 0x1B) {
      // Only the console's own CSI sequences: ESC [ parameters intermediates final.
      std::size_t k = i + 1;
      if (k >= output.size() || output[k] != '[') return fault(i, "an Esc that begins no CSI");
      ++k;
      while (k < output.size() && output[k] >= 0x30 && output[k] <= 0x3F) ++k;
      while (k < output.size() && output[k] >= 0x20 && output[k] <= 0x2F) ++k;
      // In "ESC [ ? 2 5 l" the loops pass "?25", 'l' is the final byte, and i moves on by 6. A
      // byte from 0x80 up fails here whether char is signed or not, as it is then either below
      // 0x40 or above 0x7E.
      if (k >= output.size() || output[k] < 0x40 || output[k] > 0x7E) {
        return fault(i, "an unfinished CSI sequence");
      }
      i = k + 1;
    } else if (byte < 0x20) {
      if (byte != '\r' && byte != '\n' && byte != '\b' && byte != '\a') {
        return fault(i, "a raw control byte");
      }
      ++i;
    } else if (byte == 0x7F) {
      return fault(i, "a raw DEL");
    } else if (byte < 0x80) {
      ++i;
    } else {
      char32_t value = 0;
      const std::size_t length = test_support::Utf8Length(output, i, value);
      if (length == 0) return fault(i, "broken UTF-8");
      // C1 controls arrive as well-formed UTF-8, C2 80 to C2 9F, so only the decoded value reveals
      // them.
      if (value >= 0x80 && value <= 0x9F) return fault(i, "a C1 control character");
      i += length;
    }
  }
  return testing::AssertionSuccess();
}

PtySession& ProgramTest::Launch(PtySession::Options options) {
  // The fixture holds one session: the reference stays valid until TearDown or another Launch,
  // which replaces the session.
  session_ = std::make_unique<PtySession>(std::move(options));
  return *session_;
}

void ProgramTest::TearDown() {
  if (!session_) return;
  // Drained before the check so that late output is in it, and reset last because the output
  // belongs to the session.
  session_->Drain();
  EXPECT_TRUE(NoRawControls(session_->Output()));
  session_.reset();
}

bool ProgramTest::PassBanner() {
  PtySession& s = Session();
  if (!s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner")) return false;
  // Enter sends CR on a terminal, not LF.
  s.Send("\r");
  return s.WaitUntil([&] { return AtCountPrompt(s); }, "the count prompt");
}

bool ProgramTest::TypeCount(std::size_t count) {
  PtySession& s = Session();
  // Taken before the keys go out. Taken afterwards, it could already lie on the new prompt, and
  // the wait for a line past it would never succeed.
  const std::size_t mark = s.CursorLine();
  s.Send(std::to_string(count) + "\r");
  return s.WaitUntil([&] { return AtRowPrompt(s, 0, count, mark); }, "the prompt for row a");
}

bool ProgramTest::StartAtFirstRow(std::size_t count) {
  Launch();
  return PassBanner() && TypeCount(count);
}

bool ProgramTest::EnterRelation(const Rows& rows) {
  return TypeCount(rows.size()) && TypeRows(rows);
}

bool ProgramTest::TypeRows(const Rows& rows, std::size_t first) {
  PtySession& s = Session();
  // One line above the cursor, because the first prompt is already on the screen and must still
  // count as new. From the second row on, the mark is the line where the previous row was typed.
  std::size_t mark = s.CursorLine() - 1;
  for (std::size_t i = first; i < rows.size(); ++i) {
    if (!s.WaitUntil([&] { return AtRowPrompt(s, i, rows.size(), mark); },
                     std::string("the prompt for row ") + Letter(i))) {
      return false;
    }
    mark = s.CursorLine();
    s.Send(rows[i] + "\r");
  }
  return s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu after the relation");
}

bool ProgramTest::StartWith(const Rows& rows, PtySession::Options options) {
  Launch(std::move(options));
  return PassBanner() && EnterRelation(rows);
}

std::size_t ProgramTest::PressAtMenu(std::string_view keys) {
  PtySession& s = Session();
  const std::size_t mark = s.CursorLine();
  s.Send(keys);
  s.WaitUntil([&] { return AtMenu(s, mark); }, "the menu again");
  // The mark comes back whether or not the menu came, so a caller has to look at the lines that
  // follow it.
  return mark;
}

std::optional<std::size_t> ProgramTest::SendAndWait(
    std::string_view keys, const std::function<bool(std::size_t line)>& ready,
    std::string_view what, Clock::duration timeout) {
  PtySession& s = Session();
  const std::size_t typed = s.CursorLine();
  s.Send(keys);
  // `ready` gets the line noted before the send, so it can refuse a prompt that was already there.
  if (!s.WaitUntil([&] { return ready(typed); }, what, timeout)) return std::nullopt;
  return typed;
}

std::optional<std::size_t> ProgramTest::SendAtRow(std::string_view keys, std::size_t next,
                                                  std::size_t count, Clock::duration timeout) {
  // `next` may name the row being typed, for input that the program refuses and asks for again;
  // the mark then tells the new prompt from the old.
  return SendAndWait(
      keys, [&](std::size_t typed) { return AtRowPrompt(Session(), next, count, typed); },
      std::string("the prompt for row ") + Letter(next), timeout);
}

std::optional<std::size_t> ProgramTest::PressForClosingBanner() {
  return SendAndWait(
      "\x1b", [&](std::size_t mark) { return AtClosingBanner(Session(), mark); },
      "the closing banner");
}

std::optional<std::size_t> ProgramTest::PressForCountPrompt() {
  return SendAndWait(
      "3", [&](std::size_t mark) { return AtCountPrompt(Session(), mark); }, "the count prompt");
}

void ProgramTest::ExpectComponentsOnKeyOne(const Rows& rows,
                                           const std::vector<std::string>& components) {
  const std::size_t mark = PressAtMenu("1");
  // The comparison begins at the old prompt's line, which now carries the echo of the key, and
  // runs on to the new prompt.
  EXPECT_EQ(Session().Lines(mark), MenuPassScreen({"->key= 1"}, rows, ComponentsReport(components)))
      << Joined(Session().Lines(mark));
}

void ProgramTest::EndNormally() {
  // Stops here without the banner, so that Enter is not sent to a program that is waiting for
  // something else.
  ASSERT_TRUE(PressForClosingBanner());
  Session().Send("\r");
  ExpectEndedWith(Session(), 0);
}

}  // namespace graphcomp::e2e
