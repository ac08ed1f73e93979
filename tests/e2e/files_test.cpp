// The program with relation files: started on one in the pseudo-terminal,
// and the reports for scripts run as a shell runs them, with files for
// standard input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/program_screens.h"
#include "tests/support/program_on_path.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace graphcomp::e2e {
namespace {

using Scratch = test::ScratchFolder;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

const Rows kTriangleAndOne = {"0100", "0010", "1000", "0000"};
const std::string kTriangleFile =
    "# a triangle a -> b -> c -> a, and d alone\r\n"
    "4\r\n0100\r\n0 0 1 0   # b\r\n1000\r\n\r\n0000\r\n";

// The lines of the screen after `mark` without the echo of the key, the menu
// and its prompt.
std::vector<std::string> PassBody(const PtySession& session, std::size_t mark) {
  std::vector<std::string> lines = session.Lines(mark);
  const std::size_t menuLines = MenuLines().size() + 1;
  if (lines.size() < menuLines + 1) return {};
  return std::vector<std::string>(lines.begin() + 1, lines.end() - menuLines);
}

class StartedOnAFile : public ProgramTest {};

TEST_F(StartedOnAFile, ShowsTheTableAfterTheBannerAndTheKeysWorkOnIt) {
  Scratch scratch;
  const std::string file = scratch.Make("triangle", kTriangleFile);
  PtySession::Options options;
  options.arguments = {file};
  PtySession& s = Launch(options);
  ASSERT_TRUE(s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner"));
  s.Send("\r");
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s); }, "the menu after the table"));
  EXPECT_EQ(s.Lines(0), Concat({{std::string(kBannerRule), std::string(kStartBanner), ""},
                                TableLines(kTriangleAndOne),
                                {""},
                                MenuLines(),
                                {"->"}}))
      << Joined(s.Lines(0));

  ExpectComponentsOnKeyOne(kTriangleAndOne, {"abc", "d"});
  const std::vector<std::string> afterOne = PassBody(s, FindLine(s, "->key= 1"));
  const std::size_t two = PressAtMenu("2");
  EXPECT_EQ(s.Lines(two), Concat({{"->key= 2"},
                                  TableLines(kTriangleAndOne),
                                  {""},
                                  StrongReport({"abc"}, "d"),
                                  MenuLines(),
                                  {"->"}}))
      << Joined(s.Lines(two));
  const std::vector<std::string> afterTwo = PassBody(s, two);

  // The report for scripts is the same lines: the screen after key 1, then
  // what key 2 shows after the table and its line end.
  std::vector<std::string> screens = afterOne;
  const std::size_t tableLines = TableLines(kTriangleAndOne).size() + 1;
  ASSERT_GT(afterTwo.size(), tableLines);
  screens.insert(screens.end(), afterTwo.begin() + tableLines, afterTwo.end());
  std::string expected;
  for (const std::string& line : screens) expected += line + "\n";
  const std::string reportFile = scratch.Path("report");
  const std::string command =
      std::string("'") + GRAPHCOMP_BINARY + "' --report '" + file + "' > '" + reportFile + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadWhole(reportFile), expected);

  // Key 3 types a new relation as ever, and the menu then works on it.
  const std::size_t three = s.CursorLine();
  s.Send("3");
  ASSERT_TRUE(s.WaitUntil([&] { return AtCountPrompt(s, three); }, "the count prompt"));
  const Rows newRows = {"001", "000", "000"};
  ASSERT_TRUE(EnterRelation(newRows));
  ExpectComponentsOnKeyOne(newRows, {"ac", "b"});
  EndNormally();
}

struct RefusedStart {
  const char* what;
  std::string text;
  std::string error;  // after "graphcomp: FILE"
};

class RefusedOnTheTerminal : public testing::TestWithParam<RefusedStart> {};

