// Turns what the program writes (code-page-866 bytes) into what a real
// terminal needs to show it as a PC screen would, keeping track of the line
// the cursor is on so that it can be drawn again. Only what a VT100 has is
// sent: CR, LF, BS, cursor up and forward, erase and clear.
#pragma once

#include <string>
#include <string_view>

#include "console/charset.h"

namespace graphcomp {

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCharset charset, int width = 80);

  // How the cells are sent to the terminal.
  const TerminalCharset& Charset() const { return charset_; }
  // The screen width in columns; at least one.
  int Width() const { return width_; }
  // The cursor column, 0 for the first.
  int Column() const { return static_cast<int>(line_.size() % static_cast<std::size_t>(width_)); }
  // The code-page-866 cells of the cursor's line from its start (which may be
  // screen lines above, where the line wrapped) up to the cursor.
  const std::string& Line() const { return line_; }

  // Appends the terminal bytes for `bytes` to `terminalBytes`. Carriage return, line
  // feed, backspace and bell act; every other byte shows as its glyph, and
  // the cursor goes to the next line at once after the last column.
  void Draw(std::string_view bytes, std::string& terminalBytes);
  // Appends what blanks the `cells` cells before the cursor and moves it
  // back over them, across the start of a screen line where the text wrapped.
  void Erase(int cells, std::string& terminalBytes);
  // Appends what clears the screen and homes the cursor.
  void Clear(std::string& terminalBytes);

  // The screen is now `width` columns wide (at least one). When the cursor's
  // line may no longer stand where it was drawn, appends what draws it again
  // on a fresh line.
  void Resize(int width, std::string& terminalBytes);
  // Appends what starts a new line and draws the cursor's line again on it,
  // `width` columns wide: after something else has written on the screen.
  void DrawAgain(int width, std::string& terminalBytes);

 private:
  void DrawGlyph(unsigned char byte, std::string& terminalBytes);

  TerminalCharset charset_;
  int width_;
  std::string line_;
};

}  // namespace graphcomp
