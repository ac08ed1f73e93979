// Turns the bytes that a terminal sends into PC key codes. A pure state
// machine: the terminal console feeds it what it reads, and a test can feed it
// any bytes at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "console/console.h"

namespace graphcomp {

// Scan codes of the PC keys that terminals send as escape sequences.
namespace scan {
inline constexpr KeyCode kCtrlAt = 3;  // Ctrl-@, which terminals send as NUL
inline constexpr KeyCode kF1 = 59;     // F1..F10 are 59..68
inline constexpr KeyCode kF11 = 133;
inline constexpr KeyCode kF12 = 134;
inline constexpr KeyCode kHome = 71;
inline constexpr KeyCode kUp = 72;
inline constexpr KeyCode kPageUp = 73;
inline constexpr KeyCode kLeft = 75;
inline constexpr KeyCode kRight = 77;
inline constexpr KeyCode kEnd = 79;
inline constexpr KeyCode kDown = 80;
inline constexpr KeyCode kPageDown = 81;
inline constexpr KeyCode kInsert = 82;
inline constexpr KeyCode kDelete = 83;
}  // namespace scan

// The break key: Ctrl-\, the terminal's quit character.
inline constexpr std::uint8_t kBreakByte = 0x1C;

// For a terminal whose character set is not UTF-8: the code-page-866 key of
// each byte 0x80..0xFF, or nothing where the code page lacks its character.
using HighByteKeys = std::array<std::optional<KeyCode>, 128>;

class KeyDecoder {
 public:
  // Decodes typed characters from UTF-8.
  KeyDecoder() = default;
  // Decodes bytes above 0x7F through `highBytes`.
  explicit KeyDecoder(const HighByteKeys& highBytes) : highBytes_(highBytes) {}

  // Decodes one byte, appending the keys it completes to `keys`.
  void Feed(std::uint8_t byte, std::vector<KeyCode>& keys);

  // True when the last byte fed was an Esc that could still begin a
  // sequence: only a short wait tells a lone Esc from one.
  bool AwaitingEscape() const { return state_ == State::kEscape; }
  // The wait ran out: the Esc was the Esc key.
  void EndEscapeWait(std::vector<KeyCode>& keys);

  // Whether the break key has come since the last call; clears it.
  bool TakeBreak();

 private:
  enum class State { kGround, kEscape, kCsi, kLinuxFunction, kSs3, kUtf8 };

  void FeedGround(std::uint8_t byte, std::vector<KeyCode>& keys);
  void FeedEscape(std::uint8_t byte, std::vector<KeyCode>& keys);
  void FeedCsi(std::uint8_t byte, std::vector<KeyCode>& keys);
  void FeedLinuxFunction(std::uint8_t byte, std::vector<KeyCode>& keys);
  void FeedSs3(std::uint8_t byte, std::vector<KeyCode>& keys);
  void FeedUtf8(std::uint8_t byte, std::vector<KeyCode>& keys);
  // A byte that cannot go on the sequence under way: the sequence is dropped
  // and the byte read afresh.
  void AbandonSequence(std::uint8_t byte, std::vector<KeyCode>& keys);
  void StartUtf8(std::uint8_t lead);
  void FinishCsi(std::uint8_t final, std::vector<KeyCode>& keys);

  State state_ = State::kGround;
  bool breakPressed_ = false;
  std::optional<HighByteKeys> highBytes_;

  // The sequence under way.
  int firstParameter_ = 0;
  bool inFirstParameter_ = true;
  bool sawOddByte_ = false;  // a private marker or intermediate: no key of ours
  bool sawAnyByte_ = false;

  // The UTF-8 character under way.
  char32_t utf8Value_ = 0;
  int utf8Missing_ = 0;
  int utf8Length_ = 0;
};

}  // namespace graphcomp
