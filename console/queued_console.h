// A console whose keys and screen output pass through queues: what every
// console of the program shares. It holds the queue of keys typed ahead, line
// input through the line editor, the formatting of items in fields and the
// break key; a concrete console only says how keys arrive into the queue and
// how the queued bytes reach the screen.
//
// What a concrete console must do:
// - QueueOutput, QueueErase and QueueClear only queue: nothing reaches the
//   screen before Flush, and Flush sends everything queued, in order.
//   Flush is called before every wait for a key and at the break key, just
//   before BreakPressed is thrown; what is queued when the console closes
//   is the concrete console's to send.
// - Fetch appends the keys that have arrived, as PC key codes, in the order
//   they were typed. Without `wait` it does not wait for a key to be typed
//   (at most for the short pause that tells a lone Esc from a sequence).
//   With `wait` it blocks until a key has arrived or the break key has come;
//   it may return with nothing, and is then called again. It throws
//   ConsoleClosed when no key can ever come.
// - BreakSeen, once true, stays true. The console then drops the unread
//   input (DropUnreadInput), queues "^C" and a line end, flushes and throws
//   BreakPressed.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_editor.h"

namespace graphcomp {

class QueuedConsole : public Console {
 public:
  void ClearScreen() final;
  void WriteText(std::string_view text) final;
  void WriteChar(char c, int width) final;
  void WriteNumber(std::int16_t value, int width) final;
  void EndLine() final;
  void WriteUtf8Line(std::string_view line) final;
  // At most LineEditor::kMaxLength characters: the editor types no more.
  std::string ReadLine() final;
  void SkipLine() final;
  // Does not wait for a key to be typed; asks Fetch only when none is queued.
  bool KeyWaiting() final;
  KeyCode TakeKey() final;
  void WaitForKey() final;

 protected:
  using KeyQueue = std::deque<KeyCode>;

  // Queue `bytes` for the screen as they stand (code page 866).
  virtual void QueueOutput(std::string_view bytes) = 0;
  // Queue the erasing of `cells` (more than zero) cells before the cursor.
  virtual void QueueErase(int cells) = 0;
  // Queue the clearing of the screen.
  virtual void QueueClear() = 0;
  // Queue `line`, UTF-8 without controls, and a line end, as WriteUtf8Line
  // shows them.
  virtual void QueueUtf8Line(std::string_view line) = 0;
  // Send what is queued for the screen, in one piece.
  virtual void Flush() {}
  // Move the keys that have arrived into `keys`; with `wait`, wait for one.
  virtual void Fetch(KeyQueue& keys, bool wait) = 0;
  // Whether the break key has come: pressed, or sent as a signal.
  virtual bool BreakSeen() = 0;
  // Drop whatever the keyboard holds that has not been fetched yet.
  virtual void DropUnreadInput() {}

 private:
  // After the break key the next key taken or write ends the program.
  void EndIfBroken();
  void Write(std::string_view bytes);

  KeyQueue keys_;
  LineEditor editor_;
};

}  // namespace graphcomp
