#include "formats/line_input.h"

namespace graphcomp {

bool LineInput::TakeLine(std::string_view line, std::size_t fullLength) {
  if (!format_) format_ = LineFormat::kMatrix;
  return matrix_.TakeLine(line, fullLength);
}

bool LineInput::Finish() { return matrix_.Finish(); }

}  // namespace graphcomp
