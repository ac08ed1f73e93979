// Turns what the program writes (code-page-866 bytes) into what a real
// terminal needs to show it as a PC screen would, keeping track of the line
// the cursor is on, and of the whole screen, so that either can be drawn
// again. Only what a VT100 has is sent: CR, LF, BS, cursor up, forward and
// to a place, erase and clear.
#pragma once

#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/screen_image.h"

namespace graphcomp {

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCharset charset, int width = 80, int height = 25);

  // How the cells are sent to the terminal.
  const TerminalCharset& Charset() const { return charset_; }
  // The screen width in columns; at least one.
  int Width() const { return width_; }
  // What the screen shows, as far as this writer has drawn it.
  const ScreenImage& Image() const { return image_; }
  // The cursor column, 0 for the first.
  int Column() const { return static_cast<int>(line_.size() % static_cast<std::size_t>(width_)); }
  // The code-page-866 cells of the cursor's line from its start (which may be
  // screen lines above, where the line wrapped) up to the cursor.
  const std::string& Line() const { return line_; }

  // Appends the terminal bytes for `bytes` to `terminalBytes`. Carriage return, line
  // feed, backspace and bell act; every other byte shows as its glyph, and
  // the cursor goes to the next line at once after the last column.
  void Draw(std::string_view bytes, std::string& terminalBytes);
  // Appends `line`, valid UTF-8 without controls, in the terminal's
  // character set, and a line end. The terminal wraps it where it is wider
  // than the screen.
  void DrawUtf8Line(std::string_view line, std::string& terminalBytes);
  // Appends what blanks the `cells` cells before the cursor and moves it
  // back over them, across the start of a screen line where the text wrapped.
  void Erase(int cells, std::string& terminalBytes);
  // Appends what clears the screen and homes the cursor.
  void Clear(std::string& terminalBytes);

  // The screen is now `width` columns wide and `height` rows high (each at
  // least one). When the cursor's line may no longer stand where it was
  // drawn, appends what draws it again on a fresh line.
  void Resize(int width, int height, std::string& terminalBytes);
  // Appends what draws the whole screen again, `width` by `height`, the
  // cursor where it stood: after something else has written on the screen.
  void Repaint(int width, int height, std::string& terminalBytes);

 private:
  void DrawGlyph(unsigned char byte, std::string& terminalBytes);
  // Appends what starts a new line and draws the cursor's line again on it.
  void DrawLineAgain(std::string& terminalBytes);

  TerminalCharset charset_;
  int width_;
  std::string line_;
  ScreenImage image_;
};

}  // namespace graphcomp
