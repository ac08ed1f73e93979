// A shell command run to its end, as the tests run the program and the tools
// beside it: what it wrote on standard output, and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace graphcomp::test {

struct CommandResult {
  std::string output;
  int exitCode = -1;  // -1 when it could not run or did not exit
};

inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    result.output.append(buffer, got);
  }
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace graphcomp::test
