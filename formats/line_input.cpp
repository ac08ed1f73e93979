#include "formats/line_input.h"

#include <string>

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

}  // namespace

bool LineInput::TakeLine(std::string_view line, std::size_t fullLength) {
  if (!format_ && !IsBlank(line)) {
    const auto nauty =
        NautyFormatOfLine(line.ends_with('\r') ? line.substr(0, line.size() - 1) : line);
    format_ = nauty ? LineFormatOf(*nauty) : LineFormat::kMatrix;
  }
  const auto nauty = format_ ? NautyFormatOf(*format_) : std::nullopt;
  if (!nauty) return matrix_.TakeLine(line, fullLength);
  ++lineNumber_;
  if (nautyError_) return false;
  if (line.ends_with('\r')) line.remove_suffix(1);
  return TakeNautyLine(*nauty, line);
}

// One graph a line. Empty lines are skipped, and so is a header on a line of
// its own.
bool LineInput::TakeNautyLine(NautyFormat format, std::string_view line) {
  if (line.empty() || line == NautyHeader(format)) return false;
  nauty_ = NamedRelation{};
  nauty_.line = lineNumber_;
  if (auto what = ReadNautyLine(format, line, nauty_.relation)) {
    nautyError_ = InputError{.line = lineNumber_, .what = std::move(*what)};
    return false;
  }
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
