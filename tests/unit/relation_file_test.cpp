// Reading relation files: what is taken, what is refused with which line and
// words, and the files themselves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "formats/matrix_file.h"
#include "main/relation_input.h"
#include "tests/support/relations.h"
#include "tests/support/test_names.h"

namespace graphcomp {
namespace {

// Reads relation texts in memory with ReadRelations and files on disk with ReadRelationsOf, and
// compares the relations, their line numbers and the error wording. Both paths reduce what they
// read to this simple form, a line and rows of '0' and '1', so that expectations can be written as
// literals. Tables cover accepted and refused texts, a round trip goes through WriteRelations, and
// a fixture makes real files in a folder of its own for size, format and system errors. The two
// paths differ on failure: ReadRelations gives no relations, while ReadRelationsOf has already
// handed over those before the error.
struct Relation {
  int line;
  std::vector<std::string> rows;
  // Lets whole vectors of relations be compared with EXPECT_EQ.
  bool operator==(const Relation&) const = default;
};

void PrintTo(const Relation& relation, std::ostream* out) {
  *out << "line " << relation.line << ":";
  for (const auto& row : relation.rows) *out << " " << row;
}

// Only the cells within vertexCount are carried over, so a comparison of the results says nothing
// about the rest of the matrix.
std::vector<Relation> Simplified(const std::vector<FileRelation>& relations) {
  std::vector<Relation> simple;
  for (const FileRelation& relation : relations) {
    simple.push_back({relation.line, RelationRows(relation.matrix, relation.vertexCount)});
  }
  return simple;
}

struct GoodCase {
  // Free text for people; the suite passes it through test::TestNameOf, since GoogleTest takes no
  // spaces in a test name.
  const char* what;
  std::string text;
  std::vector<Relation> relations;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.what; }

class GoodFile : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodFile, GivesItsRelations) {
  const RelationFileContents contents = ReadRelations(GetParam().text);
  // The message dereferences the error, which is fine because GoogleTest evaluates the streamed
  // part only when the assertion fails.
  ASSERT_FALSE(contents.error) << contents.error->line << ": " << contents.error->what;
  EXPECT_EQ(Simplified(contents.relations), GetParam().relations);
  // RelationRows leaves these cells out, so a leftover beyond the last row or column would pass
  // the comparison above unseen. Vertices count from 1, and a cell is the character '0', not the
  // number.
  for (const FileRelation& relation : contents.relations) {
    // Nothing but 0 outside the relation's own cells.
    for (int from = 1; from <= kMaxVertices; ++from) {
      for (int to = 1; to <= kMaxVertices; ++to) {
        if (from > relation.vertexCount || to > relation.vertexCount) {
          EXPECT_EQ(relation.matrix.At(from, to), '0');
        }
      }
    }
  }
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
                       // Rows alternate between all '0' and all '1', with row a all '0', so two
                       // neighbouring rows that change places are noticed. 26 is the largest count
                       // taken.
                       std::string rows;
                       for (int i = 0; i < 26; ++i)
                         rows += std::string(26, i % 2 ? '1' : '0') + "\n";
                       return rows;
                     }(),
                 {{1,
                   [] {
                     // The same rule as for the text above, without line ends; the two must change
                     // together.
                     std::vector<std::string> rows;
                     for (int i = 0; i < 26; ++i)
                       rows.push_back(std::string(26, i % 2 ? '1' : '0'));
                     return rows;
                   }()}}}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

struct BadCase {
  const char* what;
  std::string text;
  int line;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.what; }

class BadFile : public testing::TestWithParam<BadCase> {};

TEST_P(BadFile, NamesTheLineAndWhatIsWrong) {
  const RelationFileContents contents = ReadRelations(GetParam().text);
  // Stops the test here when the text was accepted, because the lines below dereference the error.
  ASSERT_TRUE(contents.error) << "accepted";
  EXPECT_EQ(contents.error->line, GetParam().line);
  EXPECT_EQ(contents.error->what, GetParam().message);
  // Holds also when good relations come before the bad line, as in "a row too many among good
  // relations": one error discards the whole text.
  EXPECT_TRUE(contents.relations.empty());
}

