// Relations kept in a plain text file: the same lines that a user types, the
// vertex count and then one row per vertex, several relations one after the
// other. Reading is a pure function from the text to the relations or to the
// first thing wrong with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relation/relation.h"

namespace graphcomp {

// The longest file and the longest line (without its line end) taken.
inline constexpr std::size_t kMaxRelationFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kMaxRelationFileLine = 4096;

struct FileRelation {
  std::int16_t vertexCount = 0;
  // Cells of rows and columns 1..vertexCount hold '0' or '1', all others '0'.
  RelationMatrix matrix;
  // The line of its count, 1 for the first line of the text.
  int line = 0;
};

// What is wrong with a text, and on which line (1 for the first).
struct RelationFileError {
  int line = 0;
  std::string what;
};

struct RelationFileContents {
  std::vector<FileRelation> relations;  // empty when there is an error
  std::optional<RelationFileError> error;
};

// Reads every relation of `text`. UTF-8 with an optional byte order mark;
// lines end in LF or CR LF; "#" starts a comment up to the end of its line;
// blank and comment lines are skipped. A relation is a count line (as the
// count prompt reads it, 1 to 26) and that many rows of that many cells "0"
// or "1", blanks and tabs between cells allowed. A text without any relation
// is an error too.
RelationFileContents ReadRelations(std::string_view text);

// The relations as a file that ReadRelations reads back as the same.
std::string WriteRelations(const std::vector<FileRelation>& relations);

// The rows of `relation`, one "0"/"1" text per vertex.
std::vector<std::string> RelationRows(const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
