#include "formats/name_table.h"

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
  const std::uint64_t hash = HashOf(name);
  const std::size_t at = SlotOf(name, hash);
  if (slots_[at] != 0) return static_cast<Vertex>((slots_[at] & ~kTagMask) - 1);
  if (ends_.size() == kMostNames) return std::nullopt;
  text_ += name;
  ends_.push_back(text_.size());
  slots_[at] = (hash & kTagMask) | ends_.size();
  // At most half full, so that a probe ends soon.
  if (2 * ends_.size() > slots_.size()) Grow();
  return static_cast<Vertex>(ends_.size() - 1);
}

void NameTable::Grow() {
  slots_.assign(2 * slots_.size(), 0);
  for (Vertex v = 0; v < Count(); ++v) {
    const std::uint64_t hash = HashOf(NameOf(v));
    std::size_t at = hash & (slots_.size() - 1);
    while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = (hash & kTagMask) | (Slot{v} + 1);
  }
}

std::vector<std::string> NameTable::Names() const {
  std::vector<std::string> names;
  names.reserve(Count());
  for (Vertex v = 0; v < Count(); ++v) names.emplace_back(NameOf(v));
  return names;
}

}  // namespace graphcomp
