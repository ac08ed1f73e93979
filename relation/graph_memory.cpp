/*
 * Adds up the least bytes a graph of a stated size takes, compares the sum with the rule's bound
 * and words the refusal when it is larger. The arithmetic stops at UINT64_MAX instead of wrapping,
 * so an absurd size stays huge and cannot pass as a small remainder. The system's own bound is
 * worked out separately; the comparison reads only the rule.
 */
#include "relation/graph_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace graphcomp {
namespace {

std::uint64_t SaturatingProduct(std::uint64_t a, std::uint64_t b) {
  // Dividing tests for overflow before the product is made; a zero `a` must be ruled out first, as
  // it would be the divisor.
  if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
  return a * b;
}

std::uint64_t SaturatingSum(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

}  // namespace

std::uint64_t BytesNeeded(const MemoryRule& rule, const StatedSize& size) {
  const std::uint64_t ofVertices = SaturatingProduct(size.vertices, rule.bytesPerVertex);
  const std::uint64_t ofEdges = SaturatingProduct(size.edges, rule.bytesPerEdge);
  return SaturatingSum(SaturatingSum(ofVertices, ofEdges), size.lineBytes);
}

std::optional<std::string> WhyItCannotFit(const MemoryRule& rule, const StatedSize& size) {
  const std::uint64_t needed = BytesNeeded(rule, size);
  // A saturated need still equals a bound of UINT64_MAX, so an unlimited rule refuses nothing.
  if (needed <= rule.mayUse) return std::nullopt;
  std::string what = "a graph of " + Counted(size.vertices, "vertex", "vertices");
  if (size.edges > 0) what += " and " + Counted(size.edges, "edge", "edges");
  return what + " needs at least " + ReadableBytes(needed) + ", more than the " +
         ReadableBytes(rule.mayUse) + " this process may use";
}

std::string ReadableBytes(std::uint64_t bytes) {
  constexpr std::array<const char*, 6> kUnits = {"kB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 1000) return Counted(bytes, "byte", "bytes");
  double scaled = static_cast<double>(bytes) / 1000;
  std::size_t unit = 0;
  // From 999.95 on, one decimal would round to "1000.0", so 999950 bytes become "1.0 MB", while
  // 999949 stay "999.9 kB".
  while (scaled >= 999.95 && unit + 1 < kUnits.size()) {
    scaled /= 1000;
    ++unit;
  }
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1f %s", scaled, kUnits[unit]);
  return text.data();
}

std::uint64_t MemoryThisProcessMayUse() {
  std::uint64_t most = UINT64_MAX;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for a figure it cannot tell; the bound then stays at UINT64_MAX.
  if (pages > 0 && pageSize > 0) {
    most =
        SaturatingProduct(static_cast<std::uint64_t>(pages), static_cast<std::uint64_t>(pageSize));
  }
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    most = std::min<std::uint64_t>(most, limit.rlim_cur);
  }
  return most;
}

}  // namespace graphcomp
