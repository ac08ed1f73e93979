// The program at the limits of the machine: an allocation that fails ends it
// with one line and status 1, never an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "tests/support/sanitizers.h"

namespace graphcomp {
namespace {

struct Finished {
  int status = -1;
  std::string err;
};

// Runs the shell command with standard error captured and standard output
// dropped.
Finished RunShell(const std::string& command) {
  Finished run;
  FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
    run.err.append(buffer, count);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

TEST(OutOfMemoryTest, EndsWithOneLineAndStatusOne) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  // An edge list is read whole, so a large one needs more memory than the
  // limit leaves.
  const std::string path = "/tmp/graphcomp-e2e-large-edges-" + std::to_string(getpid());
  {
    std::ofstream edges(path);
    std::mt19937 random(5);
    for (int i = 0; i < 2000000; ++i)
      edges << 'v' << random() % 20 << " v" << random() % 20 << '\n';
  }
  const std::string command =
      std::string(GRAPHCOMP_BINARY) + " --report --input-format edges --format json " + path;
  const Finished unlimited = RunShell(command);
  const Finished limited = RunShell("ulimit -v 30000; exec " + command);
  std::remove(path.c_str());
  EXPECT_EQ(unlimited.status, 0) << unlimited.err;
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "graphcomp: out of memory\n");
}

}  // namespace
}  // namespace graphcomp
