// The check pass of DOT: the lexical rules of cgraph's scanner, applied
// before cgraph sees a byte. LooksLikeDot and FirstDotWordSettled find a
// text's first word for the detection of the format; DotFilter passes a
// text on to cgraph, finds the line of each graph's first keyword and
// refuses what cgraph would misread. Needs nothing of cgraph.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "input/input_error.h"

namespace graphcomp {

// Whether `text` looks like DOT rather than some other graph file: its first
// word, after blanks, "//" and "/* */" comments and "#" lines, is "strict",
// "graph" or "digraph" in any case. A word ends where cgraph's scanner ends
// a name: at any byte but a letter, a digit, '_' or a byte past ASCII, so
// "digraph.5" begins with "digraph".
bool LooksLikeDot(std::string_view text);

// Whether LooksLikeDot gives the same answer for every longer text that
// begins with `text`: something follows its first word, or stands where a
// word would. A reader of a pipe looks no further than that, so a relation
// that arrives alone is reported without waiting for more.
bool FirstDotWordSettled(std::string_view text);

// The longest name, quoted string or HTML string of a DOT text, in bytes.
// cgraph's scanner takes time that grows with the square of a token's
// length, so a longer one is refused before cgraph sees more of it; real
// labels are far shorter.
inline constexpr std::size_t kMaxDotToken = std::size_t{64} * 1024;

// DOT's lexical rules, as cgraph's scanner has them, applied to the text on
// its way to cgraph, a byte at a time. It passes on names and strings as
// they are, and comments ("/* */", "//" and "#" to the end of the line) as a
// blank and their line ends, so that cgraph never takes a "#" line for a C
// preprocessor's note of another file's lines and never ends a text inside
// a comment. It finds the line of each graph's first keyword, and refuses
// what cgraph would misread: a NUL byte or an '@' (cgraph's end of text), a
// token longer than kMaxDotToken, a text that ends inside a comment or a
// string.
class DotFilter {
 public:
  // Appends what cgraph is to read of `piece` to `out`: false at the first
  // byte refused, with Error() set, and nothing from that byte on.
  bool Take(std::string_view piece, std::string& out);

  // The text has ended: false, with Error() set, when it ends unfinished.
  bool Finish(std::string& out);

  const std::optional<InputError>& Error() const { return error_; }

  // The line of the first keyword of the next graph, in order.
  std::optional<int> TakeGraphLine();

  // The line of the last byte taken; 1 before the first.
  int LastLine() const { return lastLine_; }

 private:
  enum class State {
    kText,
    kWord,
    kSlash,
    kLineComment,
    kBlockComment,
    kBlockCommentStar,
    kQuoted,
    kQuotedEscape,
    kHtml
  };

  // A byte order mark at the start of the text is no part of it; its first
  // bytes are held until it is whole or the text is seen to be without one.
  bool TakeByte(char c, std::string& out);

  bool TakeHeldBytes(std::string& out);

  bool Step(char c, std::string& out);

  bool StepInText(char c, std::string& out);

  void StepInBlockComment(char c, std::string& out);

  void BeginToken(State state);

  bool PassTokenByte(char c, std::string& out);

  // A word at the top level is a graph's first keyword when it is "strict",
  // or "graph" or "digraph" without "strict" before it.
  void EndWord();

  bool Refuse(int line, std::string what);

  State state_ = State::kText;
  bool pastByteOrderMark_ = false;
  std::size_t heldBytes_ = 0;
  int line_ = 1;
  int lastLine_ = 1;
  int column_ = 0;
  int depth_ = 0;
  int tokenLine_ = 1;
  std::size_t tokenLength_ = 0;
  int htmlNesting_ = 0;
  std::string word_;
  bool afterStrict_ = false;
  std::deque<int> graphLines_;
  std::optional<InputError> error_;
};

}  // namespace graphcomp
