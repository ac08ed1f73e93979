// The console: the program's only input and output, a PC-style text screen
// and keyboard. Everything else in the program talks to this interface.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace graphcomp {

// Key codes as the PC keyboard gives them: a character's code, Enter 13,
// Backspace 8, Esc 27. A key without a character (arrow, function key)
// arrives as two keys: kScanCodeFollows, then its PC scan code.
using KeyCode = std::uint8_t;

// The first of the two keys of a key without a character: the next key is
// its scan code, whatever value that has.
inline constexpr KeyCode kScanCodeFollows = 0;
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyEsc = 27;

class Console {
 public:
  virtual ~Console() = default;

  // Every cell blank, the cursor at the top left.
  virtual void ClearScreen() = 0;
  // The bytes as they stand (code page 866); CR and LF act as on a PC screen.
  virtual void WriteText(std::string_view text) = 0;
  // The character right-aligned in a field of `width` cells.
  virtual void WriteChar(char c, int width) = 0;
  // The number in decimal, right-aligned in a field of `width` cells.
  virtual void WriteNumber(std::int16_t value, int width) = 0;
  // Carriage return and line feed.
  virtual void EndLine() = 0;
  // A line of UTF-8 text from outside the program, such as a vertex's name,
  // that code page 866 may lack, then a line end: shown in the terminal's
  // character set, where every character that the set lacks shows as "?".
  // `line` is valid UTF-8 without any control character; the screens see to
  // it.
  virtual void WriteUtf8Line(std::string_view line) = 0;
  // An echoed, editable line, without its line end.
  virtual std::string ReadLine() = 0;
  // Reads an edited line and drops it.
  virtual void SkipLine() = 0;
  // Whether a key is waiting; takes nothing.
  virtual bool KeyWaiting() = 0;
  // Waits for a key and takes it without echo.
  virtual KeyCode TakeKey() = 0;
  // Waits until a key is waiting, taking none.
  virtual void WaitForKey() = 0;
};

// The break key was pressed: the console has written "^C" and a line end,
// and the program ends with exit code 255.
class BreakPressed : public std::exception {
 public:
  const char* what() const noexcept override { return "break key"; }
};

// The keyboard is gone for good (the terminal hung up, or a script of keys
// ran out): the program ends at once.
class ConsoleClosed : public std::exception {
 public:
  const char* what() const noexcept override { return "console closed"; }
};

}  // namespace graphcomp
