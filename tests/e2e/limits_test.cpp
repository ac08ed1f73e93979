// The program at the limits of the machine: an allocation that fails ends it
// with one line and status 1, never an abort.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// The least limit of address space, in KiB, under which the command still
// ends with status 0; 0 when even the largest tried fails.
int LeastWorkingLimit(const std::string& command) {
  const auto works = [&](int kib) {
    return RunShell("ulimit -v " + std::to_string(kib) + "; exec " + command).status == 0;
  };
  int low = 1024;
  int high = 256 * 1024;
  if (!works(high)) return 0;
  while (high - low > 64) {
    const int middle = (low + high) / 2;
    (works(middle) ? high : low) = middle;
  }
  return high;
}

TEST(OutOfMemoryTest, EndsWithOneLineAndStatusOne) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  // Every reader holds a line at a time, so memory grows only with what a
  // graph keeps: 26 names of 64,000 bytes need far more than a graph of two
  // short names. Under the limit that the small graph just needs, and 512
  // KiB more, the large one cannot be read.
  const std::string base = "/tmp/graphcomp-e2e-edges-" + std::to_string(getpid());
  std::ofstream(base + "-small") << "a b\n";
  {
    std::ofstream large(base + "-large");
    for (int v = 0; v < 26; ++v) {
      large << std::string(64000, static_cast<char>('a' + v)) << ' ' << std::string(64000, 'a')
            << '\n';
    }
  }
  const std::string command =
      std::string(GRAPHCOMP_BINARY) + " --report --input-format edges --format json " + base + "-";
  const int least = LeastWorkingLimit(command + "small");
  const Finished unlimited = RunShell(command + "large");
  const Finished limited =
      RunShell("ulimit -v " + std::to_string(least + 512) + "; exec " + command + "large");
  std::remove((base + "-small").c_str());
  std::remove((base + "-large").c_str());
  ASSERT_GT(least, 0);
  EXPECT_EQ(unlimited.status, 0) << unlimited.err;
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "graphcomp: out of memory\n");
}

}  // namespace
}  // namespace graphcomp
