// The reports of a stream: what is read goes out while the writer is still
// writing, a reader that stops early ends the run, an error stops it after
// the reports before it, and the memory of a run does not grow with the
// number of relations.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sanitizers.h"
#include "tests/support/scratch.h"

extern char** environ;

namespace graphcomp::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Far longer than any of these runs takes on a loaded machine; a run still
// going then would never have ended.
constexpr auto kWatchdog = std::chrono::seconds(20);

// Both ends of a pipe, closed when it goes.
struct Pipe {
  Pipe() {
    if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  void CloseRead() {
    if (ends[0] >= 0) close(ends[0]);
    ends[0] = -1;
  }
  void CloseWrite() {
    if (ends[1] >= 0) close(ends[1]);
    ends[1] = -1;
  }
  int ends[2];
};

// A child process in a process group of its own, so that the watchdog ends
// the whole pipeline it runs; killed when it goes.
class Child {
 public:
  // Runs `argv` with the given standard input, output and error (-1 keeps
  // the test's own), SIGPIPE as a shell leaves it.
  Child(const std::vector<std::string>& argv, int in, int out, int err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const int fds[3] = {in, out, err};
    for (int target = 0; target < 3; ++target) {
      if (fds[target] >= 0) posix_spawn_file_actions_adddup2(&actions, fds[target], target);
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    std::vector<std::string> words = argv;
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    if (posix_spawnp(&pid_, pointers[0], &actions, &attributes, pointers.data(), environ) != 0) {
      pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      Wait(Clock::now() + kWatchdog);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The exit code, or 128 + the signal; nothing when it has not ended by
  // `deadline` (it is then killed, with its process group).
  std::optional<int> Wait(Clock::time_point deadline) {
    while (pid_ > 0) {
      int status = 0;
      const pid_t ended = wait4(pid_, &status, WNOHANG, &usage_);
      if (ended == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      if (ended < 0 || Clock::now() > deadline) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }

  // Its peak resident memory in KiB, once it has ended.
  long PeakKiB() const { return usage_.ru_maxrss; }

 private:
  pid_t pid_ = -1;
  rusage usage_{};
};

// What arrives on `fd` until `enough` holds of it, the writers close it or
// `deadline` passes.
template <typename Enough>
std::string ReadUntil(int fd, Clock::time_point deadline, Enough enough) {
  std::string text;
  while (!enough(text)) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) break;
    pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
    char buffer[4096];
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
  }
  return text;
}

std::string ReadAll(int fd, Clock::time_point deadline) {
  return ReadUntil(fd, deadline, [](const std::string&) { return false; });
}

bool HasLine(const std::string& text) { return text.find('\n') != std::string::npos; }

// Whether a text holds `count` whole lines.
auto HasLines(std::ptrdiff_t count) {
  return [count](const std::string& text) {
    return std::count(text.begin(), text.end(), '\n') == count;
  };
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t count = write(fd, text.data() + sent, text.size() - sent);
    if (count <= 0) return false;
    sent += static_cast<std::size_t>(count);
  }
  return true;
}

// Runs the program on `input` through a pipe, standard output and error into
// one pipe, so that what comes out is in the order it was written.
struct Finished {
  std::optional<int> status;
  std::string out;  // standard output alone
  std::string both;
};

Finished Report(const std::vector<std::string>& arguments, const std::string& input, bool merged) {
  Pipe in, out;
  std::vector<std::string> argv = {GRAPHCOMP_BINARY, "--report"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back("-");
  Child program(argv, in.ends[0], out.ends[1], merged ? out.ends[1] : -1);
  Finished run;
  if (!program.Started()) return run;
  in.CloseRead();
  out.CloseWrite();
  // The writer is a thread of its own: the program's output is read meanwhile.
  std::thread writer([&] {
    WriteAll(in.ends[1], input);
    in.CloseWrite();
  });
  const auto deadline = Clock::now() + kWatchdog;
  (merged ? run.both : run.out) = ReadAll(out.ends[0], deadline);
  writer.join();
  run.status = program.Wait(deadline);
  return run;
}

const std::string kTwoCycle = "2\n01\n10\n";
// A reader that takes the first line and goes away ends the run, however
// much the writer still has to give: `yes 1` writes the one-vertex relation
// with its loop forever.
TEST(StreamTest, AReaderThatStopsEndsTheRun) {
  for (const char* format : {"json", "text", "dot"}) {
    SCOPED_TRACE(format);
    // The first line of the report of a few such relations, read whole.
    const std::string few = Report({"--format", format}, "1\n1\n1\n1\n", false).out;
    ASSERT_TRUE(HasLine(few));
    const std::string firstLine = few.substr(0, few.find('\n') + 1);
    Pipe out;
    const std::string pipeline = std::string("yes 1 | '") + GRAPHCOMP_BINARY +
                                 "' --report --format " + format + " - | head -n 1";
    Child shell({"sh", "-c", pipeline}, -1, out.ends[1], -1);
    ASSERT_TRUE(shell.Started());
    out.CloseWrite();
    const auto deadline = Clock::now() + kWatchdog;
    const std::string first = ReadAll(out.ends[0], deadline);
    const std::optional<int> status = shell.Wait(deadline);
    ASSERT_TRUE(status.has_value()) << "the pipeline was still running after the watchdog's time";
    EXPECT_EQ(*status, 0);
    EXPECT_EQ(first, firstLine);
  }
}

// The report of each relation goes out as soon as the relation is read,
// while the writer keeps the pipe open, and it is the report of the same
// input read whole; the census alone waits for the end.
TEST(StreamTest, AReportOfAPipeComesBeforeThePipeIsClosed) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string relation;
    bool waitsForTheEnd;
  };
  const std::vector<Case> cases = {
      {"matrix, the format found from the text", {"--format", "json"}, kTwoCycle, false},
      {"matrix, as named", {"--format", "json", "--input-format", "matrix"}, kTwoCycle, false},
      {"digraph6, the format found from the text", {"--format", "json"}, "&AW\n", false},
      {"text report", {}, kTwoCycle, false},
      {"dot report", {"--format", "dot"}, "&AW\n", false},
      {"census", {"--format", "census"}, kTwoCycle, true},
  };
  EXPECT_EQ(Report({"--format", "census"}, kTwoCycle, false).out,
            "connected\tstrong\trelations\n1\t1\t1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string whole = Report(c.arguments, c.relation, false).out;
    ASSERT_TRUE(HasLine(whole));
    Pipe in, out;
    std::vector<std::string> argv = {GRAPHCOMP_BINARY, "--report"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    argv.push_back("-");
    Child program(argv, in.ends[0], out.ends[1], -1);
    ASSERT_TRUE(program.Started());
    in.CloseRead();
    out.CloseWrite();
    ASSERT_TRUE(WriteAll(in.ends[1], c.relation));
    std::string before;
    if (c.waitsForTheEnd) {
      // Nothing is due yet: a short wait for what should not come.
      before = ReadUntil(out.ends[0], Clock::now() + std::chrono::milliseconds(300), HasLine);
      EXPECT_EQ(before, "") << "the census came out before the end of its input";
    } else {
      before = ReadUntil(out.ends[0], Clock::now() + kWatchdog, HasLine);
      EXPECT_TRUE(HasLine(before) && whole.starts_with(before))
          << "while the pipe was open, the output was '" << before << "'";
    }
    in.CloseWrite();
    const auto deadline = Clock::now() + kWatchdog;
    const std::string rest = ReadAll(out.ends[0], deadline);
    EXPECT_EQ(program.Wait(deadline), 0);
    EXPECT_EQ(before + rest, whole);
  }
}

// Many relations, so that their reports fill more than one write.
std::string ManyMatrixRelations(int count) {
  std::string text;
  std::mt19937 random(11);
  for (int i = 0; i < count; ++i) {
    text += "4\n";
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) text += random() % 3 == 0 ? '1' : '0';
      text += '\n';
    }
  }
  return text;
}

// An error stops the run: the reports of every relation before it are on
// standard output, then the error's line on standard error, and status 2.
TEST(StreamTest, AnErrorComesAfterTheReportsOfTheRelationsBeforeIt) {
  const std::string many = ManyMatrixRelations(5000);
  const int manyLines = 5000 * 5;
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::string good;
    std::string bad;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"a bad cell",
       {"--format", "json"},
       many,
       "2\n0x\n",
       "graphcomp: -:" + std::to_string(manyLines + 2) + ": cell 2 of row a is 'x', want 0 or 1\n"},
      {"a count out of range in the text report",
       {},
       kTwoCycle + kTwoCycle,
       "0\n",
       "graphcomp: -:7: count 0 is below 1, want 1 or more\n"},
      {"a relation cut short",
       {"--format", "dot"},
       many,
       "3\n010\n",
       "graphcomp: -:" + std::to_string(manyLines + 2) +
           ": the file ends after 1 of 3 rows of the relation that starts on line " +
           std::to_string(manyLines + 1) + "\n"},
      {"a bad digraph6 line after good ones",
       {"--format", "json", "--input-format", "digraph6"},
       "&AW\n&AW\n&B?G\n",
       "&A\n",
       "graphcomp: -:4: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Finished good = Report(c.arguments, c.good, false);
    ASSERT_EQ(good.status, 0);
    ASSERT_NE(good.out, "");
    const Finished bad = Report(c.arguments, c.good + c.bad, true);
    EXPECT_EQ(bad.status, 2);
    ASSERT_GE(bad.both.size(), good.out.size());
    EXPECT_TRUE(bad.both.starts_with(good.out)) << "the reports before the error are not all out";
    const std::string error = bad.both.substr(good.out.size());
    EXPECT_TRUE(error.starts_with(c.error)) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    EXPECT_TRUE(error.ends_with("\n")) << error;
  }
}