// A row's limit is 4096 bytes plus two per cell, so 4100 for 2 cells. A line of exactly a row's
// width right after a full relation is taken for a row too many even if it reads as a count, like
// "10" after two rows of 2 cells; "110" there has another width and is judged as a count. A NUL is
// reported ahead of an earlier byte that is not UTF-8. Texts with a NUL are given with their
// length, as the constructor without one would stop at it, and "\0002" is a NUL followed by '2'.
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
        BadCase{"count too large", "27\n", 1, "count 27 is outside 1..26"},
        BadCase{"count zero", "\n\n0\n", 3, "count 0 is outside 1..26"},
        BadCase{"count in hexadecimal too large", "$1B\n", 1, "count $1B is outside 1..26"},
        BadCase{"count negative", "-1\n", 1, "count -1 is outside 1..26"},
        BadCase{"count not a number", "four\n", 1,
                "'four' is not a vertex count, want a number 1..26"},
        BadCase{"count and row on one line", "2 01\n", 1,
                "'2 01' is not a vertex count, want a number 1..26"},
        BadCase{"an extra row read as a count", "2\n01\n10\n110\n", 4,
                "count 110 is outside 1..26"},
        BadCase{"file ends inside a relation", "1\n0\n\n\n\n\n4\n0100\n0010\n# more?\n", 10,
                "the file ends after 2 of 4 rows of the relation that starts on line 7"},
        BadCase{"file ends after the count", "1\n0\n3", 3,
                "the file ends after 0 of 3 rows of the relation that starts on line 3"},
        BadCase{"empty file", "", 1, "the file holds no relation, want at least one"},
        BadCase{"only comments", "# nothing\n\n# here\n", 3,
                "the file holds no relation, want at least one"},
        BadCase{"a comment line over 4 KiB", "#" + std::string(4096, 'x') + "\r\n1\n0\n", 1,
                "the line is longer than 4096 bytes, want at most 4096"},
        BadCase{"a row over 4 KiB and two bytes a cell", "2\n0 1 #" + std::string(4096, 'x') + "\n",
                2, "the line is longer than 4100 bytes, want at most 4100 for a row of 2 cells"},
        BadCase{"a NUL in a comment", std::string("1 # a\0b\n0\n", 10), 1,
                "a NUL byte at column 6, want text"},
        BadCase{"a NUL past a byte that is not UTF-8", std::string("1 # \xE9\0\n0\n", 10), 1,
                "a NUL byte at column 6, want text"},
        BadCase{"bytes that are not UTF-8", "1\n# caf\xE9\n0\n", 2,
                "byte 0xE9 at column 6 is not UTF-8, want UTF-8 text"},
        BadCase{"an overlong UTF-8 form", "1 # \xC0\xAF\n0\n", 1,
                "byte 0xC0 at column 5 is not UTF-8, want UTF-8 text"},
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
                "'U+001B[2JU+001B]2;ownedU+0007' is not a vertex count, want a number 1..26"},
        BadCase{"a NUL in a count line", std::string("1\0002\n", 4), 1,
                "a NUL byte at column 2, want text"},
        BadCase{"a byte order mark in a count line",
                "1\n0\n\xEF\xBB\xBF"
                "1\n",
                3, "'U+FEFF1' is not a vertex count, want a number 1..26"},
        BadCase{"a long count line", std::string(100, '7') + "\n", 1,
                "'" + std::string(60, '7') + "...' is not a vertex count, want a number 1..26"},
        BadCase{"a byte order mark past the start",
                "1\n\xEF\xBB\xBF"
                "0\n",
                2, "cell 1 of row a is U+FEFF, want 0 or 1"}),
    [](const auto& info) { return test::TestNameOf(info.param.what); });

