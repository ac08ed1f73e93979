/*
 * Feeds the bytes of a terminal to a KeyDecoder and compares the PC key codes that come out. Feed
 * takes one byte and appends the keys it completes to a list; bytes that may still begin a longer
 * sequence stay in the decoder, and EndWait settles them when nothing more follows. A key without
 * a character gives two codes, a 0 and its scan code, so one key can fill two places in the list.
 * The tables run each case through a new decoder, while the single tests keep a decoder across
 * calls to look at what it holds between bytes.
 */
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace graphcomp {
namespace {

using Keys = std::vector<KeyCode>;

// Feeds the bytes to a decoder that the caller keeps and does not end the wait, so an unfinished
// sequence stays pending and a second call can go on with it. The result holds only the keys
// completed during this call.
Keys Decode(KeyDecoder& decoder, std::string_view bytes) {
  Keys keys;
  for (const char byte : bytes) decoder.Feed(static_cast<std::uint8_t>(byte), keys);
  return keys;
}

// Treats the bytes as the whole input: EndWait adds what is still held back to the same list. A
// single "\x1b" gives {27} here, but nothing from Decode alone.
Keys DecodeAll(std::string_view bytes) {
  KeyDecoder decoder;
  Keys keys = Decode(decoder, bytes);
  decoder.EndWait(keys);
  return keys;
}

// Scan(72) is {0, 72}. The leading 0 tells the up arrow from the character "H", whose code is 72
// too.
Keys Scan(KeyCode code) { return {0, code}; }

// What a terminal sends, and the PC keys that those bytes give.
struct DecodeCase {
  const char* what;
  // A std::string carries its length, so a case can hold a zero byte when it is built with an
  // explicit size.
  std::string bytes;
  Keys keys;
  // GoogleTest finds this by argument-dependent lookup and prints the case's description instead
  // of the raw bytes of the struct.
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.what; }
};

// Carries no state; several tables below share it. For the modified keys in them, xterm's second
// parameter is one more than a sum of Shift 1, Alt 2, Ctrl 4 and Meta 8: in "\x1b[1;6C" the 6 is 1
// + 1 + 4, Ctrl and Shift, and Ctrl counts, giving 116. rxvt marks the modifier in the last byte
// instead: "^" is Ctrl, "$" Shift and "@" both, while an arrow's small letter means Shift after
// "[" and Ctrl after "O". A number can carry Shift by itself, so "\x1b[25^" is F3 with Shift and
// Ctrl and gives 96.
class Decoding : public testing::TestWithParam<DecodeCase> {};

// Compares whole lists, so a key too many fails like a missing one, and {} demands that the bytes
// are swallowed. Where two Escs open a case, the first is merged as Alt only into a special key:
// "\x1b\x1b[A" gives {0, 152}. Before a keypad character, an unknown sequence or a report it stays
// a key of its own, so "\x1b\x1bOq" gives {27, '1'}. With three Escs only the last two belong to
// the arrow, and the first comes out as 27.
TEST_P(Decoding, BytesBecomePcKeys) {
  EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().keys) << GetParam().what;
}

