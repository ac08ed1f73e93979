/*
 * Edits a line one key at a time, keeping the typed text and a recall string that starts with it.
 * Each key may change both and returns what the screen must erase and show. Once a step comes back
 * done, the caller takes the text with FinishLine, which empties it for the next line.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace graphcomp {
namespace {

constexpr KeyCode kFirstCharacter = 32;

}  // namespace

EditStep LineEditor::Press(KeyCode key) {
  // Tested before anything else, so a scan code of 65 is dropped instead of typed as A.
  if (scanCodeNext_) {
    scanCodeNext_ = false;  // the scan code of a key without a character
    return {};
  }
  if (key == kScanCodeFollows) {
    scanCodeNext_ = true;
    return {};
  }
  if (key >= kFirstCharacter) return Type(static_cast<char>(key));
  switch (ActionOfKey(key)) {
    case LineAction::kEndLine:
      return {.erase = 0, .echo = "\r\n", .done = true};
    case LineAction::kDeleteLast:
      return DeleteLast(1);
    case LineAction::kDeleteAll:
      return DeleteLast(text_.size());
    case LineAction::kRecallOne:
      return Recall(1);
    case LineAction::kRecallRest:
      return Recall(kMaxLength);
    case LineAction::kNothing:
      break;
  }
  return {};
}

std::string LineEditor::FinishLine() {
  // Must come before the text is emptied; any older tail past the text is lost here.
  recall_ = text_;
  scanCodeNext_ = false;
  return std::exchange(text_, std::string());
}

EditStep LineEditor::Type(char c) {
  if (text_.size() >= kMaxLength) return {};
  // Overwriting keeps the tail: x typed at the start of abcd leaves xbcd, and Ctrl-F then adds
  // bcd.
  if (text_.size() < recall_.size()) {
    recall_[text_.size()] = c;
  } else {
    recall_.push_back(c);
  }
  text_.push_back(c);
  return {.erase = 0, .echo = std::string(1, c), .done = false};
}

EditStep LineEditor::Recall(std::size_t count) {
  // What is brought back continues the text typed: the recall starts with it.
  assert(text_.size() <= kMaxLength && recall_.compare(0, text_.size(), text_) == 0);
  // Cannot wrap below zero, as the text is a prefix of the recall and within kMaxLength.
  const std::size_t available = std::min(recall_.size(), kMaxLength) - text_.size();
  const std::string back = recall_.substr(text_.size(), std::min(count, available));
  text_ += back;
  return {.erase = 0, .echo = back, .done = false};
}

EditStep LineEditor::DeleteLast(std::size_t count) {
  const std::size_t erased = std::min(count, text_.size());
  // The recall is left alone, so Ctrl-D can bring the deleted characters back.
  text_.resize(text_.size() - erased);
  return {.erase = static_cast<int>(erased), .echo = {}, .done = false};
}

}  // namespace graphcomp
