#include "console/screen_writer.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "text/utf8.h"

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

// How many cells the terminal gives `glyph`, its character `character`: 0
// for a mark that joins the glyph before it, 2 for a wide character. A glyph
// of one byte (a character set of one byte a character, or "?" for a
// character that it lacks) takes one.
int CellsOf(std::string_view character, std::string_view glyph) {
  if (glyph.size() == 1) return 1;
  const int cells = wcwidth(static_cast<wchar_t>(DecodeUtf8(character)));
  return cells == 0 || cells == 2 ? cells : 1;
}

}  // namespace

ScreenWriter::ScreenWriter(TerminalCharset charset, int width, int height)
    : charset_(std::move(charset)), width_(std::max(width, 1)), image_(width_, height) {}

void ScreenWriter::Draw(std::string_view bytes, std::string& terminalBytes) {
  for (const char c : bytes) {
    switch (c) {
      case kCarriageReturn:
        terminalBytes += kCarriageReturn;
        line_.clear();
        image_.CarriageReturn();
        break;
      case kLineFeed:
        // Output processing is off: the column stays, over blank cells.
        terminalBytes += kLineFeed;
        line_.assign(static_cast<std::size_t>(Column()), ' ');
        image_.LineFeed();
        break;
      case kBackspace:
        // The cell stays on the screen, but is no longer before the cursor.
        if (Column() > 0) {
          terminalBytes += kBackspace;
          line_.pop_back();
          image_.Backspace();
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
  const std::string_view glyph = charset_.Glyph(byte);
  terminalBytes += glyph;
  image_.Put(glyph);
  line_.push_back(static_cast<char>(byte));
  // A PC screen moves to the next line at once; a terminal would wait for
  // the next character, so the move is made here.
  if (Column() == 0) {
    terminalBytes += kLineEnd;
    image_.CarriageReturn();
    image_.LineFeed();
  }
}

// The line goes to the terminal as it stands, past the line's cells, which
// are code page 866 and cannot hold it; the line end after it starts the
// line afresh, so nothing that the cursor's line may draw again holds any
// of it. The screen's image holds it as the terminal shows it, wrapped at
// the last column.
void ScreenWriter::DrawUtf8Line(std::string_view line, std::string& terminalBytes) {
  for (std::size_t at = 0; at < line.size();) {
    const std::string_view character = FirstCharacter(line.substr(at));
    const std::string glyph = charset_.FromUtf8(character);
    terminalBytes += glyph;
    const int cells = CellsOf(character, glyph);
    if (cells == 0) {
      image_.Join(glyph);
    } else {
      if (image_.CursorColumn() + cells > image_.Width()) {
        image_.CarriageReturn();
        image_.LineFeed();
      }
      image_.Put(glyph, cells);
    }
    at += character.size();
  }
  Draw(kLineEnd, terminalBytes);
}

void ScreenWriter::Erase(int cells, std::string& terminalBytes) {
  for (int i = 0; i < cells && !line_.empty(); ++i) {
    const bool atLineStart = Column() == 0;
    line_.pop_back();
    if (!atLineStart) {
      terminalBytes += "\b \b";
      image_.Backspace();
      image_.Put(" ");
      image_.Backspace();
      continue;
    }
    // The cell is the last one of the screen line above, where the text
    // wrapped. It is blanked by erasing to the end of the line rather than
    // by writing a blank: a blank in the last column would leave the
    // terminal waiting to wrap, and not every terminal forgets that wait on
    // the moves that follow.
    terminalBytes += kCursorUp + MoveToColumn(width_ - 1) + kEraseToLineEnd;
    image_.CursorUp();
    image_.MoveToColumn(width_ - 1);
    image_.EraseToLineEnd();
  }
}

void ScreenWriter::Clear(std::string& terminalBytes) {
  terminalBytes += "\x1b[H\x1b[2J";
  line_.clear();
  image_.Clear();
}

void ScreenWriter::Resize(int width, int height, std::string& terminalBytes) {
  const int before = width_;
  width_ = std::max(width, 1);
  image_.Resize(width_, height);
  // A line on one screen line that still fits stays where it is on every
  // terminal. Any other line is drawn again: some terminals keep the cells
  // where they were written and clip the cursor to the new width, others
  // reflow the lines, and the console cannot tell which it is on. On a fresh
  // line the text and the cursor stand where the console counts them, so
  // every erase after it meets its cell.
  const auto length = static_cast<int>(line_.size());
  if (length < std::min(before, width_)) return;
  DrawLineAgain(terminalBytes);
}

void ScreenWriter::Repaint(int width, int height, std::string& terminalBytes) {
  // What a change of width would draw on the screen as it was is drawn into
  // the image alone: the whole of it goes out next.
  if (std::max(width, 1) != width_) {
    std::string replaced;
    Resize(width, height, replaced);
  } else {
    image_.Resize(width_, height);
  }
  image_.Repaint(terminalBytes);
}

void ScreenWriter::DrawLineAgain(std::string& terminalBytes) {
  const std::string line = std::exchange(line_, std::string());
  Draw(kLineEnd, terminalBytes);
  for (const char c : line) DrawGlyph(static_cast<unsigned char>(c), terminalBytes);
}

}  // namespace graphcomp
