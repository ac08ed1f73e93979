// CSV edges: the files of pandas, Gephi and spreadsheets, RFC 4180's quoting
// and line ends, the columns chosen by the header, and every refusal on its
// line.
#include "input/csv_edges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/edge_list.h"
#include "tests/support/networkx_graphs.h"

namespace graphcomp {
namespace {

using test::EdgeNames;
using test::EdgesByName;

// Checks ReadCsvEdges by tables: a row holds a whole CSV text and what reading it must give, and
// one test body runs per row. The reader answers with a variant, so a body first settles which
// alternative it holds and only then looks at the graph or the error. Accepted texts are compared
// by vertex order, named edges and starting line, refused ones by line and exact message. Two
// tests stand outside the tables: one for texts without a record, and one that reads generated
// files back and compares their components with networkx's.
struct ReadCase {
  std::string name;
  std::string text;
  // In vertex order, which is the order of first mention, a record's source before its target even
  // when the target's column comes first: "TARGET , Source" over "x,y" gives y, then x.
  std::vector<std::string> names;
  EdgeNames edges;
  int line;
  // A row that leaves this out reads with the defaults, under which commas part the fields and an
  // edge runs one way only.
  CsvSettings settings = {};
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name with a
// failure; without it the struct would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class CsvReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(CsvReadTest, GivesTheNamesInOrderAndTheEdges) {
  const ReadCase& c = GetParam();
  const auto read = ReadCsvEdges(c.text, c.settings);
  // Has to be fatal, since std::get on the wrong alternative would throw in the next statement.
  // The streamed part is evaluated only on failure, so taking the InputError there cannot throw
  // for a text that was read.
  ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
  const ReadGraph& graph = std::get<ReadGraph>(read);
  EXPECT_EQ(graph.graph.Names(), c.names);
  EXPECT_EQ(EdgesByName(graph.graph), c.edges);
  EXPECT_EQ(graph.line, c.line);
}

// The header picks the columns only when it names both a source and a target: "from,to,source" has
// no target, so "a,b,c" gives a to b and the third column is passed over. Case and blanks around a
// header's name do not count, while blanks in a record do, so " a " keeps both of its own. In the
// quoted row the doubled quotes shrink to one each, and the second record's "a, b" is the same
// vertex as the first one's, which leaves three names for four fields.
INSTANTIATE_TEST_SUITE_P(
    Files, CsvReadTest,
    testing::Values(
        ReadCase{"pandas' to_csv: the index first, then source and target",
                 ",source,target,weight\n0,b,a,1\n1,a,c,2\n",
                 {"b", "a", "c"},
                 {{"b", "a"}, {"a", "c"}},
                 2},
        ReadCase{"Gephi's columns, in any case",
                 "Source,Target,Type,Id,Weight\r\nn1,n2,Directed,0,1.0\r\n",
                 {"n1", "n2"},
                 {{"n1", "n2"}},
                 2},
        ReadCase{"target before source", "TARGET , Source\nx,y\n", {"y", "x"}, {{"y", "x"}}, 2},
        ReadCase{"no source and target: the first two columns",
                 "from,to,source\na,b,c\n",
                 {"a", "b"},
                 {{"a", "b"}},
                 2},
        ReadCase{"quoted fields hold the delimiter, doubled quotes and line ends",
                 "source,target,label\n\"a, b\",\"say \"\"hi\"\"\",\"two\nlines\"\nc,\"a, b\",\n",
                 {"a, b", "say \"hi\"", "c"},
                 {{"a, b", "say \"hi\""}, {"c", "a, b"}},
                 2},
        ReadCase{"spaces are part of a field", "s,t\n a ,b\n", {" a ", "b"}, {{" a ", "b"}}, 2},
        ReadCase{"a byte order mark, empty lines, an empty quoted field elsewhere",
                 "\xEF\xBB\xBFsource,target,note\n\nx,y,\"\"\n\ny,x\n",
                 {"x", "y"},
                 {{"x", "y"}, {"y", "x"}},
                 3},
        ReadCase{"no final line end, a loop, a repeat", "a,b\nc,c\nc,c", {"c"}, {{"c", "c"}}, 2},
        ReadCase{"undirected",
                 "s,t\nx,y\n",
                 {"x", "y"},
                 {{"x", "y"}, {"y", "x"}},
                 2,
                 {.undirected = true}},
        ReadCase{"semicolons",
                 "source;target\n\"a;b\";c\n",
                 {"a;b", "c"},
                 {{"a;b", "c"}},
                 2,
                 {.delimiter = ';'}},
        ReadCase{"tabs, blanks inside names",
                 "source\ttarget\nnew york\t\"los angeles\"\n",
                 {"new york", "los angeles"},
                 {{"new york", "los angeles"}},
                 2,
                 {.delimiter = '\t'}}));

// The shortest records and the ends of quoted fields taken, each beside a
// refusal of the same shape below.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, CsvReadTest,
    testing::Values(ReadCase{"exactly the fields up to the target",
                             ",source,target\n0,a,b\n",
                             {"a", "b"},
                             {{"a", "b"}},
                             2},
                    ReadCase{"exactly the fields up to a source after the target",
                             "target,x,source\nb,y,a\n",
                             {"a", "b"},
                             {{"a", "b"}},
                             2},
                    ReadCase{"a closing quote before the delimiter and before CR LF",
                             "s,t\r\n\"a\",\"b\"\r\n",
                             {"a", "b"},
                             {{"a", "b"}},
                             2},
                    ReadCase{"a doubled quote before the closing one",
                             "s,t\n\"a\"\"\",\"\"\"b\"\n",
                             {"a\"", "\"b"},
                             {{"a\"", "\"b"}},
                             2},
                    ReadCase{"a closing quote on a later line, before CR LF",
                             "s,t,note\r\nd,e,\"two\r\nlines\"\r\n",
                             {"d", "e"},
                             {{"d", "e"}},
                             2}));

using test::RefusalCase;

class CsvRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(CsvRefusalTest, NamesTheLineAndQuotesNoRawByte) {
  const RefusalCase& c = GetParam();
  // The settings are left at their defaults, which is why the messages in the table below want ','
  // after a closing quote.
  test::ExpectRefusal(ReadCsvEdges(c.text), c.line, c.what);
}

// An empty file and a header alone hold no graph: an empty answer, not an
// error, as pandas writes the edges of an edgeless graph.
TEST(CsvEmptyTest, AHeaderAloneHoldsNoGraph) {
  // The third text ends in a blank CR LF line, which is skipped rather than taken for a record of
  // one empty field. A line holding only "" is such a record, and the table below has it refused
  // for having 1 field.
  for (const std::string_view text : {"", "source,target\n", "source,target\r\n\r\n"}) {
    SCOPED_TRACE(text);
    const auto read = ReadCsvEdges(text, {});
    ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
    EXPECT_EQ(std::get<ReadGraph>(read).graph.VertexCount(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CsvRefusalTest,
    testing::Values(
        RefusalCase{"a header of one column", "name\na\n", 1,
                    "the header row names 1 column, want at least two: the source and the target"},
        RefusalCase{"a record too short for the target", ",source,target\n0,a\n", 2,
                    "the record has 2 fields, want at least 3 (the source in column 2, the "
                    "target in column 3)"},
        RefusalCase{"a record too short for a source after the target",
                    "target,x,source\nb,y,a\nb,y\n", 3,
                    "the record has 2 fields, want at least 3 (the source in column 3, the "
                    "target in column 1)"},
        RefusalCase{"a record of one field", "s,t\na,b\na\n", 3,
                    "the record has 1 field, want at least 2 (the source in column 1, the "
                    "target in column 2)"},
        RefusalCase{"a record of one empty quoted field", "s,t\n\"\"\n", 2,
                    "the record has 1 field, want at least 2 (the source in column 1, the "
                    "target in column 2)"},
        RefusalCase{"an empty source", "s,t\n,b\n", 2,
                    "no name in the source field (column 1), want one"},
        RefusalCase{"an empty quoted target", "s,t\na,\"\"\n", 2,
                    "no name in the target field (column 2), want one"},
        RefusalCase{"a line end in a name", "s,t\n\"a\nb\",c\n", 3,
                    "control character U+000A in the source field (column 1), want a printable "
                    "name"},
        RefusalCase{"a quote inside an unquoted field", "s,t\nab\"c,d\n", 2,
                    "a quote inside the unquoted 1st field, want the whole field quoted with the "
                    "quote doubled"},
        RefusalCase{"text after a closing quote", "s,t\n\"a\"b,c\n", 2,
                    "'b,c' after the closing quote of 1st field, want ',' or the end of the line"},
        RefusalCase{"a space after a closing quote", "s,t\n\"a\" ,c\n", 2,
                    "' ,c' after the closing quote of 1st field, want ',' or the end of the line"},
        RefusalCase{"a space after the closing quote of the last field", "s,t\n\"a\",\"b\" \n", 2,
                    "' ' after the closing quote of 2nd field, want ',' or the end of the line"},
        RefusalCase{"text after a doubled quote and the closing one", "s,t\na,\"b\"\"\"x\n", 2,
                    "'x' after the closing quote of 2nd field, want ',' or the end of the line"},
        RefusalCase{"text after a quote closed on a later line", "s,t\n\"a\nb\"x,c\n", 3,
                    "'x,c' after the closing quote of 1st field, want ',' or the end of the line"},
        RefusalCase{"text after a closing quote, 10 characters shown whole",
                    "s,t\n\"a\"bcdefghi,c\n", 2,
                    "'bcdefghi,c' after the closing quote of 1st field, want ',' or the end of the "
                    "line"},
        RefusalCase{"text after a closing quote, past 10 characters cut", "s,t\n\"a\"bcdefghi,cd\n",
                    2,
                    "'bcdefghi,c...' after the closing quote of 1st field, want ',' or the end of "
                    "the line"},
        RefusalCase{"a quote that never closes", "s,t\na,b\nc,\"d\ne,f\n", 3,
                    "a quoted field starts here and never ends"},
        RefusalCase{"a byte that is not UTF-8", "s,t\na,\xC3\xA4\xE9\n", 2,
                    "byte 0xE9 in column 4 is not UTF-8"},
        RefusalCase{"a NUL", std::string("s,t\na,b\0\n", 9), 2,
                    "the file is not text: byte 0x00 in column 4"},
        RefusalCase{"a name over the most bytes", "s,t\na," + std::string(kMostNameBytes + 1, 'n'),
                    2,
                    "the name '" + std::string(40, 'n') +
                        "...' in the target field (column 2) is 65537 bytes long, want at most "
                        "65536"},
        RefusalCase{"a record over the most bytes, across lines",
                    "s,t\n\"" + std::string(kMostCsvRecord / 2, 'x') + "\n" +
                        std::string(kMostCsvRecord / 2, 'x') + "\",b\n",
                    3, "the record is longer than 262144 bytes, want at most 262144"}));

// pandas' to_pandas_edgelist(...).to_csv() (the index first, then source,
// target and weight) and a CSV of Gephi's columns written by Python's csv
// module, names with blanks, commas and quotes among them: read back, the
// components are networkx's. Neither holds a vertex without edges.
TEST(CsvNetworkxTest, PandasAndGephiFilesGiveNetworkxsComponents) {
  for (const char* mode : {"pandas-csv", "gephi-csv"}) {
    SCOPED_TRACE(mode);
    test::ForEachNetworkxFile(
        mode, 150, 13, [](const std::string& text, const nlohmann::json& graph) {
          // Direction comes from the graph's JSON, as the reader takes edges both ways only when
          // its settings ask for it. Reading an undirected graph one way would split strong
          // components that its edges hold together.
          const auto read = ReadCsvEdges(
              text, {.undirected = graph.at("undirected").get<bool>(), .delimiter = ','});
          // A fatal failure here leaves only the lambda, not the test around it, but that is
          // enough to keep the next line from taking a graph out of an error.
          ASSERT_TRUE(std::holds_alternative<ReadGraph>(read)) << std::get<InputError>(read).what;
          test::ExpectComponentsOfNetworkx(std::get<ReadGraph>(read).graph, graph);
        });
  }
}

}  // namespace
}  // namespace graphcomp
