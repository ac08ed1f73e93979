/*
 * Turns a file, fed line by line, into relations, from the matrix format or one of three nauty
 * formats. TakeLine settles the format once, at the first line that is not blank unless it was
 * given. From then on Finish, Relation and Error answer from the same side as TakeLine: the matrix
 * reader, or the nauty state kept here. Finish belongs after the last line.
 */
#include "formats/line_input.h"

#include <algorithm>
#include <string>

#include "text/utf8.h"

namespace graphcomp {
namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

LineFormat LineFormatOf(NautyFormat format) {
  switch (format) {
    case NautyFormat::kGraph6:
      return LineFormat::kGraph6;
    case NautyFormat::kSparse6:
      return LineFormat::kSparse6;
    case NautyFormat::kDigraph6:
      return LineFormat::kDigraph6;
  }
  return LineFormat::kMatrix;
}

std::optional<NautyFormat> NautyFormatOf(LineFormat format) {
  switch (format) {
    case LineFormat::kGraph6:
      return NautyFormat::kGraph6;
    case LineFormat::kSparse6:
      return NautyFormat::kSparse6;
    case LineFormat::kDigraph6:
      return NautyFormat::kDigraph6;
    case LineFormat::kMatrix:
      break;
  }
  return std::nullopt;
}

std::size_t ByteOrderMarkOf(std::string_view line, int lineNumber) {
  return lineNumber == 1 && line.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
}

std::string_view WithoutCr(std::string_view line) {
  return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

}  // namespace

std::size_t LineInput::LongestLine(std::string_view start) const {
  const std::size_t mark = ByteOrderMarkOf(start, lineNumber_ + 1);
  start = start.substr(mark, kNautyLineStart);
  // A nauty line, and room for its CR.
  const auto longestNauty = [&](NautyFormat format) {
    return mark + LongestNautyLine(format, start) + 1;
  };
  if (!format_) {
    // While the format is open, the largest of the four limits applies, so that no candidate's
    // line is cut short.
    return std::max({matrix_.LongestLine(), longestNauty(NautyFormat::kGraph6),
                     longestNauty(NautyFormat::kSparse6), longestNauty(NautyFormat::kDigraph6)});
  }
  const auto nauty = NautyFormatOf(*format_);
  return nauty ? longestNauty(*nauty) : matrix_.LongestLine();
}

bool LineInput::TakeLine(std::string_view line) {
  ++lineNumber_;
  const std::string_view text = line.substr(ByteOrderMarkOf(line, lineNumber_));
  if (!format_ && !IsBlank(text)) {
    // A count such as "3" is byte 51, below the 63 where graph6 bytes start, so it falls through
    // to the matrix format.
    const auto nauty = NautyFormatOfLine(WithoutCr(text));
    format_ = nauty ? LineFormatOf(*nauty) : LineFormat::kMatrix;
  }
  const auto nauty = format_ ? NautyFormatOf(*format_) : std::nullopt;
  // The matrix reader takes every line up to the one that decides, blank
  // ones included, and counts them as this does.
  if (!nauty) return matrix_.TakeLine(line);
  if (nautyError_) return false;
  return TakeNautyLine(*nauty, text);
}

// One graph a line. Empty lines are skipped, and so is a header on a line of
// its own.
bool LineInput::TakeNautyLine(NautyFormat format, std::string_view line) {
  // The CR is dropped for this test only; ReadNautyLineOfFile gets the line with it, since it
  // weighs the CR against the length limit itself.
  const std::string_view withoutCr = WithoutCr(line);
  if (withoutCr.empty() || withoutCr == NautyHeader(format)) return false;
  nauty_ = NamedRelation{};
  nauty_.line = lineNumber_;
  if (auto what = ReadNautyLineOfFile(format, line, nauty_.relation)) {
    nautyError_ = InputError{.line = lineNumber_, .what = std::move(*what)};
    return false;
  }
  // The graph6 line "?" is byte 63 and decodes without a problem to a count of 0, so a successful
  // read does not rule this out.
  if (nauty_.relation.vertexCount == 0) {
    nautyError_ =
        InputError{.line = lineNumber_,
                   .what = "a graph of 0 vertices, want 1 to " + std::to_string(kMaxVertices)};
    return false;
  }
  ++nautyRelations_;
  return true;
}

bool LineInput::Finish() {
  // When no format was given, a file of blank lines alone never settles one, so the matrix reader,
  // which took them all, words the error.
  if (!format_ || !NautyFormatOf(*format_)) return matrix_.Finish();
  if (nautyError_) return false;
  if (nautyRelations_ == 0) {
    nautyError_ = InputError{.line = std::max(lineNumber_, 1),
                             .what = "the file holds no graph, want at least one"};
    return false;
  }
  return true;
}

const NamedRelation& LineInput::Relation() const {
  return format_ && NautyFormatOf(*format_) ? nauty_ : matrix_.Relation();
}

const std::optional<InputError>& LineInput::Error() const {
  return format_ && NautyFormatOf(*format_) ? nautyError_ : matrix_.Error();
}

}  // namespace graphcomp
