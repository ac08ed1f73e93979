// Reading relation files: what is taken, what is refused with which line and
// words, and the files themselves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "input/matrix_file.h"
#include "main/graph_files.h"
#include "tests/support/matrix_text.h"
#include "tests/support/relations.h"
#include "tests/support/scratch.h"
#include "tests/support/test_names.h"

namespace graphcomp {
namespace {

// Checks how relation files are read, first from strings in memory with ReadMatrixFile, then from
// real files with ReadGraphsOf. Tables of cases pair a text either with the relations it must give
// or with the line and exact words of its refusal. Graphs are reduced to a Relation, the line a
// relation starts on and its rows as strings of 0 and 1, so that expected values can be written as
// literals. The tests on disk go through Load, which gathers the relations handed to a callback
// and the worded error, and so also cover the formats found from a file's beginning. Expected
// messages are compared whole, so a change of wording in the readers has to be made here too.
struct Relation {
  int line;
  std::vector<std::string> rows;
  // EXPECT_EQ on vectors of relations rests on this. The line takes part in it, so right cells
  // found on a wrong line still fail.
  bool operator==(const Relation&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Relation. It is what makes a failed comparison readable.
void PrintTo(const Relation& relation, std::ostream* out) {
  *out << "line " << relation.line << ":";
  for (const auto& row : relation.rows) *out << " " << row;
}

// Keeps the order of the graphs, since the expected relations are compared position by position.
std::vector<Relation> Simplified(const std::vector<ReadGraph>& graphs) {
  std::vector<Relation> simple;
  for (const ReadGraph& read : graphs) simple.push_back({read.line, MatrixRows(read.graph)});
  return simple;
}

// `count` rows of `count` cells, row i holding a 1 only at column (i + 1) %
// count: a cycle through every vertex.
std::vector<std::string> CycleRows(int count) {
  std::vector<std::string> rows(static_cast<std::size_t>(count), std::string(count, '0'));
  // The remainder closes the cycle: with 3 vertices the rows are 010, 001 and 100. A count of 1
  // gives the single row 1, a vertex with an edge to itself.
  for (int i = 0; i < count; ++i) rows[i][(i + 1) % count] = '1';
  return rows;
}

// Writes the count in decimal on a line of its own, then the rows. Callers that want another count
// line cut this one off with substr(3), which fits only counts of two digits: "27\n" is three
// bytes.
std::string TextOf(const std::vector<std::string>& rows) {
  std::string text = std::to_string(rows.size()) + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// An empty list of relations stands for a text that is accepted but holds none, such as a file of
// comments alone.
struct GoodCase {
  const char* what;
  std::string text;
  std::vector<Relation> relations;
};

// Prints the name alone, because some texts run to hundreds of rows.
void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.what; }

class GoodFile : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, GivesItsRelations) {
  const MatrixFileContents contents = ReadMatrixFile(GetParam().text);
  // The streamed part is evaluated only when the assertion fails, which is when an error is there
  // to read from. The same pattern is used wherever error is dereferenced in a message.
  ASSERT_FALSE(contents.error) << contents.error->line << ": " << contents.error->what;
  EXPECT_EQ(Simplified(contents.graphs), GetParam().relations);
  // A matrix file has no place for vertex names, so its graphs must come back without them.
  for (const ReadGraph& read : contents.graphs) EXPECT_TRUE(read.graph.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, GoodFile,
    testing::Values(
        GoodCase{"as typed", "2\n01\n10\n", {{1, {"01", "10"}}}},
        GoodCase{"no line end at the end", "2\n01\n10", {{1, {"01", "10"}}}},
        GoodCase{"CR LF and a byte order mark",
                 "\xEF\xBB\xBF"
                 "2\r\n11\r\n00\r\n",
                 {{1, {"11", "00"}}}},
        GoodCase{"comments and blank lines anywhere",
                 "# a triangle\n\n  3  # vertices\n# row a\n011\n\n\t\n010 # b\n100\n# end\n",
                 {{3, {"011", "010", "100"}}}},
        GoodCase{"blanks and tabs between cells",
                 "3\n0 1 1\n\t1\t0 0 \n 0  0  1\n",
                 {{1, {"011", "100", "001"}}}},
        GoodCase{"a hexadecimal count", "$3\n111\n111\n111\n", {{1, {"111", "111", "111"}}}},
        GoodCase{"a count with a sign and spaces", "  +1 \n1\n", {{1, {"1"}}}},
        GoodCase{"UTF-8 in comments", "1 # один\n0 # ☺\n", {{1, {"0"}}}},
        GoodCase{"several relations",
                 "1\n1\n2\n00\n01\n\n1\n0\n",
                 {{1, {"1"}}, {3, {"00", "01"}}, {7, {"0"}}}},
        GoodCase{"26 vertices",
                 "26\n" +
                     [] {
                       std::string rows;
                       // Even rows are all zeros and odd rows all ones, so rows that were swapped
                       // or shifted by one would show.
                       for (int i = 0; i < 26; ++i)
                         rows += std::string(26, i % 2 ? '1' : '0') + "\n";
                       return rows;
                     }(),
                 {{1,
                   [] {
                     std::vector<std::string> rows;
                     // Has to follow the same rule as the rows of the text above, as these are the
                     // rows expected from it.
                     for (int i = 0; i < 26; ++i)
                       rows.push_back(std::string(26, i % 2 ? '1' : '0'));
                     return rows;
                   }()}}},
        GoodCase{"27 vertices by a hexadecimal count",
                 "$1B\n" + TextOf(CycleRows(27)).substr(3),
                 {{1, CycleRows(27)}}},
        GoodCase{"300 vertices after a small relation",
                 "1\n0\n" + TextOf(CycleRows(300)),
                 {{1, {"0"}}, {3, CycleRows(300)}}},
        GoodCase{"an empty file", "", {}},
        GoodCase{"only comments and blank lines", "# nothing\n\n# here\n", {}}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

// The input holds the edges 0 to 1, 0 to 2 and 2 to 0. Mirroring adds 1 to 0 alone, because the
// pair 0 and 2 is already there both ways.
TEST(RelationFileTest, UndirectedTakesEachEdgeBothWaysOnce) {
  const MatrixFileContents contents = ReadMatrixFile("3\n011\n000\n100\n", true);
  ASSERT_FALSE(contents.error) << contents.error->what;
  ASSERT_EQ(contents.graphs.size(), 1u);
  EXPECT_EQ(MatrixRows(contents.graphs[0].graph), (std::vector<std::string>{"011", "100", "100"}));
  // Mirroring each of the three edges without merging duplicates would count 6. The rows cannot
  // show that, since a cell is 1 however often its edge was added.
  EXPECT_EQ(contents.graphs[0].graph.EdgeCount(), 4u);
}

// `line` is where the error is reported, which can differ from the line named in the message: a
// file that ends inside a relation is reported at its last line, while the words name the line of
// the count.
struct BadCase {
  const char* what;
  std::string text;
  int line;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

class BadFile : public testing::TestWithParam<BadCase> {};

TEST_P(BadFile, NamesTheLineAndWhatIsWrong) {
  const MatrixFileContents contents = ReadMatrixFile(GetParam().text);
  ASSERT_TRUE(contents.error) << "accepted";
  EXPECT_EQ(contents.error->line, GetParam().line);
  EXPECT_EQ(contents.error->what, GetParam().message);
  // One error empties the whole result, even when good relations come before it, as in "a row too
  // many among good relations". Reading through a callback differs: relations handed over before
  // the error stay with the caller.
  EXPECT_TRUE(contents.graphs.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFile,
    testing::Values(
        BadCase{"short row", "# x\n4\n0100\n011\n", 4, "row b has 3 cells, want 4"},
        BadCase{"long row", "2\n01 0\n", 2, "row a has 3 cells, want 2"},
        BadCase{"one cell", "3\n000\n0\n", 3, "row b has 1 cell, want 3"},
        BadCase{"letter in a row", "4\n0100\n0010\n0x00\n", 4,
                "cell 2 of row c is 'x', want 0 or 1"},
        BadCase{"a cell counted past blanks", "3\n0 0 2\n", 2,
                "cell 3 of row a is '2', want 0 or 1"},
        BadCase{"a non-ASCII cell", "2\n0é\n", 2, "cell 2 of row a is U+00E9, want 0 or 1"},
        BadCase{"a control byte in a cell", std::string("2\n0\x01\n", 5), 2,
                "cell 2 of row a is U+0001, want 0 or 1"},
        BadCase{"a CR alone in a row", "2\n0\r1\n", 2, "cell 2 of row a is U+000D, want 0 or 1"},
        BadCase{"count zero", "\n\n0\n", 3, "count 0 is below 1, want 1 or more"},
        BadCase{"count negative", "-1\n", 1, "count -1 is below 1, want 1 or more"},
        BadCase{"count in hexadecimal negative", "$FFFFFFFF\n", 1,
                "count $FFFFFFFF is below 1, want 1 or more"},
        BadCase{"count past the 32-bit range", "2147483648\n", 1,
                "'2147483648' is not a vertex count, want a number 1 or more"},
        BadCase{"count not a number", "four\n", 1,
                "'four' is not a vertex count, want a number 1 or more"},
        BadCase{"count and row on one line", "2 01\n", 1,
                "'2 01' is not a vertex count, want a number 1 or more"},
        BadCase{"an extra row read as a count", "2\n01\n10\n110\n", 4,
                "the file ends after 0 of 110 rows of the relation that starts on line 4"},
        BadCase{"a row of a large relation named by its number",
                "30\n" + TextOf(CycleRows(30)).substr(3, 31 * 29) + "01\n", 31,
                "row 29 has 2 cells, want 30"},
        BadCase{"a cell of a large relation", "27\n" + std::string(26, '0') + "x\n", 2,
                "cell 27 of row 0 is 'x', want 0 or 1"},
        BadCase{"a row too many of a large relation",
                TextOf(CycleRows(30)) + std::string(30, '0') + "\n", 32,
                "the relation on line 1 has 30 rows; line 32 looks like a 31st"},
        BadCase{"a row too many after 80 rows",
                TextOf(CycleRows(80)) + std::string(80, '1') + "\n1\n", 82,
                "the relation on line 1 has 80 rows; line 82 looks like an 81st"},
        BadCase{"file ends inside a relation", "1\n0\n\n\n\n\n4\n0100\n0010\n# more?\n", 10,
                "the file ends after 2 of 4 rows of the relation that starts on line 7"},
        BadCase{"file ends after the count", "1\n0\n3", 3,
                "the file ends after 0 of 3 rows of the relation that starts on line 3"},
        BadCase{"a comment line over 4 KiB", "#" + std::string(4096, 'x') + "\r\n1\n0\n", 1,
                "the line is longer than 4096 bytes, want at most 4096"},
        BadCase{"a row over 4 KiB and two bytes a cell", "2\n0 1 #" + std::string(4096, 'x') + "\n",
                2, "the line is longer than 4100 bytes, want at most 4100 for a row of 2 cells"},
        BadCase{"a NUL in a comment", std::string("1 # a\0b\n0\n", 10), 1,
                "the file is not text: byte 0x00 in column 6"},
        BadCase{"a NUL past a byte that is not UTF-8", std::string("1 # \xE9\0\n0\n", 10), 1,
                "the file is not text: byte 0x00 in column 6"},
        BadCase{"bytes that are not UTF-8", "1\n# caf\xE9\n0\n", 2,
                "byte 0xE9 in column 6 is not UTF-8"},
        BadCase{"an overlong UTF-8 form", "1 # \xC0\xAF\n0\n", 1,
                "byte 0xC0 in column 5 is not UTF-8"},
        BadCase{"a row too many", "2\n01\n10\n11\n", 4,
                "the relation on line 1 has 2 rows; line 4 looks like a third"},
        BadCase{"a row too many that reads as a count", "# x\n2\n01\n10\n10\n", 5,
                "the relation on line 2 has 2 rows; line 5 looks like a third"},
        BadCase{"a row too many with blanks after a blank line", "3\n010\n001\n100\n\n1 1 0\n", 6,
                "the relation on line 1 has 3 rows; line 6 looks like a fourth"},
        BadCase{"a row too many among good relations", "1\n0\n2\n00\n11\n01\n", 6,
                "the relation on line 3 has 2 rows; line 6 looks like a third"},
        BadCase{"line ends of CR alone", "2\r01\r10\r", 1,
                "line ends are CR only; want LF or CR LF"},
        BadCase{"escape sequences in a count line", "\033[2J\033]2;owned\007\n", 1,
                "'U+001B[2JU+001B]2;ownedU+0007' is not a vertex count, want a number 1 or more"},
        BadCase{"a NUL in a count line", std::string("1\0002\n", 4), 1,
                "the file is not text: byte 0x00 in column 2"},
        BadCase{"a byte order mark in a count line",
                "1\n0\n\xEF\xBB\xBF"
                "1\n",
                3, "'U+FEFF1' is not a vertex count, want a number 1 or more"},
        BadCase{"a long count line", std::string(100, '7') + "\n", 1,
                "'" + std::string(60, '7') + "...' is not a vertex count, want a number 1 or more"},
        BadCase{"a byte order mark past the start",
                "1\n\xEF\xBB\xBF"
                "0\n",
                2, "cell 1 of row a is U+FEFF, want 0 or 1"}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

// A line at its limit, without its CR LF: 4 KiB, and two bytes more a cell
// in a row.
TEST(RelationFileTest, LinesAtTheirLimitAreTaken) {
  // The limit is 4096 bytes, plus 2 for each cell in a row. The first text has 1 + 4095 bytes,
  // with the byte order mark left out of the count. The second has 3 + 4095 = 4098 for one cell,
  // the third a count line of 3 + 4093 = 4096 and a row of 4 + 4096 = 4100 for two cells.
  const std::string texts[] = {
      "\xEF\xBB\xBF#" + std::string(4095, 'x') + "\r\n1\n0\n",
      "1\n0 #" + std::string(4095, 'x') + "\r\n",
      "2 #" + std::string(4093, 'x') + "\n0 1 " + std::string(4096, ' ') + "\n00\n",
      [] {
        // A row of 600 cells, each followed by a blank, and 4096 bytes more.
        std::string row;
        // Gives 1200 bytes, so with the 4096 blanks the row has 5296, which is exactly 4096 + 2 *
        // 600.
        for (int i = 0; i < 600; ++i) row += "0 ";
        std::string rest;
        // Starts at 1 because the padded row is already the first of the 600. Without the other
        // 599 the text would be refused for ending early, not tested for its line length.
        for (int i = 1; i < 600; ++i) rest += std::string(600, '1') + "\n";
        return "600\n" + row + std::string(4096, ' ') + "\n" + rest;
      }(),
  };
  for (const std::string& text : texts) {
    const MatrixFileContents contents = ReadMatrixFile(text);
    // An expectation and not an assertion, so that one refused text does not keep the others from
    // being tried.
    EXPECT_FALSE(contents.error) << contents.error->line << ": " << contents.error->what;
  }
}

TEST(RelationFileTest, WrittenRelationsReadBackAsThemselves) {
  // The fixed seed repeats the same graphs from run to run, so a failure can be reproduced.
  std::mt19937 random(7);
  std::bernoulli_distribution edge(0.3);
  std::vector<Graph> graphs;
  // Rows of whole words of eight cells and of words and a few cells, each
  // side of 26.
  for (const Vertex count : {1u, 2u, 7u, 8u, 16u, 25u, 26u, 27u, 64u, 65u, 200u}) {
    GraphBuilder builder(count);
    for (Vertex from = 0; from < count; ++from) {
      // Runs over all pairs, including a vertex with itself, so cells on the diagonal are tested
      // too.
      for (Vertex to = 0; to < count; ++to) {
        if (edge(random)) builder.AddEdge(from, to);
      }
    }
    graphs.push_back(builder.Build());
  }
  // All the graphs go into one text, so this also tests that the reader finds where one relation
  // ends and the next begins.
  const MatrixFileContents back = ReadMatrixFile(WriteMatrixFile(graphs));
  ASSERT_FALSE(back.error) << back.error->line << ": " << back.error->what;
  // Must stop the test on a mismatch, because the loop below indexes both lists by the size of the
  // first.
  ASSERT_EQ(back.graphs.size(), graphs.size());
  for (std::size_t i = 0; i < graphs.size(); ++i) EXPECT_EQ(back.graphs[i].graph, graphs[i]);
}

// A scratch folder with files made for one test.
class RelationFileOnDisk : public testing::Test {
 protected:
  std::string Make(const std::string& name, const std::string& text) {
    return folder_.Make(name, text);
  }
  std::string Folder() const { return folder_.Path(); }

 private:
  // GoogleTest builds a new fixture object for each test, so no test sees the files of another.
  test::ScratchFolder folder_;
};

// Both members can be filled at once: the relations read before an error are kept beside it. An
// empty error means the whole file was read.
struct Loaded {
  std::vector<Relation> relations;
  std::string error;
};

// Every relation of the file as the reports read it, one at a time.
Loaded Load(const std::string& path, const ReadSettings& settings = {}) {
  Loaded loaded;
  const std::optional<InputError> error =
      ReadGraphsOf(path, settings, {}, [&](const ReadGraph& read) {
        // Only the line and the rows are kept, not the graph, so nothing here depends on how long
        // the reader keeps the graph it passes.
        loaded.relations.push_back({read.line, MatrixRows(read.graph)});
        return true;
      });
  // The worded error starts with the path, then the line if there is one, as in "bad:3: row b has
  // 1 cell, want 2". Expected errors are therefore built from the path of the file made.
  if (error) loaded.error = Worded(*error);
  return loaded;
}

TEST_F(RelationFileOnDisk, LoadsTheRelationsOfAFile) {
  const Loaded loaded = Load(Make("good", "2\n01\n10\n1\n1\n"));
  EXPECT_EQ(loaded.error, "");
  EXPECT_EQ(loaded.relations, (std::vector<Relation>{{1, {"01", "10"}}, {4, {"1"}}}));
}

// Files far larger than one read, and lines longer than one: the reader
// holds one line at a time and still counts every line and byte.
TEST_F(RelationFileOnDisk, ReadsFilesOfAnySizeLineByLine) {
  std::string many;
  for (int i = 0; i < 40000; ++i) many += "2\n01\n10\n";
  const Loaded manyLoaded = Load(Make("many", many));
  EXPECT_EQ(manyLoaded.error, "");
  ASSERT_EQ(manyLoaded.relations.size(), 40000u);
  EXPECT_EQ(manyLoaded.relations.back(), (Relation{3 * 39999 + 1, {"01", "10"}}));

  const std::string farLine = Make("far", std::string(300000, '\n') + "1\n0\n");
  EXPECT_EQ(Load(farLine).relations, (std::vector<Relation>{{300001, {"0"}}}));

  // The limit for a row of one cell is 4096 + 2 = 4098 bytes. The row has more than 300000, so the
  // reader has to refuse it without having met its end within the limit.
  const std::string longLine = Make("long", "1\n0 #" + std::string(300000, 'x') + "\n1\n");
  EXPECT_EQ(
      Load(longLine).error,
      longLine + ":2: the line is longer than 4098 bytes, want at most 4098 for a row of 1 cell");
}

// Every line of a file counts, whichever format its first line that is not
// blank makes it: the blank lines before that one, a byte order mark and CR
// LF line ends included.
TEST_F(RelationFileOnDisk, EveryFormatCountsTheLinesFromTheFirst) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<int> lines;  // of the relations read
    std::string error;       // after "FILE:"
  };
  const Case cases[] = {
      {"graph6 after blank lines", "\n\n\nC~\nC~\n", {4, 5}, ""},
      {"an error after blank lines",
       "\n \n\nC~\nC\n",
       {4},
       "5: the line is 1 byte long, want 2 for a graph6 graph of 4 vertices"},
      {"no graph after blank lines", "\n\n>>graph6<<\n\n", {}, ""},
      {"an empty file", "", {}, ""},
      {"only comments", "# none\n\n", {}, ""},
      {"graph6 with a byte order mark",
       "\xEF\xBB\xBF"
       "C~\n",
       {1},
       ""},
      {"a byte order mark before blank lines", "\xEF\xBB\xBF\r\n\nC~\n", {3}, ""},
      {"sparse6 with a byte order mark", "\xEF\xBB\xBF:Fa@x^\n", {1}, ""},
      {"a byte order mark past the start",
       "C~\n\xEF\xBB\xBF"
       "C~\n",
       {1},
       "2: byte 0xEF in column 1 is outside the graph6 range 63..126"},
      {"graph6 with CR LF", "C~\r\nC~\r\n", {1, 2}, ""},
      {"a header alone before the first graph", ">>graph6<<\nC~\n", {2}, ""},
      {"a header alone after blank lines", "\n>>sparse6<<\r\n\n:Fa@x^\n", {4}, ""},
      {"a graph of another format after blank lines",
       "\n\n:Fa@x^\nC~\n",
       {3},
       "4: byte 0x43 in column 1 does not start a sparse6 graph, want ':'"},
      {"a comment right after '#'", "#x\n1#x\n0#x\n#x\n", {2}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one file name, so each relies on Make replacing what the case before it
    // wrote.
    const std::string path = Make("lines", c.text);
    const Loaded loaded = Load(path);
    std::vector<int> lines;
    // The cells are left out of the comparison on purpose: the table tests line numbers across
    // formats, and sparse6 or graph6 rows would only obscure them.
    for (const Relation& relation : loaded.relations) lines.push_back(relation.line);
    EXPECT_EQ(lines, c.lines);
    // The path is put in front only when an error is expected, as a bare path would never equal
    // the empty string that stands for success.
    EXPECT_EQ(loaded.error, c.error.empty() ? "" : path + ":" + c.error);
  }
}

// A file whose format is found from its beginning is refused at the first
// byte of its first block that no text holds, as a program, an image or a
// compressed file has; the line readers refuse a NUL past that block, or in
// a file of a given format, in the same words.
TEST_F(RelationFileOnDisk, AFileThatIsNotTextIsRefusedAtItsFirstBinaryByte) {
  struct Case {
    const char* what;
    std::string text;
    std::optional<InputFormat> format;
    std::string error;  // after "FILE:"
  };
  const Case cases[] = {
      {"a program",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0",
                   9),
       {},
       "1: the file is not text: byte 0x7F in column 1"},
      {"a compressed file",
       std::string("\x1F\x8B\x08\0", 4),
       {},
       "1: the file is not text: byte 0x1F in column 1"},
      {"an image", "\x89PNG\r\n\x1A\n", {}, "2: the file is not text: byte 0x1A in column 1"},
      {"a NUL after two relations",
       std::string("1\n0\n1\0\n", 7),
       {},
       "3: the file is not text: byte 0x00 in column 2"},
      {"a NUL before a DOT graph",
       std::string("\0digraph { a -> b }\n", 21),
       {},
       "1: the file is not text: byte 0x00 in column 1"},
      {"a NUL past the first block",
       std::string(5000, '\n') + std::string("1\0\n", 3),
       {},
       "5001: the file is not text: byte 0x00 in column 2"},
      {"a NUL in a matrix file as given", std::string("1\n0\n1\0\n", 7), InputFormat::kMatrix,
       "3: the file is not text: byte 0x00 in column 2"},
      {"a NUL in a graph6 file as given", std::string("C~\nC\0\n", 6), InputFormat::kGraph6,
       "2: the file is not text: byte 0x00 in column 2"},
      {"a NUL in a guessed sparse6 file",
       std::string(5000, '\n') + std::string(":\0\n", 3),
       {},
       "5001: the file is not text: byte 0x00 in column 2"},
      {"ESC, BEL, BS, VT and FF are text",
       "\x1B[2J\x07\x08\x0B\x0C\n",
       {},
       "1: 'U+001B[2JU+0007U+0008U+000BU+000C' is not a vertex count, want a number 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Make("binary", c.text);
    EXPECT_EQ(
        Load(path, {.format = c.format, .undirected = false, .delimiter = std::nullopt}).error,
        path + ":" + c.error);
  }
}

// Graphs of more than 26 vertices in every line format, through the file.
TEST_F(RelationFileOnDisk, ReadsLineFormatsOfEverySize) {
  const std::string text = TextOf(CycleRows(40));
  // With 40 vertices the rows are past the 26 that have letters for names, and no format is given,
  // so it has to be found from the count line.
  const Loaded matrix = Load(Make("matrix", text));
  EXPECT_EQ(matrix.error, "");
  EXPECT_EQ(matrix.relations, (std::vector<Relation>{{1, CycleRows(40)}}));
  // 100 vertices without an edge in graph6: '~' and three bytes of count,
  // then 4950 bits of zeros.
  const std::string graph6 = "~?@c" + std::string(825, '?') + "\n";
  // The three bytes ?@c hold 0, 1 and 36, and 1 * 64 + 36 = 100. The pairs are 100 * 99 / 2 =
  // 4950, six to a byte, which makes 825 bytes, and ? is byte 63, six zero bits.
  const Loaded nauty = Load(Make("graph6", graph6));
  EXPECT_EQ(nauty.error, "");
  ASSERT_EQ(nauty.relations.size(), 1u);
  EXPECT_EQ(nauty.relations[0].rows, std::vector<std::string>(100, std::string(100, '0')));
}

// A first line that starts as only nauty's lines do, with a marker or
// graph6's long count, and holds six-bit bytes alone is found to be that
// format however wrong it is, and refused in the words of the format given:
// found or given, the same message. A one-byte count of the wrong length is
// a word as well, and such a line stays a matrix file's count.
TEST_F(RelationFileOnDisk, ANautyLineFoundIsRefusedAsWhenItsFormatIsGiven) {
  struct Case {
    std::string text;
    std::optional<InputFormat> found;  // none: a matrix file
    std::string error;                 // after "FILE:"
  };
  // In ~}~~ the count is 62 * 4096 + 63 * 64 + 63 = 258047, and the length wanted is the 4 bytes
  // of the count plus its pairs at six to a byte. The header >>graph6<< adds 10 to both lengths in
  // the message. ~?@? is 64 vertices: 2016 pairs, 336 bytes, and 4 more make 340. For digraph6, D
  // is 5 vertices with 25 cells, so 5 bytes after the two of marker and count; the last byte has
  // one cell and five padding bits, which x does not leave at zero.
  const Case cases[] = {
      {"~}~~\n", InputFormat::kGraph6,
       "1: the line is 4 bytes long, want 5548999685 for a graph6 graph of 258047 vertices"},
      {"\xEF\xBB\xBF\r\n\n~~B~\r\n", InputFormat::kGraph6,
       "3: the line is 4 bytes long and ends inside the vertex count, want at least 8"},
      {"~?@?\n", InputFormat::kGraph6,
       "1: the line is 4 bytes long, want 340 for a graph6 graph of 64 vertices"},
      {"~\n", InputFormat::kGraph6,
       "1: the line is 1 byte long and ends inside the vertex count, want at least 4"},
      {"~~~~~~~~\n", InputFormat::kGraph6,
       "1: a graph of 68719476735 vertices, want at most 4294967295"},
      {">>graph6<<~}~~\n", InputFormat::kGraph6,
       "1: the line is 14 bytes long, want 5548999695 for a graph6 graph of 258047 vertices"},
      {"&DI?AO\n", InputFormat::kDigraph6,
       "1: the line is 6 bytes long, want 7 for a digraph6 graph of 5 vertices"},
      {"&DI?AOx\n", InputFormat::kDigraph6, "1: the padding bits of the last byte are not zero"},
      {"&\n", InputFormat::kDigraph6,
       "1: the line is 1 byte long and ends inside the vertex count, want at least 2"},
      {":\n", InputFormat::kSparse6,
       "1: the line is 1 byte long and ends inside the vertex count, want at least 2"},
      {":~~~~~~~~\n", InputFormat::kSparse6,
       "1: a graph of 68719476735 vertices, want at most 4294967295"},
      // Found by a good first line, refused on a later one.
      {"Bw\n~}~~\n", InputFormat::kGraph6,
       "2: the line is 4 bytes long, want 5548999685 for a graph6 graph of 258047 vertices"},
      // Not six-bit bytes alone, or a one-byte count: matrix files.
      {"~?@? x\n", std::nullopt, "1: '~?@? x' is not a vertex count, want a number 1 or more"},
      {"Bx\n", std::nullopt, "1: 'Bx' is not a vertex count, want a number 1 or more"},
      {"Hello\n", std::nullopt, "1: 'Hello' is not a vertex count, want a number 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // One file serves both readings, so the path in the two messages is the same and any
    // difference comes from how the format was chosen.
    const std::string path = Make("first-line", c.text);
    const std::string error = path + ":" + c.error;
    EXPECT_EQ(Load(path).error, error) << "found";
    // Where no nauty format is expected, the second reading names the matrix format, so the
    // fallback is held to the same words as well.
    const InputFormat given = c.found.value_or(InputFormat::kMatrix);
    EXPECT_EQ(Load(path, {.format = given, .undirected = false, .delimiter = std::nullopt}).error,
              error)
        << "given";
  }
}

// A Matrix Market file is found by its banner, after a byte order mark and
// blank lines, and read as it is when named; the format is never guessed
// from anything else, and a file of it read a line at a time may be of any
// length.
TEST_F(RelationFileOnDisk, MatrixMarketIsFoundByItsBannerOrGiven) {
  // Without a value the format is left to be found from the file.
  constexpr std::optional<InputFormat> kGuessed;
  constexpr std::optional<InputFormat> kGiven = InputFormat::kMatrixMarket;
  struct Case {
    const char* what;
    std::string text;
    std::optional<InputFormat> format;
    std::vector<Relation> relations;
    std::string error;  // after "FILE:"
    // Has a default so that only the case that needs it spells it out, which is why it stands
    // last.
    bool undirected = false;
  };
  const std::string banner = "%%MatrixMarket matrix coordinate pattern general\n";
  // Rows and columns in the file count from 1, so the entry 1 2 sets the second cell of the first
  // row. A relation's line is that of its banner: 3 when a byte order mark line and a blank line
  // come first. Undirected, the single entry 2 1 fills both cells of the pair.
  const Case cases[] = {
      {"found by its banner", banner + "2 2 1\n1 2\n", kGuessed, {{1, {"01", "00"}}}, ""},
      {"a byte order mark and blank lines before the banner",
       "\xEF\xBB\xBF\r\n\n" + banner + "% scipy\n1 1 1\n1 1\n",
       kGuessed,
       {{3, {"1"}}},
       ""},
      {"given", banner + "1 1 0\n", kGiven, {{1, {"0"}}}, ""},
      {"undirected", banner + "2 2 1\n2 1\n", kGiven, {{1, {"01", "10"}}}, "", true},
      {"an error with its line",
       banner + "2 2 1\n3 1\n",
       kGuessed,
       {},
       "3: the row '3' is not one of 1 to 2"},
      {"a banner in another case is no banner: a matrix file",
       "%%matrixmarket matrix coordinate pattern general\n",
       kGuessed,
       {},
       "1: '%%matrixmarket matrix coordinate pattern general' is not a vertex count, want a number "
       "1 "
       "or more"},
      {"another format given as Matrix Market",
       "2\n01\n10\n",
       kGiven,
       {},
       "1: the first line '2' is not a Matrix Market banner, want %%MatrixMarket matrix "
       "coordinate FIELD SYMMETRY"},
      {"an empty file given", "", kGiven, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The name ends in .mtx for each case, including the one read as a matrix file, so the ending
    // does not decide the format.
    const std::string path = Make("matrix.mtx", c.text);
    const Loaded loaded =
        Load(path, {.format = c.format, .undirected = c.undirected, .delimiter = std::nullopt});
    EXPECT_EQ(loaded.relations, c.relations);
    EXPECT_EQ(loaded.error, c.error.empty() ? "" : path + ":" + c.error);
  }

  std::string cycle = banner + "100000 100000 100000\n";
  // The remainder leads the last vertex back to the first: 100000 gives 100000 % 100000 + 1 = 1.
  // Counted from 0 that is the edge from 99999 to 0, which the callback looks for.
  for (int v = 1; v <= 100000; ++v)
    cycle += std::to_string(v) + " " + std::to_string(v % 100000 + 1) + "\n";
  std::size_t edges = 0;
  const std::string path = Make("cycle.mtx", cycle);
  // Does not go through Load, whose rows would take 100000 * 100000 cells, ten thousand million
  // characters. The expectation is false because the call returns an error only if there is one.
  EXPECT_FALSE(ReadGraphsOf(path, {}, {}, [&](const ReadGraph& read) {
    edges += read.graph.EdgeCount();
    return read.graph.VertexCount() == 100000 && read.graph.HasEdge(99999, 0);
  }));
  // Also shows that the callback ran, since a reading that gave no graph would leave no error
  // either.
  EXPECT_EQ(edges, 100000u);
}

TEST_F(RelationFileOnDisk, NamesTheFileAndTheLineOrTheSystemsReason) {
  const std::string bad = Make("bad", "2\n01\n1\n");
  const std::string missing = Folder() + "/missing";
  struct Case {
    std::string path;
    std::string error;
  };
  // A long name is shown whole, so that an editor can jump to the file, and
  // escaped, so that it stays one printable line.
  const std::string longName = std::string(70, 'n') + "\033x";
  const std::string longBad = Make(longName, "2\n01\n1\n");
  // The first two errors lie in the text and carry a line. The last two come from the system, so
  // they have its reason after the path and no line number.
  const Case cases[] = {
      {bad, bad + ":3: row b has 1 cell, want 2"},
      {longBad, Folder() + "/" + std::string(70, 'n') + "U+001Bx:3: row b has 1 cell, want 2"},
      {missing, missing + ": No such file or directory"},
      {Folder(), Folder() + ": Is a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.path).error, c.error) << c.path;
}

TEST_F(RelationFileOnDisk, AFileThatCannotBeReadGivesTheReason) {
  if (geteuid() == 0) {
    // Root reads any file whatever its mode; /proc/self/mem cannot be read
    // from its start.
    EXPECT_EQ(Load("/proc/self/mem").error, "/proc/self/mem: Input/output error");
    // As root the file locked below would still open, and the expected refusal would not come.
    return;
  }
  const std::string locked = Make("locked", "1\n0\n");
  // Mode 0 takes the right to read from the owner too, so the user who just made the file is
  // refused.
  chmod(locked.c_str(), 0);
  EXPECT_EQ(Load(locked).error, locked + ": Permission denied");
}

}  // namespace
}  // namespace graphcomp
