// Setting what a signal does, as the terminal console and the reports both
// do for the signals that end the program.
#pragma once

#include <csignal>

namespace graphcomp {

// `handler` (or SIG_DFL, SIG_IGN) for `signal`, with `flags` (SA_RESETHAND,
// SA_RESTART...) and no other signal blocked while it runs.
inline void InstallSignalHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

}  // namespace graphcomp