// The relations of `text` (ManyMatrixRelations' own: five lines each) up to
// the `count`-th.
std::string FirstRelations(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t line = 0; line < 5 * count && end < text.size(); ++line) {
    end = text.find('\n', end) + 1;
  }
  return text.substr(0, end);
}

// How many relations a report holds, by what starts each of its records; a
// census by its counts.
std::size_t RecordsOf(const std::string& format, const std::string& report) {
  std::size_t records = 0;
  std::size_t at = 0;
  for (std::size_t end; (end = report.find('\n', at)) != std::string::npos; at = end + 1) {
    const std::string line = report.substr(at, end - at);
    if (format == "json") ++records;
    if (format == "dot" && line.starts_with("digraph ")) ++records;
    if (format == "text" && line.starts_with(" matrica binarnyh")) ++records;
    if (format == "census" && at > 0) records += std::stoul(line.substr(line.rfind('\t') + 1));
  }
  return records;
}

// SIGPIPE ignored while it lives, for a writer whose reader ends first.
class BrokenPipesIgnored {
 public:
  BrokenPipesIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignore, &before_);
  }
  ~BrokenPipesIgnored() { sigaction(SIGPIPE, &before_, nullptr); }
  BrokenPipesIgnored(const BrokenPipesIgnored&) = delete;
  BrokenPipesIgnored& operator=(const BrokenPipesIgnored&) = delete;

 private:
  struct sigaction before_ {};
};

