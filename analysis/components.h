// The two analyses of the menu, as pure functions of the relation: the
// connected components (every edge taken in either direction) and the
// strongly connected components. Each is linear in vertices plus edges,
// allocates nothing and is deterministic: the same relation always gives the
// same list.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "relation/bit_rows.h"
#include "relation/relation.h"

namespace graphcomp {

// A partition of the vertices 1..vertexCount into components, in the order in
// which a report lists them.
struct ComponentList {
  int count = 0;
  // Vertex numbers (1-based), component after component.
  std::array<std::uint8_t, kMaxVertices> vertices{};
  // Component k (0-based) is vertices[starts[k]] up to vertices[starts[k + 1]].
  std::array<std::uint8_t, kMaxVertices + 1> starts{};

  std::span<const std::uint8_t> Component(int k) const {
    return std::span<const std::uint8_t>(vertices).subspan(starts[k], starts[k + 1] - starts[k]);
  }
};

// The connected components of the graph with every edge taken in either
// direction. Components come in ascending order of their lowest vertex; each
// lists its vertices in ascending order.
ComponentList ConnectedComponents(const Relation& relation);

// The strongly connected components, single vertices included. Components
// come in ascending order of their lowest vertex. Each begins with its lowest
// vertex; the others follow in the order in which a depth-first search from
// it, trying successors in increasing vertex order and staying inside the
// component, first reaches them.
ComponentList StrongComponents(const Relation& relation);

// The same for rows and columns 1..vertexCount (1 to 26) of a matrix; the
// other cells are never read.
ComponentList ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount);
ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
