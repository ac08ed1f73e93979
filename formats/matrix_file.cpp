#include "formats/matrix_file.h"

#include <cstdio>

#include "relation/number.h"

namespace graphcomp {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string_view WithoutComment(std::string_view line) { return line.substr(0, line.find('#')); }

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

// The 0-based position of the first byte that is not part of well-formed
// UTF-8, if any.
std::optional<std::size_t> FirstNonUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8Length(text.substr(at));
    if (length == 0) return at;
    at += length;
  }
  return std::nullopt;
}

char32_t DecodeUtf8(std::string_view character) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  if (character.size() == 1) return byte(0);
  char32_t value = byte(0) & (0x7F >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) value = (value << 6) | (byte(i) & 0x3F);
  return value;
}

// A character as a message quotes it: 'x' when it is printable ASCII, its
// code point otherwise, so that no control byte reaches the user's terminal.
std::string Quoted(std::string_view character) {
  const char32_t code = DecodeUtf8(character);
  if (code > ' ' && code < 0x7F) return std::string{'\'', static_cast<char>(code), '\''};
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string Plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

class RelationReader {
 public:
  explicit RelationReader(std::string_view text) : text_(text) {
    if (text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
  }

  RelationFileContents Read() {
    while (!error_ && NextLine()) TakeLine();
    if (!error_) CheckEnd();
    if (error_) return {.relations = {}, .error = std::move(error_)};
    return {.relations = std::move(relations_), .error = std::nullopt};
  }

 private:
  // Moves to the next line of the text; false after the last.
  bool NextLine() {
    if (text_.empty()) return false;
    const std::size_t end = text_.find('\n');
    line_ = text_.substr(0, end);
    text_.remove_prefix(end == std::string_view::npos ? text_.size() : end + 1);
    if (line_.ends_with('\r')) line_.remove_suffix(1);
    ++lineNumber_;
    return true;
  }

  void TakeLine() {
    if (line_.size() > kMaxRelationFileLine) {
      Fail("the line is " + std::to_string(line_.size()) + " bytes long, want at most " +
           std::to_string(kMaxRelationFileLine));
      return;
    }
    if (const auto bad = FirstNonUtf8(line_)) {
      char byte[8];
      std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(line_[*bad]));
      Fail("byte " + std::string(byte) + " at column " + std::to_string(*bad + 1) +
           " is not UTF-8, want UTF-8 text");
      return;
    }
    const std::string_view content = Trimmed(WithoutComment(line_));
    if (content.empty()) return;
    if (rowsLeft_ == 0) {
      TakeCount(content);
    } else {
      TakeRow(content);
    }
  }

  void TakeCount(std::string_view content) {
    const auto count = ParseInteger(content);
    if (!count) {
      // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about
      // a one-character literal followed by a string at -O3.
      std::string what(1, '\'');
      what += content;
      what += "' is not a vertex count, want a number 1.." + std::to_string(kMaxVertices);
      Fail(what);
      return;
    }
    if (*count < 1 || *count > kMaxVertices) {
      Fail("count " + std::string(content) + " is outside 1.." + std::to_string(kMaxVertices));
      return;
    }
    FileRelation relation;
    relation.vertexCount = static_cast<std::int16_t>(*count);
    relation.matrix.Fill('0');
    relation.line = lineNumber_;
    relations_.push_back(relation);
    rowsLeft_ = relation.vertexCount;
  }

  void TakeRow(std::string_view content) {
    FileRelation& relation = relations_.back();
    const int vertex = relation.vertexCount - rowsLeft_ + 1;
    const char letter = VertexLetter(vertex);
    std::size_t cells = 0;
    for (std::size_t at = 0; at < content.size();) {
      const std::size_t length = Utf8Length(content.substr(at));
      const std::string_view character = content.substr(at, length);
      at += length;
      if (character == " " || character == "\t") continue;
      ++cells;
      if (character != "0" && character != "1") {
        Fail("cell " + std::to_string(cells) + " of row " + letter + " is " + Quoted(character) +
             ", want 0 or 1");
        return;
      }
      if (cells <= static_cast<std::size_t>(relation.vertexCount)) {
        relation.matrix.At(vertex, static_cast<int>(cells)) = character.front();
      }
    }
    if (cells != static_cast<std::size_t>(relation.vertexCount)) {
      Fail("row " + std::string(1, letter) + " has " + Plural(cells, "cell") + ", want " +
           std::to_string(relation.vertexCount));
      return;
    }
    --rowsLeft_;
  }

  // The last line is where a text that ends too soon is wrong; an empty text
  // has no line, and its first is named.
  void CheckEnd() {
    const int lastLine = lineNumber_ > 0 ? lineNumber_ : 1;
    if (rowsLeft_ > 0) {
      const FileRelation& relation = relations_.back();
      error_ = RelationFileError{
          .line = lastLine,
          .what = "the file ends after " + std::to_string(relation.vertexCount - rowsLeft_) +
                  " of " + Plural(relation.vertexCount, "row") +
                  " of the relation that starts on line " + std::to_string(relation.line)};
    } else if (relations_.empty()) {
      error_ = RelationFileError{.line = lastLine,
                                 .what = "the file holds no relation, want at least one"};
    }
  }

  void Fail(std::string what) { error_ = RelationFileError{.line = lineNumber_, .what = what}; }

  std::string_view text_;
  std::string_view line_;
  int lineNumber_ = 0;
  int rowsLeft_ = 0;
  std::vector<FileRelation> relations_;
  std::optional<RelationFileError> error_;
};

}  // namespace

RelationFileContents ReadRelations(std::string_view text) { return RelationReader(text).Read(); }

std::vector<std::string> RelationRows(const RelationMatrix& matrix, std::int16_t vertexCount) {
  std::vector<std::string> rows;
  for (int from = 1; from <= vertexCount; ++from) {
    std::string row;
    for (int to = 1; to <= vertexCount; ++to) row += matrix.At(from, to) == '1' ? '1' : '0';
    rows.push_back(row);
  }
  return rows;
}

std::string WriteRelations(const std::vector<FileRelation>& relations) {
  std::string text;
  for (const FileRelation& relation : relations) {
    if (!text.empty()) text += '\n';
    text += std::to_string(relation.vertexCount) + '\n';
    for (const std::string& row : RelationRows(relation.matrix, relation.vertexCount)) {
      text += row + '\n';
    }
  }
  return text;
}

}  // namespace graphcomp