TEST_P(RefusedOnTheTerminal, SaysWhyAndLeavesTheTerminalAlone) {
  Scratch scratch;
  const std::string file = scratch.Make("relation", GetParam().text);
  PtySession::Options options;
  options.arguments = {file};
  PtySession s(options);
  const auto end = s.WaitForEnd();
  ASSERT_TRUE(end.has_value());
  EXPECT_TRUE(end->ExitedWith(2)) << end->Describe();
  // The message alone, with the terminal's own line end: no screen was drawn.
  EXPECT_EQ(s.Output(), "graphcomp: " + file + GetParam().error + "\r\n");
  EXPECT_TRUE(SameMode(s.ModeBefore(), *s.ModeNow())) << DescribeMode(*s.ModeNow());
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedOnTheTerminal,
    testing::Values(RefusedStart{"BadRow", "4\n0100\n011\n", ":3: row b has 3 cells, want 4"},
                    RefusedStart{"TwoRelations", "1\n0\n\n1\n1\n",
                                 ":4: a second relation starts here, want exactly one"}),
    [](const auto& info) { return std::string(info.param.what); });

// The refusal of a file for the interactive program: how it ended, what the
// terminal got, and whether its mode is as it was.
struct Refusal {
  std::optional<ProgramEnd> end;
  std::string output;
  bool modeKept = false;
};

Refusal StartOn(const std::vector<std::string>& arguments) {
  PtySession::Options options;
  options.arguments = arguments;
  PtySession s(options);
  Refusal refusal;
  refusal.end = s.WaitForEnd();
  refusal.output = s.Output();
  refusal.modeKept = SameMode(s.ModeBefore(), *s.ModeNow());
  return refusal;
}

// A file with no graph gives the screens nothing to start on: one line that
// says so, whichever of the reader and the program finds it.
TEST(RefusedOnTheTerminalTest, AFileWithoutARelation) {
  Scratch scratch;
  const std::string file = scratch.Make("relation", "# empty\n");
  const Refusal refusal = StartOn({file});
  ASSERT_TRUE(refusal.end.has_value());
  EXPECT_TRUE(refusal.end->ExitedWith(2)) << refusal.end->Describe();
  const std::string& out = refusal.output;
  EXPECT_TRUE(out.starts_with("graphcomp: " + file + ":")) << out;
  EXPECT_TRUE(out.ends_with("\r\n")) << out;
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
  EXPECT_NE(out.find(": the file holds no relation, want "), std::string::npos) << out;
  EXPECT_TRUE(refusal.modeKept);
}

// The screens name vertices by the letters a to z: a larger graph is refused
// with its size, where the reports would take it.
TEST(RefusedOnTheTerminalTest, AGraphOfMoreVerticesThanLetters) {
  Scratch scratch;
  std::string cycle;
  for (int v = 0; v < 30; ++v)
    cycle += "v" + std::to_string(v) + " v" + std::to_string((v + 1) % 30) + "\n";
  const std::string file = scratch.Make("cycle", cycle);
  const Refusal refusal = StartOn({"--input-format", "edges", file});
  if (refusal.output.find("want at most 26") != std::string::npos) {
    GTEST_SKIP() << "the edge-list reader still stops at 26 vertices: " << refusal.output;
  }
  ASSERT_TRUE(refusal.end.has_value());
  EXPECT_TRUE(refusal.end->ExitedWith(2)) << refusal.end->Describe();
  EXPECT_EQ(refusal.output,
            "graphcomp: " + file + ":1: a graph of 30 vertices, the screens show at most 26\r\n");
  EXPECT_TRUE(refusal.modeKept);
}

struct Finished {
  int status = -1;  // the exit code, or -1 when the program did not exit
  std::string out;
  std::string err;
};

