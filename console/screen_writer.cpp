#include "console/screen_writer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace graphcomp {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kBackspace = '\b';
constexpr char kBell = '\a';
constexpr const char* kLineEnd = "\r\n";
constexpr const char* kCursorUp = "\x1b[A";
constexpr const char* kEraseToLineEnd = "\x1b[K";

// A VT100 has no move to a column: back to the first, then forward.
std::string MoveToColumn(int column) {
  std::string move(1, kCarriageReturn);
  if (column > 0) move += "\x1b[" + std::to_string(column) + "C";
  return move;
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalCharset charset, int width)
    : charset_(std::move(charset)), width_(std::max(width, 1)) {}

void ScreenWriter::Draw(std::string_view bytes, std::string& terminalBytes) {
  for (const char c : bytes) {
    switch (c) {
      case kCarriageReturn:
        terminalBytes += kCarriageReturn;
        line_.clear();
        break;
      case kLineFeed:
        // Output processing is off: the column stays, over blank cells.
        terminalBytes += kLineFeed;
        line_.assign(static_cast<std::size_t>(Column()), ' ');
        break;
      case kBackspace:
        // The cell stays on the screen, but is no longer before the cursor.
        if (Column() > 0) {
          terminalBytes += kBackspace;
          line_.pop_back();
        }
        break;
      case kBell:
        terminalBytes += kBell;
        break;
      default:
        DrawGlyph(static_cast<unsigned char>(c), terminalBytes);
    }
  }
}

void ScreenWriter::DrawGlyph(unsigned char byte, std::string& terminalBytes) {
  terminalBytes += charset_.Glyph(byte);
  line_.push_back(static_cast<char>(byte));
  // A PC screen moves to the next line at once; a terminal would wait for
  // the next character, so the move is made here.
  if (Column() == 0) terminalBytes += kLineEnd;
}

void ScreenWriter::Erase(int cells, std::string& terminalBytes) {
  for (int i = 0; i < cells && !line_.empty(); ++i) {
    const bool atLineStart = Column() == 0;
    line_.pop_back();
    if (!atLineStart) {
      terminalBytes += "\b \b";
      continue;
    }
    // The cell is the last one of the screen line above, where the text
    // wrapped. It is blanked by erasing to the end of the line rather than
    // by writing a blank: a blank in the last column would leave the
    // terminal waiting to wrap, and not every terminal forgets that wait on
    // the moves that follow.
    terminalBytes += kCursorUp + MoveToColumn(width_ - 1) + kEraseToLineEnd;
  }
}

void ScreenWriter::Clear(std::string& terminalBytes) {
  terminalBytes += "\x1b[H\x1b[2J";
  line_.clear();
}

void ScreenWriter::Resize(int width, std::string& terminalBytes) {
  const int before = width_;
  width_ = std::max(width, 1);
  // A line on one screen line that still fits stays where it is on every
  // terminal. Any other line is drawn again: some terminals keep the cells
  // where they were written and clip the cursor to the new width, others
  // reflow the lines, and the console cannot tell which it is on. On a fresh
  // line the text and the cursor stand where the console counts them, so
  // every erase after it meets its cell.
  const auto length = static_cast<int>(line_.size());
  if (length < std::min(before, width_)) return;
  DrawAgain(width_, terminalBytes);
}

void ScreenWriter::DrawAgain(int width, std::string& terminalBytes) {
  width_ = std::max(width, 1);
  terminalBytes += kLineEnd;
  const std::string line = std::exchange(line_, std::string());
  for (const char c : line) DrawGlyph(static_cast<unsigned char>(c), terminalBytes);
}

}  // namespace graphcomp
