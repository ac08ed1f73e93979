// The reports for scripts are the program's own screens: the stream console
// that carries them, and the text compared with what the menu shows.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/scripted_console.h"
#include "console/stream_console.h"
#include "formats/matrix_file.h"
#include "screens/screens.h"
#include "tests/support/invisible_characters.h"
#include "tests/support/relations.h"

namespace graphcomp {
namespace {

const std::string kMenuStart = "= \x8C\xA5\xAD\xEE ====";

struct WriteCase {
  const char* codeset;
  std::string written;  // code page 866, as the program writes
  std::string shown;
};

TEST(StreamConsoleTest, WritesLinesInTheLocalesCharacterSet) {
  const WriteCase cases[] = {
      {"UTF-8", "ab\r\ncd\r\n", "ab\ncd\n"},
      {"UTF-8", "\r\nx\r\n\r\n", "\nx\n\n"},
      {"UTF-8", "\x8C\xA5\xAD\xEE", "\xD0\x9C\xD0\xB5\xD0\xBD\xD1\x8E"},  // "Меню"
      {"ANSI_X3.4-1968", "\x8C\xA5", "\xD0\x9C\xD0\xB5"},  // the plain C locale counts as UTF-8
      {"UTF-8", "\x01\x1b\x07\b", "\xE2\x98\xBA\xE2\x86\x90\xE2\x80\xA2\xE2\x97\x98"},
      {"KOI8-R", "\x8C\xA5\xAD\xEE", "\xED\xC5\xCE\xC0"},
      {"ISO-8859-1", "a\x8C", "a?"},
  };
  for (const WriteCase& c : cases) {
    std::string out;
    StreamConsole console(out, c.codeset);
    console.WriteText(c.written);
    EXPECT_EQ(out, c.shown) << c.codeset << ": " << c.written;
  }
}

// A long text is looked at eight bytes at a time: every byte next to the
// printable range, wherever it stands in a word, is written as it is when
// written alone.
TEST(StreamConsoleTest, LongTextsAreWrittenAsTheirBytesAlone) {
  const std::string edges = {'\x00', '\x1F', ' ', '~', '\x7F', '\x80', '\x9F', '\xA0', '\xFF'};
  for (const char edge : edges) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, 'a');
      text[at] = edge;
      std::string whole;
      StreamConsole wholeConsole(whole, "UTF-8");
      wholeConsole.WriteText(text);
      std::string byByte;
      StreamConsole byteConsole(byByte, "UTF-8");
      for (const char c : text) byteConsole.WriteText(std::string(1, c));
      EXPECT_EQ(whole, byByte) << "byte " << static_cast<int>(static_cast<unsigned char>(edge))
                               << " at " << at;
    }
  }
}

TEST(StreamConsoleTest, FormatsFieldsAsEveryConsoleDoes) {
  std::string out;
  StreamConsole console(out, "UTF-8");
  console.WriteChar('a', 4);
  console.WriteNumber(-12, 5);
  console.EndLine();
  EXPECT_EQ(out, "   a  -12\n");
}

TEST(StreamConsoleTest, HasNoKeyboard) {
  std::string out;
  StreamConsole console(out, "UTF-8");
  EXPECT_THROW(console.TakeKey(), NoKeyboard);
  EXPECT_THROW(console.ReadLine(), NoKeyboard);
  EXPECT_THROW(console.WaitForKey(), NoKeyboard);
  EXPECT_THROW(console.KeyWaiting(), NoKeyboard);
}

std::string WithoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

// What the screen shows between the echo of `key` and the menu after it.
std::string ScreenAfterKey(const std::string& session, char key, std::size_t from) {
  const std::string echo = std::string("key= ") + key + "\r\n";
  const std::size_t start = session.find(echo, from);
  EXPECT_NE(start, std::string::npos) << "no echo of " << key;
  const std::size_t end = session.find(kMenuStart, start);
  return session.substr(start + echo.size(), end - start - echo.size());
}

std::vector<std::vector<std::string>> SampleRelations() {
  std::vector<std::vector<std::string>> relations = {
      {"0"}, {"1"}, {"01", "10"}, {"0100", "0010", "1000", "0000"}, {"011", "000", "000"}};
  std::mt19937 random(5);
  for (const int count : {5, 13, 26}) {
    for (const double density : {0.08, 0.4}) {
      relations.push_back(test::RowsOf(test::RandomMatrix(random, count, density, true), count));
    }
  }
  return relations;
}

