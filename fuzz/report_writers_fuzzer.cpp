// The report writers on any relation with any names and any file name: the
// JSON line parses (nlohmann) and gives back the relation, the names and the
// file; the DOT digraph and the condensed one parse with Graphviz's own
// parser (cgraph) and hold exactly the nodes, edges and labels of the
// relation, no name ever breaking out of its quotes; the census counts the
// components that the JSON line lists.
#include <graphviz/cgraph.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "formats/named_relation.h"
#include "formats/report_formats.h"
#include "fuzz/text_target.h"
#include "text/utf8.h"

namespace {

using graphcomp::NamedRelation;

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail("report_writers", what, input);
}

// What the writers are given, from the input: byte 0 the vertex count (mod
// 26, plus 1); byte 1 whether the vertices are named (bit 0) and the
// relation's number and line (the rest); then the relation's cells, a bit
// each, row by row; then the file's name and the vertices' names, each ended
// by 0xFF.
struct WritersInput {
  NamedRelation named;
  std::string file;
  int number = 0;
};

WritersInput InputOf(std::string_view data) {
  WritersInput input;
  auto take = [&]() -> unsigned {
    if (data.empty()) return 0;
    const auto byte = static_cast<unsigned char>(data.front());
    data.remove_prefix(1);
    return byte;
  };
  const int count = 1 + static_cast<int>(take() % graphcomp::kMaxVertices);
  const unsigned flags = take();
  input.number = static_cast<int>(flags >> 1) + 1;
  input.named.line = input.number;
  input.named.relation.vertexCount = count;
  unsigned bits = 0;
  for (int cell = 0; cell < count * count; ++cell) {
    if (cell % 8 == 0) bits = take();
    if ((bits >> (cell % 8)) & 1) input.named.relation.AddEdge(cell / count + 1, cell % count + 1);
  }
  std::vector<std::string> pieces;
  for (std::size_t end; !data.empty(); data.remove_prefix(end + (end < data.size()))) {
    end = std::min(data.find('\xFF'), data.size());
    pieces.emplace_back(data.substr(0, end));
  }
  if (!pieces.empty()) input.file = pieces.front();
  if ((flags & 1) != 0) {
    for (int vertex = 1; vertex <= count; ++vertex) {
      const std::size_t at = static_cast<std::size_t>(vertex);
      input.named.names.push_back(at < pieces.size() ? pieces[at] : "v" + std::to_string(vertex));
    }
  }
  return input;
}

// `text` as JSON gives it back: each byte that is not part of valid UTF-8 as
// U+FFFD.
std::string AsJsonKeepsIt(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t length = graphcomp::Utf8Length(text);
    kept += length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(0, length);
    text.remove_prefix(length == 0 ? 1 : length);
  }
  return kept;
}

// `text` as cgraph gives back a DOT label that the writer made of it: the
// quote unescaped, a backslash kept doubled (Graphviz's own escape for it),
// each control (C0, DEL, C1) as U+XXXX and each byte that is not UTF-8 as
// U+FFFD.
std::string AsDotLabelKeepsIt(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const std::size_t length = graphcomp::Utf8Length(text);
    if (length == 0) {
      kept += "\xEF\xBF\xBD";
      text.remove_prefix(1);
      continue;
    }
    const char32_t code = graphcomp::DecodeUtf8(text.substr(0, length));
    if (code == '\\') {
      kept += "\\\\";
    } else if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
      char shown[8];
      std::snprintf(shown, sizeof shown, "U+%04X", static_cast<unsigned>(code));
      kept += shown;
    } else {
      kept += text.substr(0, length);
    }
    text.remove_prefix(length);
  }
  return kept;
}

