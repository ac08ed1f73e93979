// The program's UTF-8 against Python's decoder, which refuses what Unicode
// calls ill-formed (overlong forms, surrogates, code points past U+10FFFF,
// characters cut short), and its encoding against the tests' own.
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/command_output.h"
#include "tests/support/utf8.h"

namespace graphcomp {
namespace {

// Every sequence of one to three bytes drawn from the bytes where UTF-8's
// ranges begin and end, and of four that begin with a lead byte of four, one
// a line: its bytes in hex, where Python's strict
// decoder finds the first fault (-1 for none), the length and code point of
// the first character when it begins with one (0 0 otherwise), and the code
// points that decoding with the faults dropped gives.
constexpr const char* kPythonCases = R"(
import itertools
edges = [0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xDF,
         0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF3, 0xF4, 0xF5, 0xFF]
sequences = [t for n in (1, 2, 3) for t in itertools.product(edges, repeat=n)]
sequences += [(lead,) + t for lead in (0xF0, 0xF1, 0xF3, 0xF4)
              for t in itertools.product(edges, repeat=3)]
for t in sequences:
    b = bytes(t)
    try:
        b.decode()
        bad = -1
    except UnicodeDecodeError as e:
        bad = e.start
    first = (b[:bad] if bad >= 0 else b).decode()[:1]
    kept = b.decode(errors="ignore")
    print(b.hex(), bad, len(first.encode()), ord(first) if first else 0, *map(ord, kept))
)";

struct PythonCase {
  std::string bytes;
  long firstFault = -1;
  std::size_t firstLength = 0;
  char32_t firstCode = 0;
  std::u32string kept;
};

std::vector<PythonCase> PythonCases() {
  const test::CommandResult listed =
      test::RunCommand(std::string("/usr/bin/python3 -c '") + kPythonCases + "'");
  EXPECT_EQ(listed.exitCode, 0) << listed.output.substr(0, 2000);
  std::vector<PythonCase> cases;
  std::istringstream lines(listed.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string hex;
    PythonCase c;
    std::uint32_t firstCode = 0;
    fields >> hex >> c.firstFault >> c.firstLength >> firstCode;
    c.firstCode = firstCode;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      c.bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    for (std::uint32_t code; fields >> code;) c.kept += static_cast<char32_t>(code);
    cases.push_back(std::move(c));
  }
  return cases;
}

std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
    hex += ' ';
  }
  return hex;
}

// The characters that bytes arriving one at a time give, each fault dropped
// and the byte that broke a character read afresh, as the key decoder does.
std::u32string DecodedOneByteAtATime(std::string_view bytes) {
  Utf8Decoder decoder;
  std::u32string characters;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    const bool midway = decoder.Midway();
    Utf8Decoder::Step step = decoder.Feed(byte);
    if (step == Utf8Decoder::Step::kNotUtf8 && midway) step = decoder.Feed(byte);
    if (step == Utf8Decoder::Step::kCharacter) characters += decoder.Character();
  }
  return characters;
}

TEST(Utf8Test, AgreesWithPythonOnEverySequenceOfTheRangesEdges) {
  const std::vector<PythonCase> cases = PythonCases();
  ASSERT_GT(cases.size(), 25u * 25u * 25u);
  for (const PythonCase& c : cases) {
    SCOPED_TRACE(Hex(c.bytes));
    const std::optional<std::size_t> fault = FirstNonUtf8(c.bytes);
    ASSERT_EQ(fault ? static_cast<long>(*fault) : -1L, c.firstFault);
    ASSERT_EQ(IsUtf8(c.bytes), c.firstFault < 0);
    ASSERT_EQ(Utf8Length(c.bytes), c.firstLength);
    if (c.firstLength > 0) {
      ASSERT_EQ(DecodeUtf8(c.bytes.substr(0, c.firstLength)), c.firstCode);
      ASSERT_EQ(FirstCharacter(c.bytes).size(), c.firstLength);
    } else {
      ASSERT_EQ(FirstCharacter(c.bytes), c.bytes.substr(0, 1));
    }
    ASSERT_EQ(DecodedOneByteAtATime(c.bytes), c.kept);
  }
}

// The faults by name, each the shortest of its kind.
TEST(Utf8Test, RefusesEachKindOfIllFormedCharacter) {
  struct Case {
    const char* what;
    std::string_view bytes;
  };
  for (const Case& c : {
           Case{"a continuation byte alone", "\x80"},
           Case{"an overlong form of two bytes", "\xC0\xAF"},
           Case{"an overlong form of three bytes", "\xE0\x9F\xBF"},
           Case{"an overlong form of four bytes", "\xF0\x8F\xBF\xBF"},
           Case{"the first surrogate", "\xED\xA0\x80"},
           Case{"the last surrogate", "\xED\xBF\xBF"},
           Case{"U+110000", "\xF4\x90\x80\x80"},
           Case{"a lead byte past F4", "\xF5\x80\x80\x80"},
           Case{"a character of two bytes cut short", "\xC3"},
           Case{"a character of three bytes cut short", "\xE2\x82"},
           Case{"a character of four bytes cut short", "\xF0\x9F\x98"},
           Case{"a character broken by ASCII",
                "\xE2\x82"
                "A"},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Utf8Length(c.bytes), 0u);
    EXPECT_EQ(FirstNonUtf8(std::string("ok") + std::string(c.bytes)), 2u);
  }
}

TEST(Utf8Test, TheLastOfEachLengthAndTheLastCodePointAreCharacters) {
  for (const std::string_view bytes :
       {"\x7F", "\xDF\xBF", "\xED\x9F\xBF", "\xEE\x80\x80", "\xEF\xBF\xBF", "\xF4\x8F\xBF\xBF"}) {
    SCOPED_TRACE(Hex(bytes));
    EXPECT_EQ(Utf8Length(bytes), bytes.size());
  }
  EXPECT_EQ(DecodeUtf8("\xF4\x8F\xBF\xBF"), U'\U0010FFFF');
}

// Every code point but the surrogates, as the tests' own encoder writes it,
// and back.
TEST(Utf8Test, EncodesEveryCodePointAndDecodesItBack) {
  for (char32_t code = 0; code <= 0x10FFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    const std::string utf8 = EncodeUtf8(code);
    ASSERT_EQ(utf8, test_support::Utf8(code)) << std::hex << static_cast<std::uint32_t>(code);
    ASSERT_EQ(Utf8Length(utf8), utf8.size()) << std::hex << static_cast<std::uint32_t>(code);
    ASSERT_EQ(DecodeUtf8(utf8), code) << std::hex << static_cast<std::uint32_t>(code);
  }
}

TEST(Utf8Test, Latin1TakesEachByteAsItsCodePoint) {
  std::string latin1;
  std::string expected;
  for (int byte = 0; byte < 256; ++byte) {
    latin1 += static_cast<char>(byte);
    expected += test_support::Utf8(static_cast<char32_t>(byte));
  }
  EXPECT_EQ(Latin1ToUtf8(latin1), expected);
}

}  // namespace
}  // namespace graphcomp
