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

// The parent and the process group of process `pid`, from the whole of its
// stat file: the command's name in it may hold a line end.
std::optional<ParentAndGroup> ParentAndGroupOf(const std::string& pid) {
  std::ifstream stat("/proc/" + pid + "/stat");
  return ParentAndGroupInStatFile(stat);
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
    const std::optional<ParentAndGroup> member = ParentAndGroupOf(name);
    if (member && member->group == group && InSessionOutsideGroup(member->parent, group, session)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::optional<ParentAndGroup> ParentAndGroupInStat(std::string_view stat) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::istringstream fields{std::string(stat.substr(close + 1))};
  char state = 0;
  long parent = 0;
  long group = 0;
  if (!(fields >> state >> parent >> group)) return std::nullopt;
  return ParentAndGroup{static_cast<pid_t>(parent), static_cast<pid_t>(group)};
}

std::optional<ParentAndGroup> ParentAndGroupInStatFile(std::istream& stat) {
  // Read through the stream, not its buffer, so that a failed read sets its
  // state instead of throwing; the text holds no NUL, so this is all of it.
  std::string text;
  std::getline(stat, text, '\0');
  if (stat.bad()) return std::nullopt;
  return ParentAndGroupInStat(text);
}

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
