// The small line editor of typed lines: a pure state machine over keys that
// says what to echo. The consoles queue its echo for the screen; tests drive
// it directly.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "console/console.h"

namespace graphcomp {

// The control keys that edit a line.
inline constexpr KeyCode kCtrlA = 1;
inline constexpr KeyCode kCtrlD = 4;
inline constexpr KeyCode kCtrlF = 6;
inline constexpr KeyCode kCtrlS = 19;
inline constexpr KeyCode kCtrlZ = 26;

// What a key below 32 does on a typed line.
enum class LineAction { kNothing, kDeleteLast, kDeleteAll, kRecallOne, kRecallRest, kEndLine };

struct LineKey {
  KeyCode key;
  LineAction action;
};

// Every key below 32 that edits a line, keys of one action side by side, in
// the order that the documents list them. Every other such key (Ctrl-C, Tab
// and the rest) does nothing: it is dropped without a sign.
inline constexpr std::array kLineKeys = {
    LineKey{kKeyBackspace, LineAction::kDeleteLast}, LineKey{kCtrlS, LineAction::kDeleteLast},
    LineKey{kKeyEsc, LineAction::kDeleteAll},        LineKey{kCtrlA, LineAction::kDeleteAll},
    LineKey{kCtrlD, LineAction::kRecallOne},         LineKey{kCtrlF, LineAction::kRecallRest},
    LineKey{kKeyEnter, LineAction::kEndLine},
};

// The action of `key` in kLineKeys; kNothing for a key that it lacks.
constexpr LineAction ActionOfKey(KeyCode key) {
  for (const LineKey& entry : kLineKeys) {
    if (entry.key == key) return entry.action;
  }
  return LineAction::kNothing;
}

// What one key asks the screen to do, in this order: erase `erase` cells
// before the cursor, then show `echo`. `done` means Enter ended the line.
struct EditStep {
  int erase = 0;
  std::string echo;
  bool done = false;
};

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 126;

  // Characters 32..255 are typed (up to kMaxLength); the keys below 32 do
  // what kLineKeys says: Backspace and Ctrl-S delete the last character,
  // Esc and Ctrl-A all of them; Ctrl-D brings back one character and Ctrl-F
  // all of them from the cursor on, as the previous line or a deleted text
  // held them there; Enter ends the line. Every other key below 32, and a
  // key without a character (0 and its scan code), does nothing.
  EditStep Press(KeyCode key);

  // The text typed so far.
  const std::string& Text() const { return text_; }

  // The line that Enter ended; the editor is ready for the next one, and
  // that line is what Ctrl-D and Ctrl-F bring back.
  std::string FinishLine();

 private:
  EditStep Type(char c);
  EditStep Recall(std::size_t count);
  EditStep DeleteLast(std::size_t count);

  std::string text_;
  // What Ctrl-D and Ctrl-F bring back: the text typed so far, then what the
  // previous line or a deleted text held past it.
  std::string recall_;
  bool scanCodeNext_ = false;
};

}  // namespace graphcomp