// SIGINT, SIGTERM or SIGHUP while a long report is being written: the report
// ends after the record being written, so that what is out is exactly the
// report of the relations before (whole JSON lines, whole digraphs, a whole
// census), and the program ends by the signal, as a shell expects.
TEST(SignalTest, AReportEndsAfterTheRecordBeingWrittenThenByTheSignal) {
  const std::string many = ManyMatrixRelations(300000);
  const BrokenPipesIgnored ignored;
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const std::string format : {"json", "dot", "text", "census"}) {
      SCOPED_TRACE(format + " " + strsignal(signal));
      Pipe in, out;
      Child program({GRAPHCOMP_BINARY, "--report", "--format", format, "-"}, in.ends[0],
                    out.ends[1], -1);
      ASSERT_TRUE(program.Started());
      in.CloseRead();
      out.CloseWrite();
      std::thread writer([&] {
        WriteAll(in.ends[1], many);
        in.CloseWrite();
      });
      const auto deadline = Clock::now() + kWatchdog;
      // Once the first records are out (for the census: once the program is
      // well into its input), nothing more is read for a while, so that the
      // pipe fills and the signal comes in the middle of a write.
      std::string report;
      if (format != "census") report = ReadUntil(out.ends[0], deadline, HasLine);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      kill(program.Pid(), signal);
      report += ReadAll(out.ends[0], deadline);
      const std::optional<int> status = program.Wait(deadline);
      in.CloseWrite();
      writer.join();
      EXPECT_EQ(status, 128 + signal);
      const std::size_t records = RecordsOf(format, report);
      EXPECT_LT(records, 300000u) << "the signal came after the end";
      EXPECT_EQ(report, Report({"--format", format}, FirstRelations(many, records), false).out)
          << records << " records";
    }
  }
}

