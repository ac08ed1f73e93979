/*
 * Turns Matrix Market coordinate text into a graph, one line at a time. TakeLine screens each line
 * and hands it to TakeBanner, TakeSize or TakeEntry, as part_ says; part_ moves only forward, from
 * banner to size line to entries, and only once a line has been accepted whole. What the banner
 * settles (field_, oneTriangle_) decides how later lines are checked and counted. Edges gather in
 * builder_, and Finish, called after the last line, tells whether the text stopped at a proper
 * place and builds the graph.
 */
#include "input/matrix_market.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "input/format_table.h"
#include "input/input_error.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

constexpr std::string_view kBannerForm = "%%MatrixMarket matrix coordinate FIELD SYMMETRY";

bool IsBlankLine(std::string_view line) { return std::all_of(line.begin(), line.end(), IsBlank); }

// The fields of a line, split at runs of blanks: how many there are, and
// the first of them.
struct Fields {
  // The banner's five words are the most that an accepted line has; an entry has at most four
  // fields. The views point into the line given to FieldsOf and last no longer than its text.
  static constexpr std::size_t kKept = 5;
  std::array<std::string_view, kKept> first{};
  std::size_t count = 0;
};

Fields FieldsOf(std::string_view line) {
  Fields fields;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    // Trailing blanks end here and make no empty field: " 3  4 " has two fields.
    if (at == line.size()) return fields;
    const std::size_t start = at;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    // Fields past the fifth are counted but not kept, so that a message can give the true number.
    if (fields.count < Fields::kKept) fields.first[fields.count] = line.substr(start, at - start);
    ++fields.count;
  }
}

