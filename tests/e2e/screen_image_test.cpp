// The screen writer's image of the screen against libvterm's rendering of
// the bytes that the writer sent: drawn again after a stop, the screen must
// be what the terminal showed.
#include <gtest/gtest.h>

#include <clocale>
#include <ostream>
#include <string>
#include <vector>

#include "console/charset.h"
#include "console/screen_writer.h"
#include "tests/e2e/vterm_screen.h"
#include "tests/support/test_names.h"

namespace graphcomp::e2e {
namespace {

// One call on the screen writer. The kind decides which fields count: kDraw and kUtf8Line use the
// text, kErase the cells, kResize both numbers, and kClear none.
struct Step {
  enum Kind { kDraw, kErase, kUtf8Line, kClear, kResize } kind;
  std::string text;
  int cells = 0;   // erased; the width of a resize
  int height = 0;  // of a resize
};

Step DrawStep(std::string text) { return {Step::kDraw, std::move(text)}; }
Step EraseStep(int cells) { return {Step::kErase, "", cells}; }
Step Utf8Step(std::string line) { return {Step::kUtf8Line, std::move(line)}; }
Step ClearStep() { return {Step::kClear, ""}; }
Step ResizeStep(int width, int height) { return {Step::kResize, "", width, height}; }

// What two terminals are compared by: the text of the visible rows and the cursor's place. Lines
// that scrolled off are left out, since a repaint restores only the window.
struct Shown {
  std::vector<std::string> rows;
  int row;
  int col;
  bool operator==(const Shown&) const = default;
  friend void PrintTo(const Shown& shown, std::ostream* os) {
    // The bars make trailing spaces and differing row lengths visible in a failure message.
    for (const std::string& row : shown.rows) *os << "\n|" << row << "|";
    *os << "\ncursor at row " << shown.row << " column " << shown.col;
  }
};

Shown ShownOn(const RenderedScreen& screen) {
  const CursorPos cursor = screen.Cursor();
  return {screen.ScreenRows(), cursor.row, cursor.col};
}

struct ImageCase {
  const char* what;
  int width;
  int height;
  std::vector<Step> steps;
};

// Without this, gtest would print the struct as raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.what; }

// The character type locale `name` while it lives, then the one before.
class LocaleForTheTest {
 public:
  // A null name only queries the locale. The result is copied into a string because a later
  // setlocale call may overwrite the buffer it points to.
  explicit LocaleForTheTest(const char* name) : before_(std::setlocale(LC_CTYPE, nullptr)) {
    // When the locale is not available, setlocale returns null and changes nothing; Taken then
    // tells the test to stop.
    taken_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleForTheTest() { std::setlocale(LC_CTYPE, before_.c_str()); }
  LocaleForTheTest(const LocaleForTheTest&) = delete;
  LocaleForTheTest& operator=(const LocaleForTheTest&) = delete;
  bool Taken() const { return taken_; }

 private:
  std::string before_;
  bool taken_ = false;
};

class RepaintTest : public testing::TestWithParam<ImageCase> {};

// Feeds the same bytes to an emulated terminal step by step, then has the writer repaint a second
// terminal that is full of other text. Both must end up with the same rows and cursor, which shows
// that the writer's own image matches what was displayed.
TEST_P(RepaintTest, DrawsWhatTheTerminalShowed) {
  // The program takes its character widths from the locale, which the
  // harness sets to C.UTF-8 for it.
  const LocaleForTheTest utf8("C.UTF-8");
  ASSERT_TRUE(utf8.Taken());
  const ImageCase& c = GetParam();
  ScreenWriter writer(TerminalCharset::Utf8(), c.width, c.height);
  RenderedScreen terminal(c.width, c.height, "", [](std::string_view) {});
  for (const Step& step : c.steps) {
    std::string bytes;
    switch (step.kind) {
      case Step::kDraw:
        writer.Draw(step.text, bytes);
        break;
      case Step::kErase:
        writer.Erase(step.cells, bytes);
        break;
      case Step::kUtf8Line:
        writer.DrawUtf8Line(step.text, bytes);
        break;
      case Step::kClear:
        writer.Clear(bytes);
        break;
      case Step::kResize:
        // The terminal must have its new size before the writer's resize bytes are fed to it
        // below, as they are meant for the new window.
        terminal.Resize(step.cells, step.height);
        writer.Resize(step.cells, step.height, bytes);
        break;
    }
    terminal.Feed(bytes);
  }
  // What the shell wrote while the program stood, over the whole screen.
  std::string scribbled;
  // Line breaks go only between rows: one after the last row would scroll the screen and leave a
  // blank row at the bottom. With every cell holding '#', any cell the repaint fails to overwrite
  // shows up in the comparison.
  for (int row = 0; row < terminal.Rows(); ++row) {
    scribbled += (row > 0 ? "\r\n" : "") + std::string(terminal.Columns(), '#');
  }
  // Takes its size from the terminal, not from the case, because a resize step may have changed
  // it.
  RenderedScreen again(terminal.Columns(), terminal.Rows(), scribbled, [](std::string_view) {});
  std::string repaint;
  writer.Repaint(terminal.Columns(), terminal.Rows(), repaint);
  again.Feed(repaint);
  EXPECT_EQ(ShownOn(again), ShownOn(terminal)) << terminal.Dump();
}

// Mixes plain text with control bytes and with bytes that are not valid UTF-8, so it is passed to
// Draw and not to DrawUtf8Line.
const std::string kCp866Line = "= \x8C\xA5\xAD\xEE ===\x01\x03\x1b";

// The sizes put the text on the window's edges. "->" and 25 digits make 27 cells, which fill rows
// of 10, 10 and 7. "row: " and 12 zeros make 17 cells; erasing 9 crosses back over the wrap and
// leaves 8, and "ab" then ends exactly at the right edge. Nine lines in a window of 5 rows scroll
// the first four away.
INSTANTIATE_TEST_SUITE_P(
    Screens, RepaintTest,
    testing::Values(
        ImageCase{"a cleared screen with a prompt",
                  20,
                  6,
                  {ClearStep(), DrawStep(kCp866Line + "\r\n\r\n  1:   x\r\n->")}},
        ImageCase{"more lines than the window holds",
                  12,
                  5,
                  {ClearStep(), DrawStep("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n->")}},
        ImageCase{
            "a line over three rows", 10, 6, {ClearStep(), DrawStep("->" + std::string(25, '1'))}},
        ImageCase{
            "erased back across a wrap",
            10,
            6,
            {ClearStep(), DrawStep("row: " + std::string(12, '0')), EraseStep(9), DrawStep("ab")}},
        ImageCase{"a full row at the bottom", 5, 3, {ClearStep(), DrawStep("x\r\ny\r\nabcde")}},
        ImageCase{"a line feed over blank cells", 10, 4, {ClearStep(), DrawStep("ab\ncd\b\bx")}},
        ImageCase{"names in UTF-8: wide, joined, wrapped",
                  8,
                  6,
                  {ClearStep(), Utf8Step("a = \u65E5\u672C\u8A9E"),
                   Utf8Step("b = e\u0301t\u00E9 ok"), Utf8Step("c = 12345678"), DrawStep("->")}},
        ImageCase{"a screen that was cleared again",
                  10,
                  4,
                  {DrawStep("old\r\nold\r\n"), ClearStep(), DrawStep("new")}},
        ImageCase{"a narrower window with the line drawn again",
                  20,
                  6,
                  {ClearStep(), DrawStep("title\r\n->" + std::string(15, '1')), ResizeStep(10, 6),
                   DrawStep("2")}},
        ImageCase{
            "a lower window",
            10,
            6,
            {ClearStep(), DrawStep("1\r\n2\r\n3\r\n4\r\n5"), ResizeStep(10, 3), DrawStep("x")}}),
    [](const testing::TestParamInfo<ImageCase>& info) {
      // gtest accepts only unique names without spaces, so the descriptions are converted and must
      // stay distinct.
      return test::TestNameOf(info.param.what);
    });

}  // namespace
}  // namespace graphcomp::e2e
