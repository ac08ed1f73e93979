// The program's messages about its inputs: where a fault is, the wording of a
// byte that does not belong, and text from outside the program as the
// messages quote it (whatever a file or an argument holds, one line that a
// terminal shows as it is).
#include "text/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "input/input_error.h"
#include "tests/support/command_output.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// `name` becomes part of the test's name, so it has to be unique within the suite and made of
// letters and digits. `text` may hold NUL bytes, which is why it is a std::string.
struct EscapeCase {
  std::string name;
  std::string text;
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EscapeCase. Without it a parameter would be listed as a dump of its bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

class EscapedForMessageTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedForMessageTest, ShowsHostileTextAsPrintableAscii) {
  EXPECT_EQ(EscapedForMessage(GetParam().text, kMostShownOfOutsideText, Backslash::kDoubled),
            GetParam().shown);
}

using namespace std::string_literals;

// A well-formed character outside printable ASCII is expected as U+ and at least four hex digits,
// while a malformed sequence gives one \x escape per byte: C2 9B decodes to 0x9B and shows as
// U+009B, but the overlong E0 80 AF shows as three escapes. Literals with a NUL inside need the
// `s` suffix, since a conversion from a plain literal stops at the first NUL. Some literals are
// split because a \x escape takes in every hex digit after it: "\xE2ab" in one piece would not be
// the byte E2 and two letters.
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

TEST(EscapedForMessage, CountsEachInputCharacterOnceTowardsTheLimit) {
  // Three characters of the input: an escape, an accented letter, a stray byte.
  const std::string text = "\033\xC3\xA9\xFFtail";
  EXPECT_EQ(EscapedForMessage(text, 3, Backslash::kDoubled), "U+001BU+00E9\\xFF...");
  // Three characters and the four of "tail" make exactly seven, so nothing is cut and no dots
  // follow.
  EXPECT_EQ(EscapedForMessage(text, 7, Backslash::kDoubled), "U+001BU+00E9\\xFFtail");
  // The limit counts backslashes of the input, not of the result: two of the three are kept, shown
  // as four, and the third becomes the dots.
  EXPECT_EQ(EscapedForMessage("\\\\\\", 2, Backslash::kDoubled), "\\\\\\\\...");
  // The dots come on top of the limit and mark that something was left out, so a limit of 0 gives
  // them alone, while empty text gives nothing.
  EXPECT_EQ(EscapedForMessage("abc", 0, Backslash::kDoubled), "...");
  EXPECT_EQ(EscapedForMessage("", 0, Backslash::kDoubled), "");
}

// The edge-list and DOT readers' quotes keep a backslash as it is; all else
// is shown as when it is doubled, and cut the same way.
TEST(EscapedForMessage, LeavesTheBackslashAsItIsWhenAsked) {
  EXPECT_EQ(EscapedForMessage("a\\b\xFF\033", 60, Backslash::kAsIs), "a\\b\\xFFU+001B");
  // Same cut as in the doubled case above, after two input characters, but each is shown as one
  // backslash.
  EXPECT_EQ(EscapedForMessage("\\\\\\", 2, Backslash::kAsIs), "\\\\...");
}

// Bytes from 0x80 up fail whether char is signed or not: as negative values they are below 0x20,
// as positive ones above 0x7E. Line breaks fail too, and an empty string passes.
bool IsOneLineOfPrintableAscii(std::string_view shown) {
  return std::all_of(shown.begin(), shown.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// The 65,536 pairs take in each two-byte character as well as leads cut short, stray continuations
// and controls next to each other.
TEST(EscapedForMessage, ShowsOnlyPrintableAsciiForAnyTwoBytes) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; ++second) {
      // The braces choose the initializer-list constructor, so the string is two bytes long even
      // when one or both are NUL.
      const std::string text{static_cast<char>(first), static_cast<char>(second)};
      const std::string shown =
          EscapedForMessage(text, kMostShownOfOutsideText, Backslash::kDoubled);
      ASSERT_TRUE(IsOneLineOfPrintableAscii(shown)) << first << " " << second << ": " << shown;
    }
  }
}