// A relation as the reports read it from a file.
struct FileRelation {
  RelationMatrix matrix;
  std::int16_t vertexCount = 0;
};

FileRelation FromRows(const std::vector<std::string>& rows) {
  const MatrixFileContents contents = ReadMatrixFile(test::RelationFileText(rows));
  EXPECT_FALSE(contents.error);
  const Graph& graph = contents.graphs.at(0).graph;
  return {.matrix = MatrixOf(RelationOf(graph)),
          .vertexCount = static_cast<std::int16_t>(graph.VertexCount())};
}

TEST(TextReportTest, IsWhatTheMenuShowsAfterKeysOneAndTwo) {
  for (const auto& rows : SampleRelations()) {
    SCOPED_TRACE(rows.size());
    ScriptedConsole session;
    session.QueueLine("");
    session.QueueLine(std::to_string(rows.size()));
    for (const std::string& row : rows) session.QueueLine(row);
    session.QueueKeys("1");
    session.QueueKeys("2");
    session.QueueKeys("\x1b");
    session.QueueLine("");
    RunProgram(session);

    const std::string& out = session.Output();
    const std::size_t firstMenu = out.find(kMenuStart);
    const std::string afterOne = ScreenAfterKey(out, '1', firstMenu);
    const std::string afterTwo = ScreenAfterKey(out, '2', firstMenu);
    // After either key the table and a line end come first; after key 2 the
    // strong components follow them.
    const std::size_t tableEnd = afterOne.find("\r\nV grafe naydeno");
    ASSERT_NE(tableEnd, std::string::npos);
    ASSERT_EQ(afterTwo.substr(0, tableEnd), afterOne.substr(0, tableEnd));
    const std::string screens = afterOne + afterTwo.substr(tableEnd);

    const FileRelation relation = FromRows(rows);
    std::string report;
    StreamConsole console(report, "UTF-8");
    ShowReports(console, relation.matrix, relation.vertexCount);
    EXPECT_EQ(report, WithoutCarriageReturns(screens));
  }
}

// The relation given at the start takes the place of the typed one: the
// session is the typed session without its entry.
TEST(LoadedRelationTest, StartsAtTheTableAsIfTypedThenTheMenuWorks) {
  const std::vector<std::string> rows = {"0100", "0010", "1000", "0000"};
  auto queueMenuKeys = [](ScriptedConsole& session) {
    session.QueueKeys("1");
    session.QueueKeys("2");
    session.QueueKeys("3");
    session.QueueLine("2");
    session.QueueLine("01");
    session.QueueLine("00");
    session.QueueKeys("1");
    session.QueueKeys("\x1b");
    session.QueueLine("");
  };
  ScriptedConsole typed;
  typed.QueueLine("");
  typed.QueueLine(std::to_string(rows.size()));
  for (const std::string& row : rows) typed.QueueLine(row);
  queueMenuKeys(typed);
  RunProgram(typed);

  ScriptedConsole loaded;
  loaded.QueueLine("");
  queueMenuKeys(loaded);
  const FileRelation relation = FromRows(rows);
  RunProgram(loaded, relation.matrix, relation.vertexCount);
  EXPECT_TRUE(loaded.ScriptDone());
  EXPECT_EQ(loaded.ClearCount(), 1);

  const std::string& typedOut = typed.Output();
  const std::string& loadedOut = loaded.Output();
  const std::string title = " matrica binarnyh";
  const std::size_t typedEntry = typedOut.find("\r\nVvedite 4islo");
  const std::size_t loadedTable = loadedOut.find(title);
  ASSERT_NE(typedEntry, std::string::npos);
  ASSERT_NE(loadedTable, std::string::npos);
  EXPECT_EQ(loadedOut.substr(0, loadedTable), typedOut.substr(0, typedEntry));
  EXPECT_EQ(loadedOut.substr(loadedTable), typedOut.substr(typedOut.find(title)));
  // Key 3 typed the new relation, and key 1 saw it.
  EXPECT_NE(loadedOut.find("komponenta 1 - a b \r\n"), std::string::npos);
}

struct LegendCase {
  const char* what;
  const char* codeset;
  std::vector<std::string> names;
  std::string legend;  // the lines before the table
};

