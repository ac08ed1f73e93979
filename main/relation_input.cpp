#include "main/relation_input.h"

#include "formats/matrix_file.h"
#include "formats/outside_text.h"
#include "main/input_file.h"

namespace graphcomp {
namespace {

std::string AtLine(const std::string& shownPath, const InputError& error) {
  return shownPath + ":" + std::to_string(error.line) + ": " + error.what;
}

}  // namespace

std::string ReadRelationsOf(const std::string& path, const ReadSettings& settings,
                            const std::function<void()>& beforeWaiting,
                            const std::function<bool(const NamedRelation&)>& take) {
  const std::string shownPath = EscapedForMessage(path);
  std::string error;
  std::optional<InputFile> file = InputFile::Open(path, error);
  if (!file) return shownPath + ": " + error;
  file->BeforeWaiting(beforeWaiting);

  LineInput input(settings.lineFormat);
  while (const auto line = file->NextLine(kMaxRelationFileLine)) {
    if (input.TakeLine(line->text, line->fullLength) && !take(input.Relation())) return {};
    if (input.Error()) return AtLine(shownPath, *input.Error());
  }
  if (!file->ReadError().empty()) return shownPath + ": " + file->ReadError();
  if (!input.Finish()) return AtLine(shownPath, *input.Error());
  return {};
}

}  // namespace graphcomp
