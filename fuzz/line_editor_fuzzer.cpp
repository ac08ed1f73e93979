// The line editor and its echo on a real terminal emulator (libvterm). The
// first input byte gives the screen width (1..200), the second the column at
// which the first line starts (a prompt of ">" fills the cells before it);
// every further byte is a key. After Enter the next byte, if any, gives the
// start column of the next line, on a cleared screen.
//
// Every step the editor takes is drawn through a ScreenWriter: Erase(erase),
// then Draw(echo). Checked after every key:
// - the text never exceeds 126 characters;
// - the text is the old text less the erased characters, plus the echo;
// - the terminal's cursor stands where the text ends: the start advanced by
//   one cell per character, wrapping at the width;
// - the cells that the step touched show the text, or blanks past its end.
// At the end of each line and of the input the whole screen must show the
// prompt, the text and nothing else.
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "console/charset.h"
#include "console/line_editor.h"
#include "console/screen_writer.h"

namespace {

constexpr std::size_t kLongestText = 126;
constexpr int kWidestScreen = 200;
constexpr char32_t kPromptGlyph = U'>';

// How each byte 0x80..0xFF of code page 866 looks.
constexpr std::u32string_view kUpperHalf =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
    U"абвгдежзийклмноп"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"рстуфхцчшщъыьэюя"
    U"ЁёЄєЇїЎў°∙·√№¤■\u00A0";
static_assert(kUpperHalf.size() == 128);

// The glyph of a typed character (32..255).
char32_t GlyphOf(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x7F) return byte;
  if (byte == 0x7F) return U'\u2302';  // the PC's "house"
  return kUpperHalf[byte - 0x80];
}

struct VTermDeleter {
  void operator()(VTerm* vt) const { vterm_free(vt); }
};

class Terminal {
 public:
  Terminal(int rows, int cols) : vt_(vterm_new(rows, cols)), rows_(rows), cols_(cols) {
    vterm_set_utf8(vt_.get(), 1);
    screen_ = vterm_obtain_screen(vt_.get());
    vterm_screen_reset(screen_, 1);
  }

  void Write(const std::string& bytes) {
    if (!bytes.empty()) vterm_input_write(vt_.get(), bytes.data(), bytes.size());
  }

  VTermPos Cursor() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
    return pos;
  }

  // The character in a cell; 0 for a cell never written.
  char32_t CellAt(int row, int col) const {
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
    if (cell.chars[0] != 0 && (cell.chars[1] != 0 || cell.width != 1)) return U'\uFFFD';
    return cell.chars[0];
  }

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }

 private:
  std::unique_ptr<VTerm, VTermDeleter> vt_;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int cols_;
};

class Session {
 public:
  Session(int width, int startColumn)
      : width_(width),
        terminal_((width + static_cast<int>(kLongestText) - 1) / width + 4, width),
        writer_(Charset(), width) {
    StartLine(startColumn);
  }

  void Press(graphcomp::KeyCode key) {
    const std::string before = editor_.Text();
    const graphcomp::EditStep step = editor_.Press(key);
    const std::string& text = editor_.Text();
    if (text.size() > kLongestText) Fail("the text is longer than 126 characters", key);
    if (step.erase < 0 || static_cast<std::size_t>(step.erase) > before.size()) {
      Fail("the step erases more than the text holds", key);
    }
    const std::size_t kept = before.size() - static_cast<std::size_t>(step.erase);
    if (step.done) {
      if (text != before) Fail("Enter changed the text", key);
    } else if (text != before.substr(0, kept) + step.echo) {
      Fail("the text is not the old text, less the erased cells, plus the echo", key);
    }

    std::string out;
    writer_.Erase(step.erase, out);
    writer_.Draw(step.echo, out);
    terminal_.Write(out);
    if (step.done) {
      // Carriage return and line feed after the text.
      ExpectCursor((start_ + text.size()) / width_ + 1, 0, key);
      CheckWholeScreen(text);
      if (editor_.FinishLine() != before) Fail("FinishLine gave another text", key);
      if (!editor_.Text().empty()) Fail("the text after FinishLine is not empty", key);
      lineDone_ = true;
      return;
    }

    const std::size_t end = start_ + text.size();
    ExpectCursor(end / width_, end % width_, key);
    // The cells that this step may have touched.
    const std::size_t touchedEnd = start_ + std::max(before.size(), text.size());
    for (std::size_t cell = start_ + kept; cell < touchedEnd; ++cell) {
      const std::size_t index = cell - start_;
      ExpectCell(cell, index < text.size() ? GlyphOf(text[index]) : U' ', key);
    }
  }

