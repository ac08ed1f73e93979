// What the fuzz targets of the text readers share: how a finding is
// reported, and how many lines a text has as the readers count them.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace graphcomp::fuzz {

// Names the target and what was wrong, shows the input (its bytes in hex,
// since it may hold anything), and aborts, so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* target, const char* what, std::string_view input) {
  std::fprintf(stderr, "%s: %s\ninput (%zu bytes):", target, what, input.size());
  for (const char byte : input) std::fprintf(stderr, " %02x", static_cast<unsigned char>(byte));
  std::fprintf(stderr, "\n");
  std::abort();
}

// The lines of a text; an empty text has none, and its refusal names the
// first, so it counts as one.
inline int LineCount(std::string_view text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines > 0 ? lines : 1;
}

}  // namespace graphcomp::fuzz
