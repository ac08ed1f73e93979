// Whether Ctrl-Z may suspend the program. With the terminal in raw mode the
// tty driver sends no SIGTSTP for it: the console does what the driver would,
// but only where a shell can bring the program back.
#pragma once

#include <sys/types.h>

#include <istream>
#include <optional>
#include <string_view>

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

// A process's parent and process group, as /proc/PID/stat gives them.
struct ParentAndGroup {
  pid_t parent = 0;
  pid_t group = 0;
};

// The parent and the group in `stat`, the whole text of /proc/PID/stat:
// "PID (NAME) STATE PARENT GROUP ...". NAME is the command's name as the
// process set it, up to 15 bytes of anything but NUL, parentheses, blanks and
// line ends included: the fields are read after the last ')'. Nothing when the
// text holds no such fields.
std::optional<ParentAndGroup> ParentAndGroupInStat(std::string_view stat);

// The same from the stat file as it is read. A process that ends while its
// file is read makes the read fail (ESRCH): that gives nothing, never an
// exception, since the processes of a busy machine come and go while the
// program looks through them.
std::optional<ParentAndGroup> ParentAndGroupInStatFile(std::istream& stat);

// This process's place, with `terminalFd` its controlling terminal.
ProcessPlace PlaceOfThisProcess(int terminalFd);

}  // namespace graphcomp
