// The one shape of a fault in an input: its file, its line and what, and
// the one line that every message of such a fault makes of the three.
#pragma once

#include <string>

namespace graphcomp {

// One thing wrong with an input, or a warning about it: the file as it was
// named (raw: Worded escapes it), its line (1 for the first; 0 when the
// fault is the file's as a whole) and what, as one line of text that never
// holds a raw byte of the input below 0x20 or 0x7F and above. A reader,
// which knows no file, leaves `file` empty for its caller to fill in.
struct InputError {
  std::string file = {};
  int line = 0;
  std::string what = {};

  bool operator==(const InputError&) const = default;
};

// "FILE:LINE: what", or "FILE: what" without a line, "LINE: what" without a
// file; the file's name whole and escaped (ShownFileName).
std::string Worded(const InputError& error);

}  // namespace graphcomp
