// What the terminal shows of the program: the rows that the window holds,
// each cell the terminal's bytes of the glyph in it, and the cursor. The
// screen writer moves it along with every byte that it sends, as the
// terminal moves, so that the whole screen can be drawn again after
// something else has written on the terminal (the shell, while the program
// was stopped).
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace graphcomp {

class ScreenImage {
 public:
  // `width` columns and `height` rows, each at least one; every cell blank,
  // the cursor at the top left.
  ScreenImage(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int CursorRow() const { return row_; }
  int CursorColumn() const { return column_; }
  // The glyphs of a row, cells never written as blanks up to the last
  // written one.
  std::string RowText(int row) const;

  // `glyph` in the cell at the cursor, taking `cells` cells (1, or 2 for a
  // wide character); the cursor goes past it. After the last column it
  // stands past the edge, as a terminal that waits to wrap.
  void Put(std::string_view glyph, int cells = 1);
  // A character of no width, which the terminal joins to the glyph before
  // the cursor.
  void Join(std::string_view mark);
  void CarriageReturn();
  // Down a row; at the bottom row the rows move up and the top one is gone.
  void LineFeed();
  // Back a column, not past the first.
  void Backspace();
  // Up a row, not past the top.
  void CursorUp();
  void MoveToColumn(int column);
  // Blanks the cells from the cursor to the end of its row.
  void EraseToLineEnd();
  // Every cell blank, the cursor at the top left.
  void Clear();
  // The window is now `width` by `height` (each at least one). Cells past
  // the new width are gone; where the window lost rows, the rows above the
  // cursor's go first, as a terminal keeps its cursor in the window.
  void Resize(int width, int height);

  // Appends what clears the terminal, draws every row that holds a glyph
  // and puts the cursor where it stands.
  void Repaint(std::string& terminalBytes) const;

 private:
  using Row = std::vector<std::string>;

  Row& CursorRowCells() { return rows_[static_cast<std::size_t>(row_)]; }
  // The last row that holds a written cell, or -1.
  int LastWrittenRow() const;

  int width_;
  int height_;
  // height_ rows; a cell never written is empty.
  std::deque<Row> rows_;
  int row_ = 0;
  int column_ = 0;
};

}  // namespace graphcomp
