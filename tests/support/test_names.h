// A case's words as GoogleTest takes a test's name: letters and digits kept,
// '_' for every other character.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace graphcomp::test {

inline std::string TestNameOf(std::string_view words) {
  std::string name;
  for (const char c : words) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

}  // namespace graphcomp::test
