/*
 * Turns CSV lines into a directed graph with a state machine that keeps its place between lines.
 * TakeLine feeds each line to TakeCharacters, and once no quote is open EndRecord hands the
 * collected fields to TakeHeader the first time and to TakeEdge after that. The unset columns_ is
 * what marks the header as still to come. Failures go through place_ and come back as false, and
 * Finish looks for a stored error before it builds a graph.
 */
#include "input/csv_edges.h"

#include <algorithm>
#include <utility>

#include "input/edge_list.h"
#include "input/input_error.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// False for a tab as well as for bytes from 0x7F up, which only sends the line on to LineFault and
// does not refuse it by itself.
bool IsPrintableAscii(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
  });
}

// The first control character of a name, if any.
std::optional<std::string> ControlIn(std::string_view name) {
  for (std::size_t at = 0; at < name.size();) {
    // At least one byte a step, so that a length of 0 cannot stall the loop.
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

std::size_t CsvEdgeReader::LongestLine() const { return place_.LongestLine(kMostCsvRecord); }

std::optional<std::string> CsvEdgeReader::LineFault(std::string_view line) const {
  if (auto fault = NulOrLengthFault(line, kMostCsvRecord, "record", recordBytes_)) return fault;
  if (const auto notUtf8 = FirstNonUtf8(line)) {
    return NotUtf8(line, *notUtf8);
  }
  return std::nullopt;
}

bool CsvEdgeReader::TakeLine(std::string_view text) {
  const std::optional<std::string_view> next = place_.Next(text);
  if (!next) return false;
  const std::string_view line = *next;
  // Plain ASCII within the limit skips the slower checks. The sum counts the earlier lines of an
  // open record, so a long quoted field cannot pass the limit by being split over lines.
  if (recordBytes_ + line.size() > kMostCsvRecord || !IsPrintableAscii(line)) {
    if (auto fault = LineFault(line)) return place_.Fail(std::move(*fault));
  }
  // Inside quotes an empty line is content, and the record keeps the line it started on.
  if (!inQuotes_) {
    if (line.empty()) return true;
    recordLine_ = place_.Number();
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
  const char delimiter = settings_.delimiter;
  for (std::size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    // For "a""b",c the doubled quote adds one quote, the next quote closes the field, and the
    // comma stores a"b. The c stays in field_ for EndRecord, since no delimiter follows it.
    if (inQuotes_) {
      if (c != '"') {
        field_ += c;
      } else if (at + 1 < line.size() && line[at + 1] == '"') {
        field_ += '"';
        ++at;
      } else {
        // quoted_ stays true here, so that only a delimiter or the end of the line may follow.
        inQuotes_ = false;
      }
    } else if (c == delimiter) {
      fields_.push_back(std::move(field_));
      field_.clear();
      quoted_ = false;
    } else if (quoted_) {
      // From a string, not a literal: GCC 12 warns wrongly (-Wrestrict) of
      // a literal joined to a string in an optimised build.
      return place_.Fail(std::string("'") + EscapedForMessage(line.substr(at), 10) +
                         "' after the closing quote of " +
                         Ordinal(static_cast<int>(fields_.size() + 1)) + " field, want '" +
                         std::string(1, delimiter) + "' or the end of the line");
    } else if (c == '"') {
      // A blank before the opening quote counts as content too, so it is refused here.
      if (!field_.empty()) {
        return place_.Fail("a quote inside the unquoted " +
                           Ordinal(static_cast<int>(fields_.size() + 1)) +
                           " field, want the whole field quoted with the quote doubled");
      }
      quoted_ = inQuotes_ = true;
      quoteLine_ = place_.Number();
    } else {
      field_ += c;
    }
  }
  return true;
}

bool CsvEdgeReader::EndRecord() {
  // The last field is stored even when empty: "a,b," gives three fields.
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
    return place_.Fail("the header row names " + Plural(fields_.size(), "column") +
                       ", want at least two: the source and the target");
  }
  std::optional<std::size_t> source;
  std::optional<std::size_t> target;
  // Runs from the last column down, so that of two columns with the same name the leftmost wins.
  for (std::size_t column = fields_.size(); column-- > 0;) {
    const std::string name = LowerAscii(TrimmedBlanks(fields_[column]));
    if (name == "source") source = column;
    if (name == "target") target = column;
  }
  // Both names are needed: "id,Source,Target" gives columns 1 and 2, but "target,weight" falls
  // back to 0 and 1.
  columns_ =
      source && target ? std::pair(*source, *target) : std::pair<std::size_t, std::size_t>(0, 1);
  return true;
}

std::optional<Vertex> CsvEdgeReader::VertexOfField(std::size_t column, std::string_view role) {
  const std::string_view name = fields_[column];
  const std::string inField =
      " in the " + std::string(role) + " field (column " + std::to_string(column + 1) + ")";
  if (name.empty()) {
    place_.Fail("no name" + inField + ", want one");
    return std::nullopt;
  }
  if (name.size() > kMostNameBytes) {
    place_.Fail("the name " + QuotedName(name) + inField + " is " + std::to_string(name.size()) +
                " bytes long, want at most " + std::to_string(kMostNameBytes));
    return std::nullopt;
  }
  // A quoted field that spans lines holds a line feed, so it is refused as a name but passes in an
  // ignored column.
  if (const auto control = ControlIn(name)) {
    place_.Fail("control character " + *control + inField + ", want a printable name");
    return std::nullopt;
  }
  // Must come before VertexOf, which may add the first name and end the empty state tested here.
  if (names_.Count() == 0) firstLine_ = recordLine_;
  const std::optional<Vertex> vertex = names_.VertexOf(name);
  if (!vertex) place_.Fail("a vertex " + QuotedName(name) + " past the most a graph holds");
  return vertex;
}

bool CsvEdgeReader::TakeEdge() {
  const auto [sourceColumn, targetColumn] = *columns_;
  // With columns 0 and 2 a record needs three fields; further ones do no harm.
  const std::size_t wanted = std::max(sourceColumn, targetColumn) + 1;
  if (fields_.size() < wanted) {
    // The starting line is passed because a quoted field may have moved place_ beyond it.
    return place_.Fail(recordLine_,
                       "the record has " + Plural(fields_.size(), "field") + ", want at least " +
                           std::to_string(wanted) + " (the source in column " +
                           std::to_string(sourceColumn + 1) + ", the target in column " +
                           std::to_string(targetColumn + 1) + ")");
  }
  // The source goes first, as vertices are numbered in order of appearance: a first record "a,b"
  // makes a 0 and b 1.
  const std::optional<Vertex> from = VertexOfField(sourceColumn, "source");
  if (!from) return false;
  const std::optional<Vertex> to = VertexOfField(targetColumn, "target");
  if (!to) return false;
  builder_.AddEdge(*from, *to);
  return true;
}

// To be called once, after the last line, as it moves the names out.
std::variant<ReadGraph, InputError> CsvEdgeReader::Finish() {
  if (place_.Error()) return *place_.Error();
  // Reports the line of the opening quote, since the text may end far below it.
  if (inQuotes_) {
    return InputError{.line = quoteLine_, .what = "a quoted field starts here and never ends"};
  }
  return GraphOfNames(std::move(names_), builder_, settings_.undirected, firstLine_);
}

std::variant<ReadGraph, InputError> ReadCsvEdges(std::string_view text,
                                                 const CsvSettings& settings) {
  return ReadLines(text, CsvEdgeReader(settings));
}

}  // namespace graphcomp
