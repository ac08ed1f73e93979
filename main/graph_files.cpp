#include "main/graph_files.h"

#include <unistd.h>

#include "main/file_source.h"
#include "main/output.h"

namespace graphcomp {

std::optional<InputError> ReadGraphsOf(const std::string& path, const ReadSettings& settings,
                                       const ReadHooks& hooks,
                                       const std::function<bool(const ReadGraph&)>& take) {
  std::string error;
  std::optional<FileSource> file = FileSource::Open(path, error);
  if (!file) return InputError{.file = path, .line = 0, .what = error};
  file->BeforeWaiting(hooks.beforeWaiting);
  file->StopWhen(hooks.stopped);
  // cgraph cannot be returned to when it fails to allocate, so then the
  // reports made so far go out (the output holds whole reports between
  // graphs), the file's line follows them, and the program ends. The line is
  // made before the reading, while there is memory for it.
  const std::string outOfMemory =
      MessageLine(Worded({.file = path, .line = 0, .what = "out of memory"}));
  const ReadReports reports{.warn = [](const InputError& warning) { Say(Worded(warning)); },
                            .outOfMemory =
                                [&] {
                                  if (hooks.beforeWaiting) hooks.beforeWaiting();
                                  [[maybe_unused]] const ssize_t written =
                                      write(STDERR_FILENO, outOfMemory.data(), outOfMemory.size());
                                  _exit(kExitOutOfMemory);
                                }};
  return ReadGraphsFrom(*file, path, settings, reports, take);
}

}  // namespace graphcomp
