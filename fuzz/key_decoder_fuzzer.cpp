// KeyDecoder on arbitrary terminal bytes. The first input byte chooses the
// terminal's character set (bits 0-1) and how the rest is cut into reads
// (bits 2-7 seed the lengths); the remaining bytes are what the terminal
// sends. Checked:
// - the bytes decoded in one piece and cut into reads, each read into a
//   fresh key list, give the same keys and the same break key;
// - the keys are a finite series: no byte completes more than four key codes
//   (two Escs held back, the first for an Alt that no key's sequence
//   followed, and a key without a character), and the end of the wait adds at
//   most the bytes an unfinished sequence may hold, none of them a 0 key;
// - every 0 key is followed by a scan code of the key table;
// - the break byte is reported whenever it was sent, and only then;
// - the decoder waits only after a byte that can be part of a sequence (Esc
//   or printable ASCII), and never after the wait has ended.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "console/charset.h"
#include "console/key_decoder.h"
#include "console/key_table.h"

namespace {

using graphcomp::KeyCode;
using graphcomp::KeyDecoder;

constexpr std::uint8_t kEscByte = 0x1B;
constexpr std::uint8_t kBreakByte = 0x1C;  // Ctrl-\, the terminal's quit character

[[noreturn]] void Fail(const char* what, std::size_t at) {
  std::fprintf(stderr, "key decoder: %s (at %zu)\n", what, at);
  std::abort();
}

KeyDecoder MakeDecoder(int charset) {
  // The tables come from iconv, which is slow to open: build each once.
  static const graphcomp::HighByteKeys kCp866 = graphcomp::KeysOfCodeset("CP866");
  static const graphcomp::HighByteKeys kKoi8 = graphcomp::KeysOfCodeset("KOI8-R");
  switch (charset) {
    case 2:
      return KeyDecoder(kCp866);
    case 3:
      return KeyDecoder(kKoi8);
    default:
      return KeyDecoder();
  }
}

struct Decoded {
  std::vector<KeyCode> keys;
  bool breakPressed = false;
};

Decoded DecodeWhole(int charset, std::span<const std::uint8_t> bytes) {
  KeyDecoder decoder = MakeDecoder(charset);
  Decoded result;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const std::size_t before = result.keys.size();
    decoder.Feed(bytes[i], result.keys);
    // The most is two Escs that turned out to stand alone, then a key without
    // a character: 27, 27, 0 and its scan code.
    if (result.keys.size() - before > KeyDecoder::kMostCodesPerFeed) {
      Fail("one byte completed more key codes than two Escs and a key without a character", i);
    }
    if (decoder.Waiting() && bytes[i] != kEscByte && (bytes[i] < 0x20 || bytes[i] > 0x7E)) {
      Fail("waiting after a byte that cannot be part of a sequence", i);
    }
  }
  const std::size_t before = result.keys.size();
  decoder.EndWait(result.keys);
  if (result.keys.size() - before > KeyDecoder::kMostHeldBytes) {
    Fail("the end of the wait gave more keys than a sequence holds", 0);
  }
  for (std::size_t i = before; i < result.keys.size(); ++i) {
    if (result.keys[i] == graphcomp::kScanCodeFollows) Fail("the end of the wait gave a 0 key", i);
  }
  if (decoder.Waiting()) Fail("still waiting after the wait ended", 0);
  result.breakPressed = decoder.TakeBreak();
  if (decoder.TakeBreak()) Fail("the break key was reported twice", 0);
  return result;
}

Decoded DecodeInReads(int charset, std::span<const std::uint8_t> bytes, unsigned seed) {
  KeyDecoder decoder = MakeDecoder(charset);
  Decoded result;
  std::uint32_t state = seed * 2654435761u + 1;
  std::size_t at = 0;
  while (at < bytes.size()) {
    state = state * 1103515245u + 12345u;
    const std::size_t length = 1 + (state >> 16) % 16;
    std::vector<KeyCode> keys;
    for (std::size_t end = std::min(bytes.size(), at + length); at < end; ++at) {
      decoder.Feed(bytes[at], keys);
    }
    result.keys.insert(result.keys.end(), keys.begin(), keys.end());
    if (decoder.TakeBreak()) result.breakPressed = true;
  }
  std::vector<KeyCode> last;
  decoder.EndWait(last);
  result.keys.insert(result.keys.end(), last.begin(), last.end());
  if (decoder.TakeBreak()) result.breakPressed = true;
  return result;
}

void CheckKeys(const std::vector<KeyCode>& keys) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != graphcomp::kScanCodeFollows) continue;
    if (i + 1 == keys.size()) Fail("a 0 key with no scan code after it", i);
    if (!graphcomp::key_table::IsScanCode(keys[i + 1])) {
      std::fprintf(stderr, "key decoder: 0 key followed by %d\n", keys[i + 1]);
      Fail("a 0 key followed by an unknown scan code", i);
    }
    ++i;  // the scan code may itself be any byte value
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int charset = data[0] & 3;
  const unsigned seed = data[0] >> 2;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);

  const Decoded whole = DecodeWhole(charset, bytes);
  if (whole.keys.size() > 2 * bytes.size() + 1) Fail("more keys than the bytes can give", 0);
  CheckKeys(whole.keys);

  bool sentBreak = false;
  for (const std::uint8_t byte : bytes) sentBreak = sentBreak || byte == kBreakByte;
  if (whole.breakPressed != sentBreak) {
    Fail(sentBreak ? "the break byte was not reported" : "a break reported without its byte", 0);
  }

  const Decoded inReads = DecodeInReads(charset, bytes, seed);
  if (inReads.keys != whole.keys) {
    std::size_t first = 0;
    while (first < whole.keys.size() && first < inReads.keys.size() &&
           whole.keys[first] == inReads.keys[first]) {
      ++first;
    }
    Fail("the keys differ when the bytes come in several reads (first differing key)", first);
  }
  if (inReads.breakPressed != whole.breakPressed) Fail("the break key differs across reads", 0);
  return 0;
}
