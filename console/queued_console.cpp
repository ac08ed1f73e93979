#include "console/queued_console.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace graphcomp {
namespace {

std::string PadLeft(std::string item, int width) {
  if (width > static_cast<int>(item.size())) item.insert(0, width - item.size(), ' ');
  return item;
}

// The cells of the fields that the screens write, a table's cells above all.
constexpr int kShortField = 16;

}  // namespace

void QueuedConsole::ClearScreen() {
  EndIfBroken();
  QueueClear();
}

void QueuedConsole::WriteText(std::string_view text) { Write(text); }

void QueuedConsole::WriteChar(char c, int width) {
  // A short field is made in place: the tables write one per cell
  // (docs/performance.md).
  if (width <= kShortField) {
    char field[kShortField];
    const int cells = std::max(width, 1);
    std::fill(field, field + cells - 1, ' ');
    field[cells - 1] = c;
    Write(std::string_view(field, static_cast<std::size_t>(cells)));
    return;
  }
  Write(PadLeft(std::string(1, c), width));
}

void QueuedConsole::WriteNumber(std::int16_t value, int width) {
  Write(PadLeft(std::to_string(value), width));
}

void QueuedConsole::EndLine() { Write("\r\n"); }

void QueuedConsole::WriteUtf8Line(std::string_view line) {
  EndIfBroken();
  QueueUtf8Line(line);
}

std::string QueuedConsole::ReadLine() {
  for (;;) {
    const EditStep step = editor_.Press(TakeKey());
    if (step.erase > 0) QueueErase(step.erase);
    if (!step.echo.empty()) QueueOutput(step.echo);
    if (step.done) break;
  }
  std::string line = editor_.FinishLine();
  assert(line.size() <= LineEditor::kMaxLength);
  return line;
}

void QueuedConsole::SkipLine() { ReadLine(); }

bool QueuedConsole::KeyWaiting() {
  EndIfBroken();
  if (keys_.empty()) Fetch(keys_, false);
  EndIfBroken();
  return !keys_.empty();
}

KeyCode QueuedConsole::TakeKey() {
  WaitForKey();
  const KeyCode key = keys_.front();
  keys_.pop_front();
  return key;
}

void QueuedConsole::WaitForKey() {
  EndIfBroken();
  while (keys_.empty()) {
    // Whatever was written since the last wait goes out in one piece, and
    // before the console waits: the user sees the screen that asks for the key.
    Flush();
    Fetch(keys_, true);
    EndIfBroken();
  }
}

void QueuedConsole::Write(std::string_view bytes) {
  EndIfBroken();
  QueueOutput(bytes);
}

void QueuedConsole::EndIfBroken() {
  if (!BreakSeen()) return;
  keys_.clear();
  DropUnreadInput();
  QueueOutput("^C\r\n");
  Flush();
  throw BreakPressed();
}

}  // namespace graphcomp
