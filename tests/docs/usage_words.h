// What a program's usage text asks its manual page to explain: its options,
// the metavariables of its synopsis and the values that an option chooses
// from, and a way to look for them in the page as a formatter wrote it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace graphcomp::docs {

// Every --option of the text; every upper-case metavariable of its synopsis
// (the "Usage:" line and the lines that follow it up to a blank line) or
// written right behind an option; and each value of a choice written a|b|c.
// Sorted, each once.
std::vector<std::string> UsageWords(std::string_view usage);

// Whether `word` stands in `text` on its own, not as a piece of a longer
// option or name ("--format" is not in "--formats").
bool Mentions(std::string_view text, std::string_view word);

// The text of a page formatted for a terminal without the overstrikes that
// make bold and underlined letters ("x\bx", "_\bx").
std::string WithoutOverstrike(std::string_view formatted);

}  // namespace graphcomp::docs