// Several spellings must meet in one key: home arrives as "\x1b[H", "\x1bOH", "\x1b[1~" or
// "\x1b[7~" and is 71 each time. Neither side of the function keys runs without gaps: 15 is F5 but
// 17 is F6, and F10 is 68 but F11 is 133, so one fixed offset cannot map them. After "\x1b[[" one
// more byte belongs to the key. Keypad keys in application mode give characters, not scan codes. A
// sequence that names no key is still read to its final byte; otherwise its tail would appear as
// typed text, as the cases ending in x check.
INSTANTIATE_TEST_SUITE_P(
    EscapeSequences, Decoding,
    testing::Values(
        DecodeCase{"xterm up", "\x1b[A", Scan(72)}, DecodeCase{"xterm down", "\x1b[B", Scan(80)},
        DecodeCase{"xterm right", "\x1b[C", Scan(77)}, DecodeCase{"xterm left", "\x1b[D", Scan(75)},
        DecodeCase{"application up", "\x1bOA", Scan(72)},
        DecodeCase{"application left", "\x1bOD", Scan(75)},
        DecodeCase{"xterm home", "\x1b[H", Scan(71)}, DecodeCase{"xterm end", "\x1b[F", Scan(79)},
        DecodeCase{"application home", "\x1bOH", Scan(71)},
        DecodeCase{"application end", "\x1bOF", Scan(79)},
        DecodeCase{"vt220 home", "\x1b[1~", Scan(71)}, DecodeCase{"vt220 end", "\x1b[4~", Scan(79)},
        DecodeCase{"rxvt home", "\x1b[7~", Scan(71)}, DecodeCase{"rxvt end", "\x1b[8~", Scan(79)},
        DecodeCase{"insert", "\x1b[2~", Scan(82)}, DecodeCase{"delete", "\x1b[3~", Scan(83)},
        DecodeCase{"page up", "\x1b[5~", Scan(73)}, DecodeCase{"page down", "\x1b[6~", Scan(81)},
        DecodeCase{"xterm F1", "\x1bOP", Scan(59)}, DecodeCase{"xterm F4", "\x1bOS", Scan(62)},
        DecodeCase{"linux F1", "\x1b[[A", Scan(59)}, DecodeCase{"linux F5", "\x1b[[E", Scan(63)},
        DecodeCase{"rxvt F1", "\x1b[11~", Scan(59)}, DecodeCase{"rxvt F4", "\x1b[14~", Scan(62)},
        DecodeCase{"F5", "\x1b[15~", Scan(63)}, DecodeCase{"F6", "\x1b[17~", Scan(64)},
        DecodeCase{"F10", "\x1b[21~", Scan(68)}, DecodeCase{"F11", "\x1b[23~", Scan(133)},
        DecodeCase{"F12", "\x1b[24~", Scan(134)},
        DecodeCase{"unknown tilde key yields nothing", "\x1b[99~", {}},
        DecodeCase{"unknown final yields nothing", "\x1b[5z", {}},
        DecodeCase{"private report yields nothing", "\x1b[?1;2c", {}},
        DecodeCase{"unknown linux key yields nothing", "\x1b[[Z", {}},
        DecodeCase{"keypad digit in application mode", "\x1bOq", {'1'}},
        DecodeCase{"keypad enter in application mode", "\x1bOM", {13}},
        DecodeCase{"keypad plus", "\x1bOk", {'+'}}, DecodeCase{"keypad minus", "\x1bOm", {'-'}},
        DecodeCase{"keypad times", "\x1bOj", {'*'}}, DecodeCase{"keypad slash", "\x1bOo", {'/'}},
        DecodeCase{"keypad point", "\x1bOn", {'.'}}, DecodeCase{"keypad zero", "\x1bOp", {'0'}},
        DecodeCase{"keypad nine", "\x1bOy", {'9'}},
        DecodeCase{"keypad middle key", "\x1b[E", Scan(76)},
        DecodeCase{"linux keypad middle key", "\x1b[G", Scan(76)},
        DecodeCase{"sequence then a key", "\x1b[A1", {0, 72, '1'}},
        DecodeCase{"two sequences", "\x1b[A\x1b[B", {0, 72, 0, 80}},
        DecodeCase{"device report with a dollar yields nothing", "\x1b[?1;2$yx", {'x'}},
        DecodeCase{"intermediate byte then final yields nothing", "\x1b[1 qx", {'x'}},
        DecodeCase{"sequence longer than any key yields nothing",
                   "\x1b[1;2;3;4;5;6;7;8;9;10;11~x",
                   {'x'}}));

