// What the terminal shows of the program's output, rendered by libvterm: the
// screen's rows, the lines that scrolled off the top, the cursor, and every
// byte as it came.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace graphcomp::e2e {

struct CursorPos {
  int row = 0;  // 0-based screen row
  int col = 0;  // 0-based column
};

class RenderedScreen {
 public:
  // Where the terminal's answers to the program's queries go.
  using AnswerSink = std::function<void(std::string_view bytes)>;

  // A screen that shows `earlier`, what the terminal showed before the
  // program started.
  RenderedScreen(int columns, int rows, std::string_view earlier, AnswerSink answers);
  ~RenderedScreen();
  RenderedScreen(const RenderedScreen&) = delete;
  RenderedScreen& operator=(const RenderedScreen&) = delete;

  // Renders `bytes`, output of the program, and keeps them. A character
  // whose bytes come in two feeds (two reads of the pty) is rendered once
  // its last byte has come.
  void Feed(std::string_view bytes);
  void Resize(int columns, int rows);

  // The rendered text. Lines that scrolled off the top are kept, so the
  // transcript is numbered from the first line ever written: line n is
  // scrollback line n, then the screen rows follow. Cells that were never
  // written are dropped at the end of a line; written spaces are kept.
  std::size_t ScrollbackSize() const { return scrollback_.size(); }
  std::string Line(std::size_t index) const;
  // Transcript lines from `from` up to and including the cursor's line.
  std::vector<std::string> Lines(std::size_t from = 0) const;
  // The transcript line that holds the cursor.
  std::size_t CursorLine() const {
    return scrollback_.size() + static_cast<std::size_t>(Cursor().row);
  }
  CursorPos Cursor() const;
  std::string ScreenRow(int row) const;
  std::vector<std::string> ScreenRows() const;
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // Every screen row, numbered, and where the cursor stands.
  std::string Dump() const;

  // Every byte fed, as it came.
  const std::string& Output() const { return output_; }

 private:
  friend struct VTermBridge;

  int columns_;
  int rows_;
  AnswerSink answers_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::vector<std::string> scrollback_;
  std::string output_;
  // The first bytes of a UTF-8 character whose rest has not come yet.
  std::string unfinished_;
};

}  // namespace graphcomp::e2e
