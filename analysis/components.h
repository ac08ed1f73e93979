// The two analyses of the menu: connected components (edges taken in either
// direction) and strongly connected components, as pure functions of the
// relation, and the reports that print them.
//
// Cost: each analysis reads the rows of the matrix in use once (one vector
// load per row where the processor has AVX2) and then works on one 32-bit
// word per vertex; it is linear in vertices plus edges (400 to 1,700
// instructions for 26 vertices, packing included, for connected components,
// 310 to 2,500 for strong ones), and allocates nothing. Each is deterministic:
// the same cells and count always give the same list, whatever the cells
// outside rows and columns 1..vertexCount hold.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "console/console.h"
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
// lists its vertices in ascending order. Reads only rows and columns
// 1..vertexCount (1 to 26).
ComponentList ConnectedComponents(const RelationMatrix& matrix, std::int16_t vertexCount);

// The strongly connected components, single vertices included. Components
// come in ascending order of their lowest vertex. Each begins with its lowest
// vertex; the others follow in the order in which a depth-first search from
// it, trying successors in increasing vertex order and staying inside the
// component, first reaches them. Reads only rows and columns 1..vertexCount.
ComponentList StrongComponents(const RelationMatrix& matrix, std::int16_t vertexCount);

// Menu action "1": the count line and one line per connected component.
void ReportComponents(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

// Menu action "2": one line per strongly connected component of two or more
// vertices, then the line of the single-vertex components, then an empty line.
void ReportStrongComponents(Console& console, const RelationMatrix& matrix,
                            std::int16_t vertexCount);

}  // namespace graphcomp
