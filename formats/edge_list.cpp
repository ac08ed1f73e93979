#include "formats/edge_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/input_text.h"
#include "formats/outside_text.h"
#include "formats/utf8.h"

namespace graphcomp {
namespace {

constexpr std::string_view kBlanks = " \t";

// The fields of a line without its comment, in order.
std::vector<std::string_view> FieldsOf(std::string_view line) {
  line = line.substr(0, line.find('#'));
  std::vector<std::string_view> fields;
  for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = line.find_first_not_of(kBlanks, end);
  }
  return fields;
}

// What is wrong with the characters of a line, if anything: a byte that is
// not UTF-8 anywhere, or a control character before the comment (a name must
// be printable). Columns count characters, 1 for the first.
std::optional<std::string> CharacterFault(std::string_view line) {
  const std::size_t commentAt = line.find('#');
  int column = 1;
  for (std::size_t at = 0; at < line.size(); ++column) {
    const std::size_t length = Utf8Length(line.substr(at));
    if (length == 0) {
      return "byte " + HexByte(static_cast<unsigned char>(line[at])) + " in column " +
             std::to_string(column) + " is not UTF-8";
    }
    const std::string_view character = line.substr(at, length);
    if (at < commentAt && character != "\t" && IsControl(DecodeUtf8(character))) {
      return "control character " + EscapedForMessage(character, 1, Backslash::kAsIs) +
             " in column " + std::to_string(column) + ", want a name, a blank or '#'";
    }
    at += length;
  }
  return std::nullopt;
}

class EdgeListReader {
 public:
  EdgeListReader(std::string_view text, bool undirected) : text_(text), undirected_(undirected) {}

  std::variant<NamedRelation, InputError> Read() {
    if (text_.starts_with(kUtf8ByteOrderMark)) text_.remove_prefix(kUtf8ByteOrderMark.size());
    while (!text_.empty()) {
      ++lineNumber_;
      const std::string_view line = NextLine();
      if (auto fault = CharacterFault(line)) return Fail(std::move(*fault));
      const std::vector<std::string_view> fields = FieldsOf(line);
      if (fields.empty()) continue;
      const std::optional<int> from = VertexNamed(fields[0]);
      if (!from) return Fail(TooManyVertices(fields[0]));
      if (fields.size() == 1) continue;
      const std::optional<int> to = VertexNamed(fields[1]);
      if (!to) return Fail(TooManyVertices(fields[1]));
      result_.relation.AddEdge(*from, *to);
      if (undirected_) result_.relation.AddEdge(*to, *from);
    }
    if (result_.names.empty()) {
      return InputError{.line = std::max(lineNumber_, 1),
                        .what = "the file names no vertex, want at least one edge or vertex"};
    }
    return std::move(result_);
  }

 private:
  // The next line without its LF or CR LF.
  std::string_view NextLine() {
    const std::size_t end = std::min(text_.find('\n'), text_.size());
    std::string_view line = text_.substr(0, end);
    text_.remove_prefix(std::min(end + 1, text_.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  // The vertex of a name, a new one when the name is new; nothing when a new
  // one would be one too many.
  std::optional<int> VertexNamed(std::string_view name) {
    const auto known = std::find(result_.names.begin(), result_.names.end(), name);
    if (known != result_.names.end()) return static_cast<int>(known - result_.names.begin()) + 1;
    if (result_.names.size() == static_cast<std::size_t>(kMaxVertices)) return std::nullopt;
    if (result_.names.empty()) result_.line = lineNumber_;
    result_.names.emplace_back(name);
    result_.relation.vertexCount = static_cast<int>(result_.names.size());
    return result_.relation.vertexCount;
  }

  std::string TooManyVertices(std::string_view name) const {
    return "a " + Ordinal(kMaxVertices + 1) + " vertex " + QuotedName(name) + " on line " +
           std::to_string(lineNumber_) + ", want at most " + std::to_string(kMaxVertices);
  }

  InputError Fail(std::string what) const { return InputError{.line = lineNumber_, .what = what}; }

  std::string_view text_;
  bool undirected_;
  int lineNumber_ = 0;
  NamedRelation result_;
};

}  // namespace

std::variant<NamedRelation, InputError> ReadEdgeList(std::string_view text, bool undirected) {
  return EdgeListReader(text, undirected).Read();
}

}  // namespace graphcomp
