// The reports for scripts are the program's own screens: the stream console
// that carries them, and the text compared with what the menu shows.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/stream_console.h"
#include "input/matrix_file.h"
#include "relation/graph.h"
#include "screens/screens.h"
#include "tests/support/invisible_characters.h"
#include "tests/support/relations.h"
#include "tests/support/scripted_console.h"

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
  return {.matrix = MatrixOf(graph.KeptBitRows()->relation),
          .vertexCount = static_cast<std::int16_t>(graph.VertexCount())};
}

// The graph of cells 1..vertexCount of a matrix, with the names given.
Graph GraphOfMatrix(const RelationMatrix& matrix, int vertexCount,
                    std::vector<std::string> names = {}) {
  Graph graph = GraphOf(RelationOf(matrix, vertexCount));
  graph.SetNames(std::move(names));
  return graph;
}

std::string TextReport(const Graph& graph, const char* codeset = "UTF-8") {
  std::string report;
  StreamConsole console(report, codeset);
  ShowReports(console, graph);
  return report;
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
    EXPECT_EQ(TextReport(GraphOfMatrix(relation.matrix, relation.vertexCount)),
              WithoutCarriageReturns(screens));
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
    const int vertexCount = static_cast<int>(c.names.size());
    const RelationMatrix matrix = test::MatrixWithEdges("ab");
    EXPECT_EQ(TextReport(GraphOfMatrix(matrix, vertexCount, c.names), c.codeset),
              c.legend + TextReport(GraphOfMatrix(matrix, vertexCount), c.codeset));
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

    const std::string report = TextReport(GraphOfMatrix(matrix, 2, names));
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

// ---- Graphs beyond the letters

Graph GraphWithEdges(Vertex vertexCount, const std::vector<std::pair<Vertex, Vertex>>& edges,
                     std::vector<std::string> names = {}) {
  GraphBuilder builder(vertexCount);
  for (const auto& [from, to] : edges) builder.AddEdge(from, to);
  Graph graph = builder.Build();
  graph.SetNames(std::move(names));
  return graph;
}

// Past 26 vertices there is no table and no legend: the two reports alone,
// a vertex by its number from 0, a strong component's in search order.
TEST(LargeTextReportTest, ShowsBothReportsByVertexNumberWithoutATable) {
  const Graph graph =
      GraphWithEdges(30, {{0, 5}, {5, 0}, {3, 9}, {9, 7}, {7, 3}, {12, 28}, {29, 29}});
  std::string expected =
      "\nV grafe naydeno 26 komponent= \n\n"
      "komponenta 1 - 0 5 \nkomponenta 2 - 1 \nkomponenta 3 - 2 \nkomponenta 4 - 3 7 9 \n"
      "komponenta 5 - 4 \nkomponenta 6 - 6 \nkomponenta 7 - 8 \nkomponenta 8 - 10 \n"
      "komponenta 9 - 11 \nkomponenta 10 - 12 28 \n";
  for (int k = 11; k <= 25; ++k) {
    expected += "komponenta " + std::to_string(k) + " - " + std::to_string(k + 2) + " \n";
  }
  expected +=
      "komponenta 26 - 29 \n\n"
      "Naydena silno svyazannaya komponenta  -> 0 5 <-\n"
      "Naydena silno svyazannaya komponenta  -> 3 9 7 <-\n"
      "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: 1;2;4;6;8;10;11;";
  for (int v = 12; v <= 29; ++v) expected += std::to_string(v) + ";";
  expected += "\n\n";
  EXPECT_EQ(TextReport(graph), expected);
}

// The input's names stand in place of the numbers, escaped as the legend
// escapes them, in the terminal's character set.
TEST(LargeTextReportTest, ShowsTheInputsNamesAsTheLegendShowsThem) {
  std::vector<std::string> names = {"alice", "\x1B[31m", "caf\xC3\xA9", "zero\xE2\x80\x8Bwidth"};
  for (int v = 4; v < 27; ++v) names.push_back("n" + std::to_string(v));
  const Graph graph = GraphWithEdges(27, {{0, 1}, {1, 0}, {2, 3}}, names);
  const std::pair<const char*, std::string> codesets[] = {{"UTF-8", "caf\xC3\xA9"},
                                                          {"KOI8-R", "caf?"}};
  for (const auto& [codeset, cafe] : codesets) {
    SCOPED_TRACE(codeset);
    std::string expected =
        "\nV grafe naydeno 25 komponent= \n\n"
        "komponenta 1 - alice U+001B[31m \n"
        "komponenta 2 - " +
        cafe + " zeroU+200Bwidth \n";
    for (int k = 3; k <= 25; ++k) {
      expected += "komponenta " + std::to_string(k) + " - n" + std::to_string(k + 1) + " \n";
    }
    expected +=
        "\nNaydena silno svyazannaya komponenta  -> alice U+001B[31m <-\n"
        "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: " +
        cafe + ";zeroU+200Bwidth;";
    for (int v = 4; v < 27; ++v) expected += "n" + std::to_string(v) + ";";
    expected += "\n\n";
    EXPECT_EQ(TextReport(graph, codeset), expected);
  }
}

// Key 1's report of a relation on the screens, with one more component,
// `extra`, listed after the others.
std::string WithComponentAfterTheRest(std::string report, const std::string& extra) {
  const std::size_t countAt = report.find("naydeno ") + 8;
  const std::size_t countEnd = report.find(' ', countAt);
  const int count = std::stoi(report.substr(countAt, countEnd - countAt));
  report.replace(countAt, countEnd - countAt, std::to_string(count + 1));
  // Before the empty line that closes the report.
  report.insert(report.size() - 1,
                "komponenta " + std::to_string(count + 1) + " - " + extra + " \n");
  return report;
}

// Key 2's report of a relation on the screens, each component's letters
// spaced apart, with one more single vertex, `extra`, after the others.
std::string SpacedWithSingleAfterTheRest(const std::string& report, const std::string& extra) {
  const std::string strongStart = "Naydena silno svyazannaya komponenta  -> ";
  const std::string singlesStart = "Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: ";
  std::string spaced;
  bool singlesSeen = false;
  std::istringstream lines(report);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(strongStart)) {
      const std::string letters =
          line.substr(strongStart.size(), line.size() - strongStart.size() - 3);
      line = strongStart;
      for (std::size_t i = 0; i < letters.size(); ++i) (line += i > 0 ? " " : "") += letters[i];
      line += " <-";
    } else if (line.starts_with(singlesStart)) {
      line += extra + ";";
      singlesSeen = true;
    } else if (line.empty() && !singlesSeen) {
      spaced += singlesStart + extra + ";\n";
    }
    spaced += line + "\n";
  }
  return spaced;
}

