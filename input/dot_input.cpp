/*
 * Passes each request for a graph on to the cgraph reading until an error is kept, and offers the
 * same reading over a text already in memory, its graphs gathered in a vector.
 */
#include "input/dot_input.h"

#include <utility>

namespace graphcomp {

DotReader::DotReader(DotSource source, bool undirected, std::function<void()> outOfMemory)
    : cgraph_(std::move(source), undirected, std::move(outOfMemory)) {}

DotReader::~DotReader() = default;

std::optional<ReadGraph> DotReader::Next() {
  if (error_) return std::nullopt;
  return cgraph_.Next(error_);
}

const std::optional<InputError>& DotReader::Error() const { return error_; }

std::vector<InputError> DotReader::TakeWarnings() { return cgraph_.TakeWarnings(); }

std::variant<std::vector<ReadGraph>, InputError> ReadDot(std::string_view text, bool undirected,
                                                         std::vector<InputError>* warnings) {
  // The source gives the whole text at its first call and an empty view at each later one, since
  // the exchange leaves the lambda's own `text` empty.
  DotReader reader([text]() mutable { return std::exchange(text, {}); }, undirected);
  std::vector<ReadGraph> graphs;
  const auto keepWarnings = [&] {
    for (InputError& warning : reader.TakeWarnings()) {
      if (warnings != nullptr) warnings->push_back(std::move(warning));
    }
  };
  while (auto graph = reader.Next()) {
    keepWarnings();
    graphs.push_back(std::move(*graph));
  }
  // The last call of Next gives no graph but may leave warnings, which would go with the reader.
  keepWarnings();
  if (reader.Error()) return *reader.Error();
  return graphs;
}

}  // namespace graphcomp