// Keys held with Shift, Ctrl or Alt give the PC's code for the combination,
// or the plain key's where the PC has none; Alt counts before Ctrl before
// Shift.
INSTANTIATE_TEST_SUITE_P(
    ModifiedKeys, Decoding,
    testing::Values(DecodeCase{"xterm shift up: the PC has no code", "\x1b[1;2A", Scan(72)},
                    DecodeCase{"xterm ctrl up", "\x1b[1;5A", Scan(141)},
                    DecodeCase{"xterm alt left", "\x1b[1;3D", Scan(155)},
                    DecodeCase{"xterm ctrl-shift right: ctrl counts", "\x1b[1;6C", Scan(116)},
                    DecodeCase{"xterm ctrl-alt down: alt counts", "\x1b[1;7B", Scan(160)},
                    DecodeCase{"xterm meta up: no PC modifier", "\x1b[1;9A", Scan(72)},
                    DecodeCase{"xterm ctrl home", "\x1b[1;5H", Scan(119)},
                    DecodeCase{"xterm alt end", "\x1b[1;3F", Scan(159)},
                    DecodeCase{"xterm ctrl delete", "\x1b[3;5~", Scan(147)},
                    DecodeCase{"xterm alt insert", "\x1b[2;3~", Scan(162)},
                    DecodeCase{"xterm ctrl page up", "\x1b[5;5~", Scan(132)},
                    DecodeCase{"xterm alt page down", "\x1b[6;3~", Scan(161)},
                    DecodeCase{"xterm shift F1", "\x1b[1;2P", Scan(84)},
                    DecodeCase{"xterm ctrl F1", "\x1b[1;5P", Scan(94)},
                    DecodeCase{"xterm alt-shift F4: alt counts", "\x1b[1;4S", Scan(107)},
                    DecodeCase{"konsole shift F1", "\x1bO2P", Scan(84)},
                    DecodeCase{"gnome ctrl F2", "\x1bO1;5Q", Scan(95)},
                    DecodeCase{"shift F5", "\x1b[15;2~", Scan(88)},
                    DecodeCase{"ctrl F10", "\x1b[21;5~", Scan(103)},
                    DecodeCase{"alt F6", "\x1b[17;3~", Scan(109)},
                    DecodeCase{"shift F11", "\x1b[23;2~", Scan(135)},
                    DecodeCase{"ctrl F12", "\x1b[24;5~", Scan(138)},
                    DecodeCase{"alt F11", "\x1b[23;3~", Scan(139)},
                    DecodeCase{"shift tab", "\x1b[Z", Scan(15)},
                    DecodeCase{"linux shift tab", "\x1b\t", Scan(15)},
                    DecodeCase{"rxvt shift up", "\x1b[a", Scan(72)},
                    DecodeCase{"rxvt shift left", "\x1b[d", Scan(75)},
                    DecodeCase{"rxvt ctrl up", "\x1bOa", Scan(141)},
                    DecodeCase{"rxvt ctrl right", "\x1bOc", Scan(116)},
                    DecodeCase{"rxvt ctrl delete", "\x1b[3^", Scan(147)},
                    DecodeCase{"rxvt ctrl-shift page up", "\x1b[5@", Scan(132)},
                    DecodeCase{"rxvt ctrl F1", "\x1b[11^", Scan(94)},
                    DecodeCase{"rxvt shift F11", "\x1b[23$", Scan(135)},
                    DecodeCase{"rxvt ctrl-shift F12", "\x1b[24@", Scan(138)},
                    DecodeCase{"linux and rxvt shift F3", "\x1b[25~", Scan(86)},
                    DecodeCase{"linux and rxvt shift F4", "\x1b[26~", Scan(87)},
                    DecodeCase{"linux and rxvt shift F5", "\x1b[28~", Scan(88)},
                    DecodeCase{"linux and rxvt shift F6", "\x1b[29~", Scan(89)},
                    DecodeCase{"linux and rxvt shift F7", "\x1b[31~", Scan(90)},
                    DecodeCase{"linux and rxvt shift F10", "\x1b[34~", Scan(93)},
                    DecodeCase{"rxvt ctrl-shift F3: ctrl counts", "\x1b[25^", Scan(96)}));