  bool LineDone() const { return lineDone_; }

  void StartLine(int startColumn) {
    std::string out;
    writer_.Clear(out);
    writer_.Draw(std::string(static_cast<std::size_t>(startColumn), '>'), out);
    terminal_.Write(out);
    start_ = static_cast<std::size_t>(startColumn);
    lineDone_ = false;
    CheckWholeScreen(editor_.Text());
    ExpectCursor(0, start_, -1);
  }

  void Finish() {
    if (!lineDone_) CheckWholeScreen(editor_.Text());
  }

 private:
  static graphcomp::TerminalCharset Charset() {
    static const graphcomp::TerminalCharset kUtf8 = graphcomp::TerminalCharset::Utf8();
    return kUtf8;
  }

  [[noreturn]] void Fail(const char* what, int key) const {
    std::fprintf(stderr, "line editor: %s (key %d, width %zu, start %zu, text %zu chars)\n", what,
                 key, width_, start_, editor_.Text().size());
    std::abort();
  }

  void ExpectCursor(std::size_t row, std::size_t col, int key) const {
    const VTermPos pos = terminal_.Cursor();
    if (static_cast<std::size_t>(pos.row) == row && static_cast<std::size_t>(pos.col) == col) {
      return;
    }
    std::fprintf(stderr, "line editor: cursor at row %d col %d, expected row %zu col %zu\n",
                 pos.row, pos.col, row, col);
    Fail("the cursor is not where the text ends", key);
  }

  // `cell` counts cells from the top left, row after row.
  void ExpectCell(std::size_t cell, char32_t expected, int key) const {
    const int row = static_cast<int>(cell / width_);
    const int col = static_cast<int>(cell % width_);
    const char32_t shown = terminal_.CellAt(row, col);
    // A blank may be a written space or a cell never written since the clear.
    const bool matches = shown == expected || (expected == U' ' && shown == 0);
    if (matches) return;
    std::fprintf(stderr, "line editor: row %d col %d shows U+%04X, expected U+%04X\n", row, col,
                 static_cast<unsigned>(shown), static_cast<unsigned>(expected));
    Fail("the screen does not show the text", key);
  }

  void CheckWholeScreen(const std::string& text) const {
    const std::size_t cells = static_cast<std::size_t>(terminal_.Rows()) * width_;
    for (std::size_t cell = 0; cell < cells; ++cell) {
      char32_t expected = U' ';
      if (cell < start_) {
        expected = kPromptGlyph;
      } else if (cell - start_ < text.size()) {
        expected = GlyphOf(text[cell - start_]);
      }
      ExpectCell(cell, expected, -1);
    }
  }

  std::size_t width_;
  Terminal terminal_;
  graphcomp::ScreenWriter writer_;
  graphcomp::LineEditor editor_;
  std::size_t start_ = 0;
  bool lineDone_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = 1 + data[0] % kWidestScreen;
  Session session(width, data[1] % width);
  for (std::size_t i = 2; i < size; ++i) {
    if (session.LineDone()) {
      session.StartLine(data[i] % width);
      continue;
    }
    session.Press(data[i]);
  }
  session.Finish();
  return 0;
}
