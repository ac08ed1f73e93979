#include "main/report_signals.h"

#include <array>
#include <csignal>
#include <cstdlib>

#include "console/signal_handler.h"

namespace graphcomp {
namespace {

// The one thing the handler may touch: which signal came.
volatile std::sig_atomic_t pendingSignal = 0;

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

void Note(int signal) { pendingSignal = signal; }

// A signal that the parent ignores for the program (as a shell does for a
// job started with & without job control) stays ignored.
bool IgnoredFromTheStart(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

ReportSignals::ReportSignals() {
  pendingSignal = 0;
  // No SA_RESTART: a read that waits for a slow pipe returns, so that the
  // run ends without waiting for input that may never come. SA_RESETHAND:
  // the second such signal has its default action at once.
  for (const int signal : kEndingSignals) {
    if (!IgnoredFromTheStart(signal)) InstallSignalHandler(signal, Note, SA_RESETHAND);
  }
}

ReportSignals::~ReportSignals() {
  for (const int signal : kEndingSignals) {
    if (!IgnoredFromTheStart(signal)) InstallSignalHandler(signal, SIG_DFL, 0);
  }
}

int ReportSignals::Pending() const { return pendingSignal; }

void ReportSignals::EndByPending() const {
  const int signal = pendingSignal;
  InstallSignalHandler(signal, SIG_DFL, 0);
  sigset_t only{};
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
  // Not reached: the default action of each of these signals ends the
  // process. Should it not, the status is the one a shell would show.
  std::_Exit(128 + signal);
}

}  // namespace graphcomp