// Terminals that send Alt as Esc send Alt with a special key as Esc and the
// key's own sequence: one key, with Alt added to the modifiers its sequence
// carries. The PC's Alt code where it has one, the plain key's where not.
INSTANTIATE_TEST_SUITE_P(
    AltAsEsc, Decoding,
    testing::Values(DecodeCase{"alt up", "\x1b\x1b[A", Scan(152)},
                    DecodeCase{"alt down", "\x1b\x1b[B", Scan(160)},
                    DecodeCase{"alt left", "\x1b\x1b[D", Scan(155)},
                    DecodeCase{"alt right", "\x1b\x1b[C", Scan(157)},
                    DecodeCase{"application alt up", "\x1b\x1bOA", Scan(152)},
                    DecodeCase{"alt home", "\x1b\x1b[H", Scan(151)},
                    DecodeCase{"application alt end", "\x1b\x1bOF", Scan(159)},
                    DecodeCase{"vt220 alt home", "\x1b\x1b[1~", Scan(151)},
                    DecodeCase{"alt page up", "\x1b\x1b[5~", Scan(153)},
                    DecodeCase{"alt page down", "\x1b\x1b[6~", Scan(161)},
                    DecodeCase{"alt insert", "\x1b\x1b[2~", Scan(162)},
                    DecodeCase{"alt delete", "\x1b\x1b[3~", Scan(163)},
                    DecodeCase{"alt F1", "\x1b\x1bOP", Scan(104)},
                    DecodeCase{"linux alt F1", "\x1b\x1b[[A", Scan(104)},
                    DecodeCase{"rxvt alt F1", "\x1b\x1b[11~", Scan(104)},
                    DecodeCase{"alt F5", "\x1b\x1b[15~", Scan(108)},
                    DecodeCase{"alt F10", "\x1b\x1b[21~", Scan(113)},
                    DecodeCase{"alt F11", "\x1b\x1b[23~", Scan(139)},
                    DecodeCase{"alt F12", "\x1b\x1b[24~", Scan(140)},
                    DecodeCase{"alt ctrl up: alt counts", "\x1b\x1b[1;5A", Scan(152)},
                    DecodeCase{"alt shift F1: alt counts", "\x1b\x1b[1;2P", Scan(104)},
                    DecodeCase{"alt with meta up", "\x1b\x1b[1;9A", Scan(152)},
                    DecodeCase{"rxvt alt ctrl up", "\x1b\x1bOa", Scan(152)},
                    DecodeCase{"rxvt alt shift down", "\x1b\x1b[b", Scan(160)},
                    DecodeCase{"rxvt alt ctrl delete", "\x1b\x1b[3^", Scan(163)},
                    DecodeCase{"rxvt alt shift F3", "\x1b\x1b[25~", Scan(106)},
                    DecodeCase{"alt keypad middle key: the PC has no code", "\x1b\x1b[E", Scan(76)},
                    DecodeCase{"alt shift tab: the PC has no code, a tab", "\x1b\x1b[Z", {9}},
                    DecodeCase{"alt up then a key", "\x1b\x1b[Ax", {0, 152, 'x'}},
                    DecodeCase{"up then alt down", "\x1b[A\x1b\x1b[B", {0, 72, 0, 160}},
                    DecodeCase{"esc esc then a character", "\x1b\x1bx", {27, 27, 'x'}},
                    DecodeCase{"three escs", "\x1b\x1b\x1b", {27, 27, 27}},
                    DecodeCase{"esc then three escs' alt up", "\x1b\x1b\x1b[A", {27, 0, 152}},
                    DecodeCase{"esc esc then ctrl-@", std::string("\x1b\x1b\0", 3), {27, 27, 0, 3}},
                    DecodeCase{"esc then a keypad digit", "\x1b\x1bOq", {27, '1'}},
                    DecodeCase{"esc then the keypad's enter", "\x1b\x1bOM", {27, 13}},
                    DecodeCase{"esc then an unknown sequence", "\x1b\x1b[99~x", {27, 'x'}},
                    DecodeCase{"esc then a report", "\x1b\x1b[?1;2cx", {27, 'x'}},
                    DecodeCase{"esc then a sequence cut short", "\x1b\x1b[1\r", {27, 13}},
                    DecodeCase{"esc then a linux key cut short", "\x1b\x1b[[1", {27, '1'}}));

// rxvt ends its Shift-modified keys with "$": the sequence ends there, and
// the key typed next is a key of its own.
INSTANTIATE_TEST_SUITE_P(RxvtShiftKeys, Decoding,
                         testing::Values(DecodeCase{"shift insert", "\x1b[2$x", {0, 82, 'x'}},
                                         DecodeCase{"shift delete", "\x1b[3$x", {0, 83, 'x'}},
                                         DecodeCase{"shift page up", "\x1b[5$x", {0, 73, 'x'}},
                                         DecodeCase{"shift page down", "\x1b[6$0", {0, 81, '0'}},
                                         DecodeCase{"shift home", "\x1b[7$1", {0, 71, '1'}},
                                         DecodeCase{"shift end", "\x1b[8$~", {0, 79, '~'}},
                                         DecodeCase{"shift F11", "\x1b[23$\r", {0, 135, 13}},
                                         DecodeCase{"shift F12", "\x1b[24$$", {0, 136, '$'}}));

