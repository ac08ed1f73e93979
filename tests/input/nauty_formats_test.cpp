// Reading nauty's graph6, sparse6 and digraph6 lines: against what networkx
// and nauty's own tools write, against a plain digraph6 reader written from
// the format's description, every refusal with its words, and which first
// lines make a file a nauty file.
#include "input/nauty_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/graph_edges.h"
#include "tests/support/program_on_path.h"

namespace graphcomp {
namespace {

// The edges of a graph, 0-based as the formats number vertices, in order; an
// undirected one lists each edge once, lower vertex first.
using Edges = std::vector<test::Edge>;
using test::EdgesInRowOrder;

void ExpectSymmetric(const Graph& graph) {
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      EXPECT_TRUE(graph.HasEdge(to, from)) << from << "-" << to;
    }
  }
}

// What a command writes on its standard output; the test fails when it does
// not exit with 0.
std::string OutputOf(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe == nullptr) return {};
  std::string output;
  char buffer[65536];
  for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, count);
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string NautyTool(const std::string& name) {
  const auto path = test::ProgramOnPath("nauty-" + name);
  EXPECT_TRUE(path) << "nauty-" << name << " is not on PATH (Debian: nauty)";
  return path.value_or("false");
}

// What a refusal says; nothing for a line taken.
std::optional<std::string> WhatOf(const std::optional<InputError>& error) {
  if (!error) return std::nullopt;
  return error->what;
}

Graph Decoded(InputFormat format, const std::string& line, bool bothWays = false) {
  Graph graph;
  const auto error = WhatOf(ReadNautyLine(format, line, graph, bothWays));
  EXPECT_FALSE(error) << line << ": " << error.value_or("");
  return graph;
}

// ---------------------------------------------------------------------------
// digraph6 as its description reads, one bit at a time, for comparison.

struct Digraph {
  int vertexCount = 0;
  std::vector<std::vector<bool>> arcs;  // arcs[from][to]
};

std::optional<Digraph> ReferenceDigraph6(std::string_view line) {
  const std::string_view header = ">>digraph6<<";
  if (line.substr(0, header.size()) == header) line.remove_prefix(header.size());
  if (line.empty() || line[0] != '&') return std::nullopt;
  std::vector<int> values;
  for (const char byte : line.substr(1)) {
    const int value = static_cast<unsigned char>(byte) - 63;
    if (value < 0 || value > 63) return std::nullopt;
    values.push_back(value);
  }
  std::size_t next = 0;
  long long vertices = 0;
  if (!values.empty() && values[0] < 63) {
    vertices = values[0];
    next = 1;
  } else {
    const std::size_t countBytes = values.size() >= 2 && values[1] == 63 ? 8 : 4;
    if (values.size() < countBytes) return std::nullopt;
    for (std::size_t i = countBytes == 8 ? 2 : 1; i < countBytes; ++i) {
      vertices = vertices * 64 + values[i];
    }
    next = countBytes;
  }
  // Enough for the graphs of the tests; the bits are held one by one.
  if (vertices > 4096) return std::nullopt;
  std::vector<bool> bits;
  for (std::size_t i = next; i < values.size(); ++i) {
    for (int bit = 5; bit >= 0; --bit) bits.push_back(((values[i] >> bit) & 1) != 0);
  }
  const auto n = static_cast<std::size_t>(vertices);
  if (values.size() - next != (n * n + 5) / 6) return std::nullopt;
  for (std::size_t i = n * n; i < bits.size(); ++i) {
    if (bits[i]) return std::nullopt;
  }
  Digraph digraph{static_cast<int>(n), std::vector<std::vector<bool>>(n, std::vector<bool>(n))};
  for (std::size_t from = 0; from < n; ++from) {
    for (std::size_t to = 0; to < n; ++to) digraph.arcs[from][to] = bits[from * n + to];
  }
  return digraph;
}

// The vertex count as the formats write it: one byte below 63, else 126 and
// three bytes, else 126 126 and six bytes.
std::string CountOf(std::uint64_t n) {
  const auto sixBits = [&](int bytes) {
    std::string text;
    for (int i = bytes - 1; i >= 0; --i) text += static_cast<char>(63 + ((n >> (6 * i)) & 63));
    return text;
  };
  if (n < 63) return sixBits(1);
  if (n <= 258047) return "~" + sixBits(3);
  return "~~" + sixBits(6);
}

