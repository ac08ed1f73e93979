// Relation files as the command line names them: read from the file system
// or standard input and checked by the matrix format's reader.
#pragma once

#include <string>
#include <vector>

#include "formats/matrix_file.h"

namespace graphcomp {

struct LoadedRelations {
  std::vector<FileRelation> relations;  // empty when there is an error
  // One line for the user, "NAME: what" or "NAME:LINE: what", without the
  // program's name; empty on success.
  std::string error;
};

// Reads and checks the file `path`; "-" is standard input. Files that
// cannot be opened or read, directories and files over
// kMaxRelationFileBytes are errors with the system's reason where it has one.
LoadedRelations LoadRelationFile(const std::string& path);

}  // namespace graphcomp
