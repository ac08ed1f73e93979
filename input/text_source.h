// Where the readers' text comes from, as the readers see it: lines, each
// given as soon as it is known to be too long, or pieces as they arrive.
// The core opens no file; main/file_source.h reads a file, a pipe or
// standard input into one of these.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace graphcomp {

// Enough of a line's start for a reader to say how long the line may be:
// a byte order mark and the longest start of a nauty line.
inline constexpr std::size_t kLineStart = 32;

class TextSource {
 public:
  virtual ~TextSource() = default;

  // How many bytes a line may hold (without its LF), from its first
  // kLineStart bytes, or all of it when it is shorter.
  using LineLimit = std::function<std::size_t(std::string_view start)>;

  // The next line, without its LF; nothing at the end of the text or when
  // reading failed (ReadError() then says why). A line whose end has not
  // been read yet is given as soon as it is known to be wrong, without
  // waiting for its end: as its first `longest` + 1 bytes once it holds
  // more than `longest` allows, or up to its first NUL byte among those.
  // Such a line is the last one given.
  virtual std::optional<std::string_view> NextLine(const LineLimit& longest) = 0;

  // What is left, a piece at a time: what was read and not yet taken, or
  // else the next read's bytes; empty at the end of the text or when
  // reading failed. A piece stays valid until the next call.
  virtual std::string_view TakePiece() = 0;

  // What is left, without taking it: read until `enough` holds of it, it
  // holds `most` bytes or the text ends.
  virtual std::string_view Peek(std::size_t most,
                                const std::function<bool(std::string_view)>& enough) = 0;

  // Why reading failed; empty when it did not.
  virtual const std::string& ReadError() const = 0;
};

}  // namespace graphcomp
