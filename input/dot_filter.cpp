/*
 * Passes a DOT text on byte by byte through a state machine kept in the filter's fields, so a
 * piece may end anywhere, even inside a comment or a string. A byte goes from Take to TakeByte,
 * which settles the byte order mark and counts lines, then to Step, which acts by the current
 * state. Finish comes after the last piece, to release what is still held and refuse what is still
 * open. A refusal stores the error, and its false travels back to the caller. Format detection
 * shares none of this state and scans the text afresh on each call.
 */
#include "input/dot_filter.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "input/line_text.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// A byte of a name as cgraph's scanner reads one: a letter, a digit, '_' or
// any byte past ASCII. A '.' ends a name, so "digraph.5" is the keyword and
// the number .5, as cgraph reads it.
bool IsWordByte(char c) {
  // isalnum is undefined for a negative char, hence the unsigned byte.
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

bool IsGraphKeyword(std::string_view word) { return word == "graph" || word == "digraph"; }

// Just enough of DOT's lexical rules to find the first word of a text: it
// steps over blanks, comments and "#" lines. It never judges whether the
// text is DOT; that is cgraph's work.
class FirstWord {
 public:
  explicit FirstWord(std::string_view text) : text_(text) {
    if (text_.starts_with(kUtf8ByteOrderMark)) at_ = kUtf8ByteOrderMark.size();
    while (at_ < text_.size() && SkipIgnored()) {
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && IsWordByte(text_[at_])) ++at_;
    word_ = LowerAscii(text_.substr(start, at_ - start));
  }

  // Lowercased.
  const std::string& Word() const { return word_; }

  // Whether what follows the word is known: there is more, and it is not a
  // lone '/' that may yet begin a comment.
  bool MoreIsKnown() const {
    // After "graph" alone the rest is empty, as "graphs" may yet come; "graph {" is settled. An
    // unclosed comment also leaves the rest empty.
    const std::string_view rest = text_.substr(at_);
    return !rest.empty() && rest != "/";
  }

 private:
  // Steps over one blank, line end, comment or "#" line; false when the text
  // goes on with something else.
  bool SkipIgnored() {
    const std::string_view rest = text_.substr(at_);
    if (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\f' ||
        rest[0] == '\v' || rest[0] == '\n') {
      ++at_;
    } else if (rest[0] == '#' || rest.starts_with("//")) {
      // Stops before the line end, which the next call steps over; without one, find gives npos
      // and the minimum is the rest of the text.
      at_ += std::min(rest.find('\n'), rest.size());
    } else if (rest.starts_with("/*")) {
      const std::size_t end = rest.find("*/", 2);
      at_ += end == std::string_view::npos ? rest.size() : end + 2;
    } else {
      return false;
    }
    return true;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string word_;
};

}  // namespace

bool LooksLikeDot(std::string_view text) {
  const std::string word = FirstWord(text).Word();
  return word == "strict" || IsGraphKeyword(word);
}

bool FirstDotWordSettled(std::string_view text) { return FirstWord(text).MoreIsKnown(); }

bool DotFilter::Take(std::string_view piece, std::string& out) {
  return std::all_of(piece.begin(), piece.end(), [&](char c) { return TakeByte(c, out); });
}

bool DotFilter::Finish(std::string& out) {
  // A text that ends within a possible byte order mark had those bytes held; they are ordinary
  // text after all.
  if (!pastByteOrderMark_ && !TakeHeldBytes(out)) return false;
  switch (state_) {
    case State::kSlash:
      out += '/';
      break;
    case State::kWord:
      // A keyword at the very end has no following byte to end it in Step, so its line is noted
      // here.
      EndWord();
      break;
    case State::kBlockComment:
    case State::kBlockCommentStar:
      return Refuse(tokenLine_, "a '/*' comment begins here and is never closed");
    case State::kQuoted:
    case State::kQuotedEscape:
      return Refuse(tokenLine_, "a quoted string begins here and is never closed");
    case State::kHtml:
      return Refuse(tokenLine_, "an HTML string '<' begins here and is never closed");
    case State::kText:
    case State::kLineComment:
      break;
  }
  state_ = State::kText;
  return true;
}

std::optional<int> DotFilter::TakeGraphLine() {
  if (graphLines_.empty()) return std::nullopt;
  const int line = graphLines_.front();
  graphLines_.pop_front();
  return line;
}

bool DotFilter::TakeByte(char c, std::string& out) {
  if (!pastByteOrderMark_) {
    if (c == kUtf8ByteOrderMark[heldBytes_]) {
      pastByteOrderMark_ = ++heldBytes_ == kUtf8ByteOrderMark.size();
      return true;
    }
    if (!TakeHeldBytes(out)) return false;
  }
  if (!Step(c, out)) return false;
  // Set before line_ moves on, so a line end belongs to the line it closes: after "a\n" lastLine_
  // is 1 and line_ is 2.
  lastLine_ = line_;
  if (c == '\n') {
    ++line_;
    column_ = 0;
  }
  return true;
}

bool DotFilter::TakeHeldBytes(std::string& out) {
  // Must be set first: the held bytes go through TakeByte again and would otherwise be matched
  // against the mark once more.
  pastByteOrderMark_ = true;
  return std::all_of(kUtf8ByteOrderMark.begin(), kUtf8ByteOrderMark.begin() + heldBytes_,
                     [&](char c) { return TakeByte(c, out); });
}

bool DotFilter::Step(char c, std::string& out) {
  // UTF-8 continuation bytes (10xxxxxx) add no column, so a two-byte letter counts as one.
  if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column_;
  if (c == '\0') {
    return Refuse(line_, NotTextByte(0, column_));
  }
  switch (state_) {
    case State::kText:
      return StepInText(c, out);
    case State::kWord:
      if (IsWordByte(c)) {
        // Keeps at most 8 bytes, one more than "digraph", so a longer name can't be cut down to a
        // keyword.
        if (word_.size() <= std::string_view("digraph").size()) word_ += LowerAscii(c);
        return PassTokenByte(c, out);
      }
      // Comes before the byte is handled: in "graph{" the brace would raise depth_ and hide the
      // keyword.
      EndWord();
      return StepInText(c, out);
    case State::kSlash:
      if (c == '/') {
        state_ = State::kLineComment;
        return true;
      }
      if (c == '*') {
        BeginToken(State::kBlockComment);
        out += ' ';
        return true;
      }
      out += '/';
      return StepInText(c, out);
    case State::kLineComment:
      if (c == '\n') {
        state_ = State::kText;
        // Line ends pass through, so that cgraph's line numbers match the filter's.
        out += c;
      }
      return true;
    case State::kBlockComment:
    case State::kBlockCommentStar:
      StepInBlockComment(c, out);
      return true;
    case State::kQuoted:
      if (c == '\\') state_ = State::kQuotedEscape;
      if (c == '"') state_ = State::kText;
      return PassTokenByte(c, out);
    case State::kQuotedEscape:
      // Whatever follows a backslash is passed unexamined, so \" does not close the string.
      state_ = State::kQuoted;
      return PassTokenByte(c, out);
    case State::kHtml:
      if (c == '<') ++htmlNesting_;
      if (c == '>' && --htmlNesting_ == 0) state_ = State::kText;
      return PassTokenByte(c, out);
  }
  return true;
}

bool DotFilter::StepInText(char c, std::string& out) {
  state_ = State::kText;
  switch (c) {
    case '/':
      // Held back until the next byte tells whether a comment begins.
      state_ = State::kSlash;
      return true;
    case '#':
      state_ = State::kLineComment;
      return true;
    case '@':
      return Refuse(line_, "syntax error near '@'");
    case '"':
      BeginToken(State::kQuoted);
      return PassTokenByte(c, out);
    case '<':
      BeginToken(State::kHtml);
      htmlNesting_ = 1;
      return PassTokenByte(c, out);
    case '{':
      ++depth_;
      break;
    case '}':
      --depth_;
      break;
    default:
      if (IsWordByte(c)) {
        BeginToken(State::kWord);
        word_.assign(1, LowerAscii(c));
        return PassTokenByte(c, out);
      }
  }
  out += c;
  return true;
}

void DotFilter::StepInBlockComment(char c, std::string& out) {
  if (c == '\n') out += c;
  if (state_ == State::kBlockCommentStar && c == '/') {
    state_ = State::kText;
  } else {
    state_ = c == '*' ? State::kBlockCommentStar : State::kBlockComment;
  }
}

void DotFilter::BeginToken(State state) {
  state_ = state;
  tokenLine_ = line_;
  tokenLength_ = 0;
}

bool DotFilter::PassTokenByte(char c, std::string& out) {
  // Delimiters count too: a token of exactly 65536 bytes passes, and the next byte is refused with
  // the line where the token began.
  if (++tokenLength_ > kMaxDotToken) {
    return Refuse(tokenLine_, "a name or string longer than " +
                                  std::to_string(kMaxDotToken / 1024) + " KiB begins here");
  }
  out += c;
  return true;
}

void DotFilter::EndWord() {
  state_ = State::kText;
  // Within braces "graph" may head an attribute statement, so it starts no new graph there.
  if (depth_ != 0) return;
  if (word_ == "strict" || (IsGraphKeyword(word_) && !afterStrict_)) {
    graphLines_.push_back(tokenLine_);
  }
  // Holds for the next top-level word only: "strict digraph" queues one line, that of "strict".
  afterStrict_ = word_ == "strict";
}

bool DotFilter::Refuse(int line, std::string what) {
  error_ = InputError{.line = line, .what = std::move(what)};
  return false;
}

}  // namespace graphcomp
