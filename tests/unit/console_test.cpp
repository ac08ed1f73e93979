/*
 * Drives a ScriptedConsole with queued keys and breaks and compares the exact text it writes, echo
 * included. Input queued by separate calls arrives as separate batches, which reads take in order.
 * Each test builds its own consoles, so nothing carries over.
 */
#include <gtest/gtest.h>

#include "console/scripted_console.h"

namespace graphcomp {
namespace {

TEST(ConsoleFields, ItemsAreRightAlignedInTheirWidth) {
  struct Case {
    int width;
    std::int16_t number;
    std::string numberShown;
    std::string charShown;
  };
  // The width is a minimum: 5 in width 3 gets two spaces before it, while -32768 in width 2 is
  // written whole.
  const Case cases[] = {
      {0, 26, "26", "a"},          {1, 7, "7", "a"}, {3, 5, "  5", "  a"}, {4, -12, " -12", "   a"},
      {2, -32768, "-32768", " a"}, {0, 0, "0", "a"},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    console.WriteNumber(c.number, c.width);
    EXPECT_EQ(console.Output(), c.numberShown) << "width " << c.width;
    ScriptedConsole chars;
    chars.WriteChar('a', c.width);
    EXPECT_EQ(chars.Output(), c.charShown) << "width " << c.width;
  }
}

TEST(ConsoleInput, ReadLineEchoesAndEditsTheLine) {
  ScriptedConsole console;
  console.QueueKeys("01x\b1\r");
  EXPECT_EQ(console.ReadLine(), "011");
  // The backspace rubs out the x by stepping back, writing a space and stepping back again; the
  // final \r is echoed as \r\n but left out of the result.
  EXPECT_EQ(console.Output(), "01x\b \b1\r\n");
}

TEST(ConsoleInput, KeysTypedAheadServeKeysAndLinesAlike) {
  ScriptedConsole console;
  console.QueueKeys("ab\rc");
  EXPECT_EQ(console.TakeKey(), 'a');
  EXPECT_EQ(console.ReadLine(), "b");
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.TakeKey(), 'c');
  EXPECT_FALSE(console.KeyWaiting());
}

TEST(ConsoleInput, OnlyKeysOfTheSameBatchAreWaiting) {
  ScriptedConsole console;
  console.QueueKeys("12");
  console.QueueKeys("3");
  EXPECT_FALSE(console.KeyWaiting());  // nothing has arrived yet
  // Brings in the first batch without taking a key from it.
  console.WaitForKey();
  EXPECT_EQ(console.TakeKey(), '1');
  EXPECT_EQ(console.TakeKey(), '2');
  EXPECT_FALSE(console.KeyWaiting());
  // TakeKey moves on to the next batch by itself; once none is left it throws.
  EXPECT_EQ(console.TakeKey(), '3');
  EXPECT_THROW(console.TakeKey(), ConsoleClosed);
}

TEST(ConsoleBreak, EndsAtTheNextKeyTakenNotAtAWriteBefore) {
  ScriptedConsole console;
  console.QueueBreak();
  console.WriteText("x");  // nothing has been read: no break yet
  EXPECT_THROW(console.ReadLine(), BreakPressed);
  EXPECT_EQ(console.Output(), "x^C\r\n");
}

TEST(ConsoleBreak, KeysWaitingWithTheBreakAreDiscarded) {
  ScriptedConsole console;
  console.QueueBreak("12");
  EXPECT_THROW(console.TakeKey(), BreakPressed);
  EXPECT_EQ(console.Output(), "^C\r\n");
}

TEST(ConsoleBreak, EchoOfALineComesBeforeTheBreak) {
  ScriptedConsole console;
  console.QueueKeys("01");
  console.QueueBreak();
  // The digits came in an earlier batch, so they are echoed, but the exception means no partial
  // line is returned.
  EXPECT_THROW(console.ReadLine(), BreakPressed);
  EXPECT_EQ(console.Output(), "01^C\r\n");
}

TEST(ConsoleScreen, ClearStartsAFreshScreen) {
  ScriptedConsole console;
  console.WriteText("old");
  console.ClearScreen();
  console.WriteText("new");
  EXPECT_EQ(console.ClearCount(), 1);
  EXPECT_EQ(console.OutputSinceClear(), "new");
}

}  // namespace
}  // namespace graphcomp
