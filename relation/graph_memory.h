// Whether a graph whose size a file states before its contents can be read
// and reported in the memory this process may use. A reader asks at the size
// line, before it allocates anything of that size or reads a line of it, so
// that a few bytes that claim billions of vertices end their own file with
// one line, not the whole run with the reports of the files before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace graphcomp {

// What reading and reporting a graph takes at the least, and how much may be
// taken. The figures per vertex and per edge are those of the report being
// made (the reports differ by a factor of two); a graph that needs more than
// `mayUse` cannot be held, whatever else the process holds.
struct MemoryRule {
  std::uint64_t mayUse = UINT64_MAX;
  std::uint64_t bytesPerVertex = 0;
  std::uint64_t bytesPerEdge = 0;

  // No bound: for tests and for text in memory that is already held.
  static constexpr MemoryRule Unlimited() { return {}; }
};

// The size a file states: its vertices, the edges it promises (0 when it
// promises none), and the longest line that a graph of that size has,
// which is read whole before it is taken.
struct StatedSize {
  std::uint64_t vertices = 0;
  std::uint64_t edges = 0;
  std::uint64_t lineBytes = 0;
};

// The least a graph of `size` needs under `rule`, saturating at UINT64_MAX.
std::uint64_t BytesNeeded(const MemoryRule& rule, const StatedSize& size);

// Nothing when a graph of `size` fits; else what a message says of it:
// "a graph of N vertices needs at least X, more than the Y this process may
// use", with the edges when the file promised some.
std::optional<std::string> WhyItCannotFit(const MemoryRule& rule, const StatedSize& size);

// A count of bytes as a person reads it: "512 bytes", "3.2 MB", "17.2 GB"
// (decimal units, as free -h and df -H show them).
std::string ReadableBytes(std::uint64_t bytes);

// The memory this process may use: its address-space limit (ulimit -v), else
// the machine's memory, whichever is less.
std::uint64_t MemoryThisProcessMayUse();

}  // namespace graphcomp
