/*
 * Appends gather in `text_` until Written sees 65536 bytes or more and calls Flush, so a run must
 * end with its own Flush or the tail is never sent.
 */
#include "main/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace graphcomp {
namespace {

constexpr std::size_t kWriteSize = std::size_t{1} << 16;

}  // namespace

void Output::Written() {
  if (text_.size() >= kWriteSize) Flush();
}

bool Output::Flush() {
  std::size_t sent = 0;
  // A short write only moves `sent` forward. Once `error_` is set the loop is skipped, so later
  // text is dropped unsent.
  while (sent < text_.size() && error_.empty()) {
    const ssize_t count = write(STDOUT_FILENO, text_.data() + sent, text_.size() - sent);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error_ = std::strerror(errno);
      break;
    }
    sent += static_cast<std::size_t>(count);
  }
  text_.clear();
  return error_.empty();
}

std::string MessageLine(std::string_view what) {
  std::string line = "graphcomp: ";
  line += what;
  line += '\n';
  return line;
}

void Say(std::string_view what) {
  const std::string line = MessageLine(what);
  std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace graphcomp
