// Turns the bytes that a terminal sends into PC key codes. A pure state
// machine: the terminal console feeds it what it reads, and a test can feed it
// any bytes at all. Which sequence is which key is the data of key_table.h.
// An Esc followed by the whole sequence of a special key is one key, that
// key with Alt added: terminals that send Alt as Esc send Alt-Up so.
//
// Its contract: one byte fed gives at most three keys, kMostCodesPerFeed key
// codes (two Escs held back, the first for the Alt of a key whose sequence
// might have followed, and then a key without a character: 27, 27, 0 and a
// scan code); a kScanCodeFollows is always followed by a scan code of
// key_table.h, in the same call. The end of a wait gives at most
// kMostHeldBytes keys, the Escs and the characters held after them, and never
// a kScanCodeFollows. Each byte costs a fixed amount of work, and the decoder
// allocates nothing but the keys it appends.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console/console.h"
#include "console/key_table.h"
#include "text/utf8.h"

namespace graphcomp {

// The break key: Ctrl-\, the terminal's quit character.
inline constexpr std::uint8_t kBreakByte = 0x1C;

// Ctrl-Z, the terminal's suspend character. The decoder gives it as the key
// it is, 26; the console decides whether it suspends the program instead.
inline constexpr KeyCode kSuspendKey = 0x1A;
static_assert(!key_table::IsScanCode(kSuspendKey), "a scan code 26 would pass for Ctrl-Z");

// Where the first Ctrl-Z stands in decoded `keys` (a scan code is no key of
// its own), or keys.size() when none does.
std::size_t SuspendKeyAt(std::span<const KeyCode> keys);

// For a terminal whose character set is not UTF-8: the code-page-866 key of
// each byte 0x80..0xFF, or nothing where the code page lacks its character.
using HighByteKeys = std::array<std::optional<KeyCode>, 128>;

class KeyDecoder {
 public:
  // Decodes typed characters from UTF-8.
  KeyDecoder() = default;
  // Decodes bytes above 0x7F through `highBytes`.
  explicit KeyDecoder(const HighByteKeys& highBytes) : highBytes_(highBytes) {}

  // The most bytes of an unfinished sequence that are kept to be given back
  // as keys; no key sends a longer one.
  static constexpr std::size_t kMostHeldBytes = 16;

  // The most key codes that one call of Feed appends.
  static constexpr std::size_t kMostCodesPerFeed = 4;

  // Decodes one byte, appending the keys it completes to `keys`.
  void Feed(std::uint8_t byte, std::vector<KeyCode>& keys);

  // True when the bytes fed end in an Esc or in a sequence not yet finished:
  // only a short wait tells whether the rest of a key's sequence is coming.
  bool Waiting() const;
  // The wait ran out with nothing more: the bytes held are the keys they are,
  // the Esc key first and then the characters typed after it.
  void EndWait(std::vector<KeyCode>& keys);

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
  void StartSequence(State state, std::uint8_t byte);
  void Hold(std::uint8_t byte);
  // A parameter byte of "ESC [" or "ESC O": digits, ";" and private markers.
  void TakeParameterByte(std::uint8_t byte);
  // A byte that cannot go on the sequence under way: the sequence is dropped
  // and the byte read afresh.
  void AbandonSequence(std::uint8_t byte, std::vector<KeyCode>& keys);
  // Alt, when an Esc of its own stood before the sequence under way.
  key_table::Modifiers AltOfEsc() const;
  // The sequence after such an Esc gave no special key: that Esc was the
  // Esc key.
  void GiveBackAltEsc(std::vector<KeyCode>& keys) const;
  void StartUtf8(std::uint8_t lead);
  void FinishCsi(std::uint8_t final, std::vector<KeyCode>& keys);
  void FinishSs3(std::uint8_t final, std::vector<KeyCode>& keys);
  // The modifiers that xterm's parameter `index` (1 + the modifier bits) gives.
  std::uint8_t ParameterModifiers(std::size_t index) const;

  State state_ = State::kGround;
  bool breakPressed_ = false;
  std::optional<HighByteKeys> highBytes_;

  // The sequence under way: its bytes from the Esc on, and its parameters.
  static constexpr std::size_t kMostParameters = 4;
  std::array<std::uint8_t, kMostHeldBytes> held_{};
  std::size_t heldCount_ = 0;
  bool overlong_ = false;  // longer than any key's: no key, nothing to give back
  std::array<int, kMostParameters> parameters_{};
  std::size_t parameterCount_ = 0;
  bool sawOddByte_ = false;  // a private marker or intermediate: no key of ours
  // The sequence began with two Escs: Alt and the special key that the rest
  // of it sends, as terminals that send Alt as Esc send them. held_ starts
  // with both Escs.
  bool altEsc_ = false;

  // The UTF-8 character under way.
  Utf8Decoder utf8_;
};

}  // namespace graphcomp
