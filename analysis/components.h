// The two analyses of the menu on bit rows, as pure functions of the
// relation: the connected components (every edge taken in either direction)
// and the strongly connected components; a Graph of up to 26 vertices takes
// them through graph_components.h. Vertices are numbered from 0, bit b for
// vertex b. Each is linear in vertices plus edges,
// allocates nothing and is deterministic: the same relation always gives the
// same list.
#pragma once

#include <cstdint>

#include "analysis/vertex_lists.h"
#include "relation/bit_rows.h"
#include "relation/relation.h"

namespace graphcomp {

// The connected components of the graph with every edge taken in either
// direction. Components come in ascending order of their lowest vertex; each
// lists its vertices in ascending order.
VertexLists ConnectedComponents(const Relation& relation);

// The strongly connected components, single vertices included. Components
// come in ascending order of their lowest vertex. Each begins with its lowest
// vertex; the others follow in the order in which a depth-first search from
// it, trying successors in increasing vertex order and staying inside the
// component, first reaches them.
VertexLists StrongComponents(const Relation& relation);

// The same components in menu key 2's order (report_order.h).
VertexLists StrongComponentsInReportOrder(const Relation& relation);

// The same for rows and columns 1..vertexCount (1 to 26) of a matrix; the
// other cells are never read.
VertexLists ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount);
VertexLists StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
