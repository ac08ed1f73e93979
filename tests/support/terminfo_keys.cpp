#include "tests/support/terminfo_keys.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include "console/key_table.h"

namespace graphcomp::terminfo {
namespace {

// Capabilities whose strings begin with Esc but are no key: kmous is the
// start of a mouse report ("ESC [ M" and three bytes, or "ESC [ <" and
// parameters), which a terminal sends only to a program that asked for
// mouse reports; graphcomp never does.
const std::set<std::string, std::less<>> kNotKeys = {"kmous"};

std::string Unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '^' && i + 1 < text.size()) {
      const char next = text[++i];
      bytes += next == '?' ? '\x7f' : static_cast<char>(next & 0x1f);
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[++i];
      if (next >= '0' && next <= '7') {
        int value = 0;
        for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7';
             ++digits) {
          value = value * 8 + (text[i++] - '0');
        }
        --i;
        bytes += static_cast<char>(value == 0 ? 0x80 : value);  // \0 stands for NUL as 0x80
        continue;
      }
      static const std::map<char, char> kEscapes = {
          {'E', '\x1b'}, {'e', '\x1b'}, {'n', '\n'}, {'l', '\n'}, {'r', '\r'},
          {'t', '\t'},   {'b', '\b'},   {'f', '\f'}, {'s', ' '},  {'^', '^'},
          {'\\', '\\'},  {',', ','},    {':', ':'}};
      const auto known = kEscapes.find(next);
      bytes += known != kEscapes.end() ? known->second : next;
    } else {
      bytes += c;
    }
  }
  return bytes;
}

// Every key string of `terminal`, as infocmp prints the entry: one
// capability a line, "\tname=value,".
std::vector<KeyString> AllKeyStrings(const std::string& terminal, bool& found) {
  std::vector<KeyString> keys;
  const std::string command = "infocmp -1 -x '" + terminal + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  found = false;
  if (pipe == nullptr) return keys;
  std::string text;
  std::array<char, 4096> buffer{};
  for (std::size_t got; (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    text.append(buffer.data(), got);
  }
  const int status = pclose(pipe);
  found = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 3 || line[0] != '\t' || line[1] != 'k' || line.back() != ',') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    keys.push_back({line.substr(1, equals - 1), Unescaped(std::string_view(line).substr(
                                                    equals + 1, line.size() - equals - 2))});
  }
  return keys;
}

// The PC's codes of function key `number` (1..12): plain, Shift, Ctrl, Alt.
std::array<KeyCode, 4> FunctionKeyCodes(int number) {
  if (number <= 10) {
    const auto i = static_cast<KeyCode>(number - 1);
    return {static_cast<KeyCode>(59 + i), static_cast<KeyCode>(84 + i),
            static_cast<KeyCode>(94 + i), static_cast<KeyCode>(104 + i)};
  }
  const auto j = static_cast<KeyCode>(number - 11);
  return {static_cast<KeyCode>(133 + j), static_cast<KeyCode>(135 + j),
          static_cast<KeyCode>(137 + j), static_cast<KeyCode>(139 + j)};
}