// The digraph6 line of a digraph, as the description writes it.
std::string Digraph6Of(const Digraph& digraph) {
  std::string line = "&" + CountOf(static_cast<std::uint64_t>(digraph.vertexCount));
  std::vector<bool> bits;
  for (const auto& row : digraph.arcs) bits.insert(bits.end(), row.begin(), row.end());
  while (bits.size() % 6 != 0) bits.push_back(false);
  for (std::size_t i = 0; i < bits.size(); i += 6) {
    int value = 0;
    for (std::size_t bit = 0; bit < 6; ++bit) value = value * 2 + (bits[i + bit] ? 1 : 0);
    line += static_cast<char>(63 + value);
  }
  return line;
}

void ExpectSameDigraph(const Graph& graph, const Digraph& digraph) {
  ASSERT_EQ(graph.VertexCount(), static_cast<Vertex>(digraph.vertexCount));
  Edges expected;
  for (int from = 0; from < digraph.vertexCount; ++from) {
    for (int to = 0; to < digraph.vertexCount; ++to) {
      if (digraph.arcs[from][to]) expected.emplace_back(from, to);
    }
  }
  EXPECT_EQ(EdgesInRowOrder(graph, false), expected);
}

Digraph RandomDigraph(std::mt19937& random, int vertexCount) {
  std::bernoulli_distribution arc(std::uniform_real_distribution<double>(0, 1)(random));
  Digraph digraph{vertexCount,
                  std::vector<std::vector<bool>>(vertexCount, std::vector<bool>(vertexCount))};
  for (auto& row : digraph.arcs) {
    for (std::size_t to = 0; to < row.size(); ++to) row[to] = arc(random);
  }
  return digraph;
}

// ---------------------------------------------------------------------------

// The examples of the format's own description.
TEST(NautyLineTest, ReadsTheExamplesOfTheFormatDescription) {
  const Graph graph6 = Decoded(InputFormat::kGraph6, "DQc");
  EXPECT_EQ(graph6.VertexCount(), 5u);
  EXPECT_EQ(EdgesInRowOrder(graph6, true), (Edges{{0, 2}, {0, 4}, {1, 3}, {3, 4}}));
  ExpectSymmetric(graph6);

  const Graph sparse6 = Decoded(InputFormat::kSparse6, ":Fa@x^");
  EXPECT_EQ(sparse6.VertexCount(), 7u);
  EXPECT_EQ(EdgesInRowOrder(sparse6, true), (Edges{{0, 1}, {0, 2}, {1, 2}, {5, 6}}));
  ExpectSymmetric(sparse6);

  const Graph digraph6 = Decoded(InputFormat::kDigraph6, "&DI?AO?");
  EXPECT_EQ(digraph6.VertexCount(), 5u);
  EXPECT_EQ(EdgesInRowOrder(digraph6, false), (Edges{{0, 2}, {0, 4}, {3, 1}, {3, 4}}));
  // Taken both ways once, as --undirected asks.
  EXPECT_EQ(EdgesInRowOrder(Decoded(InputFormat::kDigraph6, "&DI?AO?", true), false),
            (Edges{{0, 2}, {0, 4}, {1, 3}, {2, 0}, {3, 1}, {3, 4}, {4, 0}, {4, 3}}));
}

