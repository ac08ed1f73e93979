// Characters that a terminal draws as nothing or that reorder, hide or break
// the text around them: what a name may hold and a person must still see,
// each with the U+XXXX that shows it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/utf8.h"

namespace graphcomp::test_support {

struct InvisibleCharacter {
  std::string utf8;
  std::string shown;
};

inline std::vector<InvisibleCharacter> InvisibleCharacters() {
  const std::vector<std::pair<char32_t, std::string>> codes = {
      {0x00AD, "U+00AD"},    // soft hyphen
      {0x061C, "U+061C"},    // Arabic letter mark
      {0x200B, "U+200B"},    // zero width space
      {0x200F, "U+200F"},    // right-to-left mark
      {0x2028, "U+2028"},    // line separator
      {0x2029, "U+2029"},    // paragraph separator
      {0x202A, "U+202A"},    // left-to-right embedding
      {0x202E, "U+202E"},    // right-to-left override
      {0x2060, "U+2060"},    // word joiner
      {0x2066, "U+2066"},    // left-to-right isolate
      {0x2067, "U+2067"},    // right-to-left isolate
      {0x2068, "U+2068"},    // first strong isolate
      {0x2069, "U+2069"},    // pop directional isolate
      {0x206F, "U+206F"},    // nominal digit shapes
      {0xFEFF, "U+FEFF"},    // byte order mark
      {0xFFFB, "U+FFFB"},    // interlinear annotation terminator
      {0x1D173, "U+1D173"},  // musical symbol begin beam
      {0xE0001, "U+E0001"},  // language tag
      {0xE007F, "U+E007F"},  // cancel tag
  };
  std::vector<InvisibleCharacter> characters;
  for (const auto& [code, shown] : codes) characters.push_back({Utf8(code), shown});
  return characters;
}

}  // namespace graphcomp::test_support
