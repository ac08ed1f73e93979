// Finding the tools that the tests check the program's output with (Graphviz's
// dot, say) on PATH, as a shell would.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>

namespace graphcomp::test {

// The first executable `name` in the folders of PATH; nothing when there is
// none. An empty folder in PATH is the current one.
inline std::optional<std::string> ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace graphcomp::test
