// Standard output for the reports: what is written is kept and sent in large
// pieces, and a failed write is remembered with its reason.
#pragma once

#include <string>
#include <string_view>

namespace graphcomp {

class Output {
 public:
  // The text being written; append to it, then call Written.
  std::string& Text() { return text_; }
  // Sends the text once there is enough of it to be worth a write.
  void Written();
  // Sends everything; false when any write failed.
  bool Flush();
  // The system's reason for the first failed write; empty when none failed.
  const std::string& Error() const { return error_; }

 private:
  std::string text_;
  std::string error_;
};

// The status of a run that memory could not hold, wherever it ran out.
inline constexpr int kExitOutOfMemory = 1;

// The line that a message of the program makes on standard error:
// "graphcomp: " and `what`, ended by LF.
std::string MessageLine(std::string_view what);

// Writes MessageLine(what) to standard error.
void Say(std::string_view what);

}  // namespace graphcomp
