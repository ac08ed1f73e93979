#include "formats/edge_list.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "formats/input_text.h"
#include "formats/outside_text.h"
#include "text/utf8.h"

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

// The column of the character at `at`, counting a byte that is not UTF-8
// as one.
std::size_t ColumnOf(std::string_view line, std::size_t at) {
  std::size_t column = 1;
  for (std::size_t i = 0; i < at; ++column)
    i += std::max<std::size_t>(1, Utf8Length(line.substr(i)));
  return column;
}

}  // namespace

std::size_t EdgeListReader::LongestLine() const {
  const std::size_t byteOrderMark = lineNumber_ == 0 ? kUtf8ByteOrderMark.size() : 0;
  return byteOrderMark + kMostEdgeListLine + 1;  // and a CR
}

// Only what a line may hold is looked at for a NUL or for its length, so that
// the verdict is the same however much of a longer line was given.
std::optional<std::string> EdgeListReader::LineFault(std::string_view line) const {
  const std::string_view head = line.substr(0, kMostEdgeListLine + 1);
  if (const std::size_t nul = head.find('\0'); nul != std::string_view::npos) {
    return "a NUL byte in column " + std::to_string(ColumnOf(line, nul)) + ", want text";
  }
  if (line.size() > kMostEdgeListLine) {
    return "the line is longer than " + std::to_string(kMostEdgeListLine) +
           " bytes, want at most " + std::to_string(kMostEdgeListLine);
  }
  return CharacterFault(line);
}

bool EdgeListReader::TakeLine(std::string_view line) {
  if (error_) return false;
  ++lineNumber_;
  if (lineNumber_ == 1 && line.starts_with(kUtf8ByteOrderMark)) {
    line.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (line.ends_with('\r')) line.remove_suffix(1);
  const auto fail = [&](std::string what) {
    error_ = InputError{.line = lineNumber_, .what = std::move(what)};
    return false;
  };
  if (auto fault = LineFault(line)) return fail(std::move(*fault));
  std::vector<std::string_view> fields = FieldsOf(line);
  if (fields.size() > 2) fields.resize(2);
  for (const std::string_view name : fields) {
    if (name.size() > kMostNameBytes) {
      return fail("the name " + QuotedName(name) + " is " + std::to_string(name.size()) +
                  " bytes long, want at most " + std::to_string(kMostNameBytes));
    }
  }
  if (fields.empty()) return true;
  const std::optional<int> from = VertexNamed(fields[0]);
  if (!from) return fail(TooManyVertices(fields[0]));
  if (fields.size() == 1) return true;
  const std::optional<int> to = VertexNamed(fields[1]);
  if (!to) return fail(TooManyVertices(fields[1]));
  result_.relation.AddEdge(*from, *to);
  if (undirected_) result_.relation.AddEdge(*to, *from);
  return true;
}

std::variant<NamedRelation, InputError> EdgeListReader::Finish() {
  if (error_) return *error_;
  if (result_.names.empty()) {
    return InputError{.line = std::max(lineNumber_, 1),
                      .what = "the file names no vertex, want at least one edge or vertex"};
  }
  return std::move(result_);
}

// The vertex of a name, a new one when the name is new; nothing when a new one
// would be one too many.
std::optional<int> EdgeListReader::VertexNamed(std::string_view name) {
  const auto known = std::find(result_.names.begin(), result_.names.end(), name);
  if (known != result_.names.end()) return static_cast<int>(known - result_.names.begin()) + 1;
  if (result_.names.size() == static_cast<std::size_t>(kMaxVertices)) return std::nullopt;
  if (result_.names.empty()) result_.line = lineNumber_;
  result_.names.emplace_back(name);
  result_.relation.vertexCount = static_cast<int>(result_.names.size());
  return result_.relation.vertexCount;
}

std::string EdgeListReader::TooManyVertices(std::string_view name) const {
  return "a " + Ordinal(kMaxVertices + 1) + " vertex " + QuotedName(name) + " on line " +
         std::to_string(lineNumber_) + ", want at most " + std::to_string(kMaxVertices);
}

std::variant<NamedRelation, InputError> ReadEdgeList(std::string_view text, bool undirected) {
  EdgeListReader reader(undirected);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const bool taken = reader.TakeLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!taken) break;
  }
  return reader.Finish();
}

}  // namespace graphcomp
