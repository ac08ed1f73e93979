/*
 * Turns CSV text into a graph, one edge a record, taking the text line by line. TakeLine strips
 * and checks a line and feeds its characters into fields; when the line ends outside quotes,
 * EndRecord hands the fields to TakeHeader the first time and to TakeEdge afterwards. An open
 * quote carries the record, its fields and its byte count over to the next line. The first fault
 * is kept in error_, after which TakeLine refuses further lines. Finish comes last, once: it
 * returns that fault or builds the graph, and ReadCsvEdges runs the whole sequence over a text
 * held in memory.
 */
#include "formats/csv_edges.h"

#include <algorithm>
#include <utility>

#include "formats/edge_list.h"
#include "formats/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// A line that passes can hold neither a NUL nor broken UTF-8, so TakeLine spares it the slower
// LineFault. A tab does not pass, but LineFault then lets it through.
bool IsPrintableAscii(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of nothing but blanks stops here, so the search from the end below is sure to find a
  // character.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The first control character of a name, if any.
std::optional<std::string> ControlIn(std::string_view name) {
  for (std::size_t at = 0; at < name.size();) {
    // At least one byte, so that the loop moves on even where no length is found.
    const std::size_t length = std::max<std::size_t>(1, Utf8Length(name.substr(at)));
    const std::string_view character = name.substr(at, length);
    if (IsControl(DecodeUtf8(character))) {
      return EscapedForMessage(character, 1, Backslash::kAsIs);
    }
    at += length;
  }
  return std::nullopt;
}

}  // namespace

// The two extras are what TakeLine strips before it measures a line: the mark on the first line
// alone, the CR on any.
std::size_t CsvEdgeReader::LongestLine() const {
  const std::size_t byteOrderMark = lineNumber_ == 0 ? kUtf8ByteOrderMark.size() : 0;
  return byteOrderMark + kMostCsvRecord + 1;  // and a CR
}

bool CsvEdgeReader::Fail(std::string what) {
  error_ = InputError{.line = lineNumber_, .what = std::move(what)};
  return false;
}

// As the edge list's reader judges a line: only what a record may hold is
// looked at for a NUL or for its length.
std::optional<std::string> CsvEdgeReader::LineFault(std::string_view line) const {
  const std::string_view head = line.substr(0, kMostCsvRecord + 1);
  if (const std::size_t nul = head.find('\0'); nul != std::string_view::npos) {
    return NotTextByte(line, nul);
  }
  // recordBytes_ holds the earlier lines of a record whose quotes are still open, and is 0 when
  // the line starts a record. The limit thus bounds the whole record, and the UTF-8 scan below
  // never runs on an overlong line.
  if (recordBytes_ + line.size() > kMostCsvRecord) {
    return "the record is longer than " + std::to_string(kMostCsvRecord) + " bytes, want at most " +
           std::to_string(kMostCsvRecord);
  }
  if (const auto notUtf8 = FirstNonUtf8(line)) {
    return NotUtf8(line, *notUtf8);
  }
  return std::nullopt;
}

bool CsvEdgeReader::TakeLine(std::string_view line) {
  if (error_) return false;
  ++lineNumber_;
  if (lineNumber_ == 1 && line.starts_with(kUtf8ByteOrderMark)) {
    line.remove_prefix(kUtf8ByteOrderMark.size());
  }
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (recordBytes_ + line.size() > kMostCsvRecord || !IsPrintableAscii(line)) {
    if (auto fault = LineFault(line)) return Fail(std::move(*fault));
  }
  if (!inQuotes_) {
    // Outside quotes an empty line is skipped, though counted; inside quotes it adds a line end to
    // the field.
    if (line.empty()) return true;
    recordLine_ = lineNumber_;
  }
  if (!TakeCharacters(line)) return false;
  if (inQuotes_) {
    // The line end is part of the quoted field.
    field_ += '\n';
    recordBytes_ += line.size() + 1;
    return true;
  }
  return EndRecord();
}

// The characters of a line into the record's fields, by RFC 4180's rules.
bool CsvEdgeReader::TakeCharacters(std::string_view line) {
  // quoted_ outlasts inQuotes_: it stays set from the opening quote to the field's end, so that
  // after the closing quote nothing but the delimiter is accepted. With a comma, "a""b",c gives
  // the fields a"b and c.
  const char delimiter = settings_.delimiter;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (inQuotes_) {
      if (c != '"') {
        field_ += c;
      } else if (at + 1 < line.size() && line[at + 1] == '"') {
        field_ += '"';
        ++at;
      } else {
        inQuotes_ = false;
      }
    } else if (c == delimiter) {
      fields_.push_back(std::move(field_));
      field_.clear();
      quoted_ = false;
    } else if (quoted_) {
      return Fail("'" + EscapedForMessage(line.substr(at), 10) + "' after the closing quote of " +
                  Ordinal(static_cast<int>(fields_.size() + 1)) + " field, want '" +
                  std::string(1, delimiter) + "' or the end of the line");
    } else if (c == '"') {
      if (!field_.empty()) {
        return Fail("a quote inside the unquoted " + Ordinal(static_cast<int>(fields_.size() + 1)) +
                    " field, want the whole field quoted with the quote doubled");
      }
      quoted_ = inQuotes_ = true;
      quoteLine_ = lineNumber_;
    } else {
      field_ += c;
    }
  }
  return true;
}

