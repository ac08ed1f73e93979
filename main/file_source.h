// A file named on the command line, read a chunk at a time and cut into
// lines or pieces for the readers (a TextSource), so that an input of any
// length passes through in a fixed amount of memory. "-" is standard input.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/text_source.h"

namespace graphcomp {

class FileSource : public TextSource {
 public:
  // Opens `path`; nothing, with `error` set to the system's reason, when it
  // cannot be opened or is a directory.
  static std::optional<FileSource> Open(const std::string& path, std::string& error);
  ~FileSource() override;
  FileSource(FileSource&& other) noexcept;
  FileSource& operator=(FileSource&&) = delete;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Called before every read that would have to wait for more input, so
  // that what was written so far can go out first.
  void BeforeWaiting(std::function<void()> hook) { beforeWaiting_ = std::move(hook); }
  // Asked before every read: once it says true, the file reads as ended.
  void StopWhen(std::function<bool()> stopped) { stopped_ = std::move(stopped); }

  std::optional<std::string_view> NextLine(const LineLimit& longest) override;
  std::string_view TakePiece() override;
  std::string_view Peek(std::size_t most,
                        const std::function<bool(std::string_view)>& enough) override;
  const std::string& ReadError() const override { return readError_; }

 private:
  explicit FileSource(int fd, bool owned);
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