// The same graphs with a header before them, as geng -h writes the first
// line, and with their vertex count in the long forms, which nauty reads too.
TEST(NautyLineTest, SkipsTheHeaderAndReadsLongVertexCounts) {
  const struct {
    InputFormat format;
    std::string line;
    std::string plain;
  } cases[] = {
      {InputFormat::kGraph6, ">>graph6<<DQc", "DQc"},
      {InputFormat::kSparse6, ">>sparse6<<:Fa@x^", ":Fa@x^"},
      {InputFormat::kDigraph6, ">>digraph6<<&DI?AO?", "&DI?AO?"},
      {InputFormat::kGraph6, "~??DQc", "DQc"},
      {InputFormat::kGraph6, "~~?????DQc", "DQc"},
      {InputFormat::kDigraph6, "&~??DI?AO?", "&DI?AO?"},
      {InputFormat::kSparse6, ":~??Fa@x^", ":Fa@x^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Decoded(c.format, c.line), Decoded(c.format, c.plain));
  }
}

// Each line replaces the graph that the one before left, and a refusal
// leaves it empty.
TEST(NautyLineTest, ReplacesTheGraphOnEveryLine) {
  Graph graph;
  // 325 bits: 54 bytes of six 1-bits, then one 1-bit and five of padding.
  const std::string complete26 = "Y" + std::string(54, '~') + "_";
  ASSERT_FALSE(ReadNautyLine(InputFormat::kGraph6, complete26, graph));
  EXPECT_EQ(EdgesInRowOrder(graph, true).size(), 325u);
  ASSERT_FALSE(ReadNautyLine(InputFormat::kGraph6, "@", graph));
  EXPECT_EQ(graph, GraphBuilder(1).Build());

  // 676 bits: 112 full bytes, then four 1-bits and two of padding.
  ASSERT_FALSE(ReadNautyLine(InputFormat::kDigraph6, "&Y" + std::string(112, '~') + "{", graph));
  EXPECT_EQ(EdgesInRowOrder(graph, false).size(), 676u);
  EXPECT_TRUE(ReadNautyLine(InputFormat::kDigraph6, "&DI?AO", graph));
  EXPECT_EQ(graph, Graph{});
}

// Lines of the `nauty_networkx_cases.py` shape: each line with the vertex
// count and the edges that networkx gives it. Returns how many cases of
// graph6 and of sparse6, of headers and of loops there were.
struct CaseCounts {
  int graph6 = 0;
  int sparse6 = 0;
  int headers = 0;
  int loops = 0;
  std::uint64_t mostVertices = 0;
};

CaseCounts ExpectSameAsNetworkx(const std::string& output) {
  CaseCounts counts;
  for (const std::string& text : LinesOf(output)) {
    SCOPED_TRACE(text.substr(0, 200));
    std::istringstream fields(text);
    std::string format;
    std::string line;
    std::uint64_t vertexCount = 0;
    std::string edgesText;
    EXPECT_TRUE(std::getline(fields, format, '\t') && std::getline(fields, line, '\t') &&
                (fields >> vertexCount) && fields.get() == '\t');
    std::getline(fields, edgesText);
    Edges expected;
    std::istringstream edgeWords(edgesText);
    for (std::string word; edgeWords >> word;) {
      const std::size_t dash = word.find('-');
      expected.emplace_back(std::stoi(word.substr(0, dash)), std::stoi(word.substr(dash + 1)));
      counts.loops += expected.back().first == expected.back().second;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(format == "graph6" || format == "sparse6");
    const bool sparse = format == "sparse6";
    ++(sparse ? counts.sparse6 : counts.graph6);
    counts.headers += line.starts_with(">>");
    counts.mostVertices = std::max(counts.mostVertices, vertexCount);
    const InputFormat expectedFormat = sparse ? InputFormat::kSparse6 : InputFormat::kGraph6;
    const Graph graph = Decoded(expectedFormat, line);
    EXPECT_EQ(graph.VertexCount(), vertexCount);
    EXPECT_EQ(EdgesInRowOrder(graph, true), expected);
    ExpectSymmetric(graph);
    EXPECT_EQ(NautyFormatOfLine(line), expectedFormat);
    // A line of a file is limited by what its start allows, and this one
    // fits.
    EXPECT_LE(line.size(), LongestNautyLine(expectedFormat, line.substr(0, kNautyLineStart)));
  }
  return counts;
}

// networkx's writers, on random graphs of every size up to 200 vertices and
// one of 258048, the first count of six bytes; the script prints each line
// with the edges of the graph it came from.
TEST(NautyLineTest, ReadsWhatNetworkxWrites) {
  const CaseCounts counts = ExpectSameAsNetworkx(
      OutputOf("/usr/bin/python3 '" GRAPHCOMP_NAUTY_CASES_SCRIPT "' 20240611 2>&1"));
  // The script ran and gave both formats, headers, loops and every size.
  EXPECT_GT(counts.graph6, 0);
  EXPECT_GT(counts.sparse6, 0);
  EXPECT_GT(counts.headers, 0);
  EXPECT_GT(counts.loops, 0);
  EXPECT_EQ(counts.mostVertices, 258048u);
}

// genrang's random graphs of 30 to 200 vertices, in graph6 and sparse6, read
// as networkx reads the same lines: the long count form from 63 vertices on.
TEST(NautyLineTest, ReadsGenrangsLargeGraphsAsNetworkxDoes) {
  const std::string genrang = NautyTool("genrang");
  const std::string read = " | /usr/bin/python3 '" GRAPHCOMP_NAUTY_READ_SCRIPT "'";
  std::string commands = genrang + " -g 30 2" + read;
  for (const int n : {30, 62, 63, 64, 100, 127, 200}) {
    const std::string size = " -S" + std::to_string(n) + " " + std::to_string(n);
    commands += "; " + genrang + " -g -P1/" + std::to_string(n / 10 + 1) + size + " 3" + read;
    commands += "; " + genrang + " -s -e" + std::to_string(2 * n) + size + " 3" + read;
    commands += "; " + genrang + " -s -l1 -e" + std::to_string(n) + size + " 2" + read;
  }
  const CaseCounts counts = ExpectSameAsNetworkx(OutputOf("{ " + commands + "; } 2>/dev/null"));
  EXPECT_EQ(counts.graph6, 2 + 7 * 3);
  EXPECT_EQ(counts.sparse6, 7 * (3 + 2));
  EXPECT_GT(counts.loops, 0);
  EXPECT_EQ(counts.mostVertices, 200u);
}

// geng writes the same graphs in the same order in graph6 and in sparse6, so
// the two decoders must agree line by line, with nauty's own sparse6 padding.
TEST(NautyLineTest, GengGraph6AndSparse6AgreeLineByLine) {
  const std::string geng = NautyTool("geng");
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::string options = n == 8 ? " -q -c 8 10:10" : " -q " + std::to_string(n);
    const auto graph6 = LinesOf(OutputOf(geng + " -h" + options));
    const auto sparse6 = LinesOf(OutputOf(geng + " -s -h" + options));
    ASSERT_EQ(graph6.size(), sparse6.size());
    ASSERT_FALSE(graph6.empty());
    for (std::size_t i = 0; i < graph6.size(); ++i) {
      SCOPED_TRACE(graph6[i] + " " + sparse6[i]);
      const Graph fromGraph6 = Decoded(InputFormat::kGraph6, graph6[i]);
      EXPECT_EQ(fromGraph6.VertexCount(), static_cast<Vertex>(n));
      ExpectSymmetric(fromGraph6);
      EXPECT_EQ(Decoded(InputFormat::kSparse6, sparse6[i]), fromGraph6);
    }
    EXPECT_EQ(NautyFormatOfLine(graph6[0]), InputFormat::kGraph6);
    EXPECT_EQ(NautyFormatOfLine(sparse6[0]), InputFormat::kSparse6);
  }
}

// genrang's random sparse6 graphs with loops, copied by copyg into
// digraph6 (each edge both ways, a loop once): the loops and the padding
// before a last vertex without edges, where 1-bits alone would read as a
// loop; from 63 vertices on, both with the long size form.
TEST(NautyLineTest, GenrangSparse6WithLoopsMatchesItsDigraph6Copy) {
  const std::string genrang = NautyTool("genrang");
  const std::string copyg = NautyTool("copyg");
  for (const int n : {1, 2, 3, 4, 5, 8, 9, 16, 17, 26, 30, 63, 64, 100, 200}) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::string make = genrang + " -s -l1 -P3 -S" + std::to_string(n) + " " +
                             std::to_string(n) + " 60 2>/dev/null";
    const auto sparse6 = LinesOf(OutputOf(make));
    const auto digraph6 = LinesOf(OutputOf(make + " | " + copyg + " -qz"));
    ASSERT_EQ(sparse6.size(), 60u);
    ASSERT_EQ(digraph6.size(), 60u);
    for (std::size_t i = 0; i < sparse6.size(); ++i) {
      SCOPED_TRACE(sparse6[i] + " " + digraph6[i]);
      const auto reference = ReferenceDigraph6(digraph6[i]);
      ASSERT_TRUE(reference);
      ExpectSameDigraph(Decoded(InputFormat::kSparse6, sparse6[i]), *reference);
    }
  }
}

