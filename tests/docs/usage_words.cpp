/*
 * Picks out of a usage text the words that a manual page has to name, and looks for them in the
 * page's text. Regular expressions gather options, metavariables and choices into one set, which
 * sorts them and drops repeats. A formatted page goes through WithoutOverstrike before Mentions
 * can search it.
 */
#include "tests/docs/usage_words.h"

#include <algorithm>
#include <regex>
#include <set>

namespace graphcomp::docs {
namespace {

// The same characters as the class [A-Za-z0-9_-] in the patterns below. Both must change together,
// or a word could be extracted that Mentions never accepts.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// The lines from the one that starts with "Usage:" up to the first blank one.
std::string Synopsis(std::string_view usage) {
  const auto start = usage.find("Usage:");
  if (start == std::string_view::npos) return {};
  const auto end = usage.find("\n\n", start);
  return std::string(usage.substr(start, end == std::string_view::npos ? end : end - start));
}

void AddMatches(const std::string& text, const std::regex& pattern, std::set<std::string>& words,
                int group = 0) {
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    words.insert((*it)[group].str());
  }
}

}  // namespace

std::vector<std::string> UsageWords(std::string_view usage) {
  const std::string text(usage);
  std::set<std::string> words;
  // A word character before "--" would make it the middle of a word, not an option.
  AddMatches(text, std::regex(R"((?:^|[^A-Za-z0-9_-])(--[A-Za-z0-9][A-Za-z0-9-]*))"), words, 1);
  // The look-ahead refuses a partial match: "Usage" does not give "U", because a small letter
  // follows.
  AddMatches(Synopsis(usage),
             std::regex(R"((?:^|[^A-Za-z0-9_-])([A-Z][A-Z0-9_]*)(?![A-Za-z0-9_-]))"), words, 1);
  // This one reads the whole text, so N in "--level N" is found outside the synopsis as well.
  AddMatches(text, std::regex(R"(--[A-Za-z0-9-]+[ =]([A-Z][A-Z0-9_]*)(?![A-Za-z0-9_-]))"), words,
             1);
  const std::regex choice(
      R"((?:^|[^A-Za-z0-9_-])([a-z][a-z0-9]*(?:\|[a-z][a-z0-9]*)+)(?![A-Za-z0-9_-]))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), choice);
       it != std::sregex_iterator(); ++it) {
    const std::string list = (*it)[1].str();
    std::size_t from = 0;
    while (from <= list.size()) {
      // Without a further bar the item ends at the end of the list. For "text|json|dot" the ends
      // are 4, 9 and 13, and then `from` is 14, which stops the loop.
      const auto bar = std::min(list.find('|', from), list.size());
      words.insert(list.substr(from, bar - from));
      from = bar + 1;
    }
  }
  return {words.begin(), words.end()};
}

bool Mentions(std::string_view text, std::string_view word) {
  if (word.empty()) return false;
  // Going on from the next character, not from behind the word, also finds hits that overlap a
  // refused one.
  for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsWordCharacter(text[at - 1]);
    const auto end = at + word.size();
    const bool endsWord = end == text.size() || !IsWordCharacter(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

std::string WithoutOverstrike(std::string_view formatted) {
  std::string plain;
  for (const char c : formatted) {
    if (c == '\b') {
      // A backspace with nothing before it is dropped.
      if (!plain.empty()) plain.pop_back();
    } else {
      plain.push_back(c);
    }
  }
  return plain;
}

}  // namespace graphcomp::docs
