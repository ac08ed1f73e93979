#include "console/key_decoder.h"

#include <algorithm>
#include <cassert>

#include "console/code_page.h"
#include "console/key_table.h"

namespace graphcomp {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kDelByte = 0x7F;
constexpr std::uint8_t kNulByte = 0x00;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr int kParameterCap = 10000;

bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsParameterByte(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediateByte(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }

// The PC's code for `key` held with `modifiers`: kScanCodeFollows and a scan code, or a
// character where the PC gives one.
void PushKey(key_table::PcKey key, key_table::Modifiers modifiers, std::vector<KeyCode>& keys) {
  const key_table::PcCodes& codes = key_table::CodesOf(key);
  const KeyCode code = key_table::PcCodeOf(key, modifiers);
  if (!(codes.plainIsCharacter && code == codes.plain)) {
    assert(key_table::IsScanCode(code));
    keys.push_back(kScanCodeFollows);
  }
  keys.push_back(code);
}

void PushKey(const key_table::KeyOf& row, key_table::Modifiers more, std::vector<KeyCode>& keys) {
  PushKey(row.key, static_cast<key_table::Modifiers>(row.modifiers | more), keys);
}

}  // namespace

std::size_t SuspendKeyAt(std::span<const KeyCode> keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == kScanCodeFollows) {
      ++i;
    } else if (keys[i] == kSuspendKey) {
      return i;
    }
  }
  return keys.size();
}

void KeyDecoder::Feed(std::uint8_t byte, std::vector<KeyCode>& keys) {
  switch (state_) {
    case State::kGround:
      FeedGround(byte, keys);
      break;
    case State::kEscape:
      FeedEscape(byte, keys);
      break;
    case State::kCsi:
      FeedCsi(byte, keys);
      break;
    case State::kLinuxFunction:
      FeedLinuxFunction(byte, keys);
      break;
    case State::kSs3:
      FeedSs3(byte, keys);
      break;
    case State::kUtf8:
      FeedUtf8(byte, keys);
      break;
  }
}

bool KeyDecoder::Waiting() const {
  return state_ == State::kEscape || state_ == State::kCsi || state_ == State::kSs3 ||
         state_ == State::kLinuxFunction;
}

void KeyDecoder::EndWait(std::vector<KeyCode>& keys) {
  if (!Waiting()) return;
  state_ = State::kGround;
  if (overlong_) {
    GiveBackAltEsc(keys);
    return;
  }
  // Only Esc and printable ASCII are ever held: each byte is its own key.
  assert(std::all_of(
      held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(heldCount_),
      [](std::uint8_t byte) { return byte == kEscByte || (byte >= 0x20 && byte <= 0x7E); }));
  keys.insert(keys.end(), held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(heldCount_));
}

bool KeyDecoder::TakeBreak() {
  const bool pressed = breakPressed_;
  breakPressed_ = false;
  return pressed;
}

void KeyDecoder::FeedGround(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == kEscByte) {
    StartSequence(State::kEscape, byte);
  } else if (byte == kBreakByte) {
    breakPressed_ = true;
  } else if (byte == kDelByte) {
    keys.push_back(kKeyBackspace);
  } else if (byte == kLineFeed) {
    keys.push_back(kKeyEnter);  // the keypad's Enter under tmux
  } else if (byte == kNulByte) {
    // Ctrl-@ sends NUL; a PC keyboard gives it as a key without a character.
    PushKey(key_table::PcKey::kCtrlAt, key_table::kNoModifier, keys);
  } else if (byte < 0x80) {
    keys.push_back(byte);
  } else if (highBytes_) {
    if (const auto key = (*highBytes_)[byte - 0x80]) keys.push_back(*key);
  } else {
    StartUtf8(byte);
  }
}

void KeyDecoder::StartSequence(State state, std::uint8_t byte) {
  if (state == State::kEscape) {
    heldCount_ = 0;
    overlong_ = false;
    altEsc_ = false;
  }
  state_ = state;
  parameters_ = {};
  parameterCount_ = 0;
  sawOddByte_ = false;
  Hold(byte);
}

void KeyDecoder::Hold(std::uint8_t byte) {
  if (heldCount_ < held_.size()) {
    held_[heldCount_++] = byte;
  } else {
    overlong_ = true;
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == '[' || byte == 'O') {
    StartSequence(byte == '[' ? State::kCsi : State::kSs3, byte);
    return;
  }
  if (byte == kEscByte) {
    // A terminal that sends Alt as Esc sends Alt with a special key as Esc
    // and that key's sequence: this Esc may begin one. Of three Escs or more
    // in a row, all but the last two are Esc keys.
    if (altEsc_) {
      keys.push_back(kKeyEsc);
    } else {
      altEsc_ = true;
      Hold(byte);
    }
    return;
  }
  state_ = State::kGround;
  if (const auto row = key_table::Find(key_table::kEscapeKeys, byte)) {
    PushKey(*row, AltOfEsc(), keys);
    return;
  }
  // An Esc that no sequence follows is the Esc key; the byte is a key of its own.
  GiveBackAltEsc(keys);
  keys.push_back(kKeyEsc);
  FeedGround(byte, keys);
}

key_table::Modifiers KeyDecoder::AltOfEsc() const {
  return altEsc_ ? key_table::kAlt : key_table::kNoModifier;
}

