// Fills a ComponentList for the analyses, a component or a run of
// one-vertex components at a time.
//
// The caller adds every vertex of the partition exactly once, closes each
// component it builds vertex by vertex with EndComponent (or adds it whole
// with AddAscending), and takes the list with Finish. Indices are checked by
// assertions where NDEBUG is unset.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "analysis/bit_rows.h"
#include "analysis/components.h"

namespace graphcomp {

namespace detail {

// Entry b lists the bit numbers set in the byte b, lowest first, one per
// byte of the word (byte i of the word at shift 8 * i); the bytes past its
// bit count are zero.
constexpr std::array<std::uint64_t, 256> BitNumbersOfEveryByte() {
  std::array<std::uint64_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    int shift = 0;
    for (unsigned bit = 0; bit < 8; ++bit) {
      if ((byte >> bit) & 1) {
        table[byte] |= std::uint64_t{bit} << shift;
        shift += 8;
      }
    }
  }
  return table;
}

inline constexpr std::array<std::uint64_t, 256> kBitNumbers = BitNumbersOfEveryByte();

// Entry b is the number of bits set in the byte b. A table rather than
// std::popcount, which without a popcnt instruction (not every x86-64 has
// one) is a library call.
constexpr std::array<std::uint8_t, 256> BitCountOfEveryByte() {
  std::array<std::uint8_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    for (unsigned rest = byte; rest != 0; rest &= rest - 1) ++table[byte];
  }
  return table;
}

inline constexpr std::array<std::uint8_t, 256> kBitCounts = BitCountOfEveryByte();

// Adds `value` to each of the eight bytes of the word; no byte here ever
// goes past 255, so no carry crosses into its neighbour.
constexpr std::uint64_t AddToEveryByte(std::uint64_t word, unsigned value) {
  return word + value * std::uint64_t{0x0101010101010101};
}

// Stores the eight bytes of the word, byte i (at shift 8 * i) at bytes[i],
// whatever the byte order of the target.
inline void StoreBytes(std::uint8_t* bytes, std::uint64_t word) {
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  std::memcpy(bytes, &word, sizeof word);
}

// The eight bytes from `bytes` on, bytes[i] at shift 8 * i.
inline std::uint64_t LoadBytes(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

// The number of vertices in the set, a byte at a time from the table.
constexpr unsigned BitCount(VertexSet set) {
  return kBitCounts[set & 0xFF] + kBitCounts[(set >> 8) & 0xFF] + kBitCounts[(set >> 16) & 0xFF] +
         kBitCounts[set >> 24];
}

}  // namespace detail

// Vertices and starts are written a word of eight bytes at a time into
// buffers with room past the end, and copied into the list at the end: a
// vertex costs about a third of an instruction instead of a load, a store and
// an index update each, which matters for the 26 one-vertex components of a
// graph without edges. The running counts stay in registers once inlined.
class ComponentWriter {
 public:
  // The vertex of bit `bit` (0-based), numbered from 1 in the list.
  void Add(unsigned bit) {
    assert(end_ < kMaxVertices && bit < kMaxVertices && "more vertices than the list holds");
    vertices_[end_++] = static_cast<std::uint8_t>(bit + 1);
  }

  void EndComponent() {
    assert(count_ < kMaxVertices && end_ > starts_[count_] && "an empty component");
    starts_[++count_] = static_cast<std::uint8_t>(end_);
  }

  // One component: the vertices of the set in ascending order.
  void AddAscending(VertexSet component) {
    AppendAscending(component);
    EndComponent();
  }

  // One component: the `count` bits from `bits` on, in that order. They are
  // read eight to a word, so the seven bytes past them must be readable
  // (their values do not matter).
  void AddInOrder(const std::uint8_t* bits, unsigned count) {
    assert(end_ + count <= kMaxVertices && "more vertices than the list holds");
    for (unsigned done = 0; done < count; done += 8) {
      // Vertex numbers count from 1; a carry out of a byte past the run only
      // reaches bytes past it too.
      detail::StoreBytes(&vertices_[end_ + done],
                         detail::AddToEveryByte(detail::LoadBytes(bits + done), 1));
    }
    end_ += count;
    EndComponent();
  }

  // Each vertex of the set as a component of its own, in ascending order:
  // the vertices go in as for AddAscending, and the starts that follow are
  // simply the next positions, eight to a word.
  void AddSingles(VertexSet singles) {
    const unsigned first = end_;
    AppendAscending(singles);
    const unsigned runLength = end_ - first;
    constexpr std::uint64_t kOneToEight = 0x0807060504030201;
    for (unsigned done = 0; done < runLength; done += 8) {
      detail::StoreBytes(&starts_[count_ + 1 + done],
                         detail::AddToEveryByte(kOneToEight, first + done));
    }
    count_ += runLength;
  }

  // The list, with every byte past its vertices and starts zero.
  ComponentList Finish() const {
    assert(end_ <= kMaxVertices && count_ <= kMaxVertices && "more than the list holds");
    ComponentList list;
    list.count = static_cast<int>(count_);
    std::memcpy(list.vertices.data(), vertices_.data(), list.vertices.size());
    std::memcpy(list.starts.data(), starts_.data(), list.starts.size());
    if (end_ < list.vertices.size()) {
      std::memset(list.vertices.data() + end_, 0, list.vertices.size() - end_);
    }
    if (count_ + 1 < list.starts.size()) {
      std::memset(list.starts.data() + count_ + 1, 0, list.starts.size() - count_ - 1);
    }
    return list;
  }

  // Readable bytes a word store or load may go past the end of its buffer.
  static constexpr std::size_t kWordSlack = 8;

 private:
  // The set a byte at a time, from the byte of its lowest vertex to that of
  // its highest: the table gives the byte's bit numbers, eight to a word,
  // which one store puts in place; the next byte's numbers start just after
  // its last vertex, so the bytes past it are overwritten or lie past the end.
  void AppendAscending(VertexSet set) {
    assert(end_ + static_cast<unsigned>(std::popcount(set)) <= kMaxVertices &&
           "more vertices than the list holds");
    if (set == 0) return;
    const unsigned last = (kBitRowWidth - 1 - static_cast<unsigned>(std::countl_zero(set))) / 8;
    for (unsigned byte = LowestBit(set) / 8; byte <= last; ++byte) {
      const unsigned bits = (set >> (8 * byte)) & 0xFF;
      // Vertex numbers count from 1.
      detail::StoreBytes(&vertices_[end_],
                         detail::AddToEveryByte(detail::kBitNumbers[bits], 8 * byte + 1));
      end_ += detail::kBitCounts[bits];
    }
  }

  std::array<std::uint8_t, kMaxVertices + kWordSlack> vertices_{};
  std::array<std::uint8_t, kMaxVertices + 1 + kWordSlack> starts_{};
  unsigned count_ = 0;
  unsigned end_ = 0;
};

}  // namespace graphcomp
