// The format of a file that --input-format does not name: each row of the
// table of formats claims texts by its Detection, and the table's order
// decides between rows that would both claim one.
#include "input/format_detection.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace graphcomp {
namespace {

struct DetectionCase {
  std::string name;
  std::string beginning;
  // The first line that is not blank, once a reader has read it.
  std::optional<std::string> firstLine;
  std::optional<InputFormat> want;
};

void PrintTo(const DetectionCase& c, std::ostream* out) { *out << c.name; }

class DetectionTest : public testing::TestWithParam<DetectionCase> {};

TEST_P(DetectionTest, TheTableFindsTheFormat) {
  const DetectionCase& c = GetParam();
  const std::optional<std::string_view> firstLine =
      c.firstLine ? std::optional<std::string_view>(*c.firstLine) : std::nullopt;
  EXPECT_EQ(DetectedFormat({.beginning = c.beginning, .firstLine = firstLine}), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDetectionKind, DetectionTest,
    testing::Values(
        // kDotKeyword: the first word past DOT's comments.
        DetectionCase{"dot", "digraph { a -> b }\n", std::nullopt, InputFormat::kDot},
        DetectionCase{"dot_after_a_comment", "/* graph */\n// x\nstrict graph {}\n", std::nullopt,
                      InputFormat::kDot},
        DetectionCase{"dot_keyword_in_any_case", "DiGraph {}", std::nullopt, InputFormat::kDot},
        // kHeaderLine: the header after a byte order mark and blank lines.
        DetectionCase{"matrix_market", "\xEF\xBB\xBF\n  \r\n%%MatrixMarket matrix coordinate\n",
                      std::nullopt, InputFormat::kMatrixMarket},
        // Neither: the first line decides, once it is read.
        DetectionCase{"undecided_before_the_first_line", "DQc\n", std::nullopt, std::nullopt},
        DetectionCase{"undecided_matrix", "3\n011\n", std::nullopt, std::nullopt},
        // kNautyLine: a header or a graph of the row's format.
        DetectionCase{"graph6", "", "DQc", InputFormat::kGraph6},
        DetectionCase{"sparse6", "", ":Fa@x^", InputFormat::kSparse6},
        DetectionCase{"digraph6_header", "", ">>digraph6<<&DI?AO?", InputFormat::kDigraph6},
        // kOtherwise: what no row claims, once the first line is known.
        DetectionCase{"matrix_count", "", "3", InputFormat::kMatrix},
        DetectionCase{"word_is_no_graph6", "", "four", InputFormat::kMatrix},
        // kOnlyGiven: an edge list's line is the matrix format's to refuse.
        DetectionCase{"edge_line", "a b\n", "a b", InputFormat::kMatrix}),
    [](const testing::TestParamInfo<DetectionCase>& info) { return info.param.name; });

// Two rows that both claim "graph {}": the one first in the table wins, so
// that moving a row moves its turn.
TEST(DetectionOrderTest, TheEarlierRowClaimsATextTwoRowsWouldClaim) {
  constexpr InputFormatRow kDot = {
      InputFormat::kDot, "dot", "", '\0', FormatReader::kDot, Detection::kDotKeyword,
      Delimiter::kFixed};
  constexpr InputFormatRow kGraphHeader = {InputFormat::kMatrixMarket,
                                           "mtx",
                                           "graph",
                                           '\0',
                                           FormatReader::kMatrixMarket,
                                           Detection::kHeaderLine,
                                           Delimiter::kFixed};
  const FormatClues clues{.beginning = "graph {}\n", .firstLine = std::nullopt};
  EXPECT_EQ(DetectedFormat(clues, std::array{kDot, kGraphHeader}), InputFormat::kDot);
  EXPECT_EQ(DetectedFormat(clues, std::array{kGraphHeader, kDot}), InputFormat::kMatrixMarket);
}

// A kOtherwise row waits for every other row, wherever it stands.
TEST(DetectionOrderTest, TheFallbackRowTakesOnlyWhatNoOtherRowClaims) {
  for (const char* line : {"DQc", "3"}) {
    const FormatClues clues{.beginning = "", .firstLine = line};
    EXPECT_EQ(DetectedFormat(clues),
              std::string_view(line) == "3" ? InputFormat::kMatrix : InputFormat::kGraph6)
        << line;
  }
}

}  // namespace
}  // namespace graphcomp
