#include "console/screen_image.h"

#include <algorithm>
#include <utility>

namespace graphcomp {
namespace {

// The right half of a wide character: a cell that shows as part of the one
// before it. No glyph is a lone NUL, so it cannot pass for one.
const std::string kWideRest(1, '\0');

}  // namespace

ScreenImage::ScreenImage(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)) {
  rows_.resize(static_cast<std::size_t>(height_));
}

void ScreenImage::Put(std::string_view glyph, int cells) {
  if (column_ >= width_) return;  // a terminal that waits to wrap writes nowhere
  Row& row = CursorRowCells();
  const auto last = static_cast<std::size_t>(std::min(column_ + cells, width_));
  if (row.size() < last) row.resize(last);
  row[static_cast<std::size_t>(column_)].assign(glyph);
  for (auto rest = static_cast<std::size_t>(column_) + 1; rest < last; ++rest)
    row[rest] = kWideRest;
  column_ += cells;
}

void ScreenImage::Join(std::string_view mark) {
  if (column_ == 0) return;
  Row& row = CursorRowCells();
  auto cell = static_cast<std::size_t>(std::min(column_, width_) - 1);
  while (cell > 0 && cell < row.size() && row[cell] == kWideRest) --cell;
  if (cell < row.size()) row[cell].append(mark);
}

void ScreenImage::CarriageReturn() { column_ = 0; }

void ScreenImage::LineFeed() {
  if (row_ + 1 < height_) {
    ++row_;
    return;
  }
  // The top row's cells are kept for the new bottom row: a long output
  // scrolls without an allocation a line.
  Row reused = std::move(rows_.front());
  rows_.pop_front();
  reused.clear();
  rows_.push_back(std::move(reused));
}

void ScreenImage::Backspace() {
  column_ = std::min(column_, width_ - 1);
  if (column_ > 0) --column_;
}

void ScreenImage::CursorUp() {
  if (row_ > 0) --row_;
}

void ScreenImage::MoveToColumn(int column) { column_ = std::clamp(column, 0, width_ - 1); }

void ScreenImage::EraseToLineEnd() {
  Row& row = CursorRowCells();
  const auto from = static_cast<std::size_t>(std::min(column_, width_));
  if (row.size() > from) row.resize(from);
}

void ScreenImage::Clear() {
  for (Row& row : rows_) row.clear();
  row_ = 0;
  column_ = 0;
}

void ScreenImage::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  for (Row& row : rows_) {
    if (row.size() > static_cast<std::size_t>(width_)) row.resize(static_cast<std::size_t>(width_));
  }
  const int above = std::max(row_ + 1 - height_, 0);
  rows_.erase(rows_.begin(), rows_.begin() + above);
  row_ -= above;
  rows_.resize(static_cast<std::size_t>(height_));
  column_ = std::min(column_, width_);
}

std::string ScreenImage::RowText(int row) const {
  std::string text;
  for (const std::string& cell : rows_[static_cast<std::size_t>(row)]) {
    if (cell == kWideRest) continue;
    text += cell.empty() ? std::string_view(" ") : std::string_view(cell);
  }
  return text;
}

int ScreenImage::LastWrittenRow() const {
  for (int row = height_ - 1; row >= 0; --row) {
    if (!rows_[static_cast<std::size_t>(row)].empty()) return row;
  }
  return -1;
}

void ScreenImage::Repaint(std::string& terminalBytes) const {
  terminalBytes += "\x1b[H\x1b[2J";
  const int last = std::max(LastWrittenRow(), row_);
  for (int row = 0; row <= last; ++row) {
    if (row > 0) terminalBytes += "\r\n";
    terminalBytes += RowText(row);
  }
  // A cursor that waits to wrap past the last column is shown on it.
  const int column = std::min(column_, width_ - 1);
  terminalBytes += "\x1b[" + std::to_string(row_ + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace graphcomp
