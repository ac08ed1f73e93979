// The vertices of a file that names them: each name numbered in the order in
// which it first appears. A large edge list looks a name up twice a line, so
// the table is built for that: open addressing with part of each name's hash
// kept beside its number, so that most probes compare no text, and every
// name's text stored once, end to end, in one block. Names that are
// decimal numbers, the vertices of most large files, are looked up in an
// array indexed by the number instead, which is one look into a compact
// array in place of a probe into the table and one into the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "relation/graph.h"

namespace graphcomp {

class NameTable {
 public:
  NameTable();

  // The vertex of `name`, a new one, the next number, when the name is new;
  // nothing when every number a Vertex can hold is taken.
  std::optional<Vertex> VertexOf(std::string_view name);

  Vertex Count() const { return static_cast<Vertex>(ends_.size()); }
  std::string_view NameOf(Vertex vertex) const;

  // names[v] names vertex v.
  std::vector<std::string> Names() const;

 private:
  // A slot: the hash's upper half, then the vertex's number plus one; 0 when
  // the slot is free.
  using Slot = std::uint64_t;

  std::size_t SlotOf(std::string_view name, std::uint64_t hash) const;
  std::optional<Vertex> VertexOfText(std::string_view name);
  std::optional<Vertex> VertexOfNumber(std::uint32_t number, std::string_view name);
  bool CoverNumber(std::uint32_t number);
  std::optional<Vertex> Added(std::string_view name);
  void Grow();

  std::vector<Slot> slots_;
  // The vertex of each number below its size, kNoVertex for a number not
  // met yet (or met before the array covered it, and then in the table).
  std::vector<Vertex> numbered_;
  // How many names the table holds, and how many of them are decimal
  // numbers.
  std::size_t inTable_ = 0;
  std::size_t numbersInTable_ = 0;
  // Every name, end to end; name v ends at ends_[v].
  std::string text_;
  std::vector<std::size_t> ends_;
};

}  // namespace graphcomp
