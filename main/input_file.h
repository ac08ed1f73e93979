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

  struct Line {
    // Without its LF; cut to `longest` + 1 bytes when it is longer.
    std::string_view text;
    std::size_t fullLength = 0;
  };
  // The next line; nothing at the end of the file or when reading failed
  // (ReadError() then says why). Lines longer than `longest` bytes are cut
  // as Line says, the rest of them skipped.
  std::optional<Line> NextLine(std::size_t longest);

  // The text from here to the end of the file, for formats that are read
  // whole; nothing when reading failed.
  std::optional<std::string> Rest();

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

  int fd_ = -1;
  bool owned_ = false;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
  std::string readError_;
  std::string longLine_;
  std::function<void()> beforeWaiting_;
};

}  // namespace graphcomp
