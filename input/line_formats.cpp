#include "input/line_formats.h"

#include <algorithm>
#include <string>

#include "input/format_detection.h"
#include "input/line_text.h"

namespace graphcomp {
namespace {

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

std::size_t ByteOrderMarkOf(std::string_view line, int lineNumber) {
  return line.size() - WithoutByteOrderMark(line, lineNumber).size();
}

// A length plus a little, where the length may stand for no bound at all.
std::size_t WithRoom(std::size_t length, std::size_t room) {
  return std::min(length, kUnboundedNautyLine) + room;
}

}  // namespace

bool LineFormatsReader::FitsInMemory(InputFormat format, std::string_view start) const {
  // A count of one byte, which every graph of up to 62 vertices has, is
  // looked at no closer: millions of small graphs a second pass here. It
  // follows the marker of the formats that have one; a line that starts
  // with a header is weighed in full.
  const std::size_t countAt = FormatRow(format).marker != '\0' ? 1 : 0;
  if (smallCountsFit_ && start.size() > countAt && start[countAt] != kLongCountByte &&
      !start.starts_with('>')) {
    return true;
  }
  const std::optional<StatedSize> size = NautyStatedSize(format, start);
  return !size || !WhyItCannotFit(memory_, *size);
}

std::size_t LineFormatsReader::LongestLine(std::string_view start) const {
  const std::size_t mark = ByteOrderMarkOf(start, lineNumber_ + 1);
  start = start.substr(mark, kNautyLineStart);
  // A nauty line, and room for its CR.
  const auto longestNauty = [&](InputFormat format) {
    const std::size_t longest =
        FitsInMemory(format, start) ? LongestNautyLine(format, start) : start.size();
    return WithRoom(longest, mark + 1);
  };
  if (!format_) {
    std::size_t longest = matrix_.LongestLine();
    for (const InputFormatRow& row : kInputFormats) {
      if (IsNautyFormat(row.format)) longest = std::max(longest, longestNauty(row.format));
    }
    return longest;
  }
  return IsNauty() ? longestNauty(*format_) : matrix_.LongestLine();
}

bool LineFormatsReader::TakeLine(std::string_view line) {
  ++lineNumber_;
  const std::string_view text = line.substr(ByteOrderMarkOf(line, lineNumber_));
  if (!format_ && !IsBlankLine(text)) {
    format_ = DetectedFormat({.beginning = {}, .firstLine = WithoutCr(text)})
                  .value_or(InputFormat::kMatrix);
  }
  // The matrix reader takes every line up to the one that decides, blank
  // ones included, and counts them as this does.
  if (!IsNauty()) return matrix_.TakeLine(line);
  if (nautyError_) return false;
  return TakeNautyLine(text);
}

// One graph a line. Empty lines are skipped, and so is a header on a line of
// its own.
bool LineFormatsReader::TakeNautyLine(std::string_view line) {
  const std::string_view withoutCr = WithoutCr(line);
  if (withoutCr.empty() || withoutCr == FormatRow(*format_).header) return false;
  nauty_.line = lineNumber_;
  if (!FitsInMemory(*format_, line.substr(0, kNautyLineStart))) {
    const StatedSize size = *NautyStatedSize(*format_, line.substr(0, kNautyLineStart));
    nautyError_ = InputError{.line = lineNumber_, .what = *WhyItCannotFit(memory_, size)};
    return false;
  }
  if (auto fault = ReadNautyLineOfFile(*format_, line, nauty_.graph, undirected_)) {
    fault->line = lineNumber_;
    nautyError_ = std::move(fault);
    return false;
  }
  if (nauty_.graph.VertexCount() == 0) {
    nautyError_ = InputError{.line = lineNumber_, .what = "a graph of 0 vertices, want at least 1"};
    return false;
  }
  return true;
}

bool LineFormatsReader::Finish() {
  if (!IsNauty()) return matrix_.Finish();
  return !nautyError_;
}

const ReadGraph& LineFormatsReader::Read() const { return IsNauty() ? nauty_ : matrix_.Read(); }

const std::optional<InputError>& LineFormatsReader::Error() const {
  return IsNauty() ? nautyError_ : matrix_.Error();
}

}  // namespace graphcomp