TEST(EscapedForMessage, ShowsOnlyPrintableAsciiForRandomBytes) {
  // The fixed seed makes a failing round come back on the next run with the same standard library.
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(1, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text(length(random), '\0');
    for (char& c : text) c = static_cast<char>(byte(random));
    // With up to 12 bytes and a limit of 8 characters, some rounds are cut and others are shown
    // whole.
    const std::string shown = EscapedForMessage(text, 8, Backslash::kDoubled);
    ASSERT_TRUE(IsOneLineOfPrintableAscii(shown)) << shown;
  }
}

struct WordedCase {
  std::string name;
  InputError error;
  std::string worded;
};

void PrintTo(const WordedCase& c, std::ostream* out) { *out << c.name; }

class WordedTest : public testing::TestWithParam<WordedCase> {};

TEST_P(WordedTest, NamesTheFileWholeAndEscapedThenTheLine) {
  EXPECT_EQ(Worded(GetParam().error), GetParam().worded);
}

// 29 + 60 + 3 = 92 characters, well past the 60 at which other outside text is cut, so a shortened
// file name would show.
const std::string kLongPath = "/srv/graphs/nauty/undirected/" + std::string(60, 'g') + ".g6";

// The last case has a name that is both long and hostile: its 70 letters stay whole, the backslash
// is doubled, and the line break turns into U+000A, which keeps the message on one line.
INSTANTIATE_TEST_SUITE_P(
    Places, WordedTest,
    testing::Values(WordedCase{"FileAndLine",
                               {"a.txt", 3, "row b has 1 cell, want 2"},
                               "a.txt:3: row b has 1 cell, want 2"},
                    WordedCase{"FileAlone",
                               {"gone", 0, "No such file or directory"},
                               "gone: No such file or directory"},
                    WordedCase{"LineAlone", {"", 7, "what"}, "7: what"},
                    WordedCase{"NeitherFileNorLine", {"", 0, "what"}, "what"},
                    WordedCase{
                        "ALongNameIsShownWhole", {kLongPath, 1, "what"}, kLongPath + ":1: what"},
                    WordedCase{"ANameWithAnEscapeAndALineBreak",
                               {std::string(70, 'n') + "\\\033[2J\nx\xFF", 2, "what"},
                               std::string(70, 'n') + "\\\\U+001B[2JU+000Ax\\xFF:2: what"}),
    [](const testing::TestParamInfo<WordedCase>& info) { return info.param.name; });

// A byte's column counts characters, so that it is where an editor shows it:
// a two-byte letter and a stray byte before it count once each.
TEST(ByteFault, NamesTheByteInUpperCaseHexAndItsColumnInCharacters) {
  // The bytes are a, C3 A4, E9, b, B1 at offsets 0 to 5. The literal is split so that the b is not
  // read as a further hex digit of \xE9.
  const std::string line =
      "a\xC3\xA4\xE9"
      "b\xB1";
  // Offset 3 has two characters before it, a and the two-byte letter, hence column 3.
  EXPECT_EQ(NotUtf8(line, 3), "byte 0xE9 in column 3 is not UTF-8");
  // Four characters come before offset 5, the stray E9 counting as one, hence column 5.
  EXPECT_EQ(NotUtf8(line, 5), "byte 0xB1 in column 5 is not UTF-8");
  // The explicit length of 3 keeps the NUL in the string. One two-byte letter precedes it, so
  // offset 2 is column 2.
  EXPECT_EQ(NotTextByte(std::string("\xC3\xA4\0", 3), 2),
            "the file is not text: byte 0x00 in column 2");
  // The column is passed in ready-made here, with no line to count in.
  EXPECT_EQ(ByteInColumn(0x7F, 12), "byte 0x7F in column 12");
}

