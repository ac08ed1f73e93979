/*
 * Builds the place first, so that the colon and blank before the words appear only when a file or
 * line is known.
 */
#include "input/input_error.h"

#include "text/messages.h"

namespace graphcomp {

std::string Worded(const InputError& error) {
  std::string place = error.file.empty() ? std::string() : ShownFileName(error.file);
  if (error.line > 0) {
    if (!place.empty()) place += ':';
    place += std::to_string(error.line);
  }
  return place.empty() ? error.what : place + ": " + error.what;
}

}  // namespace graphcomp
