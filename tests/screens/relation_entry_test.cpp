/*
 * Checks both directions of the relation screen: typed rows become cells of the matrix, and the
 * matrix is written out as a table. Entry tests queue a count and one line per row, with refused
 * lines in between, run EnterRelation, and then compare the dialogue and the stored cells. Display
 * tests build a matrix directly and compare the text of ShowRelation. Refused or shorter entries
 * matter here because the matrix is changed in place and keeps whatever is not overwritten.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/screens.h"
#include "tests/support/relations.h"
#include "tests/support/scripted_console.h"

namespace graphcomp {
namespace {

constexpr const char* kLengthMessage = "owibka:nepravelynaya dlina stroki svyazey verwiny\r\n";
constexpr const char* kCellMessage = "owibka: vvodity mojno tolko 0 ili 1\r\n";

// The ruler is passed in and not worked out from the count, so the expected text does not repeat
// the rule under test.
std::string RowPrompt(char letter, int count, const std::string& ruler) {
  return "\r\nVvedite svyazi dlya verwiny " + std::string(1, letter) +
         "   dlina stroki = " + std::to_string(count) + "\r\n" + ruler + "\r\n";
}

std::string CountPrompt() { return "\r\nVvedite 4islo vershin grafa , >=1 <=26\r\n\r\n"; }

using test::RowOf;

// Matrix and count outlive a call to Enter, so a test can enter twice and see what the second
// entry leaves behind. GoogleTest builds a new fixture for each test.
class RelationEntry : public testing::Test {
 protected:
  // The final check fails if a line is left over, for example when a row that should be refused is
  // accepted and the entry ends one line early.
  void Enter(std::initializer_list<std::string> lines) {
    for (const std::string& line : lines) console.QueueLine(line);
    EnterRelation(console, matrix, vertexCount);
    EXPECT_TRUE(console.ScriptDone());
  }

  ScriptedConsole console;
  RelationMatrix matrix = test::NoEdges();
  std::int16_t vertexCount = 0;
};

// The four characters of "0011" do not fit a count of three, so b is asked for again. Entry does
// not move on to c and does not go back to a.
TEST_F(RelationEntry, ThreeVerticesWithARefusedRow) {
  Enter({"3", "010", "0011", "001", "100"});
  EXPECT_EQ(vertexCount, 3);
  const std::string expected = CountPrompt() + "3\r\n" + RowPrompt('a', 3, "!-!") + "010\r\n" +
                               RowPrompt('b', 3, "!-!") + "0011\r\n" + kLengthMessage +
                               RowPrompt('b', 3, "!-!") + "001\r\n" + RowPrompt('c', 3, "!-!") +
                               "100\r\n";
  EXPECT_EQ(console.Output(), expected);
  EXPECT_EQ(RowOf(matrix, 1, 3), "010");
  EXPECT_EQ(RowOf(matrix, 2, 3), "001");
  EXPECT_EQ(RowOf(matrix, 3, 3), "100");
}

// The right length decides which message appears: "0 " has two characters and fails on the space,
// while "0 1" has three and fails on its length. The local console, matrix and count hide those of
// the fixture, so each case starts from nothing.
TEST_F(RelationEntry, RefusedRowsOfBothKinds) {
  struct Case {
    std::string row;
    const char* message;
  };
  // For a count of 2: spaces are characters, not trimmed; length comes first.
  const Case cases[] = {{"", kLengthMessage}, {"0 1", kLengthMessage}, {"0x1", kLengthMessage},
                        {"0 ", kCellMessage}, {"2", kLengthMessage},   {"12", kCellMessage},
                        {"1a", kCellMessage}};
  for (const Case& c : cases) {
    ScriptedConsole console;
    RelationMatrix matrix = test::NoEdges();
    std::int16_t count = 0;
    for (const std::string& line :
         {std::string("2"), c.row, std::string("11"), std::string("10")}) {
      console.QueueLine(line);
    }
    EnterRelation(console, matrix, count);
    const std::string refused = RowPrompt('a', 2, "!!") + c.row + "\r\n" + c.message;
    // The second prompt directly after the message shows that the same vertex is asked for again
    // before anything else is written.
    EXPECT_NE(console.Output().find(refused + RowPrompt('a', 2, "!!") + "11\r\n"),
              std::string::npos)
        << "row \"" << c.row << '"';
    EXPECT_EQ(RowOf(matrix, 1, 2), "11");
    EXPECT_EQ(RowOf(matrix, 2, 2), "10");
  }
}

// The break stops the entry at the repeated prompt, before a good row can cover the traces. From
// "11x" the two leading cells are stored, and the third keeps the 0 it had from NoEdges.
TEST_F(RelationEntry, RefusedRowKeepsTheCellsAheadOfItsFirstBadCharacter) {
  // The cells ahead of the bad character are stored; the next entry shows
  // them only after its own accepted row overwrites them, so look directly.
  console.QueueLine("3");
  console.QueueLine("11x");
  console.QueueBreak();
  EXPECT_THROW(EnterRelation(console, matrix, vertexCount), BreakPressed);
  EXPECT_EQ(RowOf(matrix, 1, 3), "110");
}

// For one vertex a row is one character, so "00" is too long. The ruler still has two marks.
TEST_F(RelationEntry, SingleVertex) {
  Enter({"1", "00", "1"});
  EXPECT_EQ(console.Output(), CountPrompt() + "1\r\n" + RowPrompt('a', 1, "!!") + "00\r\n" +
                                  kLengthMessage + RowPrompt('a', 1, "!!") + "1\r\n");
  EXPECT_EQ(matrix.At(1, 1), '1');
}

// The ruler is as wide as the row, with dashes between the marks: 26 gives two marks and 24
// dashes. A count of 1 is the exception, as the ruler does not get shorter than "!!".
TEST(RelationRuler, MarksTheFirstAndLastCharacterOfARow) {
  struct Case {
    int count;
    std::string ruler;
  };
  const Case cases[] = {{1, "!!"}, {2, "!!"}, {3, "!-!"}, {26, "!" + std::string(24, '-') + "!"}};
  for (const Case& c : cases) {
    ScriptedConsole console;
    RelationMatrix matrix;
    std::int16_t count = 0;
    console.QueueLine(std::to_string(c.count));
    for (int i = 0; i < c.count; ++i) console.QueueLine(std::string(c.count, '1'));
    EnterRelation(console, matrix, count);
    EXPECT_NE(console.Output().find(RowPrompt('a', c.count, c.ruler)), std::string::npos)
        << "count " << c.count;
    EXPECT_EQ(RowOf(matrix, c.count, c.count), std::string(c.count, '1'));
  }
}

// The second entry writes only the 2 by 2 corner. Row a becomes "00" plus the old 1 in column c,
// and row c stays as it was.
TEST_F(RelationEntry, SmallerCountLeavesTheOtherCellsAlone) {
  Enter({"3", "111", "111", "111"});
  Enter({"2", "00", "01"});
  EXPECT_EQ(vertexCount, 2);
  EXPECT_EQ(RowOf(matrix, 1, 3), "001");
  EXPECT_EQ(RowOf(matrix, 2, 3), "011");
  EXPECT_EQ(RowOf(matrix, 3, 3), "111");
}

// The second argument fills the cells outside the three rows with 1, so a stray cell would stand
// out in the table. Each column is four characters wide, with its character last.
TEST(RelationDisplay, TableOfThreeVertices) {
  // Cells beyond the count must never show.
  const RelationMatrix matrix = test::MatrixFromRows({"010", "001", "100"}, '1');
  ScriptedConsole console;
  ShowRelation(console, matrix, 3);
  EXPECT_EQ(console.Output(),
            " matrica binarnyh otnoweniy - svyazey verwin grafa\r\n"
            "\r\n"
            "      a   b   c\r\n"
            "\r\n"
            "  a   0   1   0\r\n"
            "  b   0   0   1\r\n"
            "  c   1   0   0\r\n"
            "\r\n");
}

TEST(RelationDisplay, TableOfOneVertex) {
  const RelationMatrix matrix = test::NoEdges();
  ScriptedConsole console;
  ShowRelation(console, matrix, 1);
  EXPECT_EQ(console.Output(),
            " matrica binarnyh otnoweniy - svyazey verwin grafa\r\n\r\n      a\r\n\r\n"
            "  a   0\r\n\r\n");
}

// Row i has its single 1 in column 27 - i, so swapped or shifted columns would show. The width is
// 3 characters for the row letter plus 26 * 4 for the cells, 107 in all.
TEST(RelationDisplay, TableOf26VerticesHasLinesOf107Characters) {
  const RelationMatrix matrix =
      test::MatrixWhere(26, [](int from, int to) { return from + to == 27; });
  ScriptedConsole console;
  ShowRelation(console, matrix, 26);
  std::vector<std::string> lines;
  const std::string& out = console.Output();
  // Cuts the output at each line break and steps over its two characters. The report ends in an
  // empty line, which becomes the last entry.
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find("\r\n", start);
    lines.push_back(out.substr(start, end - start));
    start = end + 2;
  }
  // Title, empty line, heading, empty line, 26 rows and a final empty line make 31. This must be
  // an ASSERT, because the fixed indexes below rely on it.
  ASSERT_EQ(lines.size(), 31u);
  std::string head = "   ";
  for (const char letter : kVertexLetters) head += std::string("   ") + letter;
  EXPECT_EQ(lines[2], head);
  for (int i = 1; i <= 26; ++i) {
    const std::string& line = lines[3 + i];
    ASSERT_EQ(line.size(), 107u);
    EXPECT_EQ(line[2], VertexLetter(i));
    for (int j = 1; j <= 26; ++j) {
      // Column j covers the four characters from 4 * j - 1: column 1 starts at 3, and column 26 at
      // 103, ending with the line at 106.
      EXPECT_EQ(line.substr(4 * j - 1, 4), std::string("   ") + (j == 27 - i ? '1' : '0'));
    }
  }
  EXPECT_EQ(lines[30], "");
}

}  // namespace
}  // namespace graphcomp