// A count written in decimal digits; nothing for any other text, or for one
// past what 64 bits hold.
std::optional<std::uint64_t> CountOf(std::string_view field) {
  // The empty text needs its own test, since all_of is true of an empty range.
  if (field.empty() ||
      !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // The text is all digits by now, so what fails here is overflow: "18446744073709551616", which
  // is 2^64, gives nothing.
  if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
  return value;
}

// An integer as Python's int() reads one: a sign, then digits of any length.
bool IsInteger(std::string_view field) {
  // One sign at most comes off: "+-3" then fails at its "-", and a lone "-" fails as empty.
  if (field.starts_with('+') || field.starts_with('-')) field.remove_prefix(1);
  return !field.empty() &&
         std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A real number as Python's float() reads one: "3", "-0.5", "+1e-05", "inf".
bool IsReal(std::string_view field) {
  // from_chars takes a leading "-" but no "+", so the plus is removed first. What follows may not
  // be a "-", or "+-1" would pass as "-1".
  if (field.starts_with('+')) {
    field.remove_prefix(1);
    if (field.starts_with('-')) return false;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // A number too large or too small for a double is still a number.
  return (error == std::errc() || error == std::errc::result_out_of_range) &&
         end == field.data() + field.size();
}

// The matrices whose entries have `valueFields` values, with an article.
std::string_view FieldsWithArticle(std::size_t valueFields) {
  // One value stands for two fields, integer and real, hence the joint wording.
  switch (valueFields) {
    case 0:
      return "a pattern";
    case 1:
      return "an integer or real";
    default:
      return "a complex";
  }
}

}  // namespace

std::size_t MatrixMarketReader::LongestLine() const {
  return place_.LongestLine(kMostMatrixMarketLine);
}

std::optional<std::string> MatrixMarketReader::LineFault(std::string_view line) const {
  return NulOrLengthFault(line, kMostMatrixMarketLine);
}

bool MatrixMarketReader::TakeLine(std::string_view text) {
  const std::optional<std::string_view> next = place_.Next(text);
  if (!next) return false;
  const std::string_view line = *next;
  // Comes before any skipping, so that blank and comment lines keep to the limits too.
  if (auto fault = LineFault(line)) return place_.Fail(std::move(*fault));
  if (IsBlankLine(line)) return true;
  // Must come before the test for '%': the banner starts with that character itself and would be
  // skipped as a comment.
  if (part_ == Part::kBanner) return TakeBanner(line);
  if (line.starts_with('%')) return true;
  return part_ == Part::kSize ? TakeSize(line) : TakeEntry(line);
}

bool MatrixMarketReader::TakeBanner(std::string_view line) {
  const Fields words = FieldsOf(line);
  const std::string_view header = FormatRow(InputFormat::kMatrixMarket).header;
  // This word is compared exactly, case included, unlike the four after it. The line is not blank,
  // so there is a first word.
  if (words.first[0] != header) {
    return place_.Fail("the first line " + QuotedName(line) +
                       " is not a Matrix Market banner, want " + std::string(kBannerForm));
  }
  if (words.count != 5) {
    return place_.Fail("the banner has " + std::to_string(words.count) +
                       " words, want 5: " + std::string(kBannerForm));
  }
  const std::string_view object = words.first[1];
  const std::string_view format = words.first[2];
  const std::string_view field = words.first[3];
  const std::string_view symmetry = words.first[4];
  if (!SameIgnoringCase(object, "matrix")) {
    return place_.Fail("the banner names the object " + QuotedName(object) + ", want matrix");
  }
  if (!SameIgnoringCase(format, "coordinate")) {
    return place_.Fail("the banner names the format " + QuotedName(format) +
                       ", want coordinate (a dense array is not read)");
  }
  if (SameIgnoringCase(field, "pattern")) {
    field_ = Field::kPattern;
  } else if (SameIgnoringCase(field, "integer")) {
    field_ = Field::kInteger;
  } else if (SameIgnoringCase(field, "real")) {
    field_ = Field::kReal;
  } else if (SameIgnoringCase(field, "complex")) {
    field_ = Field::kComplex;
  } else {
    return place_.Fail("the banner names the field " + QuotedName(field) +
                       ", want pattern, integer, real or complex");
  }
  if (SameIgnoringCase(symmetry, "general")) {
    oneTriangle_ = false;
  } else if (SameIgnoringCase(symmetry, "symmetric") ||
             SameIgnoringCase(symmetry, "skew-symmetric") ||
             SameIgnoringCase(symmetry, "hermitian")) {
    oneTriangle_ = true;
  } else {
    return place_.Fail("the banner names the symmetry " + QuotedName(symmetry) +
                       ", want general, symmetric, skew-symmetric or hermitian");
  }
  // Kept for Finish, which gives the banner's line as the line of the graph.
  bannerLine_ = place_.Number();
  part_ = Part::kSize;
  return true;
}

bool MatrixMarketReader::TakeSize(std::string_view line) {
  const Fields fields = FieldsOf(line);
  if (fields.count != 3) {
    return place_.Fail("the size line has " + std::to_string(fields.count) +
                       " fields, want 3: ROWS COLUMNS ENTRIES");
  }
  std::array<std::uint64_t, 3> counts{};
  for (std::size_t k = 0; k < counts.size(); ++k) {
    const auto count = CountOf(fields.first[k]);
    if (!count) {
      return place_.Fail("the size line's " + QuotedName(fields.first[k]) +
                         " is not a count, want ROWS COLUMNS ENTRIES in decimal digits");
    }
    counts[k] = *count;
  }
  const auto [rows, columns, entries] = counts;
  if (rows != columns) {
    return place_.Fail("the matrix is " + std::to_string(rows) + " by " + std::to_string(columns) +
                       ", want a square one: its rows are the vertices, and so are its columns");
  }
  // Keeps the later casts to Vertex free of loss, both of the row count and of each entry's ends.
  constexpr std::uint64_t kMostRows = std::numeric_limits<Vertex>::max();
  if (rows > kMostRows) {
    return place_.Fail("the matrix has " + std::to_string(rows) + " rows, want at most " +
                       std::to_string(kMostRows));
  }
  if (rows == 0 && entries > 0) {
    return place_.Fail("a matrix of 0 rows with " + std::to_string(entries) +
                       " entries, want none");
  }
  // An entry of one triangle is an edge each way.
  const std::uint64_t edges =
      undirected_ || oneTriangle_ ? std::min(entries, UINT64_MAX / 2) * 2 : entries;
  // The entries are capped before they are doubled, so that the product cannot wrap: 2^63 entries
  // count as 2^64 - 2 edges, not as 0. The test comes before builder_ is asked for any room.
  if (auto tooLarge = WhyItCannotFit(memory_, {.vertices = rows, .edges = edges})) {
    return place_.Fail(std::move(*tooLarge));
  }
  vertexCount_ = static_cast<Vertex>(rows);
  entries_ = entries;
  // The count is the file's word, not yet its entries: room for a few of
  // them, and the rest as they come.
  constexpr std::uint64_t kMostReserved = std::uint64_t{1} << 20;
  builder_.ReserveEdges(static_cast<std::size_t>(std::min(entries, kMostReserved)));
  // The entries alone would not show a vertex whose row and column are both empty.
  builder_.AtLeastVertices(vertexCount_);
  part_ = Part::kEntries;
  return true;
}

bool MatrixMarketReader::TakeEntry(std::string_view line) {
  // Tested before the line is split, so that a surplus line is reported as such whatever it holds.
  if (entriesRead_ == entries_) {
    return place_.Fail("more entries than the size line gives: " + std::to_string(entries_));
  }
  const Fields fields = FieldsOf(line);
  const std::size_t valueFields =
      field_ == Field::kPattern ? 0 : (field_ == Field::kComplex ? 2 : 1);
  if (fields.count != 2 + valueFields) {
    static constexpr std::array<std::string_view, 3> kForms = {"ROW COLUMN", "ROW COLUMN VALUE",
                                                               "ROW COLUMN REAL IMAGINARY"};
    return place_.Fail("the entry has " + std::to_string(fields.count) + " fields, want " +
                       std::to_string(2 + valueFields) + " for " +
                       std::string(FieldsWithArticle(valueFields)) +
                       " matrix: " + std::string(kForms[valueFields]));
  }
  std::array<Vertex, 2> ends{};
  for (std::size_t k = 0; k < ends.size(); ++k) {
    const auto number = CountOf(fields.first[k]);
    // Zero is refused before 1 is taken off, which would wrap. With 3 vertices, "1" to "3" become
    // 0 to 2, while "0" and "4" fail.
    if (!number || *number == 0 || *number > vertexCount_) {
      return place_.Fail(std::string(k == 0 ? "the row " : "the column ") +
                         QuotedName(fields.first[k]) + " is not one of 1 to " +
                         std::to_string(vertexCount_));
    }
    ends[k] = static_cast<Vertex>(*number - 1);
  }
  // The values are checked and then dropped. This precedes AddEdge, so a faulty line adds no edge.
  for (std::size_t k = 2; k < 2 + valueFields; ++k) {
    const std::string_view value = fields.first[k];
    if (field_ == Field::kInteger ? !IsInteger(value) : !IsReal(value)) {
      return place_.Fail("the value " + QuotedName(value) + " is not " +
                         (field_ == Field::kInteger ? "an integer" : "a real number"));
    }
  }
  builder_.AddEdge(ends[0], ends[1]);
  // Counts entry lines, not distinct edges: a repeated entry counts again towards the size line's
  // number.
  ++entriesRead_;
  return true;
}

std::variant<ReadGraph, InputError> MatrixMarketReader::Finish() {
  if (place_.Error()) return *place_.Error();
  if (part_ == Part::kBanner) return ReadGraph{};  // no graph: an empty answer, not an error
  if (part_ == Part::kSize) {
    place_.Fail("the file ends before the size line ROWS COLUMNS ENTRIES");
    return *place_.Error();
  }
  // Only a shortfall can be left here, since TakeEntry refuses any surplus.
  if (entriesRead_ < entries_) {
    place_.Fail("the file ends with fewer entries than the size line gives: " +
                std::to_string(entriesRead_) + " of " + std::to_string(entries_));
    return *place_.Error();
  }
  if (vertexCount_ == 0) return ReadGraph{};
  // The same condition doubled the edge count in TakeSize, so the memory test and the graph built
  // agree.
  return ReadGraph{.graph = builder_.Build(undirected_ || oneTriangle_), .line = bannerLine_};
}

std::variant<ReadGraph, InputError> ReadMatrixMarket(std::string_view text, bool undirected) {
  // No memory rule is passed, so the reader's default, unlimited, holds here.
  return ReadLines(text, MatrixMarketReader(undirected));
}

}  // namespace graphcomp
