// What real terminals send for their keys, as the terminfo database (Debian's
// ncurses-term, read with infocmp) records it, and what the PC keyboard gives
// for those keys: the cases that the unit and end-to-end key tests share.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/console.h"

namespace graphcomp::terminfo {

// The terminals whose keys are tested.
const std::vector<std::string>& TestedTerminals();

struct KeyString {
  std::string capability;  // "kcuu1", "kf13", "kDC5", ...
  std::string bytes;       // what the terminal sends
};

// The key strings of `terminal` that begin with Esc, in the database's order,
// but for the capabilities that are no key (see the .cpp). A terminal the
// database lacks is a test failure, and then the list is empty.
std::vector<KeyString> EscapeKeyStrings(const std::string& terminal);

// The terminals whose entries record Alt with a special key as Esc and that
// key's own sequence ("\E\E[A"): iTerm2's, and the Minitel emulations of
// the Linux console and PuTTY, whose delete-line and insert-line keys are
// Alt-Up and Alt-Down.
const std::vector<std::string>& AltAsEscTerminals();

// The key strings of `terminal` that begin with two Escs. None is a test
// failure: the entry has lost what it is tested for.
std::vector<KeyString> AltAsEscKeyStrings(const std::string& terminal);

// The PC's code for the key of scan code `plain` held with Alt, or `plain`
// where the PC has none.
KeyCode AltCodeOf(KeyCode plain);

// The PC keys that `key` must give, where its capability says which key it
// is: the navigation and function keys, plain or with modifiers, Shift-Tab
// and the keypad's Enter. `all` is the terminal's whole list, whose layout of
// function keys tells what its kf13 and above are.
std::optional<std::vector<KeyCode>> PcKeysOf(const KeyString& key,
                                             const std::vector<KeyString>& all);

// Success when `keys` are exactly one key: a character other than Esc, or 0
// and the scan code of a known key.
testing::AssertionResult IsOneKey(const std::vector<KeyCode>& keys);

// A readable form of the bytes, "\E[3$".
std::string Printable(const std::string& bytes);

}  // namespace graphcomp::terminfo
