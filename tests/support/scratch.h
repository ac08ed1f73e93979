// Scratch places for the files of one test: a folder of its own under /tmp,
// removed with everything in it when it goes, so that tests running side by
// side never share a file and a failed test leaves nothing behind.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace graphcomp::test {

// An empty Path() says that the folder could not be made.
class ScratchFolder {
 public:
  ScratchFolder() {
    char name[] = "/tmp/graphcomp-test-XXXXXX";
    if (mkdtemp(name) != nullptr) path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  // The file `name` in the folder, holding `text` byte for byte: its path.
  std::string Make(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
    return Path(name);
  }

 private:
  std::string path_;
};

// A file holding `text`, alone in a scratch folder, gone with it.
class ScratchFile {
 public:
  ScratchFile(const std::string& name, const std::string& text) : path_(folder_.Make(name, text)) {}
  const std::string& Path() const { return path_; }

 private:
  ScratchFolder folder_;
  std::string path_;
};

}  // namespace graphcomp::test
