/*
 * Checks how a typed reply becomes a number, and how the prompt built on that conversion repeats
 * until a reply fits. The first half feeds texts straight to ParseInteger and compares the
 * optional result. The second half queues replies on a ScriptedConsole, runs ReadBoundedInt and
 * compares the returned value, and mostly the full dialogue, with its prompts, echoed replies and
 * refusals. Replies must be queued before the call, because it reads until one is accepted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "relation/number.h"
#include "screens/screens.h"
#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

// An empty value means that the text is refused, which keeps a refusal distinct from a valid zero
// such as "-0".
struct ParseCase {
  std::string text;
  std::optional<std::int32_t> value;
};

class Conversion : public testing::TestWithParam<ParseCase> {};

// The text is shown in quotes on failure because several cases differ only in spaces or a tab.
TEST_P(Conversion, ConvertsExactlyTheNumberTexts) {
  EXPECT_EQ(ParseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

constexpr std::optional<std::int32_t> kFails = std::nullopt;

// Leading spaces are accepted, but trailing spaces and a leading tab are not. A sign goes before
// the $ of a hexadecimal number, never after another sign. Decimal values must fit 32 signed bits,
// while hexadecimal ones may fill all 32 bits and are then read as signed: $FFFFFFFF is -1 and
// $80000000 is INT32_MIN. Leading zeros do not count towards the size, so $00000000FFFFFFFF passes
// and $100000000 fails.
INSTANTIATE_TEST_SUITE_P(
    Replies, Conversion,
    testing::Values(ParseCase{"1", 1}, ParseCase{"26", 26}, ParseCase{"0", 0}, ParseCase{"27", 27},
                    ParseCase{"-5", -5}, ParseCase{"+7", 7}, ParseCase{"   7", 7},
                    ParseCase{"7 ", kFails}, ParseCase{"007", 7}, ParseCase{"0000000026", 26},
                    ParseCase{"", kFails}, ParseCase{"   ", kFails}, ParseCase{"+", kFails},
                    ParseCase{"-", kFails}, ParseCase{"$", kFails}, ParseCase{"+$", kFails},
                    ParseCase{"$1A", 26}, ParseCase{"$1a", 26}, ParseCase{"+$1A", 26},
                    ParseCase{"-$1A", -26}, ParseCase{"$1G", kFails}, ParseCase{"1.5", kFails},
                    ParseCase{"1e1", kFails}, ParseCase{"2a", kFails}, ParseCase{"- 5", kFails},
                    ParseCase{"$ 1", kFails}, ParseCase{"\t7", kFails}, ParseCase{"++7", kFails},
                    ParseCase{"+-7", kFails}, ParseCase{"-0", 0}, ParseCase{"40000", 40000},
                    ParseCase{"-40000", -40000}, ParseCase{"2147483647", 2147483647},
                    ParseCase{"2147483648", kFails}, ParseCase{"-2147483648", INT32_MIN},
                    ParseCase{"-2147483649", kFails}, ParseCase{"99999999999999999999", kFails},
                    ParseCase{"000000000002147483647", INT32_MAX}, ParseCase{"$FFFFFFFF", -1},
                    ParseCase{"$7FFFFFFF", INT32_MAX}, ParseCase{"$80000000", INT32_MIN},
                    ParseCase{"-$80000000", INT32_MIN}, ParseCase{"-$1", -1},
                    ParseCase{"$00000000FFFFFFFF", -1}, ParseCase{"$100000000", kFails},
                    ParseCase{"$123456789", kFails}, ParseCase{"$ffffffff", -1},
                    ParseCase{"1$", kFails}, ParseCase{"$$1", kFails}));

// The wording up to the space before the comma is the text handed to ReadBoundedInt; the bounds
// and line breaks are added by the function.
constexpr const char* kPrompt = "\r\nVvedite 4islo vershin grafa , >=1 <=26\r\n\r\n";
constexpr const char* kNotANumber = "owibka: nujno vvesty celoe 4islo\r\n";
constexpr const char* kOutOfRange = "owibka: 4islo doljno buty v diapazone ot 1..26\r\n";

// Takes both refusals in turn. $FFFFFFFF is a valid number, -1, so it draws the range message and
// not the one for x. The accepted " 26" is echoed with its leading space.
TEST(BoundedPrompt, AcceptsTheFirstNumberWithinTheBounds) {
  ScriptedConsole console;
  console.QueueLine("30");
  console.QueueLine("x");
  console.QueueLine("$FFFFFFFF");
  console.QueueLine(" 26");
  EXPECT_EQ(ReadBoundedInt(console, 1, 26, "Vvedite 4islo vershin grafa "), 26);
  const std::string expected = std::string(kPrompt) + "30\r\n" + kOutOfRange + kPrompt + "x\r\n" +
                               kNotANumber + kPrompt + "$FFFFFFFF\r\n" + kOutOfRange + kPrompt +
                               " 26\r\n";
  EXPECT_EQ(console.Output(), expected);
  EXPECT_TRUE(console.ScriptDone());
}

TEST(BoundedPrompt, BoundsAreComparedOnTheWholeValue) {
  // 65537 would wrap to 1 in 16 bits.
  ScriptedConsole console;
  console.QueueLine("65537");
  console.QueueLine("1");
  EXPECT_EQ(ReadBoundedInt(console, 1, 26, "n "), 1);
  // The returned 1 alone proves nothing, since a wrapped 65537 would return 1 as well. The refusal
  // in the output is what shows that the second reply was the one used.
  EXPECT_NE(console.Output().find(kOutOfRange), std::string::npos);
}

// Uses 1, which the other tests accept, to show that the lower bound comes from the argument. $c
// is 12, so the upper bound itself is allowed.
TEST(BoundedPrompt, RefusalNamesTheBoundsItWasGiven) {
  ScriptedConsole console;
  console.QueueLine("1");
  console.QueueLine("$c");
  EXPECT_EQ(ReadBoundedInt(console, 2, 12, "n "), 12);
  const std::string prompt = "\r\nn , >=2 <=12\r\n\r\n";
  EXPECT_EQ(console.Output(),
            prompt + "1\r\nowibka: 4islo doljno buty v diapazone ot 2..12\r\n" + prompt + "$c\r\n");
}

}  // namespace
}  // namespace graphcomp