// directg's digraphs in digraph6 and, in the same order, as its plain text
// of arcs; and each line against the plain reader.
TEST(NautyLineTest, ReadsWhatDirectgWrites) {
  const std::string geng = NautyTool("geng");
  const std::string directg = NautyTool("directg");
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("n = " + std::to_string(n));
    const std::string graphs = geng + " -q " + std::to_string(n) + " | ";
    const auto lines = LinesOf(OutputOf(graphs + directg + " -q"));
    const auto arcs = LinesOf(OutputOf(graphs + directg + " -q -T"));
    ASSERT_EQ(lines.size(), arcs.size());
    ASSERT_FALSE(lines.empty());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i] + " / " + arcs[i]);
      const Graph relation = Decoded(InputFormat::kDigraph6, lines[i]);
      std::istringstream words(arcs[i]);
      int vertexCount = 0;
      int arcCount = 0;
      words >> vertexCount >> arcCount;
      Edges expected;
      for (int from, to; words >> from >> to;) expected.emplace_back(from, to);
      ASSERT_EQ(static_cast<int>(expected.size()), arcCount);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(relation.VertexCount(), static_cast<Vertex>(vertexCount));
      EXPECT_EQ(EdgesInRowOrder(relation, false), expected);
      const auto reference = ReferenceDigraph6(lines[i]);
      ASSERT_TRUE(reference);
      ExpectSameDigraph(relation, *reference);
    }
  }
  // copyg -h writes the header before the first digraph, on its line.
  const auto withHeader =
      LinesOf(OutputOf(geng + " -q 4 | " + directg + " -q | " + NautyTool("copyg") + " -qzh"));
  ASSERT_FALSE(withHeader.empty());
  ASSERT_TRUE(withHeader[0].starts_with(">>digraph6<<&"));
  EXPECT_EQ(NautyFormatOfLine(withHeader[0]), InputFormat::kDigraph6);
  for (const std::string& line : withHeader) {
    SCOPED_TRACE(line);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_TRUE(reference);
    ExpectSameDigraph(Decoded(InputFormat::kDigraph6, line), *reference);
  }
}