TEST(Quoting, QuotesEachKindOfOutsideTextAsItsMessagesShowIt) {
  EXPECT_EQ(QuotedArgument("--x\\y"), "'--x\\\\y'");
  EXPECT_EQ(QuotedArgument(std::string(61, 'a')), "'" + std::string(60, 'a') + "...'");
  // Names keep a backslash single, unlike arguments, and are cut after 40 characters instead of
  // 60.
  EXPECT_EQ(QuotedName("a\\b\033"), "'a\\bU+001B'");
  EXPECT_EQ(QuotedName(std::string(41, 'v')), "'" + std::string(40, 'v') + "...'");
  EXPECT_EQ(QuotedCharacter("x"), "'x'");
  // A lone space is named by its code point, although EscapedForMessage leaves spaces in longer
  // text as they are.
  EXPECT_EQ(QuotedCharacter(" "), "U+0020");
  EXPECT_EQ(QuotedCharacter("\xC3\xA4"), "U+00E4");
}

TEST(Counting, WordsCountsAndOrdinals) {
  EXPECT_EQ(Plural(1, "cell"), "1 cell");
  EXPECT_EQ(Plural(0, "cell"), "0 cells");
  // The third argument replaces the plural that is otherwise made by adding an s.
  EXPECT_EQ(Plural(2, "vertex", "vertices"), "2 vertices");
  // 11 to 13, 111 and 112 take "th" in spite of their last digit, so the last two digits have to
  // be looked at first; 101 ends in 01 and takes "st".
  const std::pair<std::uint64_t, std::string> ordinals[] = {
      {1, "1st"},   {2, "2nd"},   {3, "3rd"},     {4, "4th"},     {11, "11th"},  {12, "12th"},
      {13, "13th"}, {21, "21st"}, {101, "101st"}, {111, "111th"}, {112, "112th"}};
  for (const auto& [number, word] : ordinals) EXPECT_EQ(Ordinal(number), word);
  EXPECT_EQ(WithOrdinal(2), "a second");
  EXPECT_EQ(WithOrdinal(27), "a twenty-seventh");
  // 27 is still spelled out, and from 28 on digits are expected.
  EXPECT_EQ(WithOrdinal(28), "a 28th");
  EXPECT_EQ(WithOrdinal(81), "an 81st");
  // The article follows the spoken number: "eighty-first" and "eleven thousandth" begin with a
  // vowel. For 11000 that depends on the leading digits, not the last ones.
  EXPECT_EQ(WithOrdinal(11000), "an 11000th");
  EXPECT_EQ(InWords({"a"}), "a");
  EXPECT_EQ(InWords({"a", "b", "c"}), "a, b or c");
}

// The program's table of invisible formatting against Python's Unicode
// database: every code point of category Cf, Zl or Zp, and nothing else. A
// database of another Unicode version than the table's can only show that
// the table holds nothing which is not formatting there.
TEST(IsInvisibleFormatting, IsUnicodesFormatCharactersAndSeparators) {
  // Python prints its Unicode version on one line and the code points in decimal on the next, so
  // plain stream extraction can read both.
  const test::CommandResult listed = test::RunCommand(
      "/usr/bin/python3 -c 'import unicodedata as u; print(u.unidata_version); "
      "print(*[c for c in range(0x110000) if u.category(chr(c)) in (\"Cf\", \"Zl\", \"Zp\")])'");
  ASSERT_EQ(listed.exitCode, 0) << listed.output;
  std::istringstream in(listed.output);
  std::string version;
  in >> version;
  std::set<char32_t> formatting;
  for (std::uint32_t code; in >> code;) formatting.insert(code);
  // Reading stops at the first word that is not a number. A list cut short that way is reported
  // here with the whole output, rather than as a puzzling mismatch at one code point.
  ASSERT_GT(formatting.size(), 100u) << listed.output;
  const bool sameVersion = version == "14.0.0";
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    // With equal versions each code point is compared in both directions. Otherwise only those the
    // table holds are, so formatting known to the database alone is passed over.
    if (IsInvisibleFormatting(code) || sameVersion) {
      ASSERT_EQ(IsInvisibleFormatting(code), formatting.contains(code))
          << CodePointName(code) << " in Unicode " << version;
    }
  }
  // Skipping comes after the loop, so the one-way comparison has already run and could fail; the
  // skip tells that the other direction was not checked.
  if (!sameVersion) GTEST_SKIP() << "Unicode " << version << " may add formatting to 14.0's";
}

}  // namespace
}  // namespace graphcomp
