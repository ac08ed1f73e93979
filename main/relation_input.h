// The relations of a file named on the command line, in whichever format it
// holds, handed on one at a time as they are read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "formats/line_input.h"
#include "formats/named_relation.h"

namespace graphcomp {

struct ReadSettings {
  // Nothing: each file's format is found from its first line.
  std::optional<LineFormat> lineFormat;
};

// Hands every relation of the file `path` ("-" is standard input) to `take`
// in order, until `take` returns false. `beforeWaiting` is called whenever
// the next read would wait for input. Returns the message for the user,
// "NAME: what" or "NAME:LINE: what" with the name shown safely, at the first
// thing wrong; empty when there was nothing wrong.
std::string ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                            const std::function<void()>& beforeWaiting,
                            const std::function<bool(const NamedRelation&)>& take);

}  // namespace graphcomp