// Random digraphs with loops, written as the description says, read back;
// then random bytes after a marker and a count, where the plain reader and
// ours must agree on taking the line and on what it holds.
TEST(NautyLineTest, Digraph6AgreesWithThePlainReader) {
  std::mt19937 random(26);
  for (int round = 0; round < 400; ++round) {
    // Every size up to 26, then some past the one-byte count.
    const int size = round < 270 ? round % 27 : 27 + (round * 37) % 120;
    const Digraph digraph = RandomDigraph(random, size);
    const std::string line = Digraph6Of(digraph);
    SCOPED_TRACE(line);
    ExpectSameDigraph(Decoded(InputFormat::kDigraph6, line), digraph);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_TRUE(reference);
    ExpectSameDigraph(Decoded(InputFormat::kDigraph6, line), *reference);
  }
  std::uniform_int_distribution<int> vertexCount(0, 7);
  std::uniform_int_distribution<int> value(0, 63);
  for (int round = 0; round < 4000; ++round) {
    const int n = vertexCount(random);
    std::string line = "&";
    line += static_cast<char>(63 + n);
    const int bytes = (n * n + 5) / 6 + std::uniform_int_distribution<int>(-1, 1)(random);
    for (int i = 0; i < bytes; ++i) line += static_cast<char>(63 + value(random));
    SCOPED_TRACE(line);
    Graph relation;
    const bool taken = !ReadNautyLine(InputFormat::kDigraph6, line, relation);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_EQ(taken, reference.has_value());
    if (taken) ExpectSameDigraph(relation, *reference);
  }
}

