// Whether Ctrl-Z may suspend the program. With the terminal in raw mode the
// tty driver sends no SIGTSTP for it: the console does what the driver would,
// but only where a shell can bring the program back.
#pragma once

#include <sys/types.h>

namespace graphcomp {

// Where the process stands among the sessions and process groups.
struct ProcessPlace {
  pid_t pid = 0;
  pid_t group = 0;
  pid_t session = 0;
  // The terminal's foreground process group, or -1 when it has none.
  pid_t terminalForeground = -1;
  // Whether some member of the group has its parent in another group of the
  // same session: a shell that can continue the group after a stop.
  bool parentOutsideGroupInSession = false;
};

// A stop is safe only where a shell will continue the program: not for a
// session leader (no shell above it in its session), nor for an orphaned
// group (the kernel discards the stop anyway: no one could send SIGCONT),
// nor for a group in the background (the key was not its to take). Where
// this is false, Ctrl-Z is the ordinary key 26.
bool HasJobControl(const ProcessPlace& place);

// This process's place, with `terminalFd` its controlling terminal.
ProcessPlace PlaceOfThisProcess(int terminalFd);

}  // namespace graphcomp
