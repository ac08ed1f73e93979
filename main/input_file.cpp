/*
 * Reads a descriptor into one buffer whose bytes from begin_ up to end_ are read but not yet
 * taken. The calls that hand out text advance begin_ and go to Fill() when they need more, which
 * moves the untaken bytes to the front and appends one read. A returned view therefore lasts only
 * until the next call that may read.
 */
#include "main/input_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace graphcomp {
namespace {

// Large enough that a read costs little per line, small enough to stay in
// the cache.
constexpr std::size_t kReadSize = std::size_t{1} << 17;

// With a zero timeout poll answers at once; a pipe whose writer has closed also counts as ready,
// since read then returns without waiting.
bool ReadyToRead(int fd) {
  pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
  return poll(&ready, 1, 0) > 0;
}

}  // namespace

std::optional<InputFile> InputFile::Open(const std::string& path, std::string& error) {
  if (path == "-") return InputFile(STDIN_FILENO, false);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    // status starts zeroed, so a failed fstat does not look like a directory and errno is used.
    // The text is made before close, which may change errno.
    error = std::strerror(S_ISDIR(status.st_mode) ? EISDIR : errno);
    close(fd);
    return std::nullopt;
  }
  return InputFile(fd, true);
}

InputFile::InputFile(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(2 * kReadSize) {}

InputFile::InputFile(InputFile&& other) noexcept
    : fd_(other.fd_),
      owned_(other.owned_),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      ended_(other.ended_),
      readError_(std::move(other.readError_)),
      longLine_(std::move(other.longLine_)),
      beforeWaiting_(std::move(other.beforeWaiting_)) {
  // The moved-from object must not close the descriptor its successor now reads.
  other.owned_ = false;
}

InputFile::~InputFile() {
  if (owned_) close(fd_);
}

bool InputFile::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, Available());
    end_ -= begin_;
    begin_ = 0;
  }
  // With 200000 bytes untaken, 62144 of the initial 262144 are free, less than a read of 131072,
  // so the buffer grows to 331072.
  if (buffer_.size() - end_ < kReadSize) buffer_.resize(end_ + kReadSize);
  if (beforeWaiting_ && !ReadyToRead(fd_)) beforeWaiting_();
  for (;;) {
    const ssize_t count = read(fd_, buffer_.data() + end_, kReadSize);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      readError_ = std::strerror(errno);
      ended_ = true;
      return false;
    }
    if (count == 0) {
      ended_ = true;
      return false;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
  }
}

std::optional<InputFile::Line> InputFile::NextLine(std::size_t longest) {
  // Counted from begin_, so it still holds after Fill() moves the bytes, and no byte is searched
  // twice.
  std::size_t searched = 0;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const void* newline = std::memchr(start + searched, '\n', Available() - searched);
    if (newline != nullptr) {
      const auto length = static_cast<std::size_t>(static_cast<const char*>(newline) - start);
      begin_ += length + 1;
      return Line{.text = std::string_view(start, length), .fullLength = length};
    }
    searched = Available();
    if (searched > longest) break;
    if (!Fill()) {
      // An unfinished line is dropped after a read error, but at a plain end it counts as the last
      // line.
      if (!readError_.empty() || Available() == 0) return std::nullopt;
      const std::string_view last(buffer_.data() + begin_, Available());
      begin_ = end_;
      return Line{.text = last, .fullLength = last.size()};
    }
  }
  // A line too long to keep: its first bytes are kept aside, and the rest
  // is counted and dropped up to its end.
  longLine_.assign(buffer_.data() + begin_, longest + 1);
  // With longest 4 and "abcdefg" held, "abcde" is kept and length starts at 7; a next read of
  // "hi\n" makes it 9.
  std::size_t length = Available();
  begin_ = end_;
  while (Fill()) {
    const char* from = buffer_.data() + begin_;
    const void* newline = std::memchr(from, '\n', Available());
    if (newline != nullptr) {
      const auto tail = static_cast<std::size_t>(static_cast<const char*>(newline) - from);
      length += tail;
      begin_ += tail + 1;
      break;
    }
    length += Available();
    begin_ = end_;
  }
  return Line{.text = longLine_, .fullLength = length};
}

std::optional<std::string> InputFile::Rest() {
  while (Fill()) {
  }
  if (!readError_.empty()) return std::nullopt;
  std::string rest(buffer_.data() + begin_, Available());
  begin_ = end_;
  return rest;
}

std::string_view InputFile::TakePiece() {
  if (Available() == 0 && !Fill()) return {};
  const std::string_view piece(buffer_.data() + begin_, Available());
  begin_ = end_;
  return piece;
}

std::string_view InputFile::Peek(std::size_t most,
                                 const std::function<bool(std::string_view)>& enough) {
  const auto seen = [&] {
    return std::string_view(buffer_.data() + begin_, std::min(most, Available()));
  };
  // enough is asked before each read, so input that already suffices never waits for more.
  while (Available() < most && !enough(seen()) && Fill()) {
  }
  return seen();
}

}  // namespace graphcomp
