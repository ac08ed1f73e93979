// The matrix file reader on any text: it never crashes, every refusal names
// a line of the text in printable ASCII, every accepted text gives graphs that come back the
// same when written out as a file and read again, and reading it undirected
// gives each of those graphs with every edge both ways.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/text_target.h"
#include "input/matrix_file.h"
#include "tests/support/matrix_text.h"

namespace {

using graphcomp::Graph;
using graphcomp::Vertex;
using graphcomp::fuzz::BothWays;
using graphcomp::fuzz::LineCount;
using graphcomp::fuzz::RowsAscend;

constexpr const char* kTarget = "relation_file";

[[noreturn]] void Fail(const char* what, std::string_view input) {
  graphcomp::fuzz::Fail(kTarget, what, input);
}

std::vector<Graph> GraphsOf(const graphcomp::MatrixFileContents& contents) {
  std::vector<Graph> graphs;
  for (const graphcomp::ReadGraph& read : contents.graphs) graphs.push_back(read.graph);
  return graphs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const graphcomp::MatrixFileContents contents = graphcomp::ReadMatrixFile(text);
  const graphcomp::MatrixFileContents undirected = graphcomp::ReadMatrixFile(text, true);
  if (contents.error.has_value() != undirected.error.has_value()) {
    Fail("undirected reading judges the text differently", text);
  }
  if (contents.error) {
    graphcomp::fuzz::CheckRefusal(kTarget, *contents.error, text);
    if (!contents.graphs.empty()) Fail("graphs beside an error", text);
    return 0;
  }
  int previousLine = 0;
  for (const graphcomp::ReadGraph& read : contents.graphs) {
    if (read.graph.VertexCount() < 1) Fail("a graph without a vertex", text);
    if (!read.graph.Names().empty()) Fail("names in a matrix file", text);
    if (!RowsAscend(read.graph)) Fail("a row out of order or past the count", text);
    if (read.line <= previousLine || read.line > LineCount(text)) {
      Fail("a graph starts on a line out of order", text);
    }
    previousLine = read.line;
  }
  if (undirected.graphs.size() != contents.graphs.size()) Fail("undirected, other graphs", text);
  for (std::size_t i = 0; i < contents.graphs.size(); ++i) {
    if (undirected.graphs[i].graph != BothWays(contents.graphs[i].graph)) {
      Fail("undirected is not every edge both ways", text);
    }
  }
  const std::vector<Graph> graphs = GraphsOf(contents);
  const graphcomp::MatrixFileContents again =
      graphcomp::ReadMatrixFile(graphcomp::WriteMatrixFile(graphs));
  if (again.error) Fail("the graphs written out are refused", text);
  if (GraphsOf(again) != graphs) Fail("the graphs written out read back different", text);
  return 0;
}