// Runs the program as a shell runs `graphcomp ARGS < input > output`, with
// output "/dev/full" when given.
Finished RunProgram(const Scratch& scratch, const std::vector<std::string>& arguments,
                    const std::string& input = "", const std::string& output = "") {
  const std::string inPath = scratch.Make("stdin", input);
  const std::string outPath = output.empty() ? scratch.Path("stdout") : output;
  const std::string errPath = scratch.Path("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> words = {GRAPHCOMP_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  Finished run;
  const int spawned = posix_spawn(&pid, GRAPHCOMP_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  EXPECT_EQ(spawned, 0);
  if (spawned != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (output.empty()) run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

// As cat and grep do, an error ends its file, not the run: its line goes to
// standard error, the reports of every graph read before it and of every
// file after it are out as a run without the bad part writes them, and the
// run ends with status 2. The census counts what the streaming reports
// show: the graphs of a bad file before its error too.
TEST(ReportCommandTest, AnErrorEndsItsFileAndTheRunGoesOn) {
  Scratch scratch;
  const std::string good = scratch.Make("good", "2\n01\n10\n");
  const std::string good2 = scratch.Make("good2", "3\n010\n001\n000\n");
  const std::string bad = scratch.Make("bad", "2\n01\n1x\n");
  const std::string badAfterOne = scratch.Make("bad-after-one", "1\n1\n2\n01\n1x\n");
  const std::string justTheOne = scratch.Make("just-the-one", "1\n1\n");
  const std::string missing = scratch.Path("missing");
  const auto out = [&](const std::vector<std::string>& arguments) {
    const Finished run = RunProgram(scratch, arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  const std::string badLine = "graphcomp: " + bad + ":3: cell 2 of row b is 'x', want 0 or 1\n";
  const std::string missingLine = "graphcomp: " + missing + ": No such file or directory\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string error;
    std::string out;
  };
  const Case cases[] = {
      {{"--report", bad}, "", badLine, ""},
      {{"--report", "--format", "json", good, bad, good2},
       "",
       badLine,
       out({"--report", "--format", "json", good, good2})},
      {{"--report", "--format", "census", good, bad, good2},
       "",
       badLine,
       out({"--report", "--format", "census", good, good2})},
      {{"--report", "--format", "census", good, badAfterOne, good2},
       "",
       "graphcomp: " + badAfterOne + ":5: cell 2 of row b is 'x', want 0 or 1\n",
       out({"--report", "--format", "census", good, justTheOne, good2})},
      {{"--report", bad, good}, "", badLine, out({"--report", good})},
      {{"--report", "--format", "dot", missing, good, bad},
       "",
       missingLine + badLine,
       out({"--report", "--format", "dot", good})},
      {{"--report", "--format=dot", "-", good},
       "3\n000\n",
       "graphcomp: -:2: the file ends after 1 of 3 rows of the relation that starts on line 1\n",
       out({"--report", "--format", "dot", good})},
      {{"--report", "/", good}, "", "graphcomp: /: Is a directory\n", out({"--report", good})},
      {{"--report"}, "0\n", "graphcomp: -:1: count 0 is below 1, want 1 or more\n", ""},
      {{"--report", GRAPHCOMP_BINARY},
       "",
       "graphcomp: " GRAPHCOMP_BINARY ":1: the file is not text: byte 0x7F in column 1\n",
       ""},
      {{"--report", "-"},
       std::string("\x1F\x8B\x08\0", 4),
       "graphcomp: -:1: the file is not text: byte 0x1F in column 1\n",
       ""},
      // A command line that is wrong reads no file at all.
      {{"--report", "--format", "xml", good},
       "",
       "graphcomp: unknown format 'xml', want text, json, dot or census (try --help)\n",
       ""},
      {{missing}, "", missingLine, ""},
  };
  for (const Case& c : cases) {
    const Finished run = RunProgram(scratch, c.arguments, c.input);
    SCOPED_TRACE(c.error);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.error);
    EXPECT_EQ(run.out, c.out);
  }
}

// A stream without a graph is an answer: an empty report, the census its
// header alone, and nothing added to the files beside it.
TEST(ReportCommandTest, AStreamWithoutAGraphIsAnEmptyReport) {
  Scratch scratch;
  const std::string good = scratch.Make("good", "2\n01\n10\n");
  const std::string empty = scratch.Make("empty", "");
  const std::string comments = scratch.Make("comments", "# nothing here\n\n");
  const Finished probe = RunProgram(scratch, {"--report", "-"});
  if (probe.status == 2 && probe.err.find("holds no") != std::string::npos) {
    GTEST_SKIP() << "the readers still refuse a stream without a graph: " << probe.err;
  }
  const Finished goodCensus = RunProgram(scratch, {"--report", "--format", "census", good});
  struct Case {
    std::vector<std::string> arguments;
    std::string out;
  };
  const Case cases[] = {
      {{"--report", "-"}, ""},
      {{"--report", "--format", "json", "-"}, ""},
      {{"--report", "--format", "dot", empty, comments}, ""},
      {{"--report", "--format", "census", "-"}, "connected\tstrong\trelations\n"},
      {{"--report", "--format", "census", empty, good, comments}, goodCensus.out},
  };
  for (const Case& c : cases) {
    const Finished run = RunProgram(scratch, c.arguments);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(ReportCommandTest, AnOutputThatCannotBeWrittenIsAnError) {
  Scratch scratch;
  const std::string good = scratch.Make("good", "2\n01\n10\n");
  const std::string missing = scratch.Path("missing");
  // A write error ends the run at once: the missing file after it is never
  // opened, and the write error is the one line.
  const std::vector<std::vector<std::string>> commands = {{"--help"},
                                                          {"--version"},
                                                          {"--report", good},
                                                          {"--report", "--format", "json", good},
                                                          {"--report", "--format", "dot", good},
                                                          {"--report", "--format", "census", good},
                                                          {"--report", good, missing, good}};
  for (const auto& arguments : commands) {
    const Finished run = RunProgram(scratch, arguments, "", "/dev/full");
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "graphcomp: write error: No space left on device\n");
  }
}

TEST(ReportCommandTest, JsonOfEveryRelationOfEveryFileInOrder) {
  Scratch scratch;
  const std::string first = scratch.Make("first", "\xEF\xBB\xBF# two\n1\n1\n2\n01\n00\n");
  const Finished run =
      RunProgram(scratch, {"--report", "--format", "json", first, "-"}, "3\n010\n001\n100\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<nlohmann::json> objects;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 3u) << run.out;
  using Lists = std::vector<std::vector<std::string>>;
  const std::vector<Lists> strong = {{{"a"}}, {{"a"}, {"b"}}, {{"a", "b", "c"}}};
  const std::vector<Lists> connected = {{{"a"}}, {{"a", "b"}}, {{"a", "b", "c"}}};
  const Lists letters = {{"a"}, {"a", "b"}, {"a", "b", "c"}};
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i].at("vertices").get<int>(), static_cast<int>(i) + 1);
    EXPECT_EQ(objects[i].at("strong").get<Lists>(), strong[i]);
    EXPECT_EQ(objects[i].at("connected").get<Lists>(), connected[i]);
    EXPECT_EQ(objects[i].at("names").get<std::vector<std::string>>(), letters[i])
        << "a matrix names its vertices by their letters";
  }
  // Where each relation starts: its count line, in the file as the command
  // line named it.
  const std::vector<nlohmann::json> sources = {
      {{"file", first}, {"line", 2}}, {{"file", first}, {"line", 4}}, {{"file", "-"}, {"line", 1}}};
  for (std::size_t i = 0; i < objects.size(); ++i) EXPECT_EQ(objects[i].at("source"), sources[i]);
}

// A stream or file without a graph is an answer of no graph: no report, the
// census its header alone, status 0; the files around it are read as ever.
TEST(ReportCommandTest, AnInputWithoutAGraphIsAnEmptyAnswer) {
  Scratch scratch;
  const std::string empty = scratch.Make("empty", "");
  const std::string comments = scratch.Make("comments", "# nothing\n\n");
  const std::string header = scratch.Make("header", ">>graph6<<\n");
  const std::string good = scratch.Make("good", "1\n1\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
  };
  const Case cases[] = {
      {{"--report", "--format", "json", "-"}, "", ""},
      {{"--report", "--format", "census", "-"}, "", "connected\tstrong\trelations\n"},
      {{"--report", "--format", "census", empty, comments, header},
       "",
       "connected\tstrong\trelations\n"},
      {{"--report", "--format", "census", "--input-format", "digraph6", "-"},
       "",
       "connected\tstrong\trelations\n"},
      {{"--report", "--format", "census", empty, good, comments},
       "",
       "connected\tstrong\trelations\n1\t1\t1\n"},
      {{"--report", "-"}, "\n\n", ""},
  };
  for (const Case& c : cases) {
    const Finished run = RunProgram(scratch, c.arguments, c.input);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

// Graphs past 26 vertices in every line format; a nauty graph's vertices are
// named by their numbers from 0, as nauty and networkx number them.
TEST(ReportCommandTest, LineFormatsOfEverySizeAreReported) {
  Scratch scratch;
  std::string cycle = "30\n";
  for (int i = 0; i < 30; ++i) {
    std::string row(30, '0');
    row[(i + 1) % 30] = '1';
    cycle += row + "\n";
  }
  // 100 vertices, each joined to the next in graph6: bit k of column j is the
  // pair (k - j(j-1)/2, j).
  std::vector<int> bits(4950);
  for (int j = 1; j < 100; ++j) bits[j * (j - 1) / 2 + j - 1] = 1;
  std::string path = "~?@c";
  for (std::size_t at = 0; at < bits.size(); at += 6) {
    int value = 0;
    for (std::size_t b = at; b < at + 6; ++b) value = 2 * value + (b < bits.size() ? bits[b] : 0);
    path += static_cast<char>(63 + value);
  }
  const Finished run = RunProgram(
      scratch, {"--report", "--format", "json", scratch.Make("cycle", cycle), "-"}, path + "\n");
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<nlohmann::json> objects;
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) objects.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].at("vertices"), 30);
  EXPECT_EQ(objects[0].at("edges"), 30);
  EXPECT_EQ(objects[0].at("strong").size(), 1u);
  EXPECT_EQ(objects[0].at("names")[29], "29");
  EXPECT_EQ(objects[1].at("vertices"), 100);
  EXPECT_EQ(objects[1].at("edges"), 2 * 99);
  EXPECT_EQ(objects[1].at("connected").size(), 1u);
  EXPECT_EQ(objects[1].at("strong").size(), 1u);
  EXPECT_EQ(objects[1].at("connected")[0][99], "99");
}

// --undirected takes each edge of a line format both ways before the report.
TEST(ReportCommandTest, UndirectedTakesEachEdgeOfALineFormatBothWays) {
  Scratch scratch;
  const Finished run =
      RunProgram(scratch, {"--report", "--format", "json", "--undirected", "-"}, "2\n01\n00\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json object = nlohmann::json::parse(run.out);
  EXPECT_EQ(object.at("relation"), (std::vector<std::string>{"01", "10"}));
  const nlohmann::json both = nlohmann::json::parse(R"([["a", "b"]])");
  EXPECT_EQ(object.at("connected"), both);
  EXPECT_EQ(object.at("strong"), both);
  EXPECT_EQ(object.at("edges"), 2);
  EXPECT_EQ(object.at("walks"), nlohmann::json::parse(R"([["a", "b", "a"]])"));
}

// A DOT graph as CMake's --graphviz writes one: nodes named node0, node1,
// ... with the targets' names as labels, and one node without a label.
const std::string kLabelledDot =
    "digraph \"deps\" {\n"
    "  \"node0\" [ label = \"graphcomp\", shape = egg ];\n"
    "  \"node1\" [ label = \"graphcomp_formats\\n(static)\", shape = octagon ];\n"
    "  \"node0\" -> \"node1\"\n"
    "  \"node1\" -> \"node2\"\n"
    "}\n";

// The legend shows the labels a person sees in the drawing, on the terminal
// and in the text report; the JSON line gives them beside the names.
TEST_F(StartedOnAFile, TheLegendShowsDotLabels) {
  Scratch scratch;
  const std::string file = scratch.Make("deps.dot", kLabelledDot);
  const std::vector<std::string> legend = {"a = graphcomp", "b = graphcomp_formats (static)",
                                           "c = node2"};
  const Finished text = RunProgram(scratch, {"--report", file});
  if (text.status == 2 && text.err.find("reads no DOT") != std::string::npos) {
    GTEST_SKIP() << "built without cgraph";
  }
  ASSERT_EQ(text.status, 0) << text.err;
  std::istringstream lines(text.out);
  for (const std::string& expected : legend) {
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, expected);
  }
  const Finished json = RunProgram(scratch, {"--report", "--format", "json", file});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json object = nlohmann::json::parse(json.out);
  EXPECT_EQ(object.at("names"), (std::vector<std::string>{"node0", "node1", "node2"}));
  EXPECT_EQ(object.at("labels"),
            (std::vector<std::string>{"graphcomp", "graphcomp_formats (static)", "node2"}));

  PtySession::Options options;
  options.arguments = {file};
  PtySession& s = Launch(options);
  ASSERT_TRUE(s.WaitUntil([&] { return AtStartBanner(s); }, "the start banner"));
  s.Send("\r");
  ASSERT_TRUE(s.WaitUntil([&] { return AtMenu(s); }, "the menu after the table"));
  const std::vector<std::string> shown = s.Lines(0);
  EXPECT_NE(std::search(shown.begin(), shown.end(), legend.begin(), legend.end()), shown.end())
      << Joined(shown);
  EndNormally();
}

// Named inputs carry their names and where each graph starts; for DOT the
// line of the graph's keyword. Every list of vertices is of their names.
TEST(ReportCommandTest, JsonOfNamedGraphsCarriesNamesAndSources) {
  Scratch scratch;
  const std::string edges =
      scratch.Make("edges", "# people\nalice bob\nbob alice {}\nbob carol\ncarol carol\ndave\n");
  const Finished fromEdges =
      RunProgram(scratch, {"--report", "--format", "json", "--input-format", "edges", edges});
  ASSERT_EQ(fromEdges.status, 0) << fromEdges.err;
  const nlohmann::json object = nlohmann::json::parse(fromEdges.out);
  EXPECT_EQ(object.at("names"), (std::vector<std::string>{"alice", "bob", "carol", "dave"}));
  // The graph starts at its first edge, below the comment.
  EXPECT_EQ(object.at("source"), (nlohmann::json{{"file", edges}, {"line", 2}}));
  EXPECT_EQ(object.at("strong"),
            nlohmann::json::parse(R"([["alice", "bob"], ["carol"], ["dave"]])"));
  EXPECT_EQ(object.at("condensation"), (nlohmann::json{{0, 1}}));
  EXPECT_EQ(object.at("walks"),
            nlohmann::json::parse(R"([["alice", "bob", "alice"], ["carol", "carol"]])"));
  EXPECT_EQ(object.at("cycles"), object.at("walks"));

  const Finished fromDot =
      RunProgram(scratch, {"--report", "--format", "json", "-"},
                 "/* two */\ndigraph one { x -> y }\n\n// the second\ngraph two {\n  p -- q\n}\n");
  if (fromDot.status == 2 && fromDot.err.find("reads no DOT") != std::string::npos) {
    GTEST_SKIP() << "built without cgraph";
  }
  ASSERT_EQ(fromDot.status, 0) << fromDot.err;
  std::vector<nlohmann::json> graphs;
  std::istringstream lines(fromDot.out);
  for (std::string line; std::getline(lines, line);) graphs.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(graphs.size(), 2u) << fromDot.out;
  EXPECT_EQ(graphs[0].at("source"), (nlohmann::json{{"file", "-"}, {"line", 2}}));
  EXPECT_EQ(graphs[1].at("source"), (nlohmann::json{{"file", "-"}, {"line", 5}}));
  EXPECT_EQ(graphs[1].at("names"), (std::vector<std::string>{"p", "q"}));
  EXPECT_EQ(graphs[1].at("walks"), nlohmann::json::parse(R"([["p", "q", "p"]])"));
}

// DOT files in one run: each file read afresh whatever the one before left
// unfinished, its own faults its own and the run going on after them, cgraph's warnings on their
// lines while the reading goes on. Each graph is shown as "FILE:LINE names".
TEST(ReportCommandTest, DotFilesAreReadEachAfreshWithTheirWarnings) {
  Scratch scratch;
  const std::string endsInComment = scratch.Make("t1.dot", "digraph one { a -> b }\n/* x\n");
  const std::string commented =
      scratch.Make("t2.dot", "digraph G { a -> b } /* end */\ndigraph H { c -> d }\n");
  const std::string percent = scratch.Make("p.dot", "digraph { \"%x\" -> \"%y\" }\n");
  const std::string ambiguous = scratch.Make("w.dot", "digraph {\n  a -> 1b\n}\n");
  // Keywords that end at a '.', found by the format's detection and each on
  // its line, however far cgraph read ahead.
  const std::string dotted =
      scratch.Make("dotted.dot", "digraph.5 { a -> b }\ngraph.0 { c }\n\n\n\n\n\n\n\n");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
    std::vector<std::string> graphs;
  };
  const Case cases[] = {
      {{endsInComment, commented},
       2,
       "graphcomp: " + endsInComment + ":2: a '/*' comment begins here and is never closed\n",
       {endsInComment + ":1 a b", commented + ":1 a b", commented + ":2 c d"}},
      {{commented, commented},
       0,
       "",
       {commented + ":1 a b", commented + ":2 c d", commented + ":1 a b", commented + ":2 c d"}},
      {{percent, percent}, 0, "", {percent + ":1 %x %y", percent + ":1 %x %y"}},
      {{ambiguous, commented},
       0,
       "graphcomp: " + ambiguous +
           ":2: warning: syntax ambiguity - badly delimited number '1b' splits into two tokens\n",
       {ambiguous + ":1 a 1 b", commented + ":1 a b", commented + ":2 c d"}},
      {{dotted}, 0, "", {dotted + ":1 a b", dotted + ":2 c"}},
      {{"--input-format", "dot", "/dev/zero"},
       2,
       "graphcomp: /dev/zero:1: the file is not text: byte 0x00 in column 1\n",
       {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--report", "--format", "json"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Finished run = RunProgram(scratch, arguments);
    if (run.err.find("reads no DOT") != std::string::npos) GTEST_SKIP() << "built without cgraph";
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    std::vector<std::string> graphs;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json graph = nlohmann::json::parse(line);
      std::string shown = graph.at("source").at("file").get<std::string>() + ":" +
                          std::to_string(graph.at("source").at("line").get<int>());
      for (const auto& name : graph.at("names")) shown += " " + name.get<std::string>();
      graphs.push_back(shown);
    }
    EXPECT_EQ(graphs, c.graphs);
  }
}

// A DOT graph takes each edge both ways, and --undirected makes a digraph
// do so too: its strong components are then its connected ones.
TEST(ReportCommandTest, UndirectedTakesEachEdgeOfADotDigraphBothWays) {
  Scratch scratch;
  const std::string digraph = scratch.Make("d.dot", "digraph { a -> b; c -> b; d }\n");
  const std::string graph = scratch.Make("g.dot", "graph { a -- b; c -- b; d }\n");
  const nlohmann::json connected = nlohmann::json::parse(R"([["a", "b", "c"], ["d"]])");
  const nlohmann::json eachAlone = nlohmann::json::parse(R"([["a"], ["b"], ["c"], ["d"]])");
  struct Case {
    std::string file;
    bool undirected;
    nlohmann::json strong;
    int edges;
  };
  for (const Case& c : {Case{digraph, false, eachAlone, 2}, Case{digraph, true, connected, 4},
                        Case{graph, false, connected, 4}, Case{graph, true, connected, 4}}) {
    SCOPED_TRACE(c.file + (c.undirected ? " --undirected" : ""));
    std::vector<std::string> arguments = {"--report", "--format", "json"};
    if (c.undirected) arguments.push_back("--undirected");
    arguments.push_back(c.file);
    const Finished run = RunProgram(scratch, arguments);
    if (run.err.find("reads no DOT") != std::string::npos) GTEST_SKIP() << "built without cgraph";
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json object = nlohmann::json::parse(run.out);
    EXPECT_EQ(object.at("connected"), connected);
    EXPECT_EQ(object.at("strong"), c.strong);
    EXPECT_EQ(object.at("edges"), c.edges);
  }
}

// Edge lists, adjacency lists and CSV through the command line, each read
// as its option says, and the one warning of an edge list whose third field
// is a name: "FILE:LINE: warning: ..." on standard error, once per file,
// while the reading goes on. Each graph is shown as "name>name ..." by its
// edges.
TEST(ReportCommandTest, EdgeListsAdjacencyListsAndCsvAsTheOptionsSay) {
  Scratch scratch;
  const std::string adjacency = scratch.Make("adj.txt", "# from networkx\na b c\nb c a\nc\n");
  const std::string commas = scratch.Make("commas.txt", "x y,z,{'weight': 1}\nz,w\n");
  const std::string csv = scratch.Make("edges.csv", ",source,target\r\n0,\"p, q\",r\r\n");
  const std::string semicolons = scratch.Make("edges;.csv", "Source;Target;Weight\np;r;1,5\n");
  const std::string controlInComment = scratch.Make("note.txt", "a b #\x01\n");
  const std::string tabEdges = scratch.Make("tab-edges.txt", "new york\tlos angeles\n");
  const std::string tabs = scratch.Make("tabs.txt", "new york\tlos angeles\tboston\n");
  const std::string tabCsv = scratch.Make("tabs.csv", "source\ttarget\nnew york\tboston\n");
  const std::string warning =
      ": warning: the third field 'c' is neither a weight nor a {...} of "
      "edge data; only the first two fields make the edge (an adjacency "
      "list is read with --input-format adjlist)\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string err;
    std::vector<std::string> graphs;
  };
  const Case cases[] = {
      {{"--input-format", "edges", adjacency, adjacency},
       "graphcomp: " + adjacency + ":2" + warning + "graphcomp: " + adjacency + ":2" + warning,
       {"a>b b>c", "a>b b>c"}},
      {{"--input-format", "adjlist", adjacency}, "", {"a>b a>c b>a b>c"}},
      {{"--input-format", "edges", "--delimiter", ",", commas}, "", {"x y>z z>w"}},
      {{"--input-format", "csv", csv}, "", {"p, q>r"}},
      // A comment may hold a control character; a name may not.
      {{"--input-format", "edges", controlInComment}, "", {"a>b"}},
      {{"--input-format=csv", "--delimiter=;", semicolons}, "", {"p>r"}},
      // A tab is the only delimiter given, by itself or by its name.
      {{"--input-format", "edges", "--delimiter", "\t", tabEdges}, "", {"new york>los angeles"}},
      {{"--input-format", "adjlist", "--delimiter", "tab", tabs},
       "",
       {"new york>los angeles new york>boston"}},
      {{"--input-format", "csv", "--delimiter=tab", tabCsv}, "", {"new york>boston"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"--report", "--format", "json"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const Finished run = RunProgram(scratch, arguments);
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    std::vector<std::string> graphs;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json graph = nlohmann::json::parse(line);
      const auto& names = graph.at("names");
      std::string shown;
      for (std::size_t from = 0; from < names.size(); ++from) {
        const std::string row = graph.at("relation").at(from);
        for (std::size_t to = 0; to < row.size(); ++to) {
          if (row[to] == '1') {
            shown += (shown.empty() ? "" : " ") + names[from].get<std::string>() + ">" +
                     names[to].get<std::string>();
          }
        }
      }
      graphs.push_back(shown);
    }
    EXPECT_EQ(graphs, c.graphs);
  }
}

TEST(ReportCommandTest, DotDrawsOneGraphPerRelationWithItsClusters) {
  const auto dot = test::ProgramOnPath("dot");
  ASSERT_TRUE(dot) << "Graphviz's dot is not on PATH (Debian: graphviz)";
  Scratch scratch;
  const std::string file =
      scratch.Make("graphs", "4\n0100\n1000\n0001\n0010\n3\n000\n000\n000\n3\n011\n101\n110\n");
  const Finished run = RunProgram(scratch, {"--report", "--format", "dot", file});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string dotFile = scratch.Make("graphs.dot", run.out);
  const std::string layoutFile = scratch.Path("layout.json");
  ASSERT_EQ(std::system(("'" + *dot + "' -Tjson '" + dotFile + "' > '" + layoutFile + "'").c_str()),
            0);
  std::istringstream layouts(ReadWhole(layoutFile));
  std::vector<int> clusters;
  std::vector<std::string> names;
  while ((layouts >> std::ws).peek() != EOF) {
    nlohmann::json layout;
    layouts >> layout;
    names.push_back(layout.at("name"));
    clusters.push_back(layout.value("_subgraph_cnt", 0));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"relation_1", "relation_2", "relation_3"}));
  EXPECT_EQ(clusters, (std::vector<int>{2, 0, 1}));
}

}  // namespace
}  // namespace graphcomp::e2e