struct Held {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

// Alt counts before Ctrl before Shift.
KeyCode FunctionKey(int number, Held held) {
  const auto codes = FunctionKeyCodes(number);
  if (held.alt) return codes[3];
  if (held.ctrl) return codes[2];
  if (held.shift) return codes[1];
  return codes[0];
}

// kf13 and above. xterm and its kin number them in rows of twelve: Shift,
// Ctrl, Ctrl-Shift, Alt, Alt-Shift. The VT220 and its kin (rxvt, the Linux
// console, PuTTY) have Shift-F1 and Shift-F2 as F11 and F12, so their kf13
// is Shift-F3; rxvt goes on with Shift-F11, Shift-F12, Ctrl-F1..F12 and
// Ctrl-Shift-F3..F12.
std::optional<KeyCode> HighFunctionKey(int n, bool vt220Layout) {
  if (!vt220Layout) {
    if (n > 63) return std::nullopt;
    const int row = (n - 1) / 12;
    constexpr std::array<Held, 6> kRows = {Held{},
                                           Held{true, false, false},
                                           Held{false, true, false},
                                           Held{true, true, false},
                                           Held{false, false, true},
                                           Held{true, false, true}};
    return FunctionKey((n - 1) % 12 + 1, kRows[row]);
  }
  if (n <= 22) return FunctionKey(n - 10, {true, false, false});
  if (n <= 34) return FunctionKey(n - 22, {false, true, false});
  if (n <= 44) return FunctionKey(n - 32, {true, true, false});
  return std::nullopt;
}

// The PC's codes of the navigation keys: plain, Ctrl, Alt (none has one
// for Shift).
struct NavigationKey {
  std::string_view plainName;     // the standard capability
  std::string_view modifiedName;  // the stem of the extended ones
  KeyCode plain, ctrl, alt;
};
constexpr std::array<NavigationKey, 10> kNavigationKeys = {{
    {"kcuu1", "kUP", 72, 141, 152},
    {"kcud1", "kDN", 80, 145, 160},
    {"kcuf1", "kRIT", 77, 116, 157},
    {"kcub1", "kLFT", 75, 115, 155},
    {"khome", "kHOM", 71, 119, 151},
    {"kend", "kEND", 79, 117, 159},
    {"kich1", "kIC", 82, 146, 162},
    {"kdch1", "kDC", 83, 147, 163},
    {"kpp", "kPRV", 73, 132, 153},
    {"knp", "kNXT", 81, 118, 161},
}};

std::vector<KeyCode> Scan(KeyCode code) { return {kScanCodeFollows, code}; }

// ncurses' suffixes of the modified keys: none Shift, 2 Shift too, 3 Alt,
// 4 Alt-Shift, 5 Ctrl, 6 Ctrl-Shift, 7 Ctrl-Alt.
std::optional<KeyCode> NavigationCode(const NavigationKey& key, std::string_view suffix) {
  if (suffix.empty() || suffix == "2") return key.plain;
  if (suffix == "3" || suffix == "4" || suffix == "7") return key.alt;
  if (suffix == "5" || suffix == "6") return key.ctrl;
  return std::nullopt;
}

std::vector<KeyString> AllEscapeKeyStrings(const std::string& terminal);

// The unmodified navigation keys' strings of every tested terminal. rxvt
// sends Ctrl-Shift-Up as "ESC O A", which xterm sends for Up alone in
// application mode: no decoder can tell them apart, and the plain key wins.
const std::map<std::string, KeyCode>& PlainNavigationStrings() {
  static const std::map<std::string, KeyCode> kStrings = [] {
    std::map<std::string, KeyCode> strings;
    for (const std::string& terminal : TestedTerminals()) {
      for (const KeyString& key : AllEscapeKeyStrings(terminal)) {
        for (const NavigationKey& navigation : kNavigationKeys) {
          if (key.capability == navigation.plainName) strings[key.bytes] = navigation.plain;
        }
      }
    }
    return strings;
  }();
  return kStrings;
}

std::vector<KeyString> AllEscapeKeyStrings(const std::string& terminal) {
  bool found = false;
  std::vector<KeyString> keys;
  for (KeyString& key : AllKeyStrings(terminal, found)) {
    if (key.bytes.empty() || key.bytes[0] != '\x1b' || kNotKeys.contains(key.capability)) continue;
    keys.push_back(std::move(key));
  }
  if (!found) ADD_FAILURE() << "the terminfo database has no terminal " << terminal;
  if (found && keys.empty()) ADD_FAILURE() << "no key strings for " << terminal;
  return keys;
}

}  // namespace