// Names come from files: shown as they stand where they are plain text, in
// the terminal's character set, and escaped where they could act on the
// terminal or split their line.
TEST(NamedReportTest, StartsWithALegendLinePerVertex) {
  const LegendCase cases[] = {
      {"plain names", "UTF-8", {"alice", "bob"}, "a = alice\nb = bob\n"},
      {"UTF-8 names as they stand",
       "UTF-8",
       {"\xC3\xA4", "\xE6\xBC\xA2"},
       "a = \xC3\xA4\nb = \xE6\xBC\xA2\n"},
      {"a control, a stray byte and a line end escaped",
       "UTF-8",
       {"\x1B]2;x\x07", "\xFFz", "p\nq"},
       "a = U+001B]2;xU+0007\nb = \\xFFz\nc = pU+000Aq\n"},
      {"the neighbours of invisible formatting as they stand",
       "UTF-8",
       {"\xC2\xAC\xC2\xAE", "\xE2\x80\xA7\xE2\x80\xAF", "\xE2\x81\xB0\xEF\xBF\xBC"},
       "a = \xC2\xAC\xC2\xAE\nb = \xE2\x80\xA7\xE2\x80\xAF\nc = \xE2\x81\xB0\xEF\xBF\xBC\n"},
      {"converted, with ? for what the set lacks",
       "KOI8-R",
       {"\xD0\x9C", "\xE6\xBC\xA2"},
       "a = \xED\nb = ?\n"},
  };
  for (const LegendCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int16_t vertexCount = static_cast<std::int16_t>(c.names.size());
    const RelationMatrix matrix = test::MatrixWithEdges("ab");
    std::string named;
    StreamConsole namedConsole(named, c.codeset);
    ShowReports(namedConsole, matrix, vertexCount, c.names);
    std::string plain;
    StreamConsole plainConsole(plain, c.codeset);
    ShowReports(plainConsole, matrix, vertexCount);
    EXPECT_EQ(named, c.legend + plain);
  }
}

// A name that holds a character which draws as nothing, or which reorders or
// breaks the text around it, is shown escaped as one with a control would be:
// in the report for scripts and in the interactive program's legend alike.
TEST(NamedReportTest, ShowsInvisibleFormattingInANameByItsCode) {
  const RelationMatrix matrix = test::MatrixWithEdges("ab");
  for (const auto& [utf8, shown] : test_support::InvisibleCharacters()) {
    SCOPED_TRACE(shown);
    const std::vector<std::string> names = {"left" + utf8 + "right", "caf\xC3\xA9" + utf8};
    const std::string lines[] = {"a = left" + shown + "right", "b = cafU+00E9" + shown};

    std::string report;
    StreamConsole reportConsole(report, "UTF-8");
    ShowReports(reportConsole, matrix, 2, names);
    const std::string reportLegend = lines[0] + "\n" + lines[1] + "\n";
    EXPECT_EQ(report.substr(0, reportLegend.size()), reportLegend);

    ScriptedConsole session;
    session.QueueLine("");
    session.QueueKeys("\x1b");
    session.QueueLine("");
    RunProgram(session, matrix, 2, names);
    EXPECT_TRUE(session.ScriptDone());
    EXPECT_NE(session.Output().find(lines[0] + "\r\n" + lines[1] + "\r\n"), std::string::npos)
        << session.Output();
    EXPECT_EQ(session.Output().find(utf8), std::string::npos);
  }
}

// The interactive program given a named relation shows the legend once,
// between the banner and the first table; a relation typed anew has no names.
TEST(LoadedRelationTest, ShowsTheNamesAboveTheFirstTableOnly) {
  ScriptedConsole session;
  session.QueueLine("");
  session.QueueKeys("1");
  session.QueueKeys("3");
  session.QueueLine("2");
  session.QueueLine("01");
  session.QueueLine("00");
  session.QueueKeys("\x1b");
  session.QueueLine("");
  const FileRelation relation = FromRows({"01", "10"});
  const std::vector<std::string> names = {"alice", "bob"};
  RunProgram(session, relation.matrix, relation.vertexCount, names);
  EXPECT_TRUE(session.ScriptDone());
  const std::string& out = session.Output();
  const std::string legend = "a = alice\r\nb = bob\r\n";
  const std::size_t at = out.find(legend);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_EQ(out.find(legend, at + 1), std::string::npos);
  EXPECT_EQ(out.find(" matrica binarnyh"), at + legend.size());
  EXPECT_LT(out.find("Programma poisca"), at);
}

}  // namespace
}  // namespace graphcomp
