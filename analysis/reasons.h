// Why the strong components are what they are, as pure functions of the
// relation and of its list of strong components: the edges that run between
// the components, and for each component a closed walk that shows every one
// of its vertices reaching every other.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "relation/bit_rows.h"

namespace graphcomp {

// One strong component's vertices (1-based), in the order the report lists
// them.
using ComponentVertices = std::span<const std::uint8_t>;

// `strong` is the list of strong components in the order the JSON report
// gives them: first each component of two or more vertices in the order
// StrongComponents lists them, then each single vertex ascending.

// The condensation: the relation whose vertex k+1 is the component at
// position k of `strong`, with an edge from one component to another where
// an edge of `relation` leads from the first into the second; no loops.
Relation CondensationOf(const Relation& relation, std::span<const ComponentVertices> strong);

// For each component of two or more vertices, and each single vertex with a
// loop, a closed walk through all its vertices: from its first vertex (as
// listed) the shortest path inside the component to the second, on to the
// third, and so on, back to the first. Shortest paths are those a breadth
// first search finds that tries successors in increasing order and keeps,
// for each vertex, the one that reached it first, so the walk is exactly
// defined. Given to `visit` in strong's order, each walk as vertex numbers
// with its first vertex repeated at the end ("abca" is {1,2,3,1}; a loop on
// d is {4,4}); a walk's view lasts until `visit` returns.
void ForEachClosedWalk(const Relation& relation, std::span<const ComponentVertices> strong,
                       const std::function<void(std::span<const std::uint8_t> walk)>& visit);

// For each component with an edge inside it, in strong's order, the least,
// compared as sequences of vertex numbers, of the shortest closed walks
// inside it through its first vertex as listed, with that vertex at both
// ends ("aba" is {1,2,1}; a loop on d is {4,4}), given to `visit` as
// ForEachClosedWalk gives its walks. The same cycles as ShortestCycles of
// graph_components.h, found with sets of vertices.
void ForEachShortestCycle(const Relation& relation, std::span<const ComponentVertices> strong,
                          const std::function<void(std::span<const std::uint8_t> cycle)>& visit);

// The same two with the relation's predecessors (PredecessorsOf) given, for
// a caller that wants both and would otherwise have them found twice.
void ForEachClosedWalk(const Relation& relation, const BitRows& predecessors,
                       std::span<const ComponentVertices> strong,
                       const std::function<void(std::span<const std::uint8_t> walk)>& visit);
void ForEachShortestCycle(const Relation& relation, const BitRows& predecessors,
                          std::span<const ComponentVertices> strong,
                          const std::function<void(std::span<const std::uint8_t> cycle)>& visit);

}  // namespace graphcomp
