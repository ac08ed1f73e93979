#include "console/screen_writer.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace graphcomp {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kBackspace = '\b';
constexpr char kBell = '\a';

std::string MoveToColumn(int column) { return "\x1b[" + std::to_string(column + 1) + "G"; }

}  // namespace

ScreenWriter::ScreenWriter(TerminalCharset charset, int width)
    : charset_(std::move(charset)), width_(std::max(width, 1)) {}

void ScreenWriter::SetWidth(int width) {
  width_ = std::max(width, 1);
  column_ = std::min(column_, width_ - 1);
}

void ScreenWriter::Put(std::string_view bytes, std::string& out) {
  for (const char c : bytes) {
    switch (c) {
      case kCarriageReturn:
        out += kCarriageReturn;
        column_ = 0;
        break;
      case kLineFeed:
        out += kLineFeed;  // output processing is off: the column stays
        break;
      case kBackspace:
        if (column_ > 0) {
          out += kBackspace;
          --column_;
        }
        break;
      case kBell:
        out += kBell;
        break;
      default:
        PutGlyph(static_cast<unsigned char>(c), out);
    }
  }
}

void ScreenWriter::PutGlyph(unsigned char byte, std::string& out) {
  out += charset_.Glyph(byte);
  if (++column_ < width_) return;
  // A PC screen moves to the next line at once; a terminal would wait for
  // the next character, so the move is made here.
  out += "\r\n";
  column_ = 0;
}

void ScreenWriter::Erase(int cells, std::string& out) {
  for (int i = 0; i < cells; ++i) {
    if (column_ > 0) {
      out += "\b \b";
      --column_;
      continue;
    }
    // The cell is the last one of the line above, where the text wrapped.
    column_ = width_ - 1;
    out += "\x1b[A" + MoveToColumn(column_) + " " + MoveToColumn(column_);
  }
}

void ScreenWriter::Clear(std::string& out) {
  out += "\x1b[H\x1b[2J";
  column_ = 0;
}

}  // namespace graphcomp
