// The graphs that networkx writes and the components it finds in them, from
// tests/support/networkx_graphs.py run by Debian's Python; and the
// comparison of those components with the program's, by vertex names.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "analysis/graph_components.h"
#include "input/input_error.h"
#include "input/read_graph.h"
#include "relation/graph.h"
#include "tests/support/graph_edges.h"
#include "tests/support/scratch.h"

namespace graphcomp::test {

// What `script`, run by Debian's Python with `arguments`, prints as JSON;
// null when it fails.
inline nlohmann::json RunPythonScript(const std::string& script, const std::string& arguments) {
  const std::string command = "PYTHONUTF8=1 /usr/bin/python3 '" + script + "' " + arguments;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return nullptr;
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, got);
  }
  if (pclose(pipe) != 0) return nullptr;
  return nlohmann::json::parse(output, nullptr, false);
}

// What networkx_graphs.py prints for `mode`; null when it fails.
inline nlohmann::json RunNetworkx(const std::string& mode, const std::string& folder, int count,
                                  int seed) {
  return RunPythonScript(
      GRAPHCOMP_NETWORKX_SCRIPT,
      mode + " '" + folder + "' " + std::to_string(count) + " " + std::to_string(seed));
}

inline std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each of `count` graphs that networkx writes as `mode` (a file format),
// with its text, to `check`: the program's reading of the file against the
// graph's components as networkx finds them.
template <typename Check>
void ForEachNetworkxFile(const std::string& mode, std::size_t count, int seed, Check check) {
  const ScratchFolder folder;
  ASSERT_FALSE(folder.Path().empty());
  const nlohmann::json graphs = RunNetworkx(mode, folder.Path(), static_cast<int>(count), seed);
  ASSERT_TRUE(graphs.is_array()) << "/usr/bin/python3 with networkx (and for DOT pydot) is needed";
  ASSERT_EQ(graphs.size(), count);
  for (const auto& graph : graphs) {
    const std::string path = graph.at("path");
    const std::string text = FileText(path);
    SCOPED_TRACE(path + ":\n" + text);
    check(text, graph);
  }
}

using NameSets = std::set<std::set<std::string>>;

// The lists as sets of the names of their vertices.
inline NameSets NamedComponents(const VertexLists& lists, const std::vector<std::string>& names) {
  NameSets sets;
  for (std::size_t k = 0; k < lists.Count(); ++k) {
    std::set<std::string> component;
    for (const Vertex vertex : lists.List(k)) component.insert(names.at(vertex));
    sets.insert(component);
  }
  return sets;
}

inline NameSets NameSetsOf(const nlohmann::json& lists) {
  NameSets sets;
  for (const auto& list : lists) sets.insert(list.get<std::set<std::string>>());
  return sets;
}

// The program's strong and connected components of `graph` are networkx's.
inline void ExpectComponentsOfNetworkx(const Graph& graph, const nlohmann::json& expected) {
  EXPECT_EQ(NamedComponents(StrongComponents(graph), graph.Names()),
            NameSetsOf(expected.at("strong")));
  EXPECT_EQ(NamedComponents(ConnectedComponents(graph), graph.Names()),
            NameSetsOf(expected.at("weak")));
}

// Whether a message is one line of printable ASCII.
inline bool IsPrintableAscii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
      return false;
    }
  }
  return true;
}

// A reader's refusal of a text, as the tables of refusals state it.
struct RefusalCase {
  std::string name;
  std::string text;
  int line;
  std::string what;
};

inline void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// What a reader gave is a refusal on `line` saying `what`, in one line of
// printable ASCII.
inline void ExpectRefusal(const std::variant<ReadGraph, InputError>& read, int line,
                          const std::string& what) {
  ASSERT_TRUE(std::holds_alternative<InputError>(read)) << "accepted";
  const InputError& error = std::get<InputError>(read);
  EXPECT_EQ(error.line, line);
  EXPECT_EQ(error.what, what);
  EXPECT_TRUE(IsPrintableAscii(error.what)) << error.what;
}

}  // namespace graphcomp::test
