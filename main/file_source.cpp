/*
 * Reads a file, a pipe or standard input through one growing buffer and hands out its bytes as
 * views, without copying. The unread bytes lie between begin_ and end_; taking a line or piece
 * moves begin_, and Fill appends one read at end_. Since Fill may shift or reallocate the buffer,
 * a view lasts only until the next call that reads. Once ended_ is set, by the end, a failure, a
 * stop or a cut line, nothing more is read.
 */
#include "main/file_source.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input/text_source.h"

namespace graphcomp {
namespace {

// Large enough that a read costs little per line, small enough to stay in
// the cache.
constexpr std::size_t kReadSize = std::size_t{1} << 15;

// A timeout of 0 makes poll return at once; end of file or a hang-up counts as ready too, since
// read would not block.
bool ReadyToRead(int fd) {
  pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
  return poll(&ready, 1, 0) > 0;
}

}  // namespace

std::optional<FileSource> FileSource::Open(const std::string& path, std::string& error) {
  if (path == "-") return FileSource(STDIN_FILENO, false);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return std::nullopt;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || S_ISDIR(status.st_mode)) {
    // The zeroed status is no directory, so a failed fstat reports its errno, read here before
    // close can change it.
    error = std::strerror(S_ISDIR(status.st_mode) ? EISDIR : errno);
    close(fd);
    return std::nullopt;
  }
  return FileSource(fd, true);
}

FileSource::FileSource(int fd, bool owned) : fd_(fd), owned_(owned), buffer_(2 * kReadSize) {}

FileSource::FileSource(FileSource&& other) noexcept
    : fd_(other.fd_),
      owned_(other.owned_),
      buffer_(std::move(other.buffer_)),
      begin_(other.begin_),
      end_(other.end_),
      ended_(other.ended_),
      readError_(std::move(other.readError_)),
      beforeWaiting_(std::move(other.beforeWaiting_)),
      stopped_(std::move(other.stopped_)) {
  // Leaves one owner, so that the descriptor is closed once.
  other.owned_ = false;
}

FileSource::~FileSource() {
  if (owned_) close(fd_);
}

bool FileSource::Fill() {
  if (ended_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, Available());
    end_ -= begin_;
    begin_ = 0;
  }
  if (buffer_.size() - end_ < kReadSize) buffer_.resize(end_ + kReadSize);
  // Called before stopped_ is asked, so that a stop arising during this call still prevents a read
  // that could block.
  if (beforeWaiting_ && !ReadyToRead(fd_)) beforeWaiting_();
  if (stopped_ && stopped_()) {
    ended_ = true;
    return false;
  }
  const ssize_t count = read(fd_, buffer_.data() + end_, kReadSize);
  // A signal that interrupts a read is one of those that end the run: the
  // file ends here, and the caller, which knows of the signal, says nothing
  // of what was left unread.
  if (count <= 0) {
    if (count < 0) readError_ = std::strerror(errno);
    ended_ = true;
    return false;
  }
  end_ += static_cast<std::size_t>(count);
  return true;
}

std::optional<std::string_view> FileSource::NextLine(const LineLimit& longest) {
  // Both offsets count from begin_, so they stay right when Fill shifts the bytes, and nothing is
  // searched twice.
  std::size_t searched = 0;
  std::size_t searchedForNul = 0;
  std::optional<std::size_t> most;
  for (;;) {
    const std::string_view held = Held();
    const std::size_t newline = held.find('\n', searched);
    if (newline != std::string_view::npos) {
      begin_ += newline + 1;
      return held.substr(0, newline);
    }
    searched = held.size();
    // With a limit of 40, most is 41: 41 bytes held without an LF are cut there.
    if (!most && held.size() >= kLineStart) most = longest(held.substr(0, kLineStart)) + 1;
    if (most && held.size() >= *most) return Cut(*most);
    if (most) {
      const std::size_t nul = held.find('\0', searchedForNul);
      if (nul != std::string_view::npos) return Cut(nul + 1);
      searchedForNul = held.size();
    }
    if (!Fill()) {
      // A last line without LF is still given, but one broken off by a read error is dropped.
      if (!readError_.empty() || Available() == 0) return std::nullopt;
      const std::string_view last = Held();
      begin_ = end_;
      return last;
    }
  }
}

std::string_view FileSource::Cut(std::size_t length) {
  const std::string_view first(buffer_.data() + begin_, length);
  begin_ = end_;
  ended_ = true;
  return first;
}

std::string_view FileSource::TakePiece() {
  if (Available() == 0 && !Fill()) return {};
  const std::string_view piece(buffer_.data() + begin_, Available());
  begin_ = end_;
  return piece;
}

std::string_view FileSource::Peek(std::size_t most,
                                  const std::function<bool(std::string_view)>& enough) {
  const auto seen = [&] {
    return std::string_view(buffer_.data() + begin_, std::min(most, Available()));
  };
  // Fill comes last, so nothing is read once the bytes held suffice.
  while (Available() < most && !enough(seen()) && Fill()) {
  }
  return seen();
}

}  // namespace graphcomp
