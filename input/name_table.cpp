#include "input/name_table.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace graphcomp {
namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 10;
constexpr std::uint64_t kTagMask = ~std::uint64_t{0} << 32;
// Vertex numbers plus one fill a slot's lower half, so one number fewer
// than a Vertex holds is the most.
constexpr std::size_t kMostNames = std::numeric_limits<Vertex>::max() - 1;

// A 64-bit mix of the name, eight bytes at a time; names in files are
// mostly short, and a few multiplications beat a general-purpose hash.
std::uint64_t HashOf(std::string_view name) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = name.size() * kMultiplier;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word;
    std::memcpy(&word, name.data() + at, 8);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  }
  std::uint64_t last = 0;
  std::memcpy(&last, name.data() + at, name.size() - at);
  hash = (hash ^ last) * 0xBF58476D1CE4E5B9ull;
  hash ^= hash >> 31;
  hash *= 0x94D049BB133111EBull;
  return hash ^ (hash >> 32);
}

constexpr Vertex kNoVertex = std::numeric_limits<Vertex>::max();

// The array of numbered vertices covers any number below this, and below
// four times the vertices so far: a few megabytes at first, and then no more
// than a few words a vertex, however large the numbers a file holds.
constexpr std::size_t kNumbersAlwaysCovered = std::size_t{1} << 20;

// The number a name spells when it is a decimal number as written plainly
// (no sign, no leading zero but in "0") below 2^32: such names and numbers
// go one to one.
std::optional<std::uint32_t> PlainNumber(std::string_view name) {
  if (name.empty() || name.size() > 10 || (name[0] == '0' && name.size() > 1)) return std::nullopt;
  std::uint64_t number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    number = 10 * number + static_cast<std::uint64_t>(c - '0');
  }
  if (number > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(number);
}

}  // namespace

NameTable::NameTable() : slots_(kFirstSlots, 0) {}

std::string_view NameTable::NameOf(Vertex vertex) const {
  const std::size_t start = vertex == 0 ? 0 : ends_[vertex - 1];
  return std::string_view(text_).substr(start, ends_[vertex] - start);
}

// The slot that holds `name`, or the free slot where it belongs.
std::size_t NameTable::SlotOf(std::string_view name, std::uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const Slot tag = hash & kTagMask;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot slot = slots_[at];
    if (slot == 0) return at;
    if ((slot & kTagMask) == tag && NameOf(static_cast<Vertex>((slot & ~kTagMask) - 1)) == name) {
      return at;
    }
  }
}

std::optional<Vertex> NameTable::VertexOf(std::string_view name) {
  if (const std::optional<std::uint32_t> number = PlainNumber(name)) {
    return VertexOfNumber(*number, name);
  }
  return VertexOfText(name);
}

std::optional<Vertex> NameTable::VertexOfNumber(std::uint32_t number, std::string_view name) {
  if (number >= numbered_.size() && !CoverNumber(number)) {
    const Vertex count = Count();
    const std::optional<Vertex> vertex = VertexOfText(name);
    if (Count() != count) ++numbersInTable_;
    return vertex;
  }
  Vertex& vertex = numbered_[number];
  if (vertex != kNoVertex) return vertex;
  // Met before the array covered it, the number is in the table.
  if (numbersInTable_ > 0) {
    const std::size_t at = SlotOf(name, HashOf(name));
    if (slots_[at] != 0) return vertex = static_cast<Vertex>((slots_[at] & ~kTagMask) - 1);
  }
  const std::optional<Vertex> added = Added(name);
  if (added) vertex = *added;
  return added;
}

// Whether the array now covers `number`, grown as far as it may grow.
bool NameTable::CoverNumber(std::uint32_t number) {
  const std::size_t most = kNumbersAlwaysCovered + 4 * std::size_t{Count()};
  if (number >= most) return false;
  numbered_.resize(
      std::min(most, std::max<std::size_t>(std::size_t{number} + 1, 2 * numbered_.size())),
      kNoVertex);
  return true;
}

std::optional<Vertex> NameTable::VertexOfText(std::string_view name) {
  const std::uint64_t hash = HashOf(name);
  const std::size_t at = SlotOf(name, hash);
  if (slots_[at] != 0) return static_cast<Vertex>((slots_[at] & ~kTagMask) - 1);
  const std::optional<Vertex> added = Added(name);
  if (!added) return std::nullopt;
  slots_[at] = (hash & kTagMask) | (Slot{*added} + 1);
  // At most half full, so that a probe ends soon.
  if (2 * ++inTable_ > slots_.size()) Grow();
  return added;
}

// The name's text kept, under the next number.
std::optional<Vertex> NameTable::Added(std::string_view name) {
  if (ends_.size() == kMostNames) return std::nullopt;
  text_ += name;
  ends_.push_back(text_.size());
  return static_cast<Vertex>(ends_.size() - 1);
}

// Only the names in the table move, not those of the array.
void NameTable::Grow() {
  std::vector<Slot> old(2 * slots_.size(), 0);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const Slot slot : old) {
    if (slot == 0) continue;
    std::size_t at = HashOf(NameOf(static_cast<Vertex>((slot & ~kTagMask) - 1))) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

std::vector<std::string> NameTable::Names() const {
  std::vector<std::string> names;
  names.reserve(Count());
  for (Vertex v = 0; v < Count(); ++v) names.emplace_back(NameOf(v));
  return names;
}

}  // namespace graphcomp
