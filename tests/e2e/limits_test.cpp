// The program at the limits of the machine: an allocation that fails ends it
// with one line and status 1, never an abort; an input without end is
// refused as soon as it is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/sanitizers.h"

namespace graphcomp {
namespace {

struct Finished {
  int status = -1;
  std::string err;
};

// Runs the shell command with standard error captured and standard output
// written to `output`.
Finished RunShell(const std::string& command, const std::string& output = "/dev/null") {
  Finished run;
  FILE* pipe = popen((command + " 2>&1 >" + output).c_str(), "r");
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

// cgraph cannot go on after an allocation fails, nor be left by an
// exception: the reports of the graphs before are written whole, then the
// file's line, and the run ends with status 1. The large graph declares a
// thousand node attributes, so each of its 30,000 nodes holds a thousand
// values in cgraph's memory, some 240 MB, where the small graphs need a
// few KiB.
TEST(OutOfMemoryTest, InsideCgraphTheReportsBeforeComeOutWhole) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  const std::string base = "/tmp/graphcomp-e2e-dot-" + std::to_string(getpid());
  const std::string small = "digraph { a -> b }\ndigraph { b -> a }\ndigraph { c -> c }\n";
  std::ofstream(base + "-small") << small;
  {
    std::ofstream large(base + "-large");
    large << small << "digraph large {\n  node [";
    for (int k = 0; k < 1000; ++k) large << (k > 0 ? ", a" : "a") << k << "=x";
    large << "]\n";
    for (int v = 0; v < 30'000; ++v) large << "  n" << v << "\n";
    large << "}\n";
  }
  const std::string command = std::string(GRAPHCOMP_BINARY) + " --report --format json " + base;
  const int least = LeastWorkingLimit(command + "-small");
  const std::string out = base + "-out";
  const Finished limited = RunShell(
      "ulimit -v " + std::to_string(least + 16 * 1024) + "; exec " + command + "-large", out);
  std::ifstream written(out);
  const std::string reports((std::istreambuf_iterator<char>(written)), {});
  for (const char* suffix : {"-small", "-large", "-out"}) std::remove((base + suffix).c_str());
  ASSERT_GT(least, 0);
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "graphcomp: " + base + "-large: out of memory\n");
  // The three small graphs' lines, each whole.
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = reports.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(reports.substr(start, end - start));
  }
  EXPECT_TRUE(reports.empty() || reports.back() == '\n') << reports;
  ASSERT_EQ(lines.size(), 3u) << reports;
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.starts_with("{\"vertices\": ") && line.ends_with("}")) << line;
  }
}

struct EndlessCase {
  std::vector<std::string> options;
  std::string start;  // written once
  char repeated;      // then written for as long as the program reads
  std::string error;
};

void PrintTo(const EndlessCase& c, std::ostream* out) { *out << c.error; }

// What the writer may write before it takes the program to read without
// end: far more than any line it may hold.
constexpr std::size_t kMostWritten = std::size_t{64} << 20;

class EndlessInputTest : public testing::TestWithParam<EndlessCase> {};

// Standard input is a pipe that is written as long as the program reads it,
// as /dev/zero or a stream without line ends would be: the program must end
// with its error while the writer still could go on.
TEST_P(EndlessInputTest, EndsWithItsErrorAtOnce) {
  const EndlessCase& c = GetParam();
  const std::string errPath = "/tmp/graphcomp-e2e-endless-" + std::to_string(getpid());
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  std::vector<std::string> words = {GRAPHCOMP_BINARY, "--report"};
  words.insert(words.end(), c.options.begin(), c.options.end());
  words.emplace_back("-");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, GRAPHCOMP_BINARY, &actions, nullptr, argv.data(), nullptr);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  ASSERT_EQ(spawned, 0);

  // The program's end closes the pipe: the next write fails with EPIPE.
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  const std::string chunk(1 << 16, c.repeated);
  std::size_t written = 0;
  bool closedByProgram = write(pipeEnds[1], c.start.data(), c.start.size()) < 0;
  while (!closedByProgram && written < kMostWritten) {
    const ssize_t count = write(pipeEnds[1], chunk.data(), chunk.size());
    closedByProgram = count < 0;
    if (count > 0) written += static_cast<std::size_t>(count);
  }
  close(pipeEnds[1]);
  sigaction(SIGPIPE, &before, nullptr);
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream errFile(errPath);
  const std::string err(std::istreambuf_iterator<char>(errFile), {});
  std::remove(errPath.c_str());

  EXPECT_TRUE(closedByProgram) << "the program read " << written << " bytes and still waited";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  EXPECT_EQ(err, "graphcomp: -:" + c.error + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EndlessInputTest,
    testing::Values(
        EndlessCase{{}, "", '\0', "1: the file is not text: byte 0x00 in column 1"},
        EndlessCase{{},
                    "\n\n",
                    'C',
                    "3: the line is longer than the 2 bytes of a graph6 graph of 4 vertices"},
        EndlessCase{{}, "\n\n", ' ', "3: the line is longer than 4096 bytes, want at most 4096"},
        EndlessCase{
            {"--input-format", "matrix"},
            "# rows of three\n3\n",
            '0',
            "3: the line is longer than 4102 bytes, want at most 4102 for a row of 3 cells"},
        EndlessCase{{}, "3\n000", '\0', "2: the file is not text: byte 0x00 in column 4"},
        EndlessCase{{"--input-format", "matrix"},
                    "3\n000",
                    '\0',
                    "2: the file is not text: byte 0x00 in column 4"},
        EndlessCase{
            {},
            "1000\n",
            '0',
            "2: the line is longer than 6096 bytes, want at most 6096 for a row of 1000 cells"},
        EndlessCase{{"--input-format", "graph6"},
                    "\xEF\xBB\xBF\nC~",
                    '~',
                    "2: the line is longer than the 2 bytes of a graph6 graph of 4 vertices"},
        EndlessCase{{},
                    "C~\nC",
                    '~',
                    "2: the line is longer than the 2 bytes of a graph6 graph of 4 vertices"},
        EndlessCase{{},
                    ">>sparse6<<\n:Y",
                    '?',
                    "2: the line is longer than 705 bytes, the most for a sparse6 graph of 26 "
                    "vertices"},
        EndlessCase{{"--input-format", "digraph6"},
                    "",
                    '\0',
                    "1: the file is not text: byte 0x00 in column 1"},
        EndlessCase{{},
                    "~?@c",
                    '?',
                    "1: the line is longer than the 829 bytes of a graph6 graph of 100 vertices"},
        EndlessCase{{"--input-format", "graph6"},
                    "C",
                    '\x01',
                    "1: byte 0x01 in column 2 is outside the graph6 range 63..126"},
        EndlessCase{{"--input-format", "graph6"},
                    "",
                    '~',
                    "1: a graph of 68719476735 vertices, want at most 4294967295"},
        EndlessCase{{"--input-format", "edges"},
                    "",
                    '\0',
                    "1: the file is not text: byte 0x00 in column 1"},
        EndlessCase{{"--input-format", "edges"},
                    "a b\n",
                    'x',
                    "2: the line is longer than 135168 bytes, want at most 135168"}));

}  // namespace
}  // namespace graphcomp