// The last field has no delimiter after it and is added here, so a,b, makes three fields, the
// third empty.
bool CsvEdgeReader::EndRecord() {
  fields_.push_back(std::move(field_));
  field_.clear();
  quoted_ = false;
  recordBytes_ = 0;
  const bool taken = columns_ ? TakeEdge() : TakeHeader();
  fields_.clear();
  return taken;
}

// The columns named source and target, else the first two.
bool CsvEdgeReader::TakeHeader() {
  if (fields_.size() < 2) {
    return Fail("the header row names " + Plural(fields_.size(), "column") +
                ", want at least two: the source and the target");
  }
  std::optional<std::size_t> source;
  std::optional<std::size_t> target;
  // Runs from the right so that the leftmost of several columns with the same name wins. The
  // header "id, Source ,TARGET" gives columns 1 and 2, counted from 0; if just one of the two
  // names is found, it is ignored and columns 0 and 1 serve.
  for (std::size_t column = fields_.size(); column-- > 0;) {
    const std::string name = LowerAscii(WithoutBlanks(fields_[column]));
    if (name == "source") source = column;
    if (name == "target") target = column;
  }
  columns_ =
      source && target ? std::pair(*source, *target) : std::pair<std::size_t, std::size_t>(0, 1);
  return true;
}

// Unlike a header name, a vertex name keeps its blanks and its case. On failure the error is
// already set, so the caller just returns false.
std::optional<Vertex> CsvEdgeReader::VertexOfField(std::size_t column, std::string_view role) {
  const std::string_view name = fields_[column];
  const std::string inField =
      " in the " + std::string(role) + " field (column " + std::to_string(column + 1) + ")";
  if (name.empty()) {
    Fail("no name" + inField + ", want one");
    return std::nullopt;
  }
  if (name.size() > kMostNameBytes) {
    Fail("the name " + QuotedName(name) + inField + " is " + std::to_string(name.size()) +
         " bytes long, want at most " + std::to_string(kMostNameBytes));
    return std::nullopt;
  }
  if (const auto control = ControlIn(name)) {
    Fail("control character " + *control + inField + ", want a printable name");
    return std::nullopt;
  }
  // Must come before VertexOf adds the first name: it notes where the first record with a usable
  // name starts, which Finish reports as the graph's line.
  if (names_.Count() == 0) firstLine_ = recordLine_;
  const std::optional<Vertex> vertex = names_.VertexOf(name);
  if (!vertex) Fail("a vertex " + QuotedName(name) + " past the most a graph holds");
  return vertex;
}

bool CsvEdgeReader::TakeEdge() {
  const auto [sourceColumn, targetColumn] = *columns_;
  // Columns 3 and 1 want four fields; fields beyond those needed are ignored.
  const std::size_t wanted = std::max(sourceColumn, targetColumn) + 1;
  if (fields_.size() < wanted) {
    // A record may span lines; the error is to name the one it starts on.
    lineNumber_ = recordLine_;
    return Fail("the record has " + Plural(fields_.size(), "field") + ", want at least " +
                std::to_string(wanted) + " (the source in column " +
                std::to_string(sourceColumn + 1) + ", the target in column " +
                std::to_string(targetColumn + 1) + ")");
  }
  const std::optional<Vertex> from = VertexOfField(sourceColumn, "source");
  if (!from) return false;
  const std::optional<Vertex> to = VertexOfField(targetColumn, "target");
  if (!to) return false;
  builder_.AddEdge(*from, *to);
  return true;
}

std::variant<ReadGraph, InputError> CsvEdgeReader::Finish() {
  if (error_) return *error_;
  if (inQuotes_) {
    return InputError{.line = quoteLine_, .what = "a quoted field starts here and never ends"};
  }
  // Also the answer for a header with no records after it.
  if (names_.Count() == 0) return ReadGraph{};  // no graph: an empty answer, not an error
  std::vector<std::string> names;
  {
    // The table moves into this block so that it is destroyed before Build runs; names_ is not to
    // be used afterwards.
    const NameTable table = std::move(names_);
    builder_.AtLeastVertices(table.Count());
    names = table.Names();
  }
  ReadGraph read{.graph = builder_.Build(settings_.undirected), .line = firstLine_};
  read.graph.SetNames(std::move(names));
  return read;
}

std::variant<ReadGraph, InputError> ReadCsvEdges(std::string_view text,
                                                 const CsvSettings& settings) {
  CsvEdgeReader reader(settings);
  while (!text.empty()) {
    // For "a,b\nc,d" the first end is 3 and four bytes go; then no line end is found, end is 3
    // again and the rest goes. A final line end therefore yields no extra empty line.
    const std::size_t end = std::min(text.find('\n'), text.size());
    const bool taken = reader.TakeLine(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!taken) break;
  }
  return reader.Finish();
}

}  // namespace graphcomp
