#include "console/job_control.h"

#include <dirent.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace graphcomp {
namespace {

// Whether `parent` is a process of `session` outside `group`.
bool InSessionOutsideGroup(pid_t parent, pid_t group, pid_t session) {
  return parent > 0 && getsid(parent) == session && getpgid(parent) != group;
}

// The parent and the process group of `pid`, from /proc/PID/stat: the
// fields after the command's closing parenthesis are its state, parent and
// group.
bool ParentAndGroupOf(const std::string& pid, pid_t& parent, pid_t& group) {
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return false;
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(text.substr(close + 1));
  char state = 0;
  long parentId = 0;
  long groupId = 0;
  if (!(fields >> state >> parentId >> groupId)) return false;
  parent = static_cast<pid_t>(parentId);
  group = static_cast<pid_t>(groupId);
  return true;
}

// Our own parent is almost always the shell that started the job; the other
// members of the group (a pipeline, a subshell) are looked up only when it
// is not.
bool GroupHasParentOutside(pid_t group, pid_t session) {
  if (InSessionOutsideGroup(getppid(), group, session)) return true;
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return false;
  while (const dirent* entry = readdir(proc.get())) {
    const std::string name = entry->d_name;
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    pid_t parent = 0;
    pid_t memberGroup = 0;
    if (ParentAndGroupOf(name, parent, memberGroup) && memberGroup == group &&
        InSessionOutsideGroup(parent, group, session)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool HasJobControl(const ProcessPlace& place) {
  return place.session != place.pid && place.terminalForeground == place.group &&
         place.parentOutsideGroupInSession;
}

ProcessPlace PlaceOfThisProcess(int terminalFd) {
  ProcessPlace place;
  place.pid = getpid();
  place.group = getpgrp();
  place.session = getsid(0);
  place.terminalForeground = tcgetpgrp(terminalFd);
  // Only asked where the rest does not decide already: it may read /proc.
  place.parentOutsideGroupInSession = place.session != place.pid &&
                                      place.terminalForeground == place.group &&
                                      GroupHasParentOutside(place.group, place.session);
  return place;
}

}  // namespace graphcomp
