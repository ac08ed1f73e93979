#include "console/key_decoder.h"

#include "console/code_page.h"

namespace graphcomp {
namespace {

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kDelByte = 0x7F;
constexpr std::uint8_t kNulByte = 0x00;
constexpr int kParameterCap = 10000;

void PushScan(KeyCode code, std::vector<KeyCode>& keys) {
  keys.push_back(kKeyNone);
  keys.push_back(code);
}

bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// Keys of the VT220 form "ESC [ n ~" by their number n.
std::optional<KeyCode> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kInsert;
    case 3:
      return scan::kDelete;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPageUp;
    case 6:
      return scan::kPageDown;
    case 23:
      return scan::kF11;
    case 24:
      return scan::kF12;
    default:
      break;
  }
  if (number >= 11 && number <= 15) return static_cast<KeyCode>(scan::kF1 + number - 11);
  if (number >= 17 && number <= 21) return static_cast<KeyCode>(scan::kF1 + 5 + number - 17);
  return std::nullopt;
}

// Keys whose sequence is told by its final byte alone, after "ESC [" or
// "ESC O"; rxvt sends the arrows with Shift or Ctrl as small letters.
std::optional<KeyCode> LetterKey(std::uint8_t final) {
  switch (final) {
    case 'A':
    case 'a':
      return scan::kUp;
    case 'B':
    case 'b':
      return scan::kDown;
    case 'C':
    case 'c':
      return scan::kRight;
    case 'D':
    case 'd':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return static_cast<KeyCode>(scan::kF1 + final - 'P');
    default:
      return std::nullopt;
  }
}

// The numeric keypad in application mode sends "ESC O" and a letter for
// each key; they type the characters printed on the keys.
std::optional<KeyCode> KeypadCharacter(std::uint8_t final) {
  if (final >= 'p' && final <= 'y') return static_cast<KeyCode>('0' + final - 'p');
  switch (final) {
    case 'M':
      return kKeyEnter;
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    default:
      return std::nullopt;
  }
}

}  // namespace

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

void KeyDecoder::EndEscapeWait(std::vector<KeyCode>& keys) {
  if (state_ != State::kEscape) return;
  keys.push_back(kKeyEsc);
  state_ = State::kGround;
}

bool KeyDecoder::TakeBreak() {
  const bool pressed = breakPressed_;
  breakPressed_ = false;
  return pressed;
}

void KeyDecoder::FeedGround(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == kEscByte) {
    state_ = State::kEscape;
  } else if (byte == kBreakByte) {
    breakPressed_ = true;
  } else if (byte == kDelByte) {
    keys.push_back(kKeyBackspace);
  } else if (byte == kNulByte) {
    // Ctrl-@ sends NUL; a PC keyboard gives it as a key without a character.
    PushScan(scan::kCtrlAt, keys);
  } else if (byte < 0x80) {
    keys.push_back(byte);
  } else if (highBytes_) {
    if (const auto key = (*highBytes_)[byte - 0x80]) keys.push_back(*key);
  } else {
    StartUtf8(byte);
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == '[' || byte == 'O') {
    state_ = byte == '[' ? State::kCsi : State::kSs3;
    firstParameter_ = 0;
    inFirstParameter_ = true;
    sawOddByte_ = false;
    sawAnyByte_ = false;
    return;
  }
  // An Esc that no sequence follows is the Esc key; the byte is a key of its own.
  keys.push_back(kKeyEsc);
  state_ = State::kGround;
  FeedGround(byte, keys);
}

void KeyDecoder::FeedCsi(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte == '[' && !sawAnyByte_) {
    state_ = State::kLinuxFunction;
    return;
  }
  sawAnyByte_ = true;
  if (byte >= '0' && byte <= '9') {
    if (inFirstParameter_ && firstParameter_ < kParameterCap) {
      firstParameter_ = firstParameter_ * 10 + (byte - '0');
    }
  } else if (byte == ';') {
    inFirstParameter_ = false;  // what follows is a modifier, which we drop
  } else if (byte >= 0x3A && byte <= 0x3F) {
    sawOddByte_ = true;  // private parameters: a report, not a key
  } else if (byte >= 0x20 && byte <= 0x2F) {
    sawOddByte_ = true;
  } else if (IsFinalByte(byte)) {
    FinishCsi(byte, keys);
  } else {
    AbandonSequence(byte, keys);
  }
}

void KeyDecoder::FinishCsi(std::uint8_t final, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  if (sawOddByte_) return;
  std::optional<KeyCode> key;
  if (final == '~' || final == '^' || final == '$' || final == '@') {
    key = TildeKey(firstParameter_);
  } else {
    key = LetterKey(final);
  }
  if (key) PushScan(*key, keys);
}

void KeyDecoder::FeedLinuxFunction(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte >= 'A' && byte <= 'E') {
    state_ = State::kGround;
    PushScan(static_cast<KeyCode>(scan::kF1 + byte - 'A'), keys);
  } else if (IsFinalByte(byte)) {
    state_ = State::kGround;
  } else {
    AbandonSequence(byte, keys);
  }
}

void KeyDecoder::FeedSs3(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if (byte >= 0x30 && byte <= 0x3F) return;  // modifiers of old xterms
  if (!IsFinalByte(byte)) {
    AbandonSequence(byte, keys);
    return;
  }
  state_ = State::kGround;
  if (const auto key = LetterKey(byte)) {
    PushScan(*key, keys);
  } else if (const auto character = KeypadCharacter(byte)) {
    keys.push_back(*character);
  }
}

void KeyDecoder::AbandonSequence(std::uint8_t byte, std::vector<KeyCode>& keys) {
  state_ = State::kGround;
  FeedGround(byte, keys);
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Length_ = 2;
    utf8Value_ = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Length_ = 3;
    utf8Value_ = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Length_ = 4;
    utf8Value_ = lead & 0x07;
  } else {
    return;  // not a lead byte: dropped
  }
  utf8Missing_ = utf8Length_ - 1;
  state_ = State::kUtf8;
}

void KeyDecoder::FeedUtf8(std::uint8_t byte, std::vector<KeyCode>& keys) {
  if ((byte & 0xC0) != 0x80) {
    // A broken character is dropped; the byte that broke it counts afresh.
    state_ = State::kGround;
    FeedGround(byte, keys);
    return;
  }
  utf8Value_ = (utf8Value_ << 6) | (byte & 0x3F);
  if (--utf8Missing_ > 0) return;
  state_ = State::kGround;
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool wellFormed = utf8Value_ >= kLeast[utf8Length_] && utf8Value_ <= 0x10FFFF &&
                          (utf8Value_ < 0xD800 || utf8Value_ > 0xDFFF);
  if (!wellFormed) return;
  if (const auto key = Cp866FromUnicode(utf8Value_)) keys.push_back(*key);
}

}  // namespace graphcomp