// A line at its limit, without its CR LF: 4 KiB, and two bytes more a cell
// in a row.
TEST(RelationFileTest, LinesAtTheirLimitAreTaken) {
  // Each line meets its limit exactly. 1 + 4095 = 4096 bytes in the comment line, with the byte
  // order mark not counted; 3 + 4095 = 4098 in the row of one cell; 3 + 4093 = 4096 in the count
  // line and 4 + 4096 = 4100 in the row of two cells.
  const std::string texts[] = {
      "\xEF\xBB\xBF#" + std::string(4095, 'x') + "\r\n1\n0\n",
      "1\n0 #" + std::string(4095, 'x') + "\r\n",
      "2 #" + std::string(4093, 'x') + "\n0 1 " + std::string(4096, ' ') + "\n00\n",
  };
  for (const std::string& text : texts) {
    const RelationFileContents contents = ReadRelations(text);
    // An expectation rather than an assertion, so that one refused text does not hide the others.
    EXPECT_FALSE(contents.error) << contents.error->line << ": " << contents.error->what;
  }
}

TEST(RelationFileTest, WrittenRelationsReadBackAsThemselves) {
  std::mt19937 random(7);
  std::vector<FileRelation> relations;
  // One relation of each size, so both ends of the range are written and read.
  for (int count = 1; count <= kMaxVertices; ++count) {
    FileRelation relation;
    relation.vertexCount = static_cast<std::int16_t>(count);
    relation.matrix = test::RandomMatrix(random, count, 0.3, true);
    relations.push_back(relation);
  }
  const RelationFileContents back = ReadRelations(WriteRelations(relations));
  ASSERT_FALSE(back.error) << back.error->line << ": " << back.error->what;
  // Must stop the test on a mismatch, because the loop below indexes both vectors by the same
  // number.
  ASSERT_EQ(back.relations.size(), relations.size());
  for (std::size_t i = 0; i < relations.size(); ++i) {
    // The lines are not compared: the relations made here never had one set, while those read back
    // carry their place in the text.
    EXPECT_EQ(back.relations[i].vertexCount, relations[i].vertexCount);
    EXPECT_EQ(RelationRows(back.relations[i].matrix, back.relations[i].vertexCount),
              RelationRows(relations[i].matrix, relations[i].vertexCount));
  }
}

// A scratch folder with files made for one test.
class RelationFileOnDisk : public testing::Test {
 protected:
  RelationFileOnDisk() {
    // A writable array, because mkdtemp puts the folder's real name over the X's. The name is
    // copied into folder_ before the array goes out of scope.
    char name[] = "/tmp/graphcomp-files-XXXXXX";
    folder_ = mkdtemp(name);
  }
  // GoogleTest builds a new fixture for each test, so the folder and its files go when that test
  // ends, also after a failed assertion.
  ~RelationFileOnDisk() override { std::system(("rm -rf '" + folder_ + "'").c_str()); }

