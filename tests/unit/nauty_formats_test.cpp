// Reading nauty's graph6, sparse6 and digraph6 lines: against what networkx
// and nauty's own tools write, against a plain digraph6 reader written from
// the format's description, every refusal with its words, and which first
// lines make a file a nauty file.
#include "formats/nauty_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/program_on_path.h"

namespace graphcomp {
namespace {

using Edges = std::vector<std::pair<int, int>>;

// The edges of a relation, 0-based as the formats number vertices; an
// undirected one lists each edge once, lower vertex first.
Edges EdgesOf(const Relation& relation, bool undirected) {
  Edges edges;
  for (int from = 1; from <= relation.vertexCount; ++from) {
    for (int to = undirected ? from : 1; to <= relation.vertexCount; ++to) {
      if (relation.HasEdge(from, to)) edges.emplace_back(from - 1, to - 1);
    }
  }
  return edges;
}

// No bit outside rows and columns 1..vertexCount, as the analyses are promised.
void ExpectNothingPastVertexCount(const Relation& relation) {
  for (int row = 0; row < kBitRowWidth; ++row) {
    const VertexSet allowed = row < relation.vertexCount ? AllVertices(relation.vertexCount) : 0;
    EXPECT_EQ(relation.successors[row] & ~allowed, 0u) << "row " << row;
  }
}

void ExpectSymmetric(const Relation& relation) {
  for (int from = 1; from <= relation.vertexCount; ++from) {
    for (int to = 1; to <= relation.vertexCount; ++to) {
      EXPECT_EQ(relation.HasEdge(from, to), relation.HasEdge(to, from)) << from << "-" << to;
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

Relation Decoded(NautyFormat format, const std::string& line) {
  Relation relation;
  const auto error = ReadNautyLine(format, line, relation);
  EXPECT_FALSE(error) << line << ": " << error.value_or("");
  ExpectNothingPastVertexCount(relation);
  return relation;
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
  if (vertices > kMaxVertices) return std::nullopt;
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

// The digraph6 line of a digraph, as the description writes it.
std::string Digraph6Of(const Digraph& digraph) {
  std::string line = "&";
  line += static_cast<char>(63 + digraph.vertexCount);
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

void ExpectSameDigraph(const Relation& relation, const Digraph& digraph) {
  ASSERT_EQ(relation.vertexCount, digraph.vertexCount);
  for (int from = 0; from < digraph.vertexCount; ++from) {
    for (int to = 0; to < digraph.vertexCount; ++to) {
      EXPECT_EQ(relation.HasEdge(from + 1, to + 1), digraph.arcs[from][to]) << from << "->" << to;
    }
  }
  ExpectNothingPastVertexCount(relation);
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
  const Relation graph6 = Decoded(NautyFormat::kGraph6, "DQc");
  EXPECT_EQ(graph6.vertexCount, 5);
  EXPECT_EQ(EdgesOf(graph6, true), (Edges{{0, 2}, {0, 4}, {1, 3}, {3, 4}}));
  ExpectSymmetric(graph6);

  const Relation sparse6 = Decoded(NautyFormat::kSparse6, ":Fa@x^");
  EXPECT_EQ(sparse6.vertexCount, 7);
  EXPECT_EQ(EdgesOf(sparse6, true), (Edges{{0, 1}, {0, 2}, {1, 2}, {5, 6}}));
  ExpectSymmetric(sparse6);

  const Relation digraph6 = Decoded(NautyFormat::kDigraph6, "&DI?AO?");
  EXPECT_EQ(digraph6.vertexCount, 5);
  EXPECT_EQ(EdgesOf(digraph6, false), (Edges{{0, 2}, {0, 4}, {3, 1}, {3, 4}}));
}

// The same graphs with a header before them, as geng -h writes the first
// line, and with their vertex count in the long forms, which nauty reads too.
TEST(NautyLineTest, SkipsTheHeaderAndReadsLongVertexCounts) {
  const struct {
    NautyFormat format;
    std::string line;
    std::string plain;
  } cases[] = {
      {NautyFormat::kGraph6, ">>graph6<<DQc", "DQc"},
      {NautyFormat::kSparse6, ">>sparse6<<:Fa@x^", ":Fa@x^"},
      {NautyFormat::kDigraph6, ">>digraph6<<&DI?AO?", "&DI?AO?"},
      {NautyFormat::kGraph6, "~??DQc", "DQc"},
      {NautyFormat::kGraph6, "~~?????DQc", "DQc"},
      {NautyFormat::kDigraph6, "&~??DI?AO?", "&DI?AO?"},
      {NautyFormat::kSparse6, ":~??Fa@x^", ":Fa@x^"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Decoded(c.format, c.line), Decoded(c.format, c.plain));
  }
}

// The decoders write straight into the caller's rows, so what a bigger graph
// left there must not survive a smaller one, nor a refusal.
TEST(NautyLineTest, ResetsTheRelationOnEveryLine) {
  Relation relation;
  // 325 bits: 54 bytes of six 1-bits, then one 1-bit and five of padding.
  const std::string complete26 = "Y" + std::string(54, '~') + "_";
  ASSERT_FALSE(ReadNautyLine(NautyFormat::kGraph6, complete26, relation));
  EXPECT_EQ(EdgesOf(relation, true).size(), 325u);
  ASSERT_FALSE(ReadNautyLine(NautyFormat::kGraph6, "@", relation));
  EXPECT_EQ(relation, (Relation{.vertexCount = 1}));

  // 676 bits: 112 full bytes, then four 1-bits and two of padding.
  ASSERT_FALSE(ReadNautyLine(NautyFormat::kDigraph6, "&Y" + std::string(112, '~') + "{", relation));
  EXPECT_EQ(EdgesOf(relation, false).size(), 676u);
  EXPECT_TRUE(ReadNautyLine(NautyFormat::kDigraph6, "&DI?AO", relation));
  EXPECT_EQ(relation, Relation{});
}

// networkx's writers, on random graphs of every size the program takes; the
// script prints each line with the edges of the graph it came from.
TEST(NautyLineTest, ReadsWhatNetworkxWrites) {
  const std::string output =
      OutputOf("/usr/bin/python3 '" GRAPHCOMP_NAUTY_CASES_SCRIPT "' 20240611 2>&1");
  int headers = 0;
  int loops = 0;
  std::vector<int> cases(2);
  for (const std::string& text : LinesOf(output)) {
    SCOPED_TRACE(text);
    std::istringstream fields(text);
    std::string format;
    std::string line;
    int vertexCount = -1;
    std::string edgesText;
    ASSERT_TRUE(std::getline(fields, format, '\t') && std::getline(fields, line, '\t') &&
                (fields >> vertexCount) && fields.get() == '\t');
    std::getline(fields, edgesText);
    Edges expected;
    std::istringstream edgeWords(edgesText);
    for (std::string word; edgeWords >> word;) {
      const std::size_t dash = word.find('-');
      expected.emplace_back(std::stoi(word.substr(0, dash)), std::stoi(word.substr(dash + 1)));
      loops += expected.back().first == expected.back().second;
    }
    ASSERT_TRUE(format == "graph6" || format == "sparse6");
    const bool sparse = format == "sparse6";
    ++cases[sparse];
    headers += line.starts_with(">>");
    const Relation relation = Decoded(sparse ? NautyFormat::kSparse6 : NautyFormat::kGraph6, line);
    EXPECT_EQ(relation.vertexCount, vertexCount);
    EXPECT_EQ(EdgesOf(relation, true), expected);
    ExpectSymmetric(relation);
    EXPECT_EQ(NautyFormatOfLine(line), sparse ? NautyFormat::kSparse6 : NautyFormat::kGraph6);
  }
  // The script ran and gave both formats, headers and loops.
  EXPECT_GT(cases[0], 0);
  EXPECT_GT(cases[1], 0);
  EXPECT_GT(headers, 0);
  EXPECT_GT(loops, 0);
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
      const Relation fromGraph6 = Decoded(NautyFormat::kGraph6, graph6[i]);
      EXPECT_EQ(fromGraph6.vertexCount, n);
      ExpectSymmetric(fromGraph6);
      EXPECT_EQ(Decoded(NautyFormat::kSparse6, sparse6[i]), fromGraph6);
    }
    EXPECT_EQ(NautyFormatOfLine(graph6[0]), NautyFormat::kGraph6);
    EXPECT_EQ(NautyFormatOfLine(sparse6[0]), NautyFormat::kSparse6);
  }
}

// genrang's random sparse6 graphs with loops, copied by copyg into
// digraph6 (each edge both ways, a loop once): the loops and the padding
// before a last vertex without edges, where 1-bits alone would read as a loop.
TEST(NautyLineTest, GenrangSparse6WithLoopsMatchesItsDigraph6Copy) {
  const std::string genrang = NautyTool("genrang");
  const std::string copyg = NautyTool("copyg");
  for (const int n : {1, 2, 3, 4, 5, 8, 9, 16, 17, 26}) {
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
      ExpectSameDigraph(Decoded(NautyFormat::kSparse6, sparse6[i]), *reference);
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
      const Relation relation = Decoded(NautyFormat::kDigraph6, lines[i]);
      std::istringstream words(arcs[i]);
      int vertexCount = 0;
      int arcCount = 0;
      words >> vertexCount >> arcCount;
      Edges expected;
      for (int from, to; words >> from >> to;) expected.emplace_back(from, to);
      ASSERT_EQ(static_cast<int>(expected.size()), arcCount);
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(relation.vertexCount, vertexCount);
      EXPECT_EQ(EdgesOf(relation, false), expected);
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
  EXPECT_EQ(NautyFormatOfLine(withHeader[0]), NautyFormat::kDigraph6);
  for (const std::string& line : withHeader) {
    SCOPED_TRACE(line);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_TRUE(reference);
    ExpectSameDigraph(Decoded(NautyFormat::kDigraph6, line), *reference);
  }
}

// Random digraphs with loops, written as the description says, read back;
// then random bytes after a marker and a count, where the plain reader and
// ours must agree on taking the line and on what it holds.
TEST(NautyLineTest, Digraph6AgreesWithThePlainReader) {
  std::mt19937 random(26);
  for (int round = 0; round < 400; ++round) {
    const Digraph digraph = RandomDigraph(random, round % (kMaxVertices + 1));
    const std::string line = Digraph6Of(digraph);
    SCOPED_TRACE(line);
    ExpectSameDigraph(Decoded(NautyFormat::kDigraph6, line), digraph);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_TRUE(reference);
    ExpectSameDigraph(Decoded(NautyFormat::kDigraph6, line), *reference);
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
    Relation relation;
    const bool taken = !ReadNautyLine(NautyFormat::kDigraph6, line, relation);
    const auto reference = ReferenceDigraph6(line);
    ASSERT_EQ(taken, reference.has_value());
    if (taken) ExpectSameDigraph(relation, *reference);
  }
}

// Each refusal in its exact words: what was found, what was wanted.
TEST(NautyLineTest, RefusesMalformedLinesSayingWhy) {
  const struct {
    NautyFormat format;
    std::string line;
    std::string message;
  } cases[] = {
      {NautyFormat::kGraph6, "", "the line is empty, want a graph6 graph"},
      {NautyFormat::kSparse6, "", "the line is empty, want a sparse6 graph"},
      {NautyFormat::kDigraph6, "", "the line is empty, want a digraph6 graph"},
      {NautyFormat::kGraph6, ">>graph6<<",
       "the line holds only the header >>graph6<<, want a graph after it"},
      {NautyFormat::kDigraph6, ">>digraph6<<",
       "the line holds only the header >>digraph6<<, want a graph after it"},
      // A header or a marker of another format.
      {NautyFormat::kGraph6, ">>sparse6<<:Fa@x^",
       "the header >>sparse6<< does not fit a graph6 file"},
      {NautyFormat::kSparse6, ">>digraph6<<&DI?AO?",
       "the header >>digraph6<< does not fit a sparse6 file"},
      {NautyFormat::kDigraph6, ">>graph6<<DQc",
       "the header >>graph6<< does not fit a digraph6 file"},
      {NautyFormat::kGraph6, ":Fa@x^", "a sparse6 graph (':' first) does not fit a graph6 file"},
      {NautyFormat::kGraph6, "&DI?AO?", "a digraph6 graph ('&' first) does not fit a graph6 file"},
      {NautyFormat::kSparse6, "&DI?AO?",
       "a digraph6 graph ('&' first) does not fit a sparse6 file"},
      {NautyFormat::kDigraph6, ">>digraph6<<:Fa@x^",
       "a sparse6 graph (':' first) does not fit a digraph6 file"},
      {NautyFormat::kSparse6, ";Fa",
       "an incremental sparse6 graph (';' first) is not supported, want ':' first"},
      {NautyFormat::kSparse6, "Fa@x^",
       "byte 0x46 at column 1 does not start a sparse6 graph, want ':'"},
      {NautyFormat::kDigraph6, "DQc",
       "byte 0x44 at column 1 does not start a digraph6 graph, want '&'"},
      {NautyFormat::kDigraph6, ">>digraph6<< &DI?AO?",
       "byte 0x20 at column 13 does not start a digraph6 graph, want '&'"},
      // Bytes outside 63..126, named by value, never copied.
      {NautyFormat::kGraph6, "DQ!", "byte 0x21 at column 3 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, "DQc\r", "byte 0x0d at column 4 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, "\x1b[2J",
       "byte 0x1b at column 1 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, ";Fa", "byte 0x3b at column 1 is outside the graph6 range 63..126"},
      {NautyFormat::kSparse6, ":Fa@x^\x7f",
       "byte 0x7f at column 7 is outside the sparse6 range 63..126"},
      {NautyFormat::kDigraph6, "&DI?\xc3\xa9O?",
       "byte 0xc3 at column 5 is outside the digraph6 range 63..126"},
      {NautyFormat::kGraph6, ">>graph6<<D>c",
       "byte 0x3e at column 12 is outside the graph6 range 63..126"},
      // Too many vertices, in the short and in both long forms.
      {NautyFormat::kGraph6, "Z", "a graph of 27 vertices, want at most 26"},
      {NautyFormat::kGraph6, "]", "a graph of 30 vertices, want at most 26"},
      {NautyFormat::kGraph6, "~?@?", "a graph of 64 vertices, want at most 26"},
      {NautyFormat::kSparse6, ":~?@?", "a graph of 64 vertices, want at most 26"},
      {NautyFormat::kDigraph6, "&~}~~",
       "a graph of 258047 vertices, want at most 26"},  // the largest 4-byte count
      {NautyFormat::kGraph6, "~~~~~~~~", "a graph of 68719476735 vertices, want at most 26"},
      {NautyFormat::kDigraph6, ">>digraph6<<&~~?????Z", "a graph of 27 vertices, want at most 26"},
      // A count cut short.
      {NautyFormat::kGraph6, "~",
       "the line is 1 byte long and ends inside the vertex count, want at least 4"},
      {NautyFormat::kGraph6, "~??",
       "the line is 3 bytes long and ends inside the vertex count, want at least 4"},
      {NautyFormat::kGraph6, "~~?????",
       "the line is 7 bytes long and ends inside the vertex count, want at least 8"},
      {NautyFormat::kSparse6, ":",
       "the line is 1 byte long and ends inside the vertex count, want at least 2"},
      {NautyFormat::kDigraph6, ">>digraph6<<&~?",
       "the line is 15 bytes long and ends inside the vertex count, want at least 17"},
      // Too short or too long for the count, counted over the whole line.
      {NautyFormat::kGraph6, "DQ",
       "the line is 2 bytes long, want 3 for a graph6 graph of 5 vertices"},
      {NautyFormat::kGraph6, "DQcc",
       "the line is 4 bytes long, want 3 for a graph6 graph of 5 vertices"},
      {NautyFormat::kGraph6, ">>graph6<<DQ",
       "the line is 12 bytes long, want 13 for a graph6 graph of 5 vertices"},
      {NautyFormat::kGraph6, "@?",
       "the line is 2 bytes long, want 1 for a graph6 graph of 1 vertex"},
      {NautyFormat::kGraph6, "A",
       "the line is 1 byte long, want 2 for a graph6 graph of 2 vertices"},
      {NautyFormat::kGraph6, "~??DQ",
       "the line is 5 bytes long, want 6 for a graph6 graph of 5 vertices"},
      {NautyFormat::kDigraph6, "&DI?AO",
       "the line is 6 bytes long, want 7 for a digraph6 graph of 5 vertices"},
      {NautyFormat::kDigraph6, "&@",
       "the line is 2 bytes long, want 3 for a digraph6 graph of 1 vertex"},
      // Bits past the last pair or row.
      {NautyFormat::kGraph6, "DQd", "the padding bits of the last byte are not zero"},
      {NautyFormat::kGraph6, "Bx", "the padding bits of the last byte are not zero"},
      {NautyFormat::kDigraph6, "&DI?AO@", "the padding bits of the last byte are not zero"},
      {NautyFormat::kDigraph6, "&@O", "the padding bits of the last byte are not zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Relation relation{.vertexCount = 3, .successors = {1, 2, 4}};
    EXPECT_EQ(ReadNautyLine(c.format, c.line, relation), c.message);
    EXPECT_EQ(relation, Relation{});
  }
}

// A line of a file is judged by the bytes it may hold: one longer than its
// vertex count allows is refused for that, or for what is wrong within them,
// and the same whether the rest of it was read or not (cut one byte past the
// most and a CR, or at a NUL among those).
TEST(NautyLineTest, ALineOfAFileIsJudgedByWhatItMayHold) {
  const struct {
    NautyFormat format;
    std::string line;
    std::optional<std::string> message;
  } cases[] = {
      {NautyFormat::kGraph6, "C~\r", std::nullopt},
      {NautyFormat::kGraph6, "C~~",
       "the line is longer than the 2 bytes of a graph6 graph of 4 vertices"},
      // A line shorter than the most any start of it allows is measured whole.
      {NautyFormat::kGraph6, "C~~~~~~~\r",
       "the line is 8 bytes long, want 2 for a graph6 graph of 4 vertices"},
      {NautyFormat::kGraph6, ">>graph6<<@" + std::string(50, '~'),
       "the line is longer than the 11 bytes of a graph6 graph of 1 vertex"},
      {NautyFormat::kDigraph6, "&C]|w" + std::string(50, '?'),
       "the line is longer than the 5 bytes of a digraph6 graph of 4 vertices"},
      {NautyFormat::kSparse6, ":Y" + std::string(703, '?'), std::nullopt},
      {NautyFormat::kSparse6, ":Y" + std::string(704, '?'),
       "the line is longer than 705 bytes, the most for a sparse6 graph of 26 vertices"},
      {NautyFormat::kGraph6, "C~\x01" + std::string(50, '~'),
       "byte 0x01 at column 3 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, "C\r" + std::string(50, '~'),
       "byte 0x0d at column 2 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, "C~~" + std::string(1, '\0') + std::string(50, '~'),
       "byte 0x00 at column 4 is outside the graph6 range 63..126"},
      {NautyFormat::kGraph6, std::string(40, '~'),
       "a graph of 68719476735 vertices, want at most 26"},
      {NautyFormat::kSparse6, "X" + std::string(40, '?'),
       "byte 0x58 at column 1 does not start a sparse6 graph, want ':'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Relation relation;
    EXPECT_EQ(ReadNautyLineOfFile(c.format, c.line, relation), c.message);
    const std::size_t most = LongestNautyLine(c.format, c.line.substr(0, kNautyLineStart)) + 1;
    std::string cut = c.line.substr(0, most + 1);
    if (const std::size_t nul = cut.find('\0'); nul != std::string::npos) cut.resize(nul + 1);
    if (cut.size() < c.line.size()) {
      EXPECT_EQ(ReadNautyLineOfFile(c.format, cut, relation), c.message) << "cut";
    }
  }
}

// The header alone decides; otherwise only a well-formed graph of at most 26
// vertices makes a file a nauty file. Every line of the matrix format holds
// a byte below 63, so none of them is a graph6 graph, while "@" (1 vertex)
// and "?" (none) are.
TEST(NautyLineTest, TellsTheFormatOfAFilesFirstLine) {
  const std::string largest = "Y" + std::string(55, '?');   // 26 vertices, 325 bits
  const std::string tooLarge = "Z" + std::string(59, '?');  // 27 vertices, 351 bits
  const struct {
    std::string line;
    std::optional<NautyFormat> format;
  } cases[] = {
      {">>graph6<<", NautyFormat::kGraph6},
      {">>graph6<<DQc", NautyFormat::kGraph6},
      {">>graph6<<not a graph", NautyFormat::kGraph6},
      {">>sparse6<<:Fa@x^", NautyFormat::kSparse6},
      {">>digraph6<<", NautyFormat::kDigraph6},
      {">>digraph6<<&DI?AO?", NautyFormat::kDigraph6},
      {"DQc", NautyFormat::kGraph6},
      {"@", NautyFormat::kGraph6},
      {"?", NautyFormat::kGraph6},
      {"A_", NautyFormat::kGraph6},
      {largest, NautyFormat::kGraph6},
      {"~??DQc", NautyFormat::kGraph6},
      {":Fa@x^", NautyFormat::kSparse6},
      {":@", NautyFormat::kSparse6},
      {"&DI?AO?", NautyFormat::kDigraph6},
      {"&?", NautyFormat::kDigraph6},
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
      {tooLarge, std::nullopt},
      {"~?@?", std::nullopt},
      {":", std::nullopt},
      {":]", std::nullopt},
      {";Fa", std::nullopt},
      {"&", std::nullopt},
      {"&DI?AO", std::nullopt},
      {"Hello", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(NautyFormatOfLine(c.line), c.format);
  }
}

}  // namespace
}  // namespace graphcomp