void KeyDecoder::GiveBackAltEsc(std::vector<KeyCode>& keys) const {
  if (altEsc_) keys.push_back(kKeyEsc);
}

void KeyDecoder::TakeParameterByte(std::uint8_t byte) {
  if (parameterCount_ == 0) parameterCount_ = 1;
  if (byte >= '0' && byte <= '9') {
    int& parameter = parameters_[parameterCount_ - 1];
    if (parameter < kParameterCap) parameter = parameter * 10 + (byte - '0');
  } else if (byte == ';') {
    if (parameterCount_ < parameters_.size()) {
      ++parameterCount_;
    } else {
      sawOddByte_ = true;  // more parameters than any key sends
    }
  } else {
    sawOddByte_ = true;  // a private marker or a sub-parameter: a report, not a key
  }
}

void KeyDecoder::FeedCsi(std::uint8_t byte, std::vector<KeyCode>& keys) {
  // Right after "ESC [" (or "ESC ESC [").
  const bool first = heldCount_ == (altEsc_ ? 3u : 2u);
  Hold(byte);
  if (byte == '[' && first) {
    state_ = State::kLinuxFunction;
  } else if (IsParameterByte(byte)) {
    TakeParameterByte(byte);
  } else if (byte == '$' && !sawOddByte_) {
    FinishCsi(byte, keys);  // rxvt's Shift, not an intermediate byte
  } else if (IsIntermediateByte(byte)) {
    sawOddByte_ = true;
  } else if (IsFinalByte(byte)) {
    FinishCsi(byte, keys);
  } else {
    AbandonSequence(byte, keys);
  }
}

std::uint8_t KeyDecoder::ParameterModifiers(std::size_t index) const {
  if (index >= parameterCount_ || parameters_[index] < 2) return key_table::kNoModifier;
  // Bit 8 is Meta, which the PC keyboard lacks.
  return static_cast<key_table::Modifiers>(
      (parameters_[index] - 1) & (key_table::kShift | key_table::kAlt | key_table::kCtrl));
}

void KeyDecoder::FinishCsi(std::uint8_t final, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (sawOddByte_ || overlong_) {
    GiveBackAltEsc(keys);
    return;
  }
  std::optional<key_table::KeyOf> row;
  key_table::Modifiers modifiers = AltOfEsc();
  if (const auto ending = key_table::Find(key_table::kNumberFinals, final)) {
    if (parameterCount_ > 0) row = key_table::Find(key_table::kTildeNumbers, parameters_[0]);
    modifiers |= ending->modifiers | ParameterModifiers(1);
  } else {
    row = key_table::Find(key_table::kCsiFinals, final);
    modifiers |= ParameterModifiers(1);
  }
  if (row) {
    PushKey(*row, modifiers, keys);
  } else {
    GiveBackAltEsc(keys);
  }
}

void KeyDecoder::FeedLinuxFunction(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (!IsFinalByte(byte)) {
    AbandonSequence(byte, keys);
    return;
  }
  state_ = State::kGround;
  if (const auto row = key_table::Find(key_table::kLinuxFinals, byte)) {
    PushKey(*row, AltOfEsc(), keys);
  } else {
    GiveBackAltEsc(keys);
  }
}

void KeyDecoder::FeedSs3(std::uint8_t byte, std::vector<KeyCode>& keys) {
  Hold(byte);
  if (IsParameterByte(byte)) {
    TakeParameterByte(byte);  // the modifier of xterm-style keys
  } else if (IsFinalByte(byte)) {
    FinishSs3(byte, keys);
  } else {
    AbandonSequence(byte, keys);
  }
}

void KeyDecoder::FinishSs3(std::uint8_t final, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (sawOddByte_ || overlong_) {
    GiveBackAltEsc(keys);
    return;
  }
  // "ESC O 5 P" and "ESC O 1 ; 5 P" both say Ctrl: the modifier is the last parameter.
  const key_table::Modifiers modifiers =
      parameterCount_ == 0 ? key_table::kNoModifier : ParameterModifiers(parameterCount_ - 1);
  if (const auto row = key_table::Find(key_table::kSs3Finals, final)) {
    PushKey(*row, static_cast<key_table::Modifiers>(modifiers | AltOfEsc()), keys);
    return;
  }
  // The keypad types characters: after an Esc of its own, as after any Esc,
  // a character is a key of its own.
  GiveBackAltEsc(keys);
  if (const auto keypad = key_table::Find(key_table::kKeypadCharacters, final)) {
    keys.push_back(keypad->character);
  }
}

void KeyDecoder::AbandonSequence(std::uint8_t byte, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  GiveBackAltEsc(keys);
  FeedGround(byte, keys);
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
  // A byte that begins no character is dropped.
  if (utf8_.Feed(lead) == Utf8Decoder::Step::kMore) state_ = State::kUtf8;
}

void KeyDecoder::FeedUtf8(std::uint8_t byte, std::vector<KeyCode>& keys) {
  switch (utf8_.Feed(byte)) {
    case Utf8Decoder::Step::kMore:
      return;
    case Utf8Decoder::Step::kCharacter:
      state_ = State::kGround;
      if (const auto key = Cp866FromUnicode(utf8_.Character())) keys.push_back(*key);
      return;
    case Utf8Decoder::Step::kNotUtf8:
      // A broken character is dropped; the byte that broke it counts afresh.
      state_ = State::kGround;
      FeedGround(byte, keys);
      return;
  }
}

}  // namespace graphcomp
