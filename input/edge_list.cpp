#include "input/edge_list.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

#include "input/input_error.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// The fields of a line without its comment, one at a time: split at runs of
// blanks, or at each delimiter alone. A delimiter is the only thing that
// separates fields, as networkx's parse_edgelist splits with one: the
// blanks at the ends of the line are none of its fields, those beside a
// delimiter are part of the names, and "a,,b" has an empty second field.
class Fields {
 public:
  Fields(std::string_view text, std::optional<char> delimiter)
      : rest_(TrimmedBlanks(text)), delimiter_(delimiter), more_(!rest_.empty()) {}

  std::optional<std::string_view> Next() {
    if (!more_) return std::nullopt;
    if (!delimiter_) {
      std::size_t end = 0;
      while (end < rest_.size() && !IsBlank(rest_[end])) ++end;
      const std::string_view field = rest_.substr(0, end);
      rest_ = TrimmedBlanks(rest_.substr(end));
      more_ = !rest_.empty();
      return field;
    }
    const std::size_t end = rest_.find(*delimiter_);
    const std::string_view field = rest_.substr(0, end);
    more_ = end != std::string_view::npos;
    rest_.remove_prefix(more_ ? end + 1 : rest_.size());
    return field;
  }

 private:
  std::string_view rest_;
  std::optional<char> delimiter_;
  bool more_;
};

// Whether every byte is printable ASCII or a tab: then a line holds no
// fault, which is so for nearly every line of a large file and costs one
// look at each byte.
bool IsPlainAscii(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x20 && byte < 0x7F) || c == '\t';
  });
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
      return NotUtf8(line, at);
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

// A weight as networkx writes one (Python's str of a number: "3", "-0.5",
// "1e-05", "inf").
bool IsNumber(std::string_view field) {
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  return error == std::errc() && end == field.data() + field.size();
}

}  // namespace

EdgeListReader::EdgeListReader(const NameLineSettings& settings) : settings_(settings) {}

std::size_t EdgeListReader::MostLineBytes() const {
  return settings_.lines == NameLines::kEdges ? kMostEdgeListLine : kMostAdjacencyListLine;
}

std::size_t EdgeListReader::LongestLine() const { return place_.LongestLine(MostLineBytes()); }

std::optional<std::string> EdgeListReader::LineFault(std::string_view line) const {
  if (auto fault = NulOrLengthFault(line, MostLineBytes())) return fault;
  return CharacterFault(line);
}

bool EdgeListReader::TakeLine(std::string_view text) {
  const std::optional<std::string_view> next = place_.Next(text);
  if (!next) return false;
  const std::string_view line = *next;
  if (line.size() > MostLineBytes() || !IsPlainAscii(line)) {
    if (auto fault = LineFault(line)) return place_.Fail(std::move(*fault));
  }
  return TakeNames(line.substr(0, line.find('#')));
}

// The names of a line without its comment: the edge from the first to the
// second, or from the first to each of the others.
bool EdgeListReader::TakeNames(std::string_view text) {
  Fields fields(text, settings_.delimiter);
  int field = 0;
  std::optional<Vertex> from;
  while (const std::optional<std::string_view> name = fields.Next()) {
    ++field;
    if (settings_.lines == NameLines::kEdges && field > 2) {
      if (field == 3) WarnOfThirdField(*name);
      break;
    }
    if (name->empty())
      return place_.Fail("field " + std::to_string(field) + " is empty, want a name");
    if (name->size() > kMostNameBytes) {
      return place_.Fail("the name " + QuotedName(*name) + " is " + std::to_string(name->size()) +
                         " bytes long, want at most " + std::to_string(kMostNameBytes));
    }
    const std::optional<Vertex> vertex = VertexNamed(*name);
    if (!vertex) {
      return place_.Fail("a vertex " + QuotedName(*name) + " past the most a graph holds, " +
                         std::to_string(names_.Count()));
    }
    if (from) {
      builder_.AddEdge(*from, *vertex);
    } else {
      from = vertex;
    }
  }
  return true;
}

void EdgeListReader::WarnOfThirdField(std::string_view field) {
  if (warned_ || field.starts_with('{') || IsNumber(field)) return;
  warned_ = true;
  warnings_.push_back(
      {.line = place_.Number(),
       .what = "the third field " + QuotedName(field) +
               " is neither a weight nor a {...} of edge data; only the first two fields make "
               "the edge (an adjacency list is read with --input-format adjlist)"});
}

std::vector<InputError> EdgeListReader::TakeWarnings() { return std::exchange(warnings_, {}); }

std::optional<Vertex> EdgeListReader::VertexNamed(std::string_view name) {
  if (names_.Count() == 0) firstLine_ = place_.Number();
  return names_.VertexOf(name);
}

std::variant<ReadGraph, InputError> EdgeListReader::Finish() {
  if (place_.Error()) return *place_.Error();
  return GraphOfNames(std::move(names_), builder_, settings_.undirected, firstLine_);
}

std::variant<ReadGraph, InputError> ReadEdgeList(std::string_view text,
                                                 const NameLineSettings& settings) {
  return ReadLines(text, EdgeListReader(settings));
}

}  // namespace graphcomp
