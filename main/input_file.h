// A file named on the command line, read a chunk at a time and cut into
// lines, so that an input of any length passes through in a fixed amount of
// memory. "-" is standard input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace graphcomp {

class InputFile {
 public:
  // Opens `path`; nothing, with `error` set to the system's reason, when it
  // cannot be opened or is a directory.
  static std::optional<InputFile> Open(const std::string& path, std::string& error);
  ~InputFile();
  InputFile(InputFile&& other) noexcept;
  InputFile& operator=(InputFile&&) = delete;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Called before every read that would have to wait for more input, so
  // that what was written so far can go out first.
  void BeforeWaiting(std::function<void()> hook) { beforeWaiting_ = std::move(hook); }
  // Asked before every read: once it says true, the file reads as ended.
  void StopWhen(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

  // How many bytes a line may hold (without its LF), from its first
  // kLineStart bytes, or all of it when it is shorter.
  using LineLimit = std::function<std::size_t(std::string_view start)>;

  // The next line, without its LF; nothing at the end of the file or when
  // reading failed (ReadError() then says why). A line whose end has not
  // been read yet is given as soon as it is known to be wrong, without
  // waiting for its end: as its first `longest` + 1 bytes once it holds
  // more than `longest` allows, or up to its first NUL byte among those.
  // Such a line is the last one given.
  std::optional<std::string_view> NextLine(const LineLimit& longest);

  // What is left, a piece at a time: what was read and not yet taken, or
  // else the next read's bytes; empty at the end of the file or when reading
  // failed. A piece stays valid until the next call.
  std::string_view TakePiece();

  // What is left, without taking it: read until `enough` holds of it, it
  // holds `most` bytes or the file ends.
  std::string_view Peek(std::size_t most, const std::function<bool(std::string_view)>& enough);

  const std::string& ReadError() const { return readError_; }

 private:
  explicit InputFile(int fd, bool owned);
  // Reads once more into the buffer; false at the end or on an error.
  bool Fill();
  std::size_t Available() const { return end_ - begin_; }
  std::string_view Held() const { return {buffer_.data() + begin_, Available()}; }
  // The first bytes of a line, given as the last one.
  std::string_view Cut(std::size_t length);

  int fd_ = -1;
  bool owned_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string readError_;
  std::function<void()> beforeWaiting_;
  std::function<bool()> stopped_;
};

}  // namespace graphcomp