// Each refusal in its exact words: what was found, what was wanted.
TEST(NautyLineTest, RefusesMalformedLinesSayingWhy) {
  const struct {
    InputFormat format;
    std::string line;
    std::string message;
  } cases[] = {
      {InputFormat::kGraph6, "", "the line is empty, want a graph6 graph"},
      {InputFormat::kSparse6, "", "the line is empty, want a sparse6 graph"},
      {InputFormat::kDigraph6, "", "the line is empty, want a digraph6 graph"},
      {InputFormat::kGraph6, ">>graph6<<",
       "the line holds only the header >>graph6<<, want a graph after it"},
      {InputFormat::kDigraph6, ">>digraph6<<",
       "the line holds only the header >>digraph6<<, want a graph after it"},
      // A header or a marker of another format.
      {InputFormat::kGraph6, ">>sparse6<<:Fa@x^",
       "the header >>sparse6<< does not fit a graph6 file"},
      {InputFormat::kSparse6, ">>digraph6<<&DI?AO?",
       "the header >>digraph6<< does not fit a sparse6 file"},
      {InputFormat::kDigraph6, ">>graph6<<DQc",
       "the header >>graph6<< does not fit a digraph6 file"},
      {InputFormat::kGraph6, ":Fa@x^", "a sparse6 graph (':' first) does not fit a graph6 file"},
      {InputFormat::kGraph6, "&DI?AO?", "a digraph6 graph ('&' first) does not fit a graph6 file"},
      {InputFormat::kSparse6, "&DI?AO?",
       "a digraph6 graph ('&' first) does not fit a sparse6 file"},
      {InputFormat::kDigraph6, ">>digraph6<<:Fa@x^",
       "a sparse6 graph (':' first) does not fit a digraph6 file"},
      {InputFormat::kSparse6, ";Fa",
       "an incremental sparse6 graph (';' first) is not supported, want ':' first"},
      {InputFormat::kSparse6, "Fa@x^",
       "byte 0x46 in column 1 does not start a sparse6 graph, want ':'"},
      {InputFormat::kDigraph6, "DQc",
       "byte 0x44 in column 1 does not start a digraph6 graph, want '&'"},
      {InputFormat::kDigraph6, ">>digraph6<< &DI?AO?",
       "byte 0x20 in column 13 does not start a digraph6 graph, want '&'"},
      // Bytes outside 63..126, named by value, never copied.
      {InputFormat::kGraph6, "DQ!", "byte 0x21 in column 3 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, "DQc\r", "byte 0x0D in column 4 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, "\x1b[2J",
       "byte 0x1B in column 1 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, ";Fa", "byte 0x3B in column 1 is outside the graph6 range 63..126"},
      {InputFormat::kSparse6, ":Fa@x^\x7f",
       "byte 0x7F in column 7 is outside the sparse6 range 63..126"},
      {InputFormat::kDigraph6, "&DI?\xc3\xa9O?",
       "byte 0xC3 in column 5 is outside the digraph6 range 63..126"},
      {InputFormat::kGraph6, ">>graph6<<D>c",
       "byte 0x3E in column 12 is outside the graph6 range 63..126"},
      // Counts of every size in the short and in both long forms, and the
      // line their bits need.
      {InputFormat::kGraph6, "Z",
       "the line is 1 byte long, want 60 for a graph6 graph of 27 vertices"},
      {InputFormat::kGraph6, "]",
       "the line is 1 byte long, want 74 for a graph6 graph of 30 vertices"},
      {InputFormat::kGraph6, "~?@?",
       "the line is 4 bytes long, want 340 for a graph6 graph of 64 vertices"},
      {InputFormat::kDigraph6, "&~}~~",  // the largest 4-byte count
       "the line is 5 bytes long, want 11098042374 for a digraph6 graph of 258047 vertices"},
      {InputFormat::kDigraph6, ">>digraph6<<&~~?????Z",
       "the line is 21 bytes long, want 143 for a digraph6 graph of 27 vertices"},
      // More vertices than a graph numbers.
      {InputFormat::kGraph6, "~~~~~~~~",
       "a graph of 68719476735 vertices, want at most 4294967295"},
      {InputFormat::kSparse6, ":~~C?????",
       "a graph of 4294967296 vertices, want at most 4294967295"},
      // A count cut short.
      {InputFormat::kGraph6, "~",
       "the line is 1 byte long and ends inside the vertex count, want at least 4"},
      {InputFormat::kGraph6, "~??",
       "the line is 3 bytes long and ends inside the vertex count, want at least 4"},
      {InputFormat::kGraph6, "~~?????",
       "the line is 7 bytes long and ends inside the vertex count, want at least 8"},
      {InputFormat::kSparse6, ":",
       "the line is 1 byte long and ends inside the vertex count, want at least 2"},
      {InputFormat::kDigraph6, ">>digraph6<<&~?",
       "the line is 15 bytes long and ends inside the vertex count, want at least 17"},
      // Too short or too long for the count, counted over the whole line.
      {InputFormat::kGraph6, "DQ",
       "the line is 2 bytes long, want 3 for a graph6 graph of 5 vertices"},
      {InputFormat::kGraph6, "DQcc",
       "the line is 4 bytes long, want 3 for a graph6 graph of 5 vertices"},
      {InputFormat::kGraph6, ">>graph6<<DQ",
       "the line is 12 bytes long, want 13 for a graph6 graph of 5 vertices"},
      {InputFormat::kGraph6, "@?",
       "the line is 2 bytes long, want 1 for a graph6 graph of 1 vertex"},
      {InputFormat::kGraph6, "A",
       "the line is 1 byte long, want 2 for a graph6 graph of 2 vertices"},
      {InputFormat::kGraph6, "~??DQ",
       "the line is 5 bytes long, want 6 for a graph6 graph of 5 vertices"},
      {InputFormat::kDigraph6, "&DI?AO",
       "the line is 6 bytes long, want 7 for a digraph6 graph of 5 vertices"},
      {InputFormat::kDigraph6, "&@",
       "the line is 2 bytes long, want 3 for a digraph6 graph of 1 vertex"},
      // Bits past the last pair or row.
      {InputFormat::kGraph6, "DQd", "the padding bits of the last byte are not zero"},
      {InputFormat::kGraph6, "Bx", "the padding bits of the last byte are not zero"},
      {InputFormat::kDigraph6, "&DI?AO@", "the padding bits of the last byte are not zero"},
      {InputFormat::kDigraph6, "&@O", "the padding bits of the last byte are not zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Graph graph = GraphBuilder(3).Build();
    EXPECT_EQ(WhatOf(ReadNautyLine(c.format, c.line, graph)), c.message);
    EXPECT_EQ(graph, Graph{});
  }
}

// A line of a file is judged by the bytes it may hold: one longer than its
// vertex count allows is refused for that, or for what is wrong within them,
// and the same whether the rest of it was read or not (cut one byte past the
// most and a CR, or at a NUL among those).
TEST(NautyLineTest, ALineOfAFileIsJudgedByWhatItMayHold) {
  const struct {
    InputFormat format;
    std::string line;
    std::optional<std::string> message;
  } cases[] = {
      {InputFormat::kGraph6, "C~\r", std::nullopt},
      {InputFormat::kGraph6, "C~~",
       "the line is longer than the 2 bytes of a graph6 graph of 4 vertices"},
      // A line shorter than the most any start of it allows is measured whole.
      {InputFormat::kGraph6, "C~~~~~~~\r",
       "the line is 8 bytes long, want 2 for a graph6 graph of 4 vertices"},
      {InputFormat::kGraph6, ">>graph6<<@" + std::string(50, '~'),
       "the line is longer than the 11 bytes of a graph6 graph of 1 vertex"},
      {InputFormat::kDigraph6, "&C]|w" + std::string(50, '?'),
       "the line is longer than the 5 bytes of a digraph6 graph of 4 vertices"},
      {InputFormat::kSparse6, ":Y" + std::string(703, '?'), std::nullopt},
      {InputFormat::kSparse6, ":Y" + std::string(704, '?'),
       "the line is longer than 705 bytes, the most for a sparse6 graph of 26 vertices"},
      {InputFormat::kGraph6, "C~\x01" + std::string(50, '~'),
       "byte 0x01 in column 3 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, "C\r" + std::string(50, '~'),
       "byte 0x0D in column 2 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, "C~~" + std::string(1, '\0') + std::string(50, '~'),
       "the file is not text: byte 0x00 in column 4"},
      {InputFormat::kSparse6, std::string(1, '\0') + std::string(50, '~'),
       "the file is not text: byte 0x00 in column 1"},
      {InputFormat::kGraph6, std::string(40, '~'),
       "a graph of 68719476735 vertices, want at most 4294967295"},
      // 100 vertices: 4950 bits, 825 bytes after the count's 4. The longest
      // line with and without its CR, one byte short and one over.
      {InputFormat::kGraph6, "~?@c" + std::string(825, '?'), std::nullopt},
      {InputFormat::kGraph6, "~?@c" + std::string(825, '?') + "\r", std::nullopt},
      {InputFormat::kGraph6, ">>graph6<<~?@c" + std::string(825, '?') + "\r", std::nullopt},
      {InputFormat::kGraph6, "~?@c" + std::string(824, '?') + "\r",
       "the line is 828 bytes long, want 829 for a graph6 graph of 100 vertices"},
      {InputFormat::kGraph6, "~?@c" + std::string(826, '?'),
       "the line is longer than the 829 bytes of a graph6 graph of 100 vertices"},
      {InputFormat::kGraph6, "~?@c" + std::string(826, '?') + "\r",
       "the line is longer than the 829 bytes of a graph6 graph of 100 vertices"},
      {InputFormat::kGraph6, "~?@c" + std::string(825, '?') + "\r\r",
       "byte 0x0D in column 830 is outside the graph6 range 63..126"},
      {InputFormat::kGraph6, "C~\r\r", "byte 0x0D in column 3 is outside the graph6 range 63..126"},
      {InputFormat::kDigraph6, "&C]|w\r", std::nullopt},
      {InputFormat::kDigraph6, "&C]|w?\r",
       "the line is 6 bytes long, want 5 for a digraph6 graph of 4 vertices"},
      {InputFormat::kSparse6, ":Y" + std::string(703, '?') + "\r", std::nullopt},
      {InputFormat::kSparse6, ":Y" + std::string(704, '?') + "\r",
       "the line is longer than 705 bytes, the most for a sparse6 graph of 26 vertices"},
      {InputFormat::kSparse6, "X" + std::string(40, '?'),
       "byte 0x58 in column 1 does not start a sparse6 graph, want ':'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Graph relation;
    EXPECT_EQ(WhatOf(ReadNautyLineOfFile(c.format, c.line, relation)), c.message);
    const std::size_t most = LongestNautyLine(c.format, c.line.substr(0, kNautyLineStart)) + 1;
    std::string cut = c.line.substr(0, most + 1);
    if (const std::size_t nul = cut.find('\0'); nul != std::string::npos) cut.resize(nul + 1);
    if (cut.size() < c.line.size()) {
      EXPECT_EQ(WhatOf(ReadNautyLineOfFile(c.format, cut, relation)), c.message) << "cut";
    }
  }
}

// The header alone decides; otherwise a well-formed graph of any size, or a
// line of six-bit bytes that starts with a marker or graph6's long count,
// makes a file a nauty file. Every line of the matrix format holds a byte
// below 63, so none of them is a graph6 graph, while "@" (1 vertex) and "?"
// (none) are; a word such as "Hello" would be a graph6 line of a one-byte
// count and the wrong length, and stays a matrix file's count.
TEST(NautyLineTest, TellsTheFormatOfAFilesFirstLine) {
  const std::string letters = "Y" + std::string(55, '?');    // 26 vertices, 325 bits
  const std::string past = "Z" + std::string(59, '?');       // 27 vertices, 351 bits
  const std::string large = "~?@c" + std::string(825, '?');  // 100 vertices
  const struct {
    std::string line;
    std::optional<InputFormat> format;
  } cases[] = {
      {">>graph6<<", InputFormat::kGraph6},
      {">>graph6<<DQc", InputFormat::kGraph6},
      {">>graph6<<not a graph", InputFormat::kGraph6},
      {">>sparse6<<:Fa@x^", InputFormat::kSparse6},
      {">>digraph6<<", InputFormat::kDigraph6},
      {">>digraph6<<&DI?AO?", InputFormat::kDigraph6},
      {"DQc", InputFormat::kGraph6},
      {"@", InputFormat::kGraph6},
      {"?", InputFormat::kGraph6},
      {"A_", InputFormat::kGraph6},
      {letters, InputFormat::kGraph6},
      {past, InputFormat::kGraph6},
      {large, InputFormat::kGraph6},
      {":]", InputFormat::kSparse6},
      // Graphs that go on in six-bit bytes past their length.
      {"DQcc", InputFormat::kGraph6},
      {large + "?", InputFormat::kGraph6},
      {"&DI?AO?~~", InputFormat::kDigraph6},
      {":~?@c", InputFormat::kSparse6},
      {"&~?@c" + std::string(1667, '?'), InputFormat::kDigraph6},
      {"~??DQc", InputFormat::kGraph6},
      // A marker or graph6's long count, then six-bit bytes alone: nauty's
      // start, whatever is wrong past it.
      {large.substr(0, 828), InputFormat::kGraph6},
      {"~?@?", InputFormat::kGraph6},
      {"~}~~", InputFormat::kGraph6},
      {"~~B~", InputFormat::kGraph6},
      {"~", InputFormat::kGraph6},
      {"~~~~~~~~", InputFormat::kGraph6},
      {":", InputFormat::kSparse6},
      {":~~~~~~~~", InputFormat::kSparse6},
      {"&", InputFormat::kDigraph6},
      {"&DI?AO", InputFormat::kDigraph6},
      {"&DI?AOx", InputFormat::kDigraph6},
      {":Fa@x^", InputFormat::kSparse6},
      {":@", InputFormat::kSparse6},
      {"&DI?AO?", InputFormat::kDigraph6},
      {"&?", InputFormat::kDigraph6},
      // The matrix format: counts, rows, comments.
      {"4", std::nullopt},
      {"1", std::nullopt},
      {"2", std::nullopt},
      {"26", std::nullopt},
      {" 4", std::nullopt},
      {"+4", std::nullopt},
      {"$1A", std::nullopt},
      {"0110", std::nullopt},
      {"0 1 1 0", std::nullopt},
      {"# comment", std::nullopt},
      {"\xef\xbb\xbf"
       "4",
       std::nullopt},
      {"four", std::nullopt},
      // Almost nauty lines.
      {"", std::nullopt},
      {">>graph6", std::nullopt},
      {">graph6<<DQc", std::nullopt},
      {"A", std::nullopt},
      {"DQ", std::nullopt},
      {"DQd", std::nullopt},
      {"DQc\r", std::nullopt},
      {"DQdc", std::nullopt},
      {past.substr(0, 59), std::nullopt},
      {";Fa", std::nullopt},
      {"Hello", std::nullopt},
      // A byte below the six-bit range after nauty's start.
      {"~?@? x", std::nullopt},
      {"~ ", std::nullopt},
      {": ", std::nullopt},
      {"&DI 1", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(NautyFormatOfLine(c.line), c.format);
  }
}

}  // namespace
}  // namespace graphcomp
