/*
 * Turns three kinds of document (plain usage text, Markdown and troff source) into the same lists
 * of key names and actions, so that tests can compare them. Each reader cuts its text into lines,
 * finds its list by a heading or a table header, and passes the pieces through shared helpers that
 * trim blanks, split names at commas and drop closing punctuation. A list that is not found gives
 * an empty result rather than an error, so callers must check for that themselves. The
 * word-matching functions at the end compare actions that are worded differently. No state
 * outlasts a call except constant patterns and word sets.
 */
#include "tests/docs/key_lists.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

namespace graphcomp::docs {
namespace {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

// An action without the punctuation that ends it in a list.
std::string Action(std::string_view text) {
  std::string action = Trimmed(text);
  while (!action.empty() && (action.back() == ';' || action.back() == '.')) action.pop_back();
  return action;
}

// "Backspace, Ctrl-S" -> {"Backspace", "Ctrl-S"}.
std::vector<std::string> KeyNames(std::string_view group) {
  std::vector<std::string> keys;
  std::size_t from = 0;
  while (from <= group.size()) {
    // The last name has no comma after it, so the end of the group stands in for one; `from` then
    // becomes size + 1, which ends the loop.
    const auto comma = std::min(group.find(',', from), group.size());
    if (std::string key = Trimmed(group.substr(from, comma - from)); !key.empty()) {
      keys.push_back(std::move(key));
    }
    from = comma + 1;
  }
  return keys;
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pieces of a line that stand apart by two spaces or more.
std::vector<std::string> Columns(const std::string& line) {
  static const std::regex kGap("  +");
  std::vector<std::string> columns;
  // The -1 asks for the text between the gaps, not the gaps. An indented line yields an empty
  // first piece, which must be dropped or names and actions would change places in UsageLineKeys.
  for (auto it = std::sregex_token_iterator(line.begin(), line.end(), kGap, -1);
       it != std::sregex_token_iterator(); ++it) {
    if (std::string column = Trimmed(it->str()); !column.empty()) columns.push_back(column);
  }
  return columns;
}

// A troff text or macro line as it reads: no font macro, no quotes, the
// escapes of a minus and a backslash written as the characters.
std::string TroffText(std::string_view line) {
  std::string text(line);
  if (!text.empty() && text.front() == '.') {
    const auto space = text.find(' ');
    text = space == std::string::npos ? std::string() : text.substr(space + 1);
  }
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') continue;
    // The character after the backslash is consumed here, so an escaped quote is kept although a
    // bare one is dropped. `Ctrl\-\e` becomes `Ctrl-\`.
    if (text[i] == '\\' && i + 1 < text.size()) {
      const char escaped = text[++i];
      plain += escaped == 'e' ? '\\' : escaped;
      continue;
    }
    plain += text[i];
  }
  // ".BR Backspace ", " Ctrl-S" leaves spaces around the comma, which
  // KeyNames takes off.
  return Trimmed(plain);
}

// The list after the words that begin it, in running text.
std::vector<std::string> DroppedKeysOfText(std::string_view text) {
  constexpr std::string_view kOpening = "every other control key is dropped without a sign:";
  const auto start = text.find(kOpening);
  if (start == std::string_view::npos) return {};
  const auto from = start + kOpening.size();
  // Without a ";" the length is still larger than what remains, so substr takes everything to the
  // end.
  std::string list(text.substr(from, text.find(';', from) - from));
  static const std::regex kRemark(R"( *\([^)]*\))");
  static const std::regex kLastAnd(R"( and )");
  // Remarks go first, so that a comma or an "and" inside parentheses does not split a name. Each "
  // and " becomes a comma; ", and " gives two in a row, and KeyNames skips the empty name between
  // them.
  list = std::regex_replace(std::regex_replace(list, kRemark, ""), kLastAnd, ",");
  return KeyNames(list);
}

std::set<std::string> ContentWords(std::string_view text) {
  static const std::set<std::string> kArticles = {"a", "an", "the"};
  std::set<std::string> words;
  std::string word;
  const auto flush = [&] {
    if (!word.empty() && !kArticles.contains(word)) words.insert(word);
    word.clear();
  };
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      flush();
    }
  }
  // The text may end in a word, with no separator after it to trigger the flush.
  flush();
  return words;
}

}  // namespace

std::vector<KeyEntry> UsageLineKeys(std::string_view usage) {
  constexpr std::string_view kHeading = "Line keys:";
  std::vector<KeyEntry> entries;
  const auto start = usage.find(kHeading);
  if (start == std::string_view::npos) return entries;
  bool first = true;
  for (std::string line : Lines(usage.substr(start + kHeading.size()))) {
    // The list goes on over lines indented under its first; a line that does
    // not start with a space begins something else.
    if (!first && (line.empty() || line.front() != ' ')) break;
    first = false;
    const auto columns = Columns(line);
    // Columns alternate between names and action, so four columns make two entries; a last column
    // without a partner is ignored.
    for (std::size_t i = 0; i + 1 < columns.size(); i += 2) {
      entries.push_back({KeyNames(columns[i]), Action(columns[i + 1])});
    }
  }
  return entries;
}

