// The one interface of the analyses: each takes the bit rows where the graph
// keeps them, else the compressed rows.
#include "analysis/graph_components.h"

#include "analysis/components.h"
#include "analysis/compressed_rows.h"
#include "analysis/reasons.h"
#include "analysis/report_order.h"

namespace graphcomp {

VertexLists ConnectedComponents(const Graph& graph) {
  // The argument is a Relation, not a Graph, so this picks the overload from components.h and does
  // not call itself.
  if (const RelationBothWays* bits = graph.KeptBitRows())
    return ConnectedComponents(bits->relation);
  return by_rows::ConnectedComponents(graph);
}

VertexLists StrongComponents(const Graph& graph) {
  if (const RelationBothWays* bits = graph.KeptBitRows()) return StrongComponents(bits->relation);
  return by_rows::StrongComponents(graph);
}

// Only the sequence of the lists changes. The callbacks give the size of the list at position k
// and then append that list whole, so the vertices inside each keep their order, including the
// lowest vertex at the front.
VertexLists InReportOrder(const VertexLists& strong) {
  VertexLists ordered;
  ordered.vertices.reserve(strong.vertices.size());
  ordered.starts.reserve(strong.starts.size());
  ForEachInReportOrder(
      strong.Count(), [&](std::size_t k) { return strong.List(k).size(); },
      [&](std::size_t k) { ordered.Add(strong.List(k)); });
  return ordered;
}

VertexLists StrongComponentsInReportOrder(const Graph& graph) {
  if (const RelationBothWays* bits = graph.KeptBitRows()) {
    return StrongComponentsInReportOrder(bits->relation);
  }
  // The compressed rows have no report-order variant, so the lists are made in ascending order and
  // rearranged afterwards.
  return InReportOrder(by_rows::StrongComponents(graph));
}

// Row and vertex numbers in the result are positions in `strong`, so the result can only be read
// together with the same list in the same order.
VertexLists CondensationOf(const Graph& graph, const VertexLists& strong) {
  if (const RelationBothWays* bits = graph.KeptBitRows()) {
    return CondensationOf(bits->relation, strong);
  }
  return by_rows::CondensationOf(graph, strong);
}

VertexLists ShortestCycles(const Graph& graph, const VertexLists& strong) {
  // Takes the whole RelationBothWays, where the component searches above need just its forward
  // relation.
  if (const RelationBothWays* bits = graph.KeptBitRows()) return ShortestCycles(*bits, strong);
  return by_rows::ShortestCycles(graph, strong);
}

// Without bit rows `walks` is left untouched, so the return value tells "not computed" apart from
// a graph that has no closed walk.
bool ClosedWalks(const Graph& graph, const VertexLists& strong, VertexLists& walks) {
  const RelationBothWays* bits = graph.KeptBitRows();
  if (bits) ClosedWalks(*bits, strong, walks);
  return bits != nullptr;
}

}  // namespace graphcomp
