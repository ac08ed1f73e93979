/*
 * Drives a console whose keyboard is a queue of scripted batches and whose screen is recorded as
 * text, and compares both with exact strings. A test queues keys or a break, then writes and
 * reads. A batch arrives only when a read or WaitForKey finds no key waiting, and that is also the
 * moment when the text written so far is sent. Output() joins all the text, sent or not, while
 * Sent() keeps the pieces apart. A queued break ends a read with BreakPressed, and a read past the
 * end of the script with ConsoleClosed.
 */
#include <gtest/gtest.h>

#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

TEST(ConsoleFields, ItemsAreRightAlignedInTheirWidth) {
  struct Case {
    int width;
    std::int16_t number;
    std::string numberShown;
    std::string charShown;
  };
  // The width is a minimum, not a limit: -32768 in width 2 still shows its six characters, while
  // -12 in width 4 gets one blank in front. The character follows the same rule, so width 4 puts
  // three blanks before it.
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
  // The x is echoed and then wiped by "\b \b": back, a blank over it, back again. Enter shows as
  // "\r\n" but is no part of the returned line.
  EXPECT_EQ(console.Output(), "01x\b \b1\r\n");
}

TEST(ConsoleInput, KeysTypedAheadServeKeysAndLinesAlike) {
  ScriptedConsole console;
  console.QueueKeys("ab\rc");
  EXPECT_EQ(console.TakeKey(), 'a');
  // The line starts after the key already taken, and its Enter is used up with it, so only the c
  // is left.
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
  console.WaitForKey();
  EXPECT_EQ(console.TakeKey(), '1');
  EXPECT_EQ(console.TakeKey(), '2');
  // The 3 is queued but has not arrived, and asking does not fetch it; the TakeKey below has to
  // wait and so brings it in.
  EXPECT_FALSE(console.KeyWaiting());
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
  // The 1 that came with the break is neither returned nor echoed.
  EXPECT_THROW(console.TakeKey(), BreakPressed);
  EXPECT_EQ(console.Output(), "^C\r\n");
}

TEST(ConsoleBreak, EchoOfALineComesBeforeTheBreak) {
  ScriptedConsole console;
  console.QueueKeys("01");
  console.QueueBreak();
  EXPECT_THROW(console.ReadLine(), BreakPressed);
  EXPECT_EQ(console.Output(), "01^C\r\n");
}

// Everything written before the console waits for a key reaches the screen
// in one piece, sent just before the wait; nothing is sent while keys wait.
TEST(ConsoleFlush, WhatIsWrittenGoesOutInOnePieceBeforeEachWait) {
  ScriptedConsole console;
  console.QueueKeys("ab");
  console.QueueLine("01");
  console.ClearScreen();
  console.WriteText("menu");
  console.WriteNumber(26, 3);
  console.EndLine();
  console.WriteText("->");
  EXPECT_TRUE(console.Sent().empty());
  console.WaitForKey();
  EXPECT_EQ(console.Sent(), std::vector<std::string>{"menu 26\r\n->"});
  // Keys that are waiting are taken without a send.
  EXPECT_TRUE(console.KeyWaiting());
  EXPECT_EQ(console.TakeKey(), 'a');
  console.WriteText("key= a");
  EXPECT_EQ(console.TakeKey(), 'b');
  console.WriteText("key= b");
  EXPECT_FALSE(console.KeyWaiting());
  // Asking whether a key waits sends nothing, even when the answer is no.
  EXPECT_EQ(console.Sent().size(), 1u);
  // A line typed ahead is echoed in one piece with what came before it.
  EXPECT_EQ(console.ReadLine(), "01");
  // The send before the line's wait holds only the text of the two keys; the echo "01\r\n" stays
  // behind and goes out with "row b" at the next wait.
  EXPECT_EQ(console.Sent(), (std::vector<std::string>{"menu 26\r\n->", "key= akey= b"}));
  console.WriteText("row b");
  EXPECT_THROW(console.TakeKey(), ConsoleClosed);
  EXPECT_EQ(console.Sent(),
            (std::vector<std::string>{"menu 26\r\n->", "key= akey= b", "01\r\nrow b"}));
}

TEST(ConsoleFlush, TheBreakGoesOutWithWhatWasWrittenBeforeIt) {
  struct Case {
    std::string name;
    std::string typedBefore;  // arrived before the break
    bool inALine;
    std::vector<std::string> sent;
  };
  const Case cases[] = {
      {"at a key", "", false, {"prompt", "^C\r\n"}},
      // The echo of what came first went out before the wait.
      {"in a line", "01", true, {"prompt", "01", "^C\r\n"}},
  };
  for (const Case& c : cases) {
    ScriptedConsole console;
    if (!c.typedBefore.empty()) console.QueueKeys(c.typedBefore);
    console.QueueBreak();
    console.WriteText("prompt");
    if (c.inALine) {
      EXPECT_THROW(console.ReadLine(), BreakPressed) << c.name;
    } else {
      EXPECT_THROW(console.TakeKey(), BreakPressed) << c.name;
    }
    EXPECT_EQ(console.Sent(), c.sent) << c.name;
  }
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