// The reports of 27 vertices are those of the first 26, as the screens show
// them, with the 27th, which has no edge, after the rest: key 1's lines with
// names for letters, key 2's with the letters of a component spaced apart.
TEST(LargeTextReportTest, SaysWhatTheScreensSayOfTheFirst26) {
  std::mt19937 random(11);
  std::vector<std::string> names;
  for (const char letter : kVertexLetters) names.emplace_back(1, letter);
  names.emplace_back("last");
  for (const double density : {0.0, 0.03, 0.06, 0.1, 0.3}) {
    SCOPED_TRACE(density);
    const RelationMatrix matrix = test::RandomMatrix(random, kMaxVertices, density, true);
    const Graph small = GraphOfMatrix(matrix, kMaxVertices);
    GraphBuilder builder(kMaxVertices + 1);
    for (Vertex from = 0; from < small.VertexCount(); ++from) {
      for (const Vertex to : small.Successors(from)) builder.AddEdge(from, to);
    }
    Graph large = builder.Build();
    large.SetNames(names);

    ScriptedConsole keyOne;
    ReportComponents(keyOne, matrix, kMaxVertices);
    ScriptedConsole keyTwo;
    ReportStrongComponents(keyTwo, matrix, kMaxVertices);
    EXPECT_EQ(TextReport(large),
              WithComponentAfterTheRest(WithoutCarriageReturns(keyOne.Output()), "last") +
                  SpacedWithSingleAfterTheRest(WithoutCarriageReturns(keyTwo.Output()), "last"));
  }
}

}  // namespace
}  // namespace graphcomp