const std::vector<std::string>& TestedTerminals() {
  static const std::vector<std::string> kTerminals = {
      "xterm",           "xterm-256color", "rxvt",           "rxvt-unicode-256color",
      "Eterm",           "mlterm",         "linux",          "screen",
      "screen-256color", "tmux",           "tmux-256color",  "st-256color",
      "konsole",         "vte-256color",   "gnome-256color", "putty-256color",
      "alacritty",       "kitty",          "mintty",         "vt220"};
  return kTerminals;
}

std::vector<KeyString> EscapeKeyStrings(const std::string& terminal) {
  return AllEscapeKeyStrings(terminal);
}

const std::vector<std::string>& AltAsEscTerminals() {
  static const std::vector<std::string> kTerminals = {"iTerm2.app", "iterm2-direct", "linux-m1",
                                                      "putty-m1"};
  return kTerminals;
}

std::vector<KeyString> AltAsEscKeyStrings(const std::string& terminal) {
  std::vector<KeyString> keys;
  for (KeyString& key : AllEscapeKeyStrings(terminal)) {
    if (key.bytes.starts_with("\x1b\x1b")) keys.push_back(std::move(key));
  }
  if (keys.empty()) ADD_FAILURE() << terminal << " has no key string that begins with two Escs";
  return keys;
}

KeyCode AltCodeOf(KeyCode plain) {
  for (const NavigationKey& navigation : kNavigationKeys) {
    if (navigation.plain == plain) return navigation.alt;
  }
  for (int number = 1; number <= 12; ++number) {
    const auto codes = FunctionKeyCodes(number);
    if (codes[0] == plain) return codes[3];
  }
  return plain;
}

std::optional<std::vector<KeyCode>> PcKeysOf(const KeyString& key,
                                             const std::vector<KeyString>& all) {
  const std::string_view name = key.capability;
  if (name == "kcbt") return Scan(15);
  if (name == "kent") return std::vector<KeyCode>{kKeyEnter};
  for (const NavigationKey& navigation : kNavigationKeys) {
    if (name == navigation.plainName) return Scan(navigation.plain);
    if (name.starts_with(navigation.modifiedName)) {
      const auto plain = PlainNavigationStrings().find(key.bytes);
      if (plain != PlainNavigationStrings().end()) return Scan(plain->second);
      const std::string_view suffix = name.substr(navigation.modifiedName.size());
      if (const auto code = NavigationCode(navigation, suffix)) return Scan(*code);
    }
  }
  if (name.size() > 2 && name.starts_with("kf") &&
      name.find_first_not_of("0123456789", 2) == std::string_view::npos) {
    const int number = std::stoi(std::string(name.substr(2)));
    if (number >= 1 && number <= 12) return Scan(FunctionKey(number, {}));
    if (number > 12) {
      bool vt220Layout = false;
      for (const KeyString& other : all) {
        vt220Layout = vt220Layout || (other.capability == "kf13" && other.bytes == "\x1b[25~");
      }
      if (const auto code = HighFunctionKey(number, vt220Layout)) return Scan(*code);
    }
  }
  return std::nullopt;
}

testing::AssertionResult IsOneKey(const std::vector<KeyCode>& keys) {
  std::ostringstream shown;
  for (const KeyCode key : keys) shown << ' ' << static_cast<int>(key);
  if (keys.size() == 1 && keys[0] != kScanCodeFollows && keys[0] != kKeyEsc) {
    return testing::AssertionSuccess();
  }
  if (keys.size() == 2 && keys[0] == kScanCodeFollows && key_table::IsScanCode(keys[1])) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "not one key:" << shown.str();
}

std::string Printable(const std::string& bytes) {
  std::string text;
  for (const char c : bytes) {
    if (c == '\x1b') {
      text += "\\E";
    } else if (static_cast<unsigned char>(c) < 0x20) {
      text += '^';
      text += static_cast<char>(c + 0x40);
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace graphcomp::terminfo
