#include "tests/e2e/vterm_screen.h"

#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <utility>

#include "tests/support/utf8.h"

namespace graphcomp::e2e {
namespace {

// A row of cells as text: cells never written are dropped at the end and
// stand as spaces before a written one.
std::string CellsText(const VTermScreenCell* cells, int count) {
  std::string text;
  int blanks = 0;
  for (int i = 0; i < count; ++i) {
    const VTermScreenCell& cell = cells[i];
    if (cell.chars[0] == 0 || cell.chars[0] == static_cast<std::uint32_t>(-1)) {
      ++blanks;
      continue;
    }
    text.append(static_cast<std::size_t>(blanks), ' ');
    blanks = 0;
    for (int k = 0; k < VTERM_MAX_CHARS_PER_CELL && cell.chars[k] != 0; ++k) {
      test_support::AppendUtf8(cell.chars[k], text);
    }
  }
  return text;
}

// How many bytes at the end of `bytes` begin a UTF-8 character that they
// do not finish.
std::size_t UnfinishedUtf8Tail(std::string_view bytes) {
  const std::size_t longest = std::min<std::size_t>(bytes.size(), 3);
  for (std::size_t back = 1; back <= longest; ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

}  // namespace

// The C callbacks of libvterm, with access to the screen.
struct VTermBridge {
  static int PushLine(int cols, const VTermScreenCell* cells, void* user) {
    static_cast<RenderedScreen*>(user)->scrollback_.push_back(CellsText(cells, cols));
    return 1;
  }
  static int PopLine(int /*cols*/, VTermScreenCell* /*cells*/, void* /*user*/) {
    return 0;  // lines stay in the transcript when the screen grows
  }
  // Answers to terminal queries go back to the program, as from a real terminal.
  static void Reply(const char* bytes, std::size_t length, void* user) {
    static_cast<RenderedScreen*>(user)->answers_(std::string_view(bytes, length));
  }
};

namespace {

const VTermScreenCallbacks kScreenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = nullptr,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = &VTermBridge::PushLine,
    .sb_popline = &VTermBridge::PopLine,
};

}  // namespace

RenderedScreen::RenderedScreen(int columns, int rows, std::string_view earlier, AnswerSink answers)
    : columns_(columns), rows_(rows), answers_(std::move(answers)) {
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  vterm_screen_reset(screen_, 1);
  // What stood there before was no program's business: it gets no answers.
  vterm_input_write(vt_, earlier.data(), earlier.size());
  vterm_output_set_callback(vt_, &VTermBridge::Reply, this);
}

RenderedScreen::~RenderedScreen() { vterm_free(vt_); }

void RenderedScreen::Feed(std::string_view bytes) {
  output_.append(bytes);
  // libvterm 0.1.4 loses a character cut short at the end of a write that
  // holds text before it: the first bytes show as one replacement glyph and
  // the rest as another, on the cell after. Its bytes are held back until
  // the rest has come.
  const std::string joined = std::exchange(unfinished_, std::string()).append(bytes);
  const std::size_t whole = joined.size() - UnfinishedUtf8Tail(joined);
  vterm_input_write(vt_, joined.data(), whole);
  unfinished_ = joined.substr(whole);
}

void RenderedScreen::Resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vt_, rows, columns);
}

CursorPos RenderedScreen::Cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return CursorPos{pos.row, pos.col};
}

std::string RenderedScreen::ScreenRow(int row) const {
  std::vector<VTermScreenCell> cells(static_cast<std::size_t>(columns_));
  for (int col = 0; col < columns_; ++col) {
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cells[static_cast<std::size_t>(col)]);
  }
  return CellsText(cells.data(), columns_);
}

std::vector<std::string> RenderedScreen::ScreenRows() const {
  std::vector<std::string> rows;
  for (int row = 0; row < rows_; ++row) rows.push_back(ScreenRow(row));
  return rows;
}

std::string RenderedScreen::Line(std::size_t index) const {
  if (index < scrollback_.size()) return scrollback_[index];
  const std::size_t row = index - scrollback_.size();
  if (row >= static_cast<std::size_t>(rows_)) return {};
  return ScreenRow(static_cast<int>(row));
}

std::vector<std::string> RenderedScreen::Lines(std::size_t from) const {
  std::vector<std::string> lines;
  const std::size_t last = CursorLine();
  for (std::size_t i = from; i <= last; ++i) lines.push_back(Line(i));
  return lines;
}

std::string RenderedScreen::Dump() const {
  std::ostringstream text;
  const CursorPos cursor = Cursor();
  text << "screen " << columns_ << "x" << rows_ << ", cursor at row " << cursor.row << " column "
       << cursor.col << ", " << scrollback_.size() << " lines above it\n";
  for (int row = 0; row < rows_; ++row) {
    text << (row < 10 ? " " : "") << row << "|" << ScreenRow(row) << "|\n";
  }
  return text.str();
}

}  // namespace graphcomp::e2e