// Outside its quoted strings, a DOT text the writers make holds only the
// letters, digits and signs of its own statements; inside one, no raw
// control and no quote that is not escaped.
void CheckQuotes(std::string_view dot, std::string_view input) {
  bool quoted = false;
  for (std::size_t i = 0; i < dot.size(); ++i) {
    const auto byte = static_cast<unsigned char>(dot[i]);
    if (quoted) {
      if (byte < 0x20 || byte == 0x7F) Fail("a raw control in a DOT string", input);
      if (dot[i] == '\\') {
        ++i;
      } else if (dot[i] == '"') {
        quoted = false;
      }
      continue;
    }
    if (dot[i] == '"') {
      quoted = true;
      continue;
    }
    const bool own = (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                     std::string_view(" _\n;{}[]=,->").find(dot[i]) != std::string_view::npos;
    if (!own) Fail("a DOT byte outside the writer's statements", input);
  }
  if (quoted) Fail("a DOT string left open", input);
}

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};
using Graph = std::unique_ptr<Agraph_t, GraphCloser>;

Graph ParsedDot(const std::string& dot, std::string_view input) {
  CheckQuotes(dot, input);
  Graph graph(agmemread(dot.c_str()));
  if (!graph) Fail("cgraph refuses the DOT", input);
  if (!agisdirected(graph.get())) Fail("the DOT is not a digraph", input);
  return graph;
}

std::string AttributeOf(void* object, const char* name) {
  const char* value = agget(object, const_cast<char*>(name));
  return value ? value : "";
}

char Letter(int vertex) { return graphcomp::VertexLetter(vertex); }

// The label of a component given by its letters, as both DOT writers make it.
std::string ComponentLabel(const std::string& letters, const NamedRelation& named) {
  if (named.names.empty()) return letters;
  std::string label;
  for (const char letter : letters) {
    if (!label.empty()) label += ", ";
    label += AsDotLabelKeepsIt(named.names[static_cast<std::size_t>(letter - 'a')]);
  }
  return label;
}

// Every letter of the vertices in exactly one of the lists.
void CheckPartition(const nlohmann::json& lists, int count, std::string_view input) {
  std::string seen(static_cast<std::size_t>(count), '-');
  for (const auto& list : lists) {
    const std::string letters = list.get<std::string>();
    if (letters.empty()) Fail("an empty component", input);
    for (const char letter : letters) {
      const int at = letter - 'a';
      if (at < 0 || at >= count || seen[static_cast<std::size_t>(at)] != '-') {
        Fail("components that are not a partition of the vertices", input);
      }
      seen[static_cast<std::size_t>(at)] = letter;
    }
  }
  if (seen.find('-') != std::string::npos) Fail("a vertex in no component", input);
}

nlohmann::json CheckJson(const WritersInput& given, std::string_view input) {
  std::string line;
  graphcomp::AppendJsonLine(line, given.named, given.file);
  if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) {
    Fail("the JSON is not one line", input);
  }
  const nlohmann::json json = nlohmann::json::parse(line, nullptr, false);
  if (json.is_discarded() || !json.is_object()) Fail("the JSON does not parse", input);
  const graphcomp::Relation& relation = given.named.relation;
  const int count = relation.vertexCount;
  if (json.at("vertices") != count) Fail("the JSON's vertex count", input);
  for (int from = 1; from <= count; ++from) {
    const std::string row = json.at("relation").at(static_cast<std::size_t>(from - 1));
    for (int to = 1; to <= count; ++to) {
      if ((row.at(static_cast<std::size_t>(to - 1)) == '1') != relation.HasEdge(from, to)) {
        Fail("the JSON's relation is not the relation", input);
      }
    }
  }
  CheckPartition(json.at("connected"), count, input);
  CheckPartition(json.at("strong"), count, input);
  if (json.contains("names") != !given.named.names.empty()) Fail("names present or not", input);
  for (std::size_t i = 0; i < given.named.names.size(); ++i) {
    if (json.at("names").at(i) != AsJsonKeepsIt(given.named.names[i])) {
      Fail("a name that the JSON does not give back", input);
    }
  }
  if (json.at("source").at("file") != AsJsonKeepsIt(given.file)) Fail("the JSON's file", input);
  if (json.at("source").at("line") != given.named.line) Fail("the JSON's line", input);
  for (const auto& pair : json.at("condensation")) {
    if (pair.size() != 2 || pair[0] >= json.at("strong").size() ||
        pair[1] >= json.at("strong").size()) {
      Fail("a condensation edge outside the strong components", input);
    }
  }
  return json;
}