std::vector<KeyEntry> ReadmeTable(std::string_view readme, std::string_view firstHeading) {
  // A table may stand indented under a list item.
  static const std::regex kRow(R"(^ *\|([^|]*)\|([^|]*)\|\s*$)");
  std::vector<KeyEntry> entries;
  bool inTable = false;
  for (const std::string& line : Lines(readme)) {
    std::smatch row;
    const bool isRow = std::regex_match(line, row, kRow);
    if (!inTable) {
      // The header row only switches the reading on and is not an entry itself. Cells of `row` are
      // looked at only after a match.
      inTable = isRow && Trimmed(row[1].str()) == firstHeading;
      continue;
    }
    if (!isRow) break;
    if (row[1].str().find("---") != std::string::npos) continue;
    entries.push_back({KeyNames(row[1].str()), Action(row[2].str())});
  }
  return entries;
}

std::vector<KeyEntry> ReadmeLineKeys(std::string_view readme) { return ReadmeTable(readme, "Key"); }

std::vector<KeyEntry> ManualLineKeys(std::string_view page) {
  return ManualItems(page, "The line editor");
}

std::vector<KeyEntry> ManualItems(std::string_view page, std::string_view section) {
  // The space or line end after the name keeps longer macros out: `.IP` does not pass as `.I`, and
  // so ends an item.
  static const std::regex kFontMacro(R"(^\.(B|I|BR|RB|BI|IB|IR|RI)( |$))");
  std::vector<KeyEntry> entries;
  bool inSection = false;
  bool tagNext = false;
  bool inItem = false;
  for (const std::string& line : Lines(page)) {
    // Headings are tested before anything else, so each one closes an open item and decides anew
    // whether the lines below count.
    if (line.starts_with(".SS") || line.starts_with(".SH")) {
      inSection = TroffText(line) == section;
      tagNext = inItem = false;
    } else if (!inSection) {
      continue;
    } else if (line.starts_with(".TP")) {
      tagNext = true;
      inItem = false;
    } else if (tagNext) {
      // Whatever line follows .TP is the tag, be it plain text or a macro.
      entries.push_back({KeyNames(TroffText(line)), ""});
      tagNext = false;
      inItem = true;
    } else if (inItem && (!line.starts_with(".") || std::regex_search(line, kFontMacro))) {
      std::string& action = entries.back().action;
      action += (action.empty() ? "" : " ") + TroffText(line);
    } else {
      // Any other macro, a paragraph or the end of a list, ends the item.
      inItem = false;
    }
  }
  // Punctuation comes off only once the whole text is joined, so a mark at the end of an inner
  // line survives.
  for (KeyEntry& entry : entries) entry.action = Action(entry.action);
  return entries;
}

std::vector<std::string> ReadmeDroppedLineKeys(std::string_view readme) {
  std::string text;
  for (const std::string& line : Lines(readme)) text += line + " ";
  return DroppedKeysOfText(text);
}

std::vector<std::string> ManualDroppedLineKeys(std::string_view page) {
  std::string text;
  for (const std::string& line : Lines(page)) text += TroffText(line) + " ";
  return DroppedKeysOfText(text);
}

// Words are compared as lower-case sets, so a repeated word counts once. "delete a character"
// shares two words with "delete the last character" and one with "delete the whole line".
int SharedWords(std::string_view brief, std::string_view full) {
  const auto briefWords = ContentWords(brief);
  const auto fullWords = ContentWords(full);
  return static_cast<int>(std::count_if(briefWords.begin(), briefWords.end(),
                                        [&](const auto& w) { return fullWords.contains(w); }));
}

bool PairsBestInOrder(const std::vector<std::string>& brief, const std::vector<std::string>& full) {
  assert(brief.size() == full.size());
  std::vector<std::size_t> pairing(brief.size());
  // The identity order is the first permutation, so next_permutation visits every other pairing
  // once and then returns false. The work grows with the factorial of the length: four actions
  // mean 24 pairings.
  std::iota(pairing.begin(), pairing.end(), 0);
  const auto score = [&] {
    int shared = 0;
    for (std::size_t i = 0; i < brief.size(); ++i)
      shared += SharedWords(brief[i], full[pairing[i]]);
    return shared;
  };
  const int inOrder = score();
  while (std::next_permutation(pairing.begin(), pairing.end())) {
    // A tie counts as a failure: two equal brief actions can change places without changing the
    // score.
    if (score() >= inOrder) return false;
  }
  return true;
}

}  // namespace graphcomp::docs
