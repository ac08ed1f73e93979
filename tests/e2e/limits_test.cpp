// The program at the limits of the machine: an allocation that fails ends it
// with one line and status 1, never an abort; an input without end is
// refused as soon as it is wrong.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/sanitizers.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace graphcomp {
namespace {

struct Finished {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the shell command with standard output and standard error captured.
Finished RunShell(const std::string& command) {
  Finished run;
  const test::ScratchFolder folder;
  const std::string outPath = folder.Path("out");
  FILE* pipe = popen((command + " 2>&1 >" + outPath).c_str(), "r");
  if (!pipe) return run;
  char buffer[256];
  while (const size_t count = std::fread(buffer, 1, sizeof buffer, pipe))
    run.err.append(buffer, count);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream outFile(outPath);
  run.out.assign(std::istreambuf_iterator<char>(outFile), {});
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

using test::ScratchFile;

const std::string kGoodEdges = "a b\n";
const std::string kGoodReport =
    "{\"vertices\": 2, \"edges\": 1, \"names\": [\"a\", \"b\"], \"relation\": [\"01\", \"00\"], "
    "\"connected\": [[\"a\", \"b\"]], \"strong\": [[\"a\"], [\"b\"]], \"source\": {\"file\": ";

TEST(OutOfMemoryTest, EndsTheFileThatRanOutAndNamesIt) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  // Every reader holds a line at a time, so memory grows only with what a
  // graph keeps: 26 names of 64,000 bytes need far more than a graph of two
  // short names. Under the limit that the small graph just needs, and 512
  // KiB more, the large one cannot be read, and the files around it are.
  const ScratchFile small("small", kGoodEdges);
  std::string largeText;
  for (int v = 0; v < 26; ++v) {
    largeText +=
        std::string(64000, static_cast<char>('a' + v)) + ' ' + std::string(64000, 'a') + '\n';
  }
  const ScratchFile large("large", largeText);
  const std::string command =
      std::string(GRAPHCOMP_BINARY) + " --report --input-format edges --format json ";
  const int least = LeastWorkingLimit(command + small.Path());
  ASSERT_GT(least, 0);
  const Finished unlimited = RunShell(command + large.Path());
  EXPECT_EQ(unlimited.status, 0) << unlimited.err;
  // A bad file after it ends its own file too, and the run's status stays
  // the one of running out of memory.
  const ScratchFile bad("bad", "a \001b\n");
  const Finished limited =
      RunShell("ulimit -v " + std::to_string(least + 512) + "; exec " + command + small.Path() +
               " " + large.Path() + " " + small.Path() + " " + bad.Path());
  EXPECT_EQ(limited.status, 1);
  EXPECT_EQ(limited.err, "graphcomp: " + large.Path() +
                             ": out of memory\ngraphcomp: " + bad.Path() +
                             ":1: control character U+0001 in column 3, want a name, a blank or "
                             "'#'\n");
  const std::string goodLine = kGoodReport + "\"" + small.Path() + "\"";
  ASSERT_EQ(std::count(limited.out.begin(), limited.out.end(), '\n'), 2) << limited.out;
  EXPECT_TRUE(limited.out.starts_with(goodLine)) << limited.out;
  EXPECT_NE(limited.out.find("\n" + goodLine), std::string::npos) << limited.out;
}

// Under an address-space limit so tight that the runtime cannot even set up
// its reserve for exceptions, the program still ends with its one line and
// status 1, never an abort; only the loader, before the program runs, may
// fail to map a library.
TEST(OutOfMemoryTest, UnderEveryTightLimitEndsWithItsLineNeverAnAbort) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  const ScratchFile small("tight", kGoodEdges);
  const std::string command = "exec " + std::string(GRAPHCOMP_BINARY) +
                              " --report --input-format edges --format json " + small.Path();
  const int least = LeastWorkingLimit(command.substr(5));
  ASSERT_GT(least, 0);
  int ranOut = 0;
  for (int kib = least - 1024; kib <= least; kib += 16) {
    const Finished run = RunShell("ulimit -v " + std::to_string(kib) + "; " + command);
    if (run.status == 127) continue;  // the loader, which the program cannot answer for
    if (run.status == 0) continue;
    ++ranOut;
    EXPECT_EQ(run.status, 1) << kib << " KiB: " << run.err;
    EXPECT_TRUE(run.err == "graphcomp: out of memory\n" ||
                run.err == "graphcomp: " + small.Path() + ": out of memory\n")
        << kib << " KiB: " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_GT(ranOut, 0);
}

// What the program may use in the size-line tests: a limit of address space
// of its own, so that what the refusals say does not depend on the machine.
const std::string kUnderFourGigabytes = "prlimit --as=4000000000 ";

// A size line that asks for more than the process may use ends its own file
// with one line that names the size and what it needs; the files before and
// after it are reported, and the run ends with status 2.
TEST(SizeLineTest, AGraphThatCannotFitEndsItsFileNotTheRun) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  const struct {
    const char* name;
    std::string text;
    std::string refusal;  // after the file's name
  } cases[] = {
      {"mtx", "%%MatrixMarket matrix coordinate pattern general\n4294967295 4294967295 0\n",
       ":2: a graph of 4294967295 vertices needs at least 378.0 GB"},
      {"mtx-rows", "%%MatrixMarket matrix coordinate pattern general\n300000000 300000000 0\n",
       ":2: a graph of 300000000 vertices needs at least 26.4 GB"},
      {"sparse6", ":~~@vLXO?\n", ":1: a graph of 2000000000 vertices needs at least 176.0 GB"},
      {"matrix", "# the rows would follow\n2147483647\n",
       ":2: a graph of 2147483647 vertices needs at least 191.1 GB"},
  };
  const ScratchFile good("good", "2\n01\n00\n");
  const std::string command = kUnderFourGigabytes + GRAPHCOMP_BINARY + " --report --format json ";
  const Finished alone = RunShell(command + good.Path());
  ASSERT_EQ(alone.status, 0) << alone.err;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFile large(c.name, c.text);
    const Finished run = RunShell(command + good.Path() + " " + large.Path() + " " + good.Path());
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, alone.out + alone.out);
    EXPECT_EQ(run.err, "graphcomp: " + large.Path() + c.refusal +
                           ", more than the 4.0 GB this process may use\n");
  }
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
  const std::string threeGraphs = "digraph { a -> b }\ndigraph { b -> a }\ndigraph { c -> c }\n";
  const ScratchFile small("dot-small", threeGraphs);
  std::string largeText = threeGraphs + "digraph large {\n  node [";
  for (int k = 0; k < 1000; ++k) largeText += (k > 0 ? ", a" : "a") + std::to_string(k) + "=x";
  largeText += "]\n";
  for (int v = 0; v < 30'000; ++v) largeText += "  n" + std::to_string(v) + "\n";
  largeText += "}\n";
  const ScratchFile large("dot-large", largeText);
  const std::string command = std::string(GRAPHCOMP_BINARY) + " --report --format json ";
  const int least = LeastWorkingLimit(command + small.Path());
  ASSERT_GT(least, 0);
  // Standard output and standard error in one, to see their order.
  const Finished limited = RunShell("(ulimit -v " + std::to_string(least + 16 * 1024) + "; exec " +
                                    command + large.Path() + " 2>&1)");
  EXPECT_EQ(limited.status, 1);
  const std::string line = "graphcomp: " + large.Path() + ": out of memory\n";
  ASSERT_TRUE(limited.out.ends_with(line)) << "the line does not come after the reports:\n"
                                           << limited.out;
  // The three small graphs' lines before it, each whole.
  const std::string reports = limited.out.substr(0, limited.out.size() - line.size());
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
  bool underLimit = false;  // run under kUnderFourGigabytes, the error's end added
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
  if (c.underLimit && test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer cannot run under a limit of address space";
  }
  const test::ScratchFolder folder;
  const std::string errPath = folder.Path("err");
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
  if (c.underLimit) words.insert(words.begin(), {"prlimit", "--as=4000000000"});
  words.insert(words.end(), c.options.begin(), c.options.end());
  words.emplace_back("-");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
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

  EXPECT_TRUE(closedByProgram) << "the program read " << written << " bytes and still waited";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << status;
  const std::string limit = c.underLimit ? ", more than the 4.0 GB this process may use" : "";
  EXPECT_EQ(err, "graphcomp: -:" + c.error + limit + "\n");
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
                    "2: the line is longer than 135168 bytes, want at most 135168"},
        // A count whose graph cannot fit: its line is read no further.
        EndlessCase{{},
                    ":~~B~~~~~",
                    '?',
                    "1: a graph of 4294967295 vertices needs at least 309.2 GB",
                    true},
        EndlessCase{{"--input-format", "graph6"},
                    "~~B~~~~~",
                    '?',
                    "1: a graph of 4294967295 vertices needs at least 1.5 EB",
                    true},
        EndlessCase{
            {}, "~~B~~~~~", '?', "1: a graph of 4294967295 vertices needs at least 1.5 EB", true},
        EndlessCase{
            {}, "&~~B~~~~~", '?', "1: a graph of 4294967295 vertices needs at least 3.1 EB", true},
        EndlessCase{{"--input-format", "digraph6"},
                    "&~~B~~~~~",
                    '?',
                    "1: a graph of 4294967295 vertices needs at least 3.1 EB",
                    true},
        EndlessCase{{},
                    "2147483647\n",
                    '0',
                    "1: a graph of 2147483647 vertices needs at least 156.8 GB",
                    true}));

}  // namespace
}  // namespace graphcomp
