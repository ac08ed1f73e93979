#include "input/read_graphs.h"

#include <utility>

#include "input/dot_filter.h"
#include "input/format_detection.h"

namespace graphcomp {
namespace {

// Enough of a file's beginning to see past the comments before a DOT
// graph's first keyword.
constexpr std::size_t kDotLookahead = std::size_t{1} << 16;

// A fault of the file `path`: of the file as a whole without a line.
std::optional<InputError> InFile(const std::string& path, InputError fault) {
  fault.file = path;
  return fault;
}

}  // namespace

std::optional<InputError> ReadGraphsFrom(TextSource& file, const std::string& path,
                                         const ReadSettings& settings, const ReadReports& reports,
                                         const std::function<bool(const ReadGraph&)>& take) {
  std::optional<InputFormat> format = settings.format;
  if (!format) {
    const std::string_view beginning = file.Peek(kDotLookahead, FirstDotWordSettled);
    if (const auto notText = NotText(beginning.substr(0, kFirstBlock))) {
      return InFile(path, *notText);
    }
    format = DetectedFormat({.beginning = beginning, .firstLine = std::nullopt});
  }
  const std::unique_ptr<GraphReader> reader = ReaderOf(format, file, settings, reports.outOfMemory);
  // A reader's warnings, each handed on with its file as it comes; the
  // reading goes on.
  const WarningSink warn = [&](InputError warning) {
    warning.file = path;
    warning.what = "warning: " + warning.what;
    if (reports.warn) reports.warn(warning);
  };
  while (const ReadGraph* graph = reader->Next(warn)) {
    if (!take(*graph)) return std::nullopt;
  }
  if (auto fault = reader->Error()) return InFile(path, std::move(*fault));
  return std::nullopt;
}

}  // namespace graphcomp
