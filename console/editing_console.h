// What every console of the program shares: the queue of keys typed ahead,
// line input through the line editor, the formatting of items in fields and
// the break key. A concrete console only says how keys arrive and how bytes
// reach the screen.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_editor.h"

namespace graphcomp {

class EditingConsole : public Console {
 public:
  // The longest line that ReadLine returns; the rest of a line is dropped.
  static constexpr std::size_t kMaxLineLength = 255;

  void ClearScreen() final;
  void WriteText(std::string_view text) final;
  void WriteChar(char c, int width) final;
  void WriteNumber(std::int16_t value, int width) final;
  void EndLine() final;
  std::string ReadLine() final;
  void SkipLine() final;
  bool KeyWaiting() final;
  KeyCode TakeKey() final;
  void WaitForKey() final;

 protected:
  using KeyQueue = std::deque<KeyCode>;

  // Queue `bytes` for the screen as they stand (code page 866).
  virtual void Show(std::string_view bytes) = 0;
  // Queue the erasing of `cells` cells before the cursor.
  virtual void ShowErase(int cells) = 0;
  // Queue the clearing of the screen.
  virtual void ShowClear() = 0;
  // Send what is queued for the screen, in one piece. The console calls it
  // before it waits for a key and at the break key; a concrete console also
  // sends what is left when it closes.
  virtual void Flush() {}
  // Move the keys that have arrived into `keys`. With `wait`, block until at
  // least one has, or the break key has come.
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
