// The keys that terminals send as escape sequences, as data: which sequence
// stands for which key, and which PC key code each key gives, plain or held
// with Shift, Ctrl or Alt. The key decoder reads these tables, and so do its
// tests and its fuzzer; a key more is one row more.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "console/console.h"

namespace graphcomp::key_table {

// Modifier bits as xterm counts them: its parameter m is 1 + these.
using Modifiers = std::uint8_t;
inline constexpr Modifiers kNoModifier = 0;
inline constexpr Modifiers kShift = 1;
inline constexpr Modifiers kAlt = 2;
inline constexpr Modifiers kCtrl = 4;

// The PC keys that terminals send as sequences, and Ctrl-@ (which they send as
// NUL), one row each in kPcCodes.
enum class PcKey : std::uint8_t {
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kTab,     // only Shift-Tab comes as a sequence
  kCenter,  // the keypad's middle key with Num Lock off
  kCtrlAt,
  kCount
};

// What the PC keyboard gives for a key: kScanCodeFollows and `plain` (or the character
// `plain` where `plainIsCharacter`), and kScanCodeFollows and the code of each modifier;
// kNoPcCode (0 in the table) where the PC has no code for that combination.
inline constexpr KeyCode kNoPcCode = 0;
struct PcCodes {
  KeyCode plain;
  KeyCode shift;
  KeyCode ctrl;
  KeyCode alt;
  bool plainIsCharacter = false;
};

// In the order of PcKey.
inline constexpr auto kPcCodes = std::to_array<PcCodes>({
    {59, 84, 94, 104},     // F1
    {60, 85, 95, 105},     // F2
    {61, 86, 96, 106},     // F3
    {62, 87, 97, 107},     // F4
    {63, 88, 98, 108},     // F5
    {64, 89, 99, 109},     // F6
    {65, 90, 100, 110},    // F7
    {66, 91, 101, 111},    // F8
    {67, 92, 102, 112},    // F9
    {68, 93, 103, 113},    // F10
    {133, 135, 137, 139},  // F11
    {134, 136, 138, 140},  // F12
    {72, 0, 141, 152},     // Up
    {80, 0, 145, 160},     // Down
    {75, 0, 115, 155},     // Left
    {77, 0, 116, 157},     // Right
    {71, 0, 119, 151},     // Home
    {79, 0, 117, 159},     // End
    {73, 0, 132, 153},     // PgUp
    {81, 0, 118, 161},     // PgDn
    {82, 0, 146, 162},     // Ins
    {83, 0, 147, 163},     // Del
    {9, 15, 0, 0, true},   // Tab
    {76, 0, 0, 0},         // the keypad's middle key
    {3, 0, 0, 0},          // Ctrl-@
});
static_assert(kPcCodes.size() == static_cast<std::size_t>(PcKey::kCount));

constexpr const PcCodes& CodesOf(PcKey key) { return kPcCodes[static_cast<std::size_t>(key)]; }

// A key and the modifiers that its sequence itself implies.
struct KeyOf {
  std::uint8_t by;  // the final byte, or the number n of "ESC [ n ~"
  PcKey key;
  Modifiers modifiers = kNoModifier;
};

// "ESC [" then parameters and this final byte. rxvt sends the arrows held
// with Shift as small letters.
inline constexpr auto kCsiFinals = std::to_array<KeyOf>({
    {'A', PcKey::kUp},
    {'B', PcKey::kDown},
    {'C', PcKey::kRight},
    {'D', PcKey::kLeft},
    {'H', PcKey::kHome},
    {'F', PcKey::kEnd},
    {'E', PcKey::kCenter},
    {'G', PcKey::kCenter},
    {'P', PcKey::kF1},
    {'Q', PcKey::kF2},
    {'R', PcKey::kF3},
    {'S', PcKey::kF4},
    {'Z', PcKey::kTab, kShift},
    {'a', PcKey::kUp, kShift},
    {'b', PcKey::kDown, kShift},
    {'c', PcKey::kRight, kShift},
    {'d', PcKey::kLeft, kShift},
});

// "ESC O", perhaps a modifier, and this byte. rxvt sends the arrows held
// with Ctrl as small letters.
inline constexpr auto kSs3Finals = std::to_array<KeyOf>({
    {'A', PcKey::kUp},
    {'B', PcKey::kDown},
    {'C', PcKey::kRight},
    {'D', PcKey::kLeft},
    {'H', PcKey::kHome},
    {'F', PcKey::kEnd},
    {'E', PcKey::kCenter},
    {'P', PcKey::kF1},
    {'Q', PcKey::kF2},
    {'R', PcKey::kF3},
    {'S', PcKey::kF4},
    {'a', PcKey::kUp, kCtrl},
    {'b', PcKey::kDown, kCtrl},
    {'c', PcKey::kRight, kCtrl},
    {'d', PcKey::kLeft, kCtrl},
});

// "ESC [ n ~" by its number n (the VT220's keys). The Linux console and rxvt
// send Shift-F1 and Shift-F2 as F11 and F12, which they are taken for, and
// Shift-F3..F10 as numbers of their own.
inline constexpr auto kTildeNumbers = std::to_array<KeyOf>({
    {1, PcKey::kHome},         {2, PcKey::kInsert},      {3, PcKey::kDelete},
    {4, PcKey::kEnd},          {5, PcKey::kPageUp},      {6, PcKey::kPageDown},
    {7, PcKey::kHome},         {8, PcKey::kEnd},         {11, PcKey::kF1},
    {12, PcKey::kF2},          {13, PcKey::kF3},         {14, PcKey::kF4},
    {15, PcKey::kF5},          {17, PcKey::kF6},         {18, PcKey::kF7},
    {19, PcKey::kF8},          {20, PcKey::kF9},         {21, PcKey::kF10},
    {23, PcKey::kF11},         {24, PcKey::kF12},        {25, PcKey::kF3, kShift},
    {26, PcKey::kF4, kShift},  {28, PcKey::kF5, kShift}, {29, PcKey::kF6, kShift},
    {31, PcKey::kF7, kShift},  {32, PcKey::kF8, kShift}, {33, PcKey::kF9, kShift},
    {34, PcKey::kF10, kShift},
});

// The final bytes that end "ESC [ n": xterm's "~" (its modifier is a second
// parameter) and rxvt's, which carry the modifier themselves.
struct ModifierFinal {
  std::uint8_t by;  // the final byte
  Modifiers modifiers;
};
inline constexpr auto kNumberFinals = std::to_array<ModifierFinal>({
    {'~', kNoModifier},
    {'$', kShift},
    {'^', kCtrl},
    {'@', kCtrl | kShift},
});

// The Linux console's function keys, "ESC [ [" and this byte.
inline constexpr auto kLinuxFinals = std::to_array<KeyOf>({
    {'A', PcKey::kF1},
    {'B', PcKey::kF2},
    {'C', PcKey::kF3},
    {'D', PcKey::kF4},
    {'E', PcKey::kF5},
});

// Esc and one byte that together are a key: the Linux console's Shift-Tab.
inline constexpr auto kEscapeKeys = std::to_array<KeyOf>({
    {'\t', PcKey::kTab, kShift},
});

// The numeric keypad in application mode: "ESC O" and a byte for each key,
// which types the character printed on it.
struct KeypadKey {
  std::uint8_t by;  // the byte after "ESC O"
  KeyCode character;
};
inline constexpr auto kKeypadCharacters = std::to_array<KeypadKey>({
    {'p', '0'},
    {'q', '1'},
    {'r', '2'},
    {'s', '3'},
    {'t', '4'},
    {'u', '5'},
    {'v', '6'},
    {'w', '7'},
    {'x', '8'},
    {'y', '9'},
    {'j', '*'},
    {'k', '+'},
    {'l', ','},
    {'m', '-'},
    {'n', '.'},
    {'o', '/'},
    {'M', kKeyEnter},
});

// The row of `table` for `by`, if it has one.
template <typename Row, std::size_t N>
constexpr std::optional<Row> Find(const std::array<Row, N>& table, int by) {
  for (const Row& row : table) {
    if (row.by == by) return row;
  }
  return std::nullopt;
}

// The code the PC gives for `key` held with `modifiers`: Alt counts before
// Ctrl before Shift, and where the PC has no code for the modifier that
// counts, the key gives its plain code.
constexpr KeyCode PcCodeOf(PcKey key, Modifiers modifiers) {
  const PcCodes& codes = CodesOf(key);
  KeyCode code = kNoPcCode;
  if (modifiers & kAlt) {
    code = codes.alt;
  } else if (modifiers & kCtrl) {
    code = codes.ctrl;
  } else if (modifiers & kShift) {
    code = codes.shift;
  }
  return code != kNoPcCode ? code : codes.plain;
}

// Whether `code`, after a kScanCodeFollows, is the scan code of a key in kPcCodes.
constexpr bool IsScanCode(KeyCode code) {
  for (const PcCodes& codes : kPcCodes) {
    if ((code == codes.plain && !codes.plainIsCharacter) ||
        (code != kNoPcCode && (code == codes.shift || code == codes.ctrl || code == codes.alt))) {
      return true;
    }
  }
  return false;
}

}  // namespace graphcomp::key_table
