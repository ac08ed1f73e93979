// The harness's rendering itself: what the program writes must show the same
// however the reads of the pty cut it.
#include "tests/e2e/vterm_screen.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace graphcomp::e2e {
namespace {

struct Shown {
  std::vector<std::string> rows;
  int row;
  int col;
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* os) {
    for (const std::string& row : shown.rows) *os << "\n|" << row << "|";
    *os << "\ncursor at row " << shown.row << " column " << shown.col;
  }
};

// What a 20x4 screen shows after `parts` arrive one after another.
Shown Render(const std::vector<std::string>& parts) {
  RenderedScreen screen(20, 4, "", [](std::string_view) {});
  for (const std::string& part : parts) screen.Feed(part);
  const CursorPos cursor = screen.Cursor();
  return {screen.ScreenRows(), cursor.row, cursor.col};
}

TEST(RenderedScreenTest, OutputCutAtAnyByteShowsAsWhole) {
  const std::string texts[] = {
      "key= \u0447\r\nkey= x",        // two bytes a character, as at the menu
      "\u2554\u2550\u2557 a \u2192",  // three
      "b\U0001D538c\r\n\U0001D538",   // four
      "\u0416",                       // one character alone
  };
  for (const std::string& text : texts) {
    const Shown whole = Render({text});
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
      EXPECT_EQ(Render({text.substr(0, cut), text.substr(cut)}), whole)
          << "|" << text << "| cut after byte " << cut;
    }
    EXPECT_EQ(Render({text, "!"}).rows, Render({text + "!"}).rows) << text;
  }
}

}  // namespace
}  // namespace graphcomp::e2e
