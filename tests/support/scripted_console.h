// A console for tests: keys come from a script, queued in batches that are
// waiting together, and everything written is kept as bytes.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/queued_console.h"

namespace graphcomp {

class ScriptedConsole : public QueuedConsole {
 public:
  // Keys (one byte each, as key codes) that are waiting together: they
  // arrive when the program waits for a key and none is waiting.
  void QueueKeys(std::string_view keys);
  // A typed line: its characters and Enter, waiting together.
  void QueueLine(std::string_view text);
  // The break key, arriving like a batch of keys, after `keysBefore` typed
  // just ahead of it.
  void QueueBreak(std::string_view keysBefore = {});

  // Every byte written, as written; an erase shows as backspace, space,
  // backspace.
  const std::string& Output() const { return output_; }
  // The bytes written since the screen was last cleared.
  std::string_view OutputSinceClear() const { return std::string_view(output_).substr(clearedAt_); }
  int ClearCount() const { return clears_; }
  // The pieces in which the output was sent to the screen, one per flush
  // that had something to send; what is still queued is in none of them.
  const std::vector<std::string>& Sent() const { return sent_; }
  // Whether every queued batch has arrived.
  bool ScriptDone() const { return batches_.empty(); }

 protected:
  void QueueOutput(std::string_view bytes) override;
  void QueueErase(int cells) override;
  void QueueClear() override;
  // As written, then CR and LF.
  void QueueUtf8Line(std::string_view line) override;
  void Flush() override;
  // Once the script has run out, a wait for a key ends the program with
  // ConsoleClosed, as a terminal that goes away does.
  void Fetch(KeyQueue& keys, bool wait) override;
  bool BreakSeen() override { return breakSeen_; }

 private:
  struct Batch {
    std::string keys;
    bool isBreak = false;
  };

  std::deque<Batch> batches_;
  std::string output_;
  std::size_t clearedAt_ = 0;
  std::vector<std::string> sent_;
  std::size_t sentUpTo_ = 0;
  int clears_ = 0;
  bool breakSeen_ = false;
};

}  // namespace graphcomp
