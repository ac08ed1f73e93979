/*
 * Input waits in whole batches and moves to the program's key queue one batch per waiting fetch.
 * Output only grows, so the marks for the last clear and the last flush stay valid offsets into
 * it.
 */
#include "tests/support/scripted_console.h"

namespace graphcomp {

void ScriptedConsole::QueueKeys(std::string_view keys) {
  batches_.push_back({.keys = std::string(keys), .isBreak = false});
}

void ScriptedConsole::QueueLine(std::string_view text) {
  std::string keys(text);
  keys.push_back(static_cast<char>(kKeyEnter));
  QueueKeys(keys);
}

void ScriptedConsole::QueueBreak(std::string_view keysBefore) {
  batches_.push_back({.keys = std::string(keysBefore), .isBreak = true});
}

void ScriptedConsole::QueueOutput(std::string_view bytes) { output_ += bytes; }

void ScriptedConsole::QueueUtf8Line(std::string_view line) {
  output_ += line;
  output_ += "\r\n";
}

void ScriptedConsole::QueueErase(int cells) {
  for (int i = 0; i < cells; ++i) output_ += "\b \b";
}

// A clear writes no bytes; it moves the mark from which OutputSinceClear() reads.
void ScriptedConsole::QueueClear() {
  ++clears_;
  clearedAt_ = output_.size();
}

void ScriptedConsole::Flush() {
  // Without this, a flush with nothing new would add an empty piece to Sent().
  if (sentUpTo_ == output_.size()) return;
  sent_.push_back(output_.substr(sentUpTo_));
  sentUpTo_ = output_.size();
}

void ScriptedConsole::Fetch(KeyQueue& keys, bool wait) {
  if (!wait) return;  // only the current batch is waiting
  if (batches_.empty()) throw ConsoleClosed();
  const Batch batch = std::move(batches_.front());
  batches_.pop_front();
  for (const char key : batch.keys) keys.push_back(static_cast<KeyCode>(key));
  // Set once the keys typed ahead are queued, and never reset here.
  if (batch.isBreak) breakSeen_ = true;
}

}  // namespace graphcomp