// Line feed and carriage return both give 13, and 127 and 8 both give 8, so a reader needs one
// code for each key. A zero byte becomes {0, 3}, because a lone 0 would claim the next key as its
// scan code. UTF-8 goes through Unicode to code page 866: "\xd0\x9c" is U+041C and gives 0x8C. An
// "a" after a lone "\xd0" cannot continue it and is kept, while the "\xd0" is dropped. A control
// byte inside a sequence drops what was collected and counts itself, so "\x1b[1\r" gives only 13.
INSTANTIATE_TEST_SUITE_P(
    SingleBytes, Decoding,
    testing::Values(DecodeCase{"printable", "a1 ~", {'a', '1', ' ', '~'}},
                    DecodeCase{"enter is carriage return", "\r", {13}},
                    DecodeCase{"line feed is the keypad's enter", "\n", {13}},
                    DecodeCase{"delete is backspace", "\x7f", {8}},
                    DecodeCase{"backspace", "\b", {8}}, DecodeCase{"ctrl-c is a key", "\x03", {3}},
                    DecodeCase{"ctrl-z is a key: the console decides on suspending", "\x1a", {26}},
                    DecodeCase{"esc then ctrl-z", "\x1b\x1a", {27, 26}},
                    DecodeCase{
                        "ctrl-@ is a key without a character", std::string("\0a", 2), {0, 3, 'a'}},
                    DecodeCase{"esc then a digit together",
                               "\x1b"
                               "1",
                               {27, '1'}},
                    DecodeCase{"esc then enter together", "\x1b\r", {27, 13}},
                    DecodeCase{"esc esc", "\x1b\x1b", {27, 27}},
                    DecodeCase{"esc then delete", "\x1b\x7f", {27, 8}},
                    DecodeCase{"cyrillic in utf-8 to code page 866",
                               "\xd0\x9c\xd0\xb5\xd0\xbd\xd1\x8e",
                               {0x8C, 0xA5, 0xAD, 0xEE}},
                    DecodeCase{"yo", "\xd1\x91", {0xF1}},
                    DecodeCase{"character the code page lacks is dropped",
                               "x\xe2\x82\xac"
                               "y",
                               {'x', 'y'}},
                    DecodeCase{"broken utf-8 is dropped, the next byte kept",
                               "\xd0"
                               "a\xff\x80"
                               "b",
                               {'a', 'b'}},
                    DecodeCase{"overlong utf-8 is dropped", "\xc0\xaf\xe0\x80\xaf", {}},
                    DecodeCase{"control byte cuts a sequence short", "\x1b[1\r", {13}}));

// Esc is a key and also the start of sequences, so the decoder cannot name it until another byte
// comes or the wait ends.
TEST(KeyDecoder, LoneEscWaitsUntilTheWaitEnds) {
  KeyDecoder decoder;
  Keys keys = Decode(decoder, "\x1b");
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Waiting());
  // EndWait releases the held Esc as 27 and leaves nothing pending.
  decoder.EndWait(keys);
  EXPECT_EQ(keys, Keys{27});
  EXPECT_FALSE(decoder.Waiting());
  // After the wait a "[" is an ordinary key, not the start of a sequence.
  EXPECT_EQ(Decode(decoder, "[A"), (Keys{'[', 'A'}));
}

// An unfinished sequence that stands for the wait is given up: its bytes are
// the keys they are, Esc first, and what follows is read afresh.
class UnfinishedSequence : public testing::TestWithParam<DecodeCase> {};

TEST_P(UnfinishedSequence, GivesItsBytesWhenTheWaitEnds) {
  KeyDecoder decoder;
  Keys keys = Decode(decoder, GetParam().bytes);
  // No key may come out early: once handed over, it could not be taken back if the next byte
  // completed the sequence.
  EXPECT_TRUE(keys.empty()) << GetParam().what;
  EXPECT_TRUE(decoder.Waiting()) << GetParam().what;
  decoder.EndWait(keys);
  EXPECT_EQ(keys, GetParam().keys) << GetParam().what;
  EXPECT_FALSE(decoder.Waiting()) << GetParam().what;
  // Digits show whether anything is left over: after "\x1b[1" a decoder still inside the sequence
  // would take them as more of its parameter and give no keys.
  EXPECT_EQ(Decode(decoder, "12"), (Keys{'1', '2'})) << GetParam().what;
  EXPECT_FALSE(decoder.Waiting()) << GetParam().what;
}

