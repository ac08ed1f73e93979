// Relations from a file of one of the formats that give one relation after
// another, a line at a time: the program's own matrix format. The format of
// a file is found from its first line that is not blank, or given.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "formats/matrix_file.h"
#include "formats/named_relation.h"

namespace graphcomp {

enum class LineFormat { kMatrix };

class LineInput {
 public:
  // `format` nothing: found from the first line that is not blank.
  explicit LineInput(std::optional<LineFormat> format) : format_(format) {}

  // As MatrixReader::TakeLine: true when the line completes a relation.
  bool TakeLine(std::string_view line, std::size_t fullLength);
  // The file has ended: false, with Error() set, when it ends wrongly.
  bool Finish();

  const NamedRelation& Relation() const { return matrix_.Relation(); }
  const std::optional<InputError>& Error() const { return matrix_.Error(); }

 private:
  std::optional<LineFormat> format_;
  MatrixReader matrix_;
};

}  // namespace graphcomp
