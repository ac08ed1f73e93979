// Every key string that the terminfo database records for the terminals we
// support, through the decoder: each is exactly one key, the PC's key where
// its capability names it, and the key typed after it arrives unharmed.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "tests/support/terminfo_keys.h"
#include "tests/support/test_names.h"

namespace graphcomp {
namespace {

using Keys = std::vector<KeyCode>;

Keys DecodeAll(const std::string& bytes) {
  KeyDecoder decoder;
  Keys keys;
  for (const char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte), keys);
  decoder.EndWait(keys);
  return keys;
}

// Typed right after a key's sequence: bytes that a sequence could take as
// its final byte, a parameter, an intermediate, or the start of one more.
const std::string kNextKeys = "x1~$;A\r[O";

// Each of kNextKeys typed after `bytes` arrives as itself after `alone`, the
// keys that `bytes` gives by themselves.
void ExpectTheNextKeyArrivesAfter(const std::string& bytes, const Keys& alone) {
  for (const char next : kNextKeys) {
    Keys expected = alone;
    expected.push_back(next);
    EXPECT_EQ(DecodeAll(bytes + next), expected) << "followed by " << next;
  }
}

std::string TerminalTestName(const testing::TestParamInfo<std::string>& info) {
  return test::TestNameOf(info.param);
}

class TerminfoKeys : public testing::TestWithParam<std::string> {};

TEST_P(TerminfoKeys, EachIsOneKeyAndTheNextArrives) {
  const std::vector<terminfo::KeyString> all = terminfo::EscapeKeyStrings(GetParam());
  for (const terminfo::KeyString& key : all) {
    SCOPED_TRACE(key.capability + "=" + terminfo::Printable(key.bytes));
    const Keys alone = DecodeAll(key.bytes);
    ASSERT_TRUE(terminfo::IsOneKey(alone));
    if (const auto expected = terminfo::PcKeysOf(key, all)) {
      EXPECT_EQ(alone, *expected);
    }
    ExpectTheNextKeyArrivesAfter(key.bytes, alone);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoKeys, testing::ValuesIn(terminfo::TestedTerminals()),
                         TerminalTestName);

// A terminal that sends Alt as Esc sends Alt with a special key as Esc and
// the key's own sequence: one key, the PC's Alt code of the key that the
// sequence after the Esc is, and of the key that the capability names.
class TerminfoAltKeys : public testing::TestWithParam<std::string> {};

TEST_P(TerminfoAltKeys, EscAndAKeysSequenceIsThatKeyWithAlt) {
  const std::vector<terminfo::KeyString> all = terminfo::EscapeKeyStrings(GetParam());
  for (const terminfo::KeyString& key : terminfo::AltAsEscKeyStrings(GetParam())) {
    SCOPED_TRACE(key.capability + "=" + terminfo::Printable(key.bytes));
    const Keys alone = DecodeAll(key.bytes);
    ASSERT_TRUE(terminfo::IsOneKey(alone));
    const Keys withoutAlt = DecodeAll(key.bytes.substr(1));
    ASSERT_TRUE(terminfo::IsOneKey(withoutAlt));
    ASSERT_EQ(withoutAlt[0], kScanCodeFollows) << "after the Esc, no special key";
    EXPECT_EQ(alone, (Keys{kScanCodeFollows, terminfo::AltCodeOf(withoutAlt[1])}));
    if (const auto expected = terminfo::PcKeysOf(key, all)) {
      EXPECT_EQ(alone, *expected);
    }
    ExpectTheNextKeyArrivesAfter(key.bytes, alone);
  }
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminfoAltKeys,
                         testing::ValuesIn(terminfo::AltAsEscTerminals()), TerminalTestName);

// The navigation and function keys that every terminal has must be there:
// a terminal whose entry lost them would pass the test above with nothing.
TEST(TerminfoKeys, EveryTerminalHasItsPlainKeys) {
  for (const std::string& terminal : terminfo::TestedTerminals()) {
    const std::vector<terminfo::KeyString> all = terminfo::EscapeKeyStrings(terminal);
    for (const char* name : {"kcuu1", "kcud1", "kcuf1", "kcub1", "kf1", "kf2", "kf3", "kf4"}) {
      bool present = false;
      for (const terminfo::KeyString& key : all) present = present || key.capability == name;
      EXPECT_TRUE(present) << terminal << " lacks " << name;
    }
  }
}

}  // namespace
}  // namespace graphcomp