// Each held byte comes back as one key, so "\x1b[1;5" gives five. A sequence that has grown too
// long to be a key is not given back at all, which keeps the digits of a terminal's report from
// turning into typed ones; if an Esc stood before it, that Esc alone remains. Two Escs both come
// back, also when a "[" or "O" had already made them look like Alt with a special key.
INSTANTIATE_TEST_SUITE_P(
    Bytes, UnfinishedSequence,
    testing::Values(
        DecodeCase{"alt-[", "\x1b[", {27, '['}}, DecodeCase{"alt-O", "\x1bO", {27, 'O'}},
        DecodeCase{"with a parameter", "\x1b[1", {27, '[', '1'}},
        DecodeCase{"with a modifier", "\x1b[1;5", {27, '[', '1', ';', '5'}},
        DecodeCase{"ss3 with a modifier", "\x1bO5", {27, 'O', '5'}},
        DecodeCase{"linux function key", "\x1b[[", {27, '[', '['}},
        DecodeCase{"with an intermediate", "\x1b[1 ", {27, '[', '1', ' '}},
        DecodeCase{"a report too long to be a key", "\x1b[1;2;3;4;5;6;7;8;9", {}},
        DecodeCase{"esc esc", "\x1b\x1b", {27, 27}},
        DecodeCase{"esc esc and alt-[", "\x1b\x1b[", {27, 27, '['}},
        DecodeCase{"esc esc and alt-O", "\x1b\x1bO", {27, 27, 'O'}},
        DecodeCase{"esc before a modifier", "\x1b\x1b[1;3", {27, 27, '[', '1', ';', '3'}},
        DecodeCase{"esc before a linux function key", "\x1b\x1b[[", {27, 27, '[', '['}},
        DecodeCase{
            "esc before a report too long to be a key", "\x1b\x1b[1;2;3;4;5;6;7;8;9", {27}}));

// Cuts one input in two at each inner position and demands the same keys, since a read may end in
// the middle of a key. A cut after "\x1b[1" leaves "5~" for the second call, which must still
// finish F5. The input also holds double Escs and a two-byte UTF-8 character, so those states have
// to survive a cut as well.
TEST(KeyDecoder, SequenceSplitAcrossReadsDecodesTheSame) {
  const std::string bytes = "x\x1b[15~\x1bOP\x1b[1;2D\x1b[[B\x1b\x1b[6~\x1b\x1bOA\xd0\x9cy";
  // The input ends with a plain "y", so nothing is pending at its end, and the loop below can do
  // without EndWait.
  const Keys whole = DecodeAll(bytes);
  for (std::size_t split = 1; split < bytes.size(); ++split) {
    KeyDecoder decoder;
    Keys keys = Decode(decoder, bytes.substr(0, split));
    const Keys rest = Decode(decoder, bytes.substr(split));
    keys.insert(keys.end(), rest.begin(), rest.end());
    EXPECT_EQ(keys, whole) << "split at " << split;
  }
}

// The console suspends the program at the first Ctrl-Z that is a key; a
// scan code that follows a 0 is no key of its own, whatever its value.
TEST(SuspendKeyAt, FindsTheFirstCtrlZKey) {
  struct Case {
    Keys keys;
    // The index in the list, or the size of the list when it holds no such key.
    std::size_t at;
  };
  // In {0, 72, 26} the first two codes are one key, so the 26 at index 2 counts. In {0, 26, 'a'}
  // the 26 is a scan code, nothing is found, and the answer is the size, 3. An Esc before the 26
  // does not hide it.
  const Case cases[] = {
      {{}, 0},          {{'a', 'b'}, 2},   {{26}, 0},     {{'a', 26, 'b', 26}, 1},
      {{0, 72, 26}, 2}, {{0, 26, 'a'}, 3}, {{27, 26}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuspendKeyAt(c.keys), c.at) << testing::PrintToString(c.keys);
  }
}

// The byte 0x1c adds no code to the list and does not disturb the keys around it; the decoder
// remembers it separately until TakeBreak asks.
TEST(KeyDecoder, BreakKeyIsReportedNotQueued) {
  KeyDecoder decoder;
  // The literal is split because a hex escape takes in all the hex digits that follow: "\x1c2"
  // would be a single character.
  EXPECT_EQ(Decode(decoder,
                   "1\x1c"
                   "2"),
            (Keys{'1', '2'}));
  EXPECT_TRUE(decoder.TakeBreak());
  // Taking the break clears it, so one press is reported once.
  EXPECT_FALSE(decoder.TakeBreak());
}

TEST(KeyDecoder, SingleByteCodesetUsesItsTable) {
  // The empty braces leave each entry without a key, which is what drops the "\xe2" below.
  HighByteKeys table{};
  // The table covers only the bytes from 0x80 up, hence the subtraction: 0xE1 is entry 0x61.
  table[0xE1 - 0x80] = 0xA0;  // say, a small a
  KeyDecoder decoder(table);
  // With a table, "\xe1" is a complete character and not the start of a UTF-8 one. The q is below
  // 0x80 and does not go through the table.
  EXPECT_EQ(Decode(decoder, "\xe1\xe2q"), (Keys{0xA0, 'q'}));
}

}  // namespace
}  // namespace graphcomp
