// The line editor's keys as each document lists them: the usage of
// `graphcomp --help`, the README's table and the manual page's list. Each
// reader returns the entries in the document's order, so that the three can
// be held against one another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graphcomp::docs {

// Keys listed together do the same thing: "Backspace, Ctrl-S  delete ...".
struct KeyEntry {
  std::vector<std::string> keys;
  std::string action;

  bool operator==(const KeyEntry&) const = default;
};

// The entries of the "Line keys:" lines of a usage, up to the line that
// starts another heading ("Break key:"): key names and actions stand apart
// by two spaces or more.
std::vector<KeyEntry> UsageLineKeys(std::string_view usage);

// The rows of the first Markdown table whose first heading is
// `firstHeading`: the first cell's comma-separated names (backquotes kept)
// and the second cell.
std::vector<KeyEntry> ReadmeTable(std::string_view readme, std::string_view firstHeading);

// The rows of the README's table whose header is "| Key | What it does |".
std::vector<KeyEntry> ReadmeLineKeys(std::string_view readme);

// The .TP items of the page's section (.SH or .SS) titled `section`, from its
// troff source: the tag line's words (markup and quotes taken off) and the
// text under it.
std::vector<KeyEntry> ManualItems(std::string_view page, std::string_view section);

// The items of ".SS The line editor".
std::vector<KeyEntry> ManualLineKeys(std::string_view page);

// The keys that a document names after "every other control key is dropped
// without a sign:", up to the ";" that ends the list: names stand apart by
// commas and the last "and"; a remark in parentheses is left out. The
// README's Markdown and the page's troff source, whose lines are read as
// text first.
std::vector<std::string> ReadmeDroppedLineKeys(std::string_view readme);
std::vector<std::string> ManualDroppedLineKeys(std::string_view page);

// How well the short words of `brief` name each action of `full`: the
// number of words, articles aside, that the two share.
int SharedWords(std::string_view brief, std::string_view full);

// Whether pairing the i-th action of `brief` with the i-th of `full` shares
// more words than every other pairing, so that no two actions of `brief`
// could be each other's. Both lists must be of one length.
bool PairsBestInOrder(const std::vector<std::string>& brief, const std::vector<std::string>& full);

}  // namespace graphcomp::docs