void CheckDot(const WritersInput& given, const nlohmann::json& json, std::string_view input) {
  std::string dot;
  graphcomp::AppendDot(dot, given.named, given.number);
  const Graph graph = ParsedDot(dot, input);
  const NamedRelation& named = given.named;
  const int count = named.relation.vertexCount;
  if (std::string(agnameof(graph.get())) != "relation_" + std::to_string(given.number)) {
    Fail("the DOT graph's name", input);
  }
  if (agnnodes(graph.get()) != count) Fail("the DOT's node count", input);
  int edges = 0;
  for (int from = 1; from <= count; ++from) {
    char name[2] = {Letter(from), '\0'};
    Agnode_t* node = agnode(graph.get(), name, 0);
    if (!node) Fail("a vertex without its node", input);
    // Without names no node has a label, and cgraph knows no such attribute.
    const std::string expected =
        named.names.empty() ? ""
                            : AsDotLabelKeepsIt(named.names[static_cast<std::size_t>(from - 1)]);
    if (AttributeOf(node, "label") != expected) Fail("a node's label is not its name", input);
    for (int to = 1; to <= count; ++to) edges += named.relation.HasEdge(from, to);
  }
  if (agnedges(graph.get()) != edges) Fail("the DOT's edge count", input);
  std::size_t clusters = 0;
  for (const auto& letters : json.at("strong")) clusters += letters.get<std::string>().size() > 1;
  std::size_t subgraphs = 0;
  for (Agraph_t* sub = agfstsubg(graph.get()); sub; sub = agnxtsubg(sub)) {
    ++subgraphs;
    std::string letters;
    for (Agnode_t* node = agfstnode(sub); node; node = agnxtnode(sub, node)) {
      letters += agnameof(node);
    }
    if (AttributeOf(sub, "label") != ComponentLabel(letters, named)) {
      Fail("a cluster's label is not its vertices'", input);
    }
  }
  if (subgraphs != clusters) Fail("not one cluster per strong component of two", input);
}

void CheckCondensedDot(const WritersInput& given, const nlohmann::json& json,
                       std::string_view input) {
  std::string dot;
  graphcomp::AppendCondensedDot(dot, given.named, given.number);
  const Graph graph = ParsedDot(dot, input);
  const auto& strong = json.at("strong");
  if (agnnodes(graph.get()) != static_cast<int>(strong.size())) Fail("condensed node count", input);
  if (agnedges(graph.get()) != static_cast<int>(json.at("condensation").size())) {
    Fail("condensed edge count", input);
  }
  for (std::size_t k = 0; k < strong.size(); ++k) {
    const std::string name = "c" + std::to_string(k);
    Agnode_t* node = agnode(graph.get(), const_cast<char*>(name.c_str()), 0);
    if (!node) Fail("a strong component without its node", input);
    if (AttributeOf(node, "label") != ComponentLabel(strong[k].get<std::string>(), given.named)) {
      Fail("a condensed node's label is not its component's", input);
    }
  }
}

void CheckCensus(const WritersInput& given, const nlohmann::json& json, std::string_view input) {
  graphcomp::Census census;
  census.Count(given.named.relation);
  const std::string expected = "connected\tstrong\trelations\n" +
                               std::to_string(json.at("connected").size()) + "\t" +
                               std::to_string(json.at("strong").size()) + "\t1\n";
  if (census.Table() != expected) Fail("the census is not the JSON's counts", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const WritersInput given = InputOf(input);
  const nlohmann::json json = CheckJson(given, input);
  CheckDot(given, json, input);
  CheckCondensedDot(given, json, input);
  CheckCensus(given, json, input);
  return 0;
}