// The peak memory of a run on `count` random relations of 26 vertices, in
// KiB; the relations are made by a child as they are read, so that none of
// them is ever on disk.
std::optional<long> PeakKiBOn(int count, const std::string& format) {
  Pipe in;
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  Child program({GRAPHCOMP_BINARY, "--report", "--format", format, "-"}, in.ends[0], nowhere, -1);
  close(nowhere);
  if (!program.Started()) return std::nullopt;
  in.CloseRead();
  std::thread writer([&] {
    std::mt19937 random(static_cast<unsigned>(count));
    std::string chunk;
    for (int i = 0; i < count; ++i) {
      chunk += "26\n";
      for (int row = 0; row < 26; ++row) {
        for (int column = 0; column < 26; ++column) chunk += random() % 10 == 0 ? '1' : '0';
        chunk += '\n';
      }
      if (chunk.size() > (1 << 16)) {
        if (!WriteAll(in.ends[1], chunk)) break;
        chunk.clear();
      }
    }
    WriteAll(in.ends[1], chunk);
    in.CloseWrite();
  });
  const std::optional<int> status = program.Wait(Clock::now() + std::chrono::seconds(120));
  writer.join();
  if (status != 0) return std::nullopt;
  return program.PeakKiB();
}

// A signal while the program waits for a pipe that gives nothing more ends
// it at once, with the reports of what was read out; nothing is read or
// reported once it has come: not the rest of the file, and not the files
// after it.
TEST(SignalTest, ASignalEndsAWaitForInputAndNoFileIsReadAfterIt) {
  Pipe in, out, err;
  Child program({GRAPHCOMP_BINARY, "--report", "--format", "json", "-", "/nonexistent/graph"},
                in.ends[0], out.ends[1], err.ends[1]);
  ASSERT_TRUE(program.Started());
  in.CloseRead();
  out.CloseWrite();
  err.CloseWrite();
  const std::string three = ManyMatrixRelations(3);
  ASSERT_TRUE(WriteAll(in.ends[1], three));
  const auto deadline = Clock::now() + kWatchdog;
  std::string report = ReadUntil(out.ends[0], deadline, HasLines(3));
  kill(program.Pid(), SIGINT);
  report += ReadAll(out.ends[0], deadline);
  EXPECT_EQ(ReadAll(err.ends[0], deadline), "") << "a file after the signal was read";
  EXPECT_EQ(program.Wait(deadline), 128 + SIGINT) << "the program still waited for input";
  EXPECT_EQ(report, Report({"--format", "json"}, three, false).out);
}

// The same signal a second time ends the program at once, even while it
// waits to write the record it finishes for the first: its output is read
// by no one here.
TEST(SignalTest, TheSecondSignalEndsTheProgramAtOnce) {
  const std::string many = ManyMatrixRelations(300000);
  const BrokenPipesIgnored ignored;
  Pipe in, out;
  Child program({GRAPHCOMP_BINARY, "--report", "--format", "json", "-"}, in.ends[0], out.ends[1],
                -1);
  ASSERT_TRUE(program.Started());
  in.CloseRead();
  out.CloseWrite();
  std::thread writer([&] {
    WriteAll(in.ends[1], many);
    in.CloseWrite();
  });
  // Long enough for the output to fill its pipe.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(program.Pid(), SIGTERM);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  kill(program.Pid(), SIGTERM);
  EXPECT_EQ(program.Wait(Clock::now() + std::chrono::seconds(5)), 128 + SIGTERM)
      << "the program still waited after the second signal";
  in.CloseWrite();
  writer.join();
}

