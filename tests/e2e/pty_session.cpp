/*
 * Ties the program's process and its rendered screen into one session that a test can drive.
 * Output read during a pump goes to the screen, and the answers the emulated terminal gives go
 * back to the process, so nothing new appears on the screen until some call pumps. All the waits
 * go through one loop that pumps, tests a condition and, on failure, reports the rendered screen.
 */
#include "tests/e2e/pty_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace graphcomp::e2e {
namespace {

constexpr auto kPollRound = std::chrono::milliseconds(50);
// After the program has ended, output that it wrote just before may still be
// on its way through the pty; this long without a byte means it has all come.
constexpr auto kQuietAfterEnd = std::chrono::milliseconds(100);

}  // namespace

// The two lambdas close the loop between the members: output feeds the screen, and the screen's
// answers are written back to the terminal's master side.
PtySession::PtySession(Options options)
    : screen_(options.columns, options.rows, options.earlierScreen,
              [this](std::string_view answer) { process_.Answer(answer); }),
      process_(options, [this](std::string_view output) { screen_.Feed(output); }) {}

void PtySession::Drain() { process_.Pump(std::chrono::milliseconds(0)); }

void PtySession::Send(std::string_view bytes) {
  const std::size_t untaken = process_.Type(bytes);
  if (untaken > 0) {
    ADD_FAILURE() << "the program took no input for " << untaken << " more bytes\n" << DumpScreen();
    return;
  }
  Drain();
}

bool PtySession::WaitUntil(const std::function<bool()>& condition, std::string_view what,
                           Clock::duration timeout) {
  const auto deadline = Clock::now() + timeout;
  // The condition is tested before the clock, so one that already holds succeeds even with a zero
  // timeout. Once the end is seen, late output gets only a short grace: at scale 1, a program that
  // ends 1 s into a 5 s wait makes it give up just after 1.3 s.
  std::optional<Clock::time_point> endSeen;
  for (;;) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (Ended() && !endSeen) endSeen = now;
    const bool gaveUpAfterEnd = endSeen && now - *endSeen > Scaled(std::chrono::milliseconds(300));
    if (now >= deadline || gaveUpAfterEnd) break;
    process_.Pump(std::min<Clock::duration>(kPollRound, deadline - now));
  }
  ADD_FAILURE() << "timed out waiting for " << what
                << (Ended() ? "; the program has ended: " + End()->Describe() : std::string())
                << "\n"
                << DumpScreen();
  return false;
}

bool PtySession::WaitForText(std::string_view text, std::size_t from, Clock::duration timeout) {
  return WaitUntil(
      [&] {
        for (const std::string& line : Lines(from)) {
          if (line.find(text) != std::string::npos) return true;
        }
        return false;
      },
      "the text \"" + std::string(text) + "\"", timeout);
}

std::optional<ProgramEnd> PtySession::WaitForEnd(Clock::duration timeout) {
  if (!WaitUntil([&] { return Ended(); }, "the program to end", timeout)) {
    process_.KillAll();
    return std::nullopt;
  }
  // Take in what it wrote last.
  const auto limit = Clock::now() + Scaled(std::chrono::milliseconds(1000));
  // Starting one above the count forces a first round. With 500 bytes read, `before` goes from 501
  // to 500; a pump that brings the count to 620 causes another round, and one that brings nothing
  // ends the loop.
  for (std::size_t before = process_.BytesRead() + 1;
       before != process_.BytesRead() && Clock::now() < limit;) {
    before = process_.BytesRead();
    process_.Pump(kQuietAfterEnd);
  }
  return End();
}

// Counts only stops taken in after this call. An end also satisfies the wait, so the result is
// then false without a test failure, and callers must check it.
bool PtySession::WaitForStop(Clock::duration timeout) {
  const int before = process_.Stops();
  return WaitUntil([&] { return process_.Stops() > before || Ended(); }, "the program to stop",
                   timeout) &&
         process_.Stops() > before;
}

bool PtySession::WaitForContinue(Clock::duration timeout) {
  const int before = process_.Continues();
  return WaitUntil([&] { return process_.Continues() > before || Ended(); },
                   "the program to continue", timeout) &&
         process_.Continues() > before;
}

void PtySession::Resize(int columns, int rows) {
  Drain();  // what came before the change is drawn at the old width
  // If the pty refuses the size, the screen keeps its old one, so the two stay in step.
  if (!process_.SetWindowSize(columns, rows)) return;
  screen_.Resize(columns, rows);
}

void PtySession::WriteAsOtherProcess(std::string_view bytes) {
  process_.WriteAsOtherProcess(bytes);
  Drain();
}

void PtySession::CloseTerminal() {
  // Output still unread has to be taken in first, because nothing can be read once the master side
  // is closed.
  Drain();
  process_.CloseTerminal();
}

}  // namespace graphcomp::e2e
