// Text from outside the program as the messages quote it: whatever a file or
// an argument holds, the result is one line that a terminal shows as it is.
#include "formats/outside_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/support/command_output.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// Checks how EscapedForMessage turns arbitrary bytes into printable ASCII, and that
// IsInvisibleFormatting agrees with Python's Unicode data. A table pins the exact output for
// chosen texts, single tests pin the cut at the limit and the two ways to show a backslash, and
// sweeps over byte pairs and random bytes check only that the output stays printable. The sweeps
// share IsOneLineOfPrintableAscii, so they catch a leaking byte but not a wrong escape, which is
// the table's part.
struct EscapeCase {
  std::string name;
  std::string text;
  std::string shown;
};

void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapedForMessageTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedForMessageTest, ShowsHostileTextAsPrintableAscii) {
  // The table's last two rows fix the limit at 60 characters: 61 letters come out as 60 and "...",
  // while 60 come out whole. A change of the constant has to change those rows too.
  EXPECT_EQ(EscapedForMessage(GetParam().text, kMostShownOfOutsideText, Backslash::kDoubled),
            GetParam().shown);
}

using namespace std::string_literals;

// Decoded characters outside printable ASCII show as U+ with at least four hex digits, and bytes
// that form no valid UTF-8 show one by one as \xNN. So F0 9F 98 80 gives 1F000 + 600 = U+1F600,
// while the cut-short E2 80 gives \xE2\x80. Some literals are split because a hex escape takes in
// any hex digits that follow: "\xFE1" would be one escape. The s suffix keeps text after a NUL.
// The names become test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    HostileTexts, EscapedForMessageTest,
    testing::Values(
        EscapeCase{"PlainName", "graph-1_final.txt", "graph-1_final.txt"},
        EscapeCase{"Empty", "", ""},
        EscapeCase{"SpacesAndPunctuation", "a b~!@#$%^&*()'\"", "a b~!@#$%^&*()'\""},
        EscapeCase{"ClearScreenAndTitle", "\033[2J\033]2;owned\007",
                   "U+001B[2JU+001B]2;ownedU+0007"},
        EscapeCase{"NulInTheMiddle", "a\0b"s, "aU+0000b"},
        EscapeCase{"CarriageReturnAndLineFeed", "a\rb\nc", "aU+000DbU+000Ac"},
        EscapeCase{"TabAndDelete", "\t\x7F", "U+0009U+007F"},
        EscapeCase{"Utf16Text",
                   "\xFF\xFE"
                   "1\0"s,
                   "\\xFF\\xFE1U+0000"},
        EscapeCase{"ByteOrderMarkInTheMiddle",
                   "1\xEF\xBB\xBF"
                   "1",
                   "1U+FEFF1"},
        EscapeCase{"OverlongSlash", "\xC0\xAF", "\\xC0\\xAF"},
        EscapeCase{"OverlongThreeByteSlash", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
        EscapeCase{"OverlongFourByte", "\xF0\x80\x80\xAF", "\\xF0\\x80\\x80\\xAF"},
        EscapeCase{"SurrogateHigh", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        EscapeCase{"SurrogateLow", "\xED\xBF\xBF", "\\xED\\xBF\\xBF"},
        EscapeCase{"AboveTheLastCode", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        EscapeCase{"FiveByteForm", "\xF8\x88\x80\x80\x80", "\\xF8\\x88\\x80\\x80\\x80"},
        EscapeCase{"StrayContinuation", "a\x80z", "a\\x80z"},
        EscapeCase{"CutShortAtTheEnd", "ab\xE2\x80", "ab\\xE2\\x80"},
        EscapeCase{"LeadFollowedByAscii",
                   "\xE2"
                   "ab",
                   "\\xE2ab"},
        EscapeCase{"C1NextLine",
                   "a\xC2\x85"
                   "b",
                   "aU+0085b"},
        EscapeCase{"C1ControlSequenceIntroducer",
                   "\xC2\x9B"
                   "2J",
                   "U+009B2J"},
        EscapeCase{"BidiOverride", "evil\xE2\x80\xAEtxt.exe", "evilU+202Etxt.exe"},
        EscapeCase{"AccentedLetter", "caf\xC3\xA9", "cafU+00E9"},
        EscapeCase{"LastTwoByteAndFirstThreeByte", "\xDF\xBF\xE0\xA0\x80", "U+07FFU+0800"},
        EscapeCase{"FiveHexDigits", "\xF0\x9F\x98\x80", "U+1F600"},
        EscapeCase{"SixHexDigits", "\xF4\x8F\xBF\xBF", "U+10FFFF"},
        EscapeCase{"BackslashIsDoubled", "\\x41\\", "\\\\x41\\\\"},
        EscapeCase{"LongTextIsCut", std::string(61, 'a'), std::string(60, 'a') + "..."},
        EscapeCase{"TextOfTheLimitIsWhole", std::string(60, 'a'), std::string(60, 'a')}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// The limit counts characters read, not characters written, so an escape is never cut in half.
TEST(EscapedForMessage, CountsEachInputCharacterOnceTowardsTheLimit) {
  // Three characters of the input: an escape, an accented letter, a stray byte.
  const std::string text = "\033\xC3\xA9\xFFtail";
  // Three characters of input become 6 + 6 + 4 = 16 of output, and the dots stand for the "tail"
  // left out.
  EXPECT_EQ(EscapedForMessage(text, 3, Backslash::kDoubled), "U+001BU+00E9\\xFF...");
  // The text has exactly 3 + 4 = 7 characters, so nothing is cut and no dots follow.
  EXPECT_EQ(EscapedForMessage(text, 7, Backslash::kDoubled), "U+001BU+00E9\\xFFtail");
  // Two of the three backslashes fit, and doubling makes them four.
  EXPECT_EQ(EscapedForMessage("\\\\\\", 2, Backslash::kDoubled), "\\\\\\\\...");
  // With a limit of 0 the dots alone tell that there was text; the empty text below loses nothing
  // and gets none.
  EXPECT_EQ(EscapedForMessage("abc", 0, Backslash::kDoubled), "...");
  EXPECT_EQ(EscapedForMessage("", 0, Backslash::kDoubled), "");
}

// The edge-list and DOT readers' quotes keep a backslash as it is; all else
// is shown as when it is doubled, and cut the same way.
TEST(EscapedForMessage, LeavesTheBackslashAsItIsWhenAsked) {
  // The backslash of the input stays single, but the stray byte still gets its \xFF form.
  EXPECT_EQ(EscapedForMessage("a\\b\xFF\033", 60, Backslash::kAsIs), "a\\b\\xFFU+001B");
  EXPECT_EQ(EscapedForMessage("\\\\\\", 2, Backslash::kAsIs), "\\\\...");
}

// Bytes from 0x80 up fail whether char is signed or not: as negative values they are below 0x20,
// as positive ones above 0x7E. Line ends fail too, which is what keeps the text on one line. An
// empty text passes.
bool IsOneLineOfPrintableAscii(std::string_view shown) {
  return std::all_of(shown.begin(), shown.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

TEST(EscapedForMessage, ShowsOnlyPrintableAsciiForAnyTwoBytes) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // The braces choose the constructor from a list of characters, so the string has two bytes
      // even when one or both are NUL.
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      const std::string shown =
          EscapedForMessage(text, kMostShownOfOutsideText, Backslash::kDoubled);
      // An assertion that stops at the first failure, as a broken escape could otherwise report up
      // to 65536 pairs.
      ASSERT_TRUE(IsOneLineOfPrintableAscii(shown)) << first << " " << second << ": " << shown;
    }
  }
}

TEST(EscapedForMessage, ShowsOnlyPrintableAsciiForRandomBytes) {
  // A fixed seed makes a failure repeatable with the same standard library.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text(length(random), '\0');
    for (char& c : text) c = static_cast<char>(byte(random));
    // Lengths run to 12 against a limit of 8, so both whole and cut texts come up.
    const std::string shown = EscapedForMessage(text, 8, Backslash::kDoubled);
    ASSERT_TRUE(IsOneLineOfPrintableAscii(shown)) << shown;
  }
}

// The program's table of invisible formatting against Python's Unicode
// database: every code point of category Cf, Zl or Zp, and nothing else. A
// database of another Unicode version than the table's can only show that
// the table holds nothing which is not formatting there.
TEST(IsInvisibleFormatting, IsUnicodesFormatCharactersAndSeparators) {
  // Python prints its Unicode version on the first line and the code points in decimal on the
  // second. The single quotes are the shell's, the double ones inside belong to the Python
  // program.
  const test::CommandResult listed = test::RunCommand(
      "/usr/bin/python3 -c 'import unicodedata as u; print(u.unidata_version); "
      "print(*[c for c in range(0x110000) if u.category(chr(c)) in (\"Cf\", \"Zl\", \"Zp\")])'");
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  std::istringstream in(listed.output);
  std::string version;
  in >> version;
  std::set<char32_t> formatting;
  // The numbers are read as std::uint32_t, because a char stream does not read a char32_t as a
  // number. The loop ends at the end of the output.
  for (std::uint32_t code; in >> code;) formatting.insert(code);
  // A listing that came out empty or unreadable stops here and shows itself, ahead of a puzzling
  // mismatch at one code point.
  ASSERT_GT(formatting.size(), 100u) << listed.output;
  const bool sameVersion = version == "14.0.0";
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // With the same version the two are compared in both directions over the whole range. With
    // another, only the code points that the program's table holds are looked up in Python's list.
    if (IsInvisibleFormatting(code) || sameVersion) {
      ASSERT_EQ(IsInvisibleFormatting(code), formatting.contains(code))
          << CodePointName(code) << " in Unicode " << version;
    }
  }
  // Reached only after the one-way comparison has passed; the skip makes it visible that the other
  // direction was not checked.
  if (!sameVersion) GTEST_SKIP() << "Unicode " << version << " may add formatting to 14.0's";
}

}  // namespace
}  // namespace graphcomp