// A signal that the program's parent ignores, as a shell does for a job it
// starts with & and no job control, stays ignored: the report goes on.
TEST(SignalTest, ASignalIgnoredFromTheStartStaysIgnored) {
  Pipe in, out;
  const std::string script =
      std::string("trap '' INT; exec '") + GRAPHCOMP_BINARY + "' --report --format json -";
  Child program({"sh", "-c", script}, in.ends[0], out.ends[1], -1);
  ASSERT_TRUE(program.Started());
  in.CloseRead();
  out.CloseWrite();
  const std::string five = ManyMatrixRelations(5);
  const std::string three = FirstRelations(five, 3);
  ASSERT_TRUE(WriteAll(in.ends[1], three));
  const auto deadline = Clock::now() + kWatchdog;
  std::string report = ReadUntil(out.ends[0], deadline, HasLines(3));
  kill(program.Pid(), SIGINT);
  ASSERT_TRUE(WriteAll(in.ends[1], five.substr(three.size())));
  in.CloseWrite();
  report += ReadAll(out.ends[0], deadline);
  EXPECT_EQ(program.Wait(deadline), 0);
  EXPECT_EQ(report, Report({"--format", "json"}, five, false).out);
}

// What the program says a graph of `vertices` needs for a report in
// `format`, read from its refusal under a limit too small for it, in bytes;
// nothing when it did not refuse so.
std::optional<double> StatedNeed(const std::vector<std::string>& format, const std::string& path,
                                 long vertices) {
  Pipe err;
  std::vector<std::string> argv = {"prlimit", "--as=" + std::to_string(vertices * 8),
                                   GRAPHCOMP_BINARY, "--report"};
  argv.insert(argv.end(), format.begin(), format.end());
  argv.push_back(path);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  Child program(argv, -1, nowhere, err.ends[1]);
  close(nowhere);
  err.CloseWrite();
  const auto deadline = Clock::now() + kWatchdog;
  const std::string said = ReadAll(err.ends[0], deadline);
  if (program.Wait(deadline) != 2) return std::nullopt;
  const std::size_t at = said.find("needs at least ");
  if (at == std::string::npos || said.find(" MB,", at) == std::string::npos) return std::nullopt;
  return std::stod(said.substr(at + 15)) * 1e6;
}

// A size line is refused only when its graph cannot fit: what the program
// says a graph needs is never more than each report really takes of it.
TEST(MemoryRuleTest, WhatAGraphIsSaidToNeedIsNoMoreThanItsReportTakes) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer takes memory of its own and cannot run under a limit";
  }
  constexpr long kVertices = 2'000'000;
  const test::ScratchFolder folder;
  const std::string path = folder.Path("rule.mtx");
  {
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fprintf(file, "%%%%MatrixMarket matrix coordinate pattern general\n%ld %ld 0\n", kVertices,
                 kVertices);
    std::fclose(file);
  }
  const std::vector<std::vector<std::string>> formats = {{"--format", "json"},
                                                         {"--format", "text"},
                                                         {"--format", "census"},
                                                         {"--format", "dot"},
                                                         {"--format", "dot", "--condensed"}};
  for (const std::vector<std::string>& format : formats) {
    SCOPED_TRACE(format.back());
    const std::optional<double> need = StatedNeed(format, path, kVertices);
    ASSERT_TRUE(need.has_value()) << "no refusal under a limit of 8 bytes a vertex";
    EXPECT_GE(*need, 40.0 * kVertices) << "less than the graph's own rows and components";
    std::vector<std::string> argv = {GRAPHCOMP_BINARY, "--report"};
    argv.insert(argv.end(), format.begin(), format.end());
    argv.push_back(path);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    Child program(argv, -1, nowhere, -1);
    close(nowhere);
    ASSERT_EQ(program.Wait(Clock::now() + kWatchdog), 0);
    EXPECT_LE(*need, 1024.0 * static_cast<double>(program.PeakKiB()))
        << "said to need " << *need << " bytes, took " << program.PeakKiB() << " KiB";
  }
}

TEST(StreamTest, MemoryDoesNotGrowWithTheNumberOfRelations) {
  if (test::kUnderAddressSanitizer) {
    GTEST_SKIP() << "AddressSanitizer keeps freed memory aside, so the peak grows with the work";
  }
  for (const char* format : {"json", "text", "census"}) {
    SCOPED_TRACE(format);
    const std::optional<long> few = PeakKiBOn(100, format);
    const std::optional<long> many = PeakKiBOn(200000, format);
    ASSERT_TRUE(few && many) << "a run did not end with status 0";
    EXPECT_LE(*many, *few + 2048) << "peak " << *few << " KiB on 100 relations, " << *many
                                  << " KiB on 200,000";
  }
}

}  // namespace
}  // namespace graphcomp::e2e
