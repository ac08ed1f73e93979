/*
 * Presses keys one by one on a LineEditor and checks both the step that each press returns and the
 * text held afterwards. A step tells how many cells to erase, what to echo after that, and whether
 * the line is done. FinishLine hands over the line, empties the editor and keeps the text for
 * recall. Recall copies from the place where the new line now ends, so what comes back depends on
 * how much has been typed.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>

namespace graphcomp {
namespace {

// Presses the keys and keeps what the echo would show, with "<" for each
// erased cell.
std::string PressAll(LineEditor& editor, std::string_view keys) {
  std::string shown;
  for (const char key : keys) {
    const EditStep step = editor.Press(static_cast<KeyCode>(key));
    shown.append(step.erase, '<');
    shown += step.echo;
  }
  return shown;
}

// Builds the string from a range, so a 0 can stand in it, as the scan code cases need; a plain
// literal would be cut off there.
std::string Keys(std::initializer_list<KeyCode> codes) {
  return std::string(codes.begin(), codes.end());
}

struct EditCase {
  const char* what;
  std::string previousLine;  // ended with Enter before the keys
  std::string keys;
  std::string text;
  // The echo of keys alone; that of previousLine is thrown away.
  std::string shown;
};

class Editing : public testing::TestWithParam<EditCase> {};

TEST_P(Editing, KeysEditTheLine) {
  const EditCase& c = GetParam();
  LineEditor editor;
  PressAll(editor, c.previousLine + "\r");
  // Enter only reports that the line is done; this call empties the editor and makes the line the
  // source for recall.
  editor.FinishLine();
  EXPECT_EQ(PressAll(editor, c.keys), c.shown) << c.what;
  EXPECT_EQ(editor.Text(), c.text) << c.what;
}

// Recall works by position: after "0110", typing 1 and pressing Ctrl-F adds the "110" that follows
// the first place. Deleted text replaces the old line at its own places: over "wxyz", "ab\b"
// leaves "a" with "byz" to come, so the result is "abyz". A code after a 0 is a scan code, so an 8
// there erases nothing.
INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    testing::Values(
        EditCase{"typed characters", "", "01 x", "01 x", "01 x"},
        EditCase{"code page characters", "", "\x8c\xff", "\x8c\xff", "\x8c\xff"},
        EditCase{"backspace", "", "012\b", "01", "012<"},
        EditCase{"ctrl-s", "", "012" + Keys({kCtrlS}), "01", "012<"},
        EditCase{"backspace on an empty line", "", "\b\b1", "1", "1"},
        EditCase{"esc deletes all", "",
                 "0101\x1b"
                 "1",
                 "1", "0101<<<<1"},
        EditCase{"ctrl-a deletes all", "", "01" + Keys({kCtrlA}), "", "01<<"},
        EditCase{"ctrl-d brings back one of the previous line", "0110", Keys({kCtrlD, kCtrlD}),
                 "01", "01"},
        EditCase{"ctrl-f brings back the rest of the previous line", "0110", "1" + Keys({kCtrlF}),
                 "1110", "1110"},
        EditCase{"ctrl-f at the end of the previous line brings nothing", "01",
                 "000" + Keys({kCtrlF, kCtrlD}), "000", "000"},
        EditCase{"a deleted text comes back", "", "abc\b\b" + Keys({kCtrlF}), "abc", "abc<<bc"},
        EditCase{"a deleted text over the previous line", "wxyz", "ab\b" + Keys({kCtrlD, kCtrlF}),
                 "abyz", "ab<byz"},
        EditCase{"ctrl-z does nothing", "", "1" + Keys({kCtrlZ}) + "2", "12", "12"},
        EditCase{"other control keys do nothing", "", Keys({2, 3, 9, 10, 31}), "", ""},
        EditCase{"a key without a character does nothing", "", Keys({0, 72, '1', 0, 83}), "1", "1"},
        EditCase{"a scan code equal to backspace does nothing", "", Keys({'1', 0, 8}), "1", "1"}));

// The table is the whole story of the keys below 32: each that it lacks
// leaves the line as it stands and shows nothing, whatever a previous line
// or a deleted text could bring back.
TEST(LineEditor, EveryControlKeyOutsideTheTableDoesNothing) {
  // Starts at 1 because a 0 would announce a scan code instead of being a key by itself.
  for (KeyCode key = 1; key < 32; ++key) {
    if (ActionOfKey(key) != LineAction::kNothing) continue;
    LineEditor editor;
    PressAll(editor, "wxyz\r");
    editor.FinishLine();
    PressAll(editor, "ab\b");
    const EditStep step = editor.Press(key);
    EXPECT_EQ(step.erase, 0) << "key " << int{key};
    EXPECT_EQ(step.echo, "") << "key " << int{key};
    EXPECT_FALSE(step.done) << "key " << int{key};
    EXPECT_EQ(editor.Text(), "a") << "key " << int{key};
  }
}

TEST(LineEditor, EnterEndsTheLineWithALineEnd) {
  LineEditor editor;
  PressAll(editor, "010");
  const EditStep step = editor.Press(kKeyEnter);
  EXPECT_TRUE(step.done);
  EXPECT_EQ(step.echo, "\r\n");
  EXPECT_EQ(editor.FinishLine(), "010");
  EXPECT_EQ(editor.Text(), "");
}

TEST(LineEditor, HoldsAtMost126Characters) {
  LineEditor editor;
  const std::string typed(130, '1');
  // The last four characters are refused and not echoed either, so the screen and the text stay
  // equal.
  EXPECT_EQ(PressAll(editor, typed), std::string(126, '1'));
  EXPECT_EQ(editor.Text().size(), 126u);
  // Room made by a deletion takes one more.
  EXPECT_EQ(PressAll(editor, "\b00"), "<0");
  // The backspace leaves 125 characters, the first 0 fills the line again, and the second is
  // refused.
  EXPECT_EQ(editor.Text(), std::string(125, '1') + "0");
}

TEST(LineEditor, RecallStopsAt126Characters) {
  LineEditor editor;
  PressAll(editor, std::string(126, 'a') + "\r");
  editor.FinishLine();
  PressAll(editor, "b");
  // The b has taken the first place, so recall starts at the second and brings 125, which fills
  // the line exactly.
  EXPECT_EQ(PressAll(editor, Keys({kCtrlF})), std::string(125, 'a'));
  EXPECT_EQ(editor.Text().size(), 126u);
  EXPECT_EQ(PressAll(editor, Keys({kCtrlD})), "");
}

TEST(LineEditor, RecallIsOfTheLastLineOnly) {
  LineEditor editor;
  // The three characters deleted before Enter are not part of the finished line, so they cannot
  // come back after it.
  PressAll(editor, "abcdef\b\b\b\r");
  editor.FinishLine();
  EXPECT_EQ(PressAll(editor, Keys({kCtrlF})), "abc");
}

}  // namespace
}  // namespace graphcomp
