/*
 * Turns a path into checked relations or a one-line error: the whole input is read into memory,
 * then parsed by ReadRelations. Each step hands back its failure as text, and the first failure
 * ends the load.
 */
#include "main/relation_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace graphcomp {
namespace {

struct FileText {
  std::string text;
  std::string error;
};

std::string SystemReason(int error) { return std::strerror(error); }

// At most kMaxRelationFileBytes + 1 bytes of `fd`, enough to tell a file
// that is too long.
FileText ReadAll(int fd) {
  FileText file;
  char buffer[65536];
  // The size is tested before each read, so the text can pass the limit by at most one buffer and
  // endless input still stops. A file of exactly the limit goes round once more, reads 0 bytes and
  // is accepted.
  while (file.text.size() <= kMaxRelationFileBytes) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      file.error = SystemReason(errno);
      return file;
    }
    if (count == 0) break;
    file.text.append(buffer, static_cast<std::size_t>(count));
  }
  if (file.text.size() > kMaxRelationFileBytes) {
    file.error =
        "the file is over 1 MiB, want at most " + std::to_string(kMaxRelationFileBytes) + " bytes";
  }
  return file;
}

FileText ReadFile(const std::string& path) {
  if (path == "-") return ReadAll(STDIN_FILENO);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {.text = {}, .error = SystemReason(errno)};
  struct stat status {};
  FileText file;
  if (fstat(fd, &status) != 0) {
    file.error = SystemReason(errno);
  } else if (S_ISDIR(status.st_mode)) {
    // Opening a directory read-only succeeds, so it has to be caught here.
    file.error = SystemReason(EISDIR);
  } else {
    file = ReadAll(fd);
  }
  // By now any reason is already held as text, so close cannot disturb it through errno.
  close(fd);
  return file;
}

}  // namespace

LoadedRelations LoadRelationFile(const std::string& path) {
  const FileText file = ReadFile(path);
  // Text read before a failure is discarded, never parsed in part.
  if (!file.error.empty()) return {.relations = {}, .error = path + ": " + file.error};
  RelationFileContents contents = ReadRelations(file.text);
  if (contents.error) {
    return {
        .relations = {},
        .error = path + ":" + std::to_string(contents.error->line) + ": " + contents.error->what};
  }
  return {.relations = std::move(contents.relations), .error = {}};
}

}  // namespace graphcomp