  std::string Make(const std::string& name, const std::string& text) {
    const std::string path = folder_ + "/" + name;
    // Binary mode keeps CR LF and odd bytes exactly as given. The stream is a temporary that
    // closes at the end of this statement, so the file is complete when the path is returned. A
    // name used again replaces the earlier file.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Folder() const { return folder_; }

 private:
  std::string folder_;
};

// Both fields can be filled at once: the relations handed over before the error, and the error
// itself.
struct Loaded {
  std::vector<Relation> relations;
  std::string error;
};

// Every relation of the file as the reports read it, one at a time.
Loaded Load(const std::string& path) {
  Loaded loaded;
  // The callback runs once per relation while the file is being read, and the error text comes
  // back only afterwards; it is empty when the file was read to its end.
  loaded.error = ReadRelationsOf(path, {}, {}, [&](const NamedRelation& read) {
    const RelationMatrix matrix = MatrixOf(read.relation);
    loaded.relations.push_back(
        {read.line, RelationRows(matrix, static_cast<std::int16_t>(read.relation.vertexCount))});
    // Asks for the next relation, so that a file's relations are collected to the last one.
    return true;
  });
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
  // Eight bytes a relation make a file of 320000 bytes, with three lines to each relation.
  for (int i = 0; i < 40000; ++i) many += "2\n01\n10\n";
  const Loaded manyLoaded = Load(Make("many", many));
  EXPECT_EQ(manyLoaded.error, "");
  // Has to hold before back() is called, which is undefined on an empty vector.
  ASSERT_EQ(manyLoaded.relations.size(), 40000u);
  EXPECT_EQ(manyLoaded.relations.back(), (Relation{3 * 39999 + 1, {"01", "10"}}));

  const std::string farLine = Make("far", std::string(300000, '\n') + "1\n0\n");
  EXPECT_EQ(Load(farLine).relations, (std::vector<Relation>{{300001, {"0"}}}));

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
  // The path is left out of the expected errors because the folder's name differs on each run. In
  // graph6 'C' is 67 - 63 = 4 vertices, whose 6 pairs fill one more byte, so "C~" is a whole graph
  // and "C" alone is one byte short. Where a row has both lines and an error, the lines are those
  // of the graphs read before it. A header alone on its line counts as a line but gives no graph.
  const Case cases[] = {
      {"graph6 after blank lines", "\n\n\nC~\nC~\n", {4, 5}, ""},
      {"an error after blank lines",
       "\n \n\nC~\nC\n",
       {4},
       "5: the line is 1 byte long, want 2 for a graph6 graph of 4 vertices"},
      {"no graph after blank lines",
       "\n\n>>graph6<<\n\n",
       {},
       "4: the file holds no graph, want at least one"},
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
       "2: byte 0xef at column 1 is outside the graph6 range 63..126"},
      {"graph6 with CR LF", "C~\r\nC~\r\n", {1, 2}, ""},
      {"a header alone before the first graph", ">>graph6<<\nC~\n", {2}, ""},
      {"a header alone after blank lines", "\n>>sparse6<<\r\n\n:Fa@x^\n", {4}, ""},
      {"a graph of another format after blank lines",
       "\n\n:Fa@x^\nC~\n",
       {3},
       "4: byte 0x43 at column 1 does not start a sparse6 graph, want ':'"},
      {"a comment right after '#'", "#x\n1#x\n0#x\n#x\n", {2}, ""},
  };
  for (const Case& c : cases) {
    // The cases share one test, so this adds the case's description to a failure inside the loop.
    SCOPED_TRACE(c.what);
    const std::string path = Make("lines", c.text);
    const Loaded loaded = Load(path);
    std::vector<int> lines;
    for (const Relation& relation : loaded.relations) lines.push_back(relation.line);
    // Only the lines are compared; the cells are left to other tests.
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(loaded.error, c.error.empty() ? "" : path + ":" + c.error);
  }
}

TEST_F(RelationFileOnDisk, NamesTheFileAndTheLineOrTheSystemsReason) {
  const std::string bad = Make("bad", "2\n01\n1\n");
  const std::string missing = Folder() + "/missing";
  struct Case {
    std::string path;
    std::string error;
  };
  // An error in the text gives path, line and reason; an error from the system gives the path and
  // the system's words, with no line.
  const Case cases[] = {
      {bad, bad + ":3: row b has 1 cell, want 2"},
      {missing, missing + ": No such file or directory"},
      {Folder(), Folder() + ": Is a directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.path).error, c.error) << c.path;
}

TEST_F(RelationFileOnDisk, AFileThatCannotBeReadGivesTheReason) {
  // A mode of 0 does not stop root, so under root the test needs a file whose reading fails for
  // another reason.
  if (geteuid() == 0) {
    // Root reads any file whatever its mode; /proc/self/mem cannot be read
    // from its start.
    EXPECT_EQ(Load("/proc/self/mem").error, "/proc/self/mem: Input/output error");
    return;
  }
  const std::string locked = Make("locked", "1\n0\n");
  // Takes away the owner's right to read as well. The fixture can still remove the file, since
  // that depends on the folder's mode and not on the file's.
  chmod(locked.c_str(), 0);
  EXPECT_EQ(Load(locked).error, locked + ": Permission denied");
}

}  // namespace
}  // namespace graphcomp
