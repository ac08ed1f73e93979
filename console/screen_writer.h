// Turns what the program writes (code-page-866 bytes) into what a real
// terminal needs to show it as a PC screen would, keeping the cursor column.
#pragma once

#include <string>
#include <string_view>

#include "console/charset.h"

namespace graphcomp {

class ScreenWriter {
 public:
  explicit ScreenWriter(TerminalCharset charset, int width = 80);

  // The screen width in columns; at least one.
  void SetWidth(int width);
  int Width() const { return width_; }
  // The cursor column, 0 for the first.
  int Column() const { return column_; }

  // Appends the terminal bytes for `bytes` to `out`. Carriage return, line
  // feed, backspace and bell act; every other byte shows as its glyph, and
  // the cursor goes to the next line at once after the last column.
  void Put(std::string_view bytes, std::string& out);
  // Appends what blanks the `cells` cells before the cursor and moves it
  // back over them, across the start of a line where the text wrapped.
  void Erase(int cells, std::string& out);
  // Appends what clears the screen and homes the cursor.
  void Clear(std::string& out);

 private:
  void PutGlyph(unsigned char byte, std::string& out);

  TerminalCharset charset_;
  int width_;
  int column_ = 0;
};

}  // namespace graphcomp
