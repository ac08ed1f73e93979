// The memory a graph of a stated size needs: the words that say it, the
// bound at which a reader refuses a size line, and how little of a line
// whose count cannot fit is read.
#include "relation/graph_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "input/line_formats.h"
#include "input/line_place.h"
#include "input/matrix_market.h"

namespace graphcomp {
namespace {

TEST(ReadableBytesTest, ChoosesTheUnitAsAPersonReadsIt) {
  const struct {
    std::uint64_t bytes;
    const char* shown;
  } cases[] = {
      {0, "0 bytes"},
      {1, "1 byte"},
      {999, "999 bytes"},
      {1000, "1.0 kB"},
      {999'949, "999.9 kB"},
      {999'950, "1.0 MB"},
      {16'384'000'000, "16.4 GB"},
      {UINT64_MAX, "18.4 EB"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadableBytes(c.bytes), c.shown) << c.bytes;
}

TEST(WhyItCannotFitTest, RefusesOnlyWhatNeedsMoreThanMayBeUsed) {
  const MemoryRule rule{.mayUse = 49'000, .bytesPerVertex = 48, .bytesPerEdge = 4};
  EXPECT_EQ(BytesNeeded(rule, {.vertices = 1000, .edges = 0, .lineBytes = 1000}), 49'000u);
  EXPECT_EQ(WhyItCannotFit(rule, {.vertices = 1000, .lineBytes = 1000}), std::nullopt);
  EXPECT_EQ(WhyItCannotFit(rule, {.vertices = 1000, .lineBytes = 1001}),
            "a graph of 1000 vertices needs at least 49.0 kB, more than the 49.0 kB this process "
            "may use");
  EXPECT_EQ(WhyItCannotFit(rule, {.vertices = 1, .edges = 12'239}),
            "a graph of 1 vertex and 12239 edges needs at least 49.0 kB, more than the 49.0 kB "
            "this process may use");
  // A count near the top of its type needs more than any process may use,
  // however the product would wrap.
  const MemoryRule unbounded{.mayUse = UINT64_MAX - 1, .bytesPerVertex = 48, .bytesPerEdge = 4};
  EXPECT_NE(WhyItCannotFit(unbounded, {.vertices = UINT64_MAX / 16}), std::nullopt);
  EXPECT_NE(WhyItCannotFit(unbounded, {.edges = UINT64_MAX / 2}), std::nullopt);
  EXPECT_EQ(WhyItCannotFit(MemoryRule::Unlimited(), {.vertices = UINT64_MAX, .edges = UINT64_MAX}),
            std::nullopt);
}

TEST(MemoryThisProcessMayUseTest, IsSomethingAndNoMoreThanTheMachineHas) {
  const std::uint64_t most = MemoryThisProcessMayUse();
  EXPECT_GT(most, std::uint64_t{1} << 20);
  EXPECT_LT(most, UINT64_MAX);
}

// Each size line with what a graph of its size needs at 48 bytes a vertex
// and 4 an edge, counted by hand: the vertices, the edges it promises and
// the line the graph is read from.
struct SizeLineCase {
  const char* name;
  InputFormat format;
  std::string text;
  std::uint64_t needed;
  std::string vertices;  // as the refusal names them
  int line;
};

void PrintTo(const SizeLineCase& c, std::ostream* out) { *out << c.name; }

// The refusal of `text` under `rule`, or nothing when it is read further
// (to whatever else it may end with).
std::optional<InputError> SizeRefusal(const SizeLineCase& c, const MemoryRule& rule,
                                      bool formatGiven) {
  std::optional<InputError> error;
  if (c.format == InputFormat::kMatrixMarket) {
    const auto read = ReadLines(c.text, MatrixMarketReader(false, rule));
    if (const auto* failed = std::get_if<InputError>(&read)) error = *failed;
  } else {
    LineFormatsReader input(formatGiven ? std::optional(c.format) : std::nullopt, false, rule);
    std::string_view text = c.text;
    while (!text.empty() && !input.Error()) {
      const std::size_t end = text.find('\n');
      input.TakeLine(text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (!input.Error()) input.Finish();
    error = input.Error();
  }
  if (error && error->what.find("needs at least") == std::string::npos) return std::nullopt;
  return error;
}

class SizeLineTest : public testing::TestWithParam<SizeLineCase> {};

TEST_P(SizeLineTest, IsRefusedOnceItsGraphNeedsOneByteMoreThanMayBeUsed) {
  const SizeLineCase& c = GetParam();
  // The same whether the format is given or found from the line.
  for (const bool formatGiven : {true, false}) {
    SCOPED_TRACE(formatGiven ? "format given" : "format found");
    const MemoryRule fits{.mayUse = c.needed, .bytesPerVertex = 48, .bytesPerEdge = 4};
    EXPECT_EQ(SizeRefusal(c, fits, formatGiven), std::nullopt);
    MemoryRule tight = fits;
    tight.mayUse = c.needed - 1;
    const std::optional<InputError> refusal = SizeRefusal(c, tight, formatGiven);
    ASSERT_NE(refusal, std::nullopt);
    EXPECT_EQ(refusal->line, c.line);
    EXPECT_EQ(refusal->what, "a graph of " + c.vertices + " needs at least " +
                                 ReadableBytes(c.needed) + ", more than the " +
                                 ReadableBytes(c.needed - 1) + " this process may use");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SizeLineTest,
    testing::Values(
        // A row of the matrix format holds a byte a cell at the least.
        SizeLineCase{"matrix", InputFormat::kMatrix, "# a thousand\n1000\n", 1000 * 48 + 1000,
                     "1000 vertices", 2},
        // graph6 and digraph6 lines are as long as their count makes them:
        // '~' and three bytes give 1000, then the bits of the triangle or
        // of the whole matrix.
        SizeLineCase{"graph6", InputFormat::kGraph6, "\n~?Ng\n", 1000 * 48 + 4 + 83'250,
                     "1000 vertices", 2},
        // A count of one byte is weighed too where the rule is so tight that
        // not every graph of 62 vertices fits.
        SizeLineCase{"graph6 of a short count", InputFormat::kGraph6,
                     "}" + std::string(316, '?') + "\n", 62 * 48 + 317, "62 vertices", 1},
        SizeLineCase{"digraph6", InputFormat::kDigraph6, "&~?Ng\n", 1000 * 48 + 5 + 166'667,
                     "1000 vertices", 1},
        // sparse6 gives its edges one by one: its count alone is sure.
        SizeLineCase{"sparse6", InputFormat::kSparse6, ">>sparse6<<:~?Ng\n", 1000 * 48 + 16,
                     "1000 vertices", 1},
        SizeLineCase{"Matrix Market", InputFormat::kMatrixMarket,
                     "%%MatrixMarket matrix coordinate pattern general\n%\n1000 1000 10\n",
                     1000 * 48 + 10 * 4, "1000 vertices and 10 edges", 3},
        // One triangle's entries are edges both ways.
        SizeLineCase{"symmetric Matrix Market", InputFormat::kMatrixMarket,
                     "%%MatrixMarket matrix coordinate pattern symmetric\n1000 1000 10\n",
                     1000 * 48 + 20 * 4, "1000 vertices and 20 edges", 2}),
    [](const testing::TestParamInfo<SizeLineCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

// A nauty line whose count cannot fit is read no further than its count,
// whatever length that count would make it, so that an endless line after
// it ends at once.
TEST(SizeLineTest, ALineWhoseCountCannotFitIsReadNoFurtherThanItsStart) {
  const MemoryRule rule{.mayUse = 1 << 20, .bytesPerVertex = 48, .bytesPerEdge = 4};
  for (const InputFormat format :
       {InputFormat::kGraph6, InputFormat::kDigraph6, InputFormat::kSparse6}) {
    const std::string marker = format == InputFormat::kGraph6    ? ""
                               : format == InputFormat::kSparse6 ? ":"
                                                                 : "&";
    const LineFormatsReader input(format, false, rule);
    const LineFormatsReader generous(format, false, MemoryRule::Unlimited());
    // 2^32 - 1 vertices, then the start of the bits.
    const std::string start = marker + "~~B~~~~~??????";
    EXPECT_LE(input.LongestLine(start), start.size() + 1) << marker;
    EXPECT_GT(generous.LongestLine(start), std::size_t{1} << 32) << marker;
  }
}

}  // namespace
}  // namespace graphcomp
