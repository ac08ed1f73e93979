#include "formats/dot_input.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <utility>

#include "formats/messages.h"
#include "text/utf8.h"

#if GRAPHCOMP_HAVE_CGRAPH
#include <graphviz/cgraph.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

// cgraph's scanner is made by flex with the prefix "aag". Its destructor
// is exported but not declared by cgraph.h; it is the only way to give a new
// text a scanner that holds nothing of the text before (its buffer and
// whether it was inside a comment or a string).
extern "C" int aaglex_destroy(void);
#endif

namespace graphcomp {
namespace {

// A byte of a name as cgraph's scanner reads one: a letter, a digit, '_' or
// any byte past ASCII. A '.' ends a name, so "digraph.5" is the keyword and
// the number .5, as cgraph reads it.
bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || byte >= 0x80;
}

char LowercaseByte(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), LowercaseByte);
  return lower;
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
    word_ = Lowercase(text_.substr(start, at_ - start));
  }

  // Lowercased.
  const std::string& Word() const { return word_; }

  // Whether what follows the word is known: there is more, and it is not a
  // lone '/' that may yet begin a comment.
  bool MoreIsKnown() const {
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

namespace {

// Graphviz's first reading of a label: \N and \G become the names, \E
// (an edge's name) is nothing on a node, every other escape stays for the
// second.
std::string WithNamesPutIn(std::string_view label, std::string_view nodeName,
                           std::string_view graphName) {
  std::string text;
  text.reserve(label.size());
  for (std::size_t at = 0; at < label.size(); ++at) {
    if (label[at] != '\\' || at + 1 == label.size()) {
      text += label[at];
      continue;
    }
    const char escaped = label[++at];
    if (escaped == 'N') {
      text += nodeName;
    } else if (escaped == 'G') {
      text += graphName;
    } else if (escaped != 'E') {
      text += '\\';
      text += escaped;
    }
  }
  return text;
}

// The length of WithNamesPutIn's text, counted without making it, so that a
// label of many \N is refused before it takes the memory of all its names.
// Only the reader of cgraph's graphs needs it.
[[maybe_unused]] std::size_t LengthWithNamesPutIn(std::string_view label,
                                                  std::size_t nodeNameLength,
                                                  std::size_t graphNameLength) {
  std::size_t length = 0;
  for (std::size_t at = 0; at < label.size(); ++at) {
    if (label[at] != '\\' || at + 1 == label.size()) {
      ++length;
      continue;
    }
    const char escaped = label[++at];
    if (escaped == 'N') {
      length += nodeNameLength;
    } else if (escaped == 'G') {
      length += graphNameLength;
    } else if (escaped != 'E') {
      length += 2;
    }
  }
  return length;
}

}  // namespace

std::string DotLabelAsShown(std::string_view label, std::string_view nodeName,
                            std::string_view graphName) {
  const std::string text = WithNamesPutIn(label, nodeName, graphName);
  std::string shown;
  std::string line;
  // The lines of a one-line text are parted by a blank; an empty line, which
  // a drawing shows as a gap, shows as nothing.
  const auto endLine = [&] {
    if (line.empty()) return;
    if (!shown.empty()) shown += ' ';
    shown += line;
    line.clear();
  };
  // Graphviz ends a line at \n, \l, \r and a line end in the string; any
  // other escaped byte stands for itself.
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') {
      endLine();
    } else if (c != '\\') {
      line += c;
    } else if (at + 1 < text.size()) {
      const char escaped = text[++at];
      if (escaped == 'n' || escaped == 'l' || escaped == 'r') {
        endLine();
      } else {
        line += escaped;
      }
    }
  }
  endLine();
  return shown;
}

namespace {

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
  bool Take(std::string_view piece, std::string& out) {
    return std::all_of(piece.begin(), piece.end(), [&](char c) { return TakeByte(c, out); });
  }

  // The text has ended: false, with Error() set, when it ends unfinished.
  bool Finish(std::string& out) {
    if (!pastByteOrderMark_ && !TakeHeldBytes(out)) return false;
    switch (state_) {
      case State::kSlash:
        out += '/';
        break;
      case State::kWord:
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

  const std::optional<InputError>& Error() const { return error_; }

  // The line of the first keyword of the next graph, in order.
  std::optional<int> TakeGraphLine() {
    if (graphLines_.empty()) return std::nullopt;
    const int line = graphLines_.front();
    graphLines_.pop_front();
    return line;
  }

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
  bool TakeByte(char c, std::string& out) {
    if (!pastByteOrderMark_) {
      if (c == kUtf8ByteOrderMark[heldBytes_]) {
        pastByteOrderMark_ = ++heldBytes_ == kUtf8ByteOrderMark.size();
        return true;
      }
      if (!TakeHeldBytes(out)) return false;
    }
    if (!Step(c, out)) return false;
    lastLine_ = line_;
    if (c == '\n') {
      ++line_;
      column_ = 0;
    }
    return true;
  }

  bool TakeHeldBytes(std::string& out) {
    pastByteOrderMark_ = true;
    return std::all_of(kUtf8ByteOrderMark.begin(), kUtf8ByteOrderMark.begin() + heldBytes_,
                       [&](char c) { return TakeByte(c, out); });
  }

  bool Step(char c, std::string& out) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++column_;
    if (c == '\0') {
      return Refuse(line_, NotTextByte(0, column_));
    }
    switch (state_) {
      case State::kText:
        return StepInText(c, out);
      case State::kWord:
        if (IsWordByte(c)) {
          if (word_.size() <= std::string_view("digraph").size()) word_ += LowercaseByte(c);
          return PassTokenByte(c, out);
        }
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
        state_ = State::kQuoted;
        return PassTokenByte(c, out);
      case State::kHtml:
        if (c == '<') ++htmlNesting_;
        if (c == '>' && --htmlNesting_ == 0) state_ = State::kText;
        return PassTokenByte(c, out);
    }
    return true;
  }

  bool StepInText(char c, std::string& out) {
    state_ = State::kText;
    switch (c) {
      case '/':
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
          word_.assign(1, LowercaseByte(c));
          return PassTokenByte(c, out);
        }
    }
    out += c;
    return true;
  }

  void StepInBlockComment(char c, std::string& out) {
    if (c == '\n') out += c;
    if (state_ == State::kBlockCommentStar && c == '/') {
      state_ = State::kText;
    } else {
      state_ = c == '*' ? State::kBlockCommentStar : State::kBlockComment;
    }
  }

  void BeginToken(State state) {
    state_ = state;
    tokenLine_ = line_;
    tokenLength_ = 0;
  }

  bool PassTokenByte(char c, std::string& out) {
    if (++tokenLength_ > kMaxDotToken) {
      return Refuse(tokenLine_, "a name or string longer than " +
                                    std::to_string(kMaxDotToken / 1024) + " KiB begins here");
    }
    out += c;
    return true;
  }

  // A word at the top level is a graph's first keyword when it is "strict",
  // or "graph" or "digraph" without "strict" before it.
  void EndWord() {
    state_ = State::kText;
    if (depth_ != 0) return;
    if (word_ == "strict" || (IsGraphKeyword(word_) && !afterStrict_)) {
      graphLines_.push_back(tokenLine_);
    }
    afterStrict_ = word_ == "strict";
  }

  bool Refuse(int line, std::string what) {
    error_ = InputError{.line = line, .what = std::move(what)};
    return false;
  }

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

}  // namespace

#if GRAPHCOMP_HAVE_CGRAPH

namespace {

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};
using GraphHandle = std::unique_ptr<Agraph_t, GraphCloser>;

// cgraph's default naming of objects, except that a node keeps a name that
// begins with '%'. cgraph takes such a name for one of its own anonymous
// ones and forgets it when the graph has been read, so that the node would
// be called "%" and a counter; this discipline notes the name when the node
// is made and gives it back.
struct NodeNames {
  void* defaultState;
  std::unordered_map<IDTYPE, std::string> percentNames;
};

NodeNames& NamesOf(void* state) { return *static_cast<NodeNames*>(state); }

void* OpenNames(Agraph_t* graph, Agdisc_t* discipline) {
  return new NodeNames{.defaultState = AgIdDisc.open(graph, discipline), .percentNames = {}};
}
long MapName(void* state, int type, char* name, IDTYPE* id, int create) {
  return AgIdDisc.map(NamesOf(state).defaultState, type, name, id, create);
}
long AllocateId(void* state, int type, IDTYPE id) {
  return AgIdDisc.alloc(NamesOf(state).defaultState, type, id);
}
void FreeId(void* state, int type, IDTYPE id) {
  AgIdDisc.free(NamesOf(state).defaultState, type, id);
}
char* PrintName(void* state, int type, IDTYPE id) {
  auto& names = NamesOf(state).percentNames;
  if (type == AGNODE) {
    if (const auto found = names.find(id); found != names.end()) return found->second.data();
  }
  return AgIdDisc.print(NamesOf(state).defaultState, type, id);
}
void CloseNames(void* state) {
  AgIdDisc.close(NamesOf(state).defaultState);
  delete &NamesOf(state);
}
void RegisterObject(void* state, int type, void* object) {
  if (AgIdDisc.idregister != nullptr)
    AgIdDisc.idregister(NamesOf(state).defaultState, type, object);
  if (type != AGNODE) return;
  // Still known to cgraph at this point: it forgets the name only once the
  // whole graph has been read.
  const char* name = agnameof(object);
  if (name != nullptr && name[0] == '%') NamesOf(state).percentNames[AGID(object)] = name;
}

Agiddisc_t kNodeNameDiscipline = {.open = OpenNames,
                                  .map = MapName,
                                  .alloc = AllocateId,
                                  .free = FreeId,
                                  .print = PrintName,
                                  .close = CloseNames,
                                  .idregister = RegisterObject};

bool SaysLatin1(const char* charset) {
  if (charset == nullptr) return false;
  const std::string name = Lowercase(charset);
  return name == "latin1" || name == "latin-1" || name == "l1" || name == "iso-8859-1" ||
         name == "iso_8859-1" || name == "iso8859-1" || name == "iso-ir-100";
}

// A text of the graph as UTF-8: Latin-1 converted when the graph says its
// charset is Latin-1, otherwise refused unless it is UTF-8 already.
class GraphText {
 public:
  explicit GraphText(Agraph_t* graph) {
    char charsetAttribute[] = "charset";
    latin1_ = SaysLatin1(agget(graph, charsetAttribute));
  }

  std::optional<std::string> AsUtf8(std::string_view text) const {
    if (latin1_) return Latin1ToUtf8(text);
    if (!IsUtf8(text)) return std::nullopt;
    return std::string(text);
  }

 private:
  bool latin1_ = false;
};

// The root graph's name, or nothing for an anonymous graph, whose name
// cgraph makes up ("%3"): cgraph's own discipline gives named objects even
// ids and anonymous ones odd ids.
std::string GraphName(Agraph_t* graph) {
  if (AGID(graph) % 2 != 0) return {};
  return agnameof(graph);
}

// The labels a person sees on the nodes, one a node in `nodes`' order, each
// node without a label of its own named by its name; empty when no node's
// label reads otherwise than its name. The escapes are read on the bytes as
// cgraph gives them, and the label made UTF-8 as the names are.
std::variant<std::vector<std::string>, InputError> LabelsOf(Agraph_t* graph,
                                                            const std::vector<Agnode_t*>& nodes,
                                                            const std::vector<std::string>& names,
                                                            const GraphText& text, int line) {
  char labelAttribute[] = "label";
  Agsym_t* const label = agattr(graph, AGNODE, labelAttribute, nullptr);
  if (label == nullptr) return std::vector<std::string>{};
  const std::string graphName = GraphName(graph);
  std::vector<std::string> labels;
  labels.reserve(nodes.size());
  bool anyOwn = false;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    char* const value = agxget(nodes[k], label);
    if (value == nullptr || aghtmlstr(value) || std::string_view(value) == "\\N") {
      labels.push_back(names[k]);
      continue;
    }
    const std::string_view nodeName = agnameof(nodes[k]);
    if (LengthWithNamesPutIn(value, nodeName.size(), graphName.size()) > kMaxDotToken) {
      return InputError{.line = line,
                        .what = "the label of node " + QuotedName(names[k]) + " is longer than " +
                                std::to_string(kMaxDotToken / 1024) +
                                " KiB once its \\N and \\G are put in"};
    }
    std::optional<std::string> shown = text.AsUtf8(DotLabelAsShown(value, nodeName, graphName));
    if (!shown) {
      return InputError{.line = line,
                        .what = "the label of node " + QuotedName(names[k]) +
                                " is not UTF-8; a graph of Latin-1 labels says charset=latin1"};
    }
    // A label that shows nothing tells a reader of a legend nothing either.
    if (shown->empty()) *shown = names[k];
    anyOwn = anyOwn || *shown != names[k];
    labels.push_back(std::move(*shown));
  }
  if (!anyOwn) labels.clear();
  return labels;
}

std::variant<ReadGraph, InputError> GraphOf(Agraph_t* graph, int line, bool undirected) {
  const GraphText text(graph);
  std::vector<Agnode_t*> nodes;
  std::vector<std::string> names;
  std::unordered_map<Agnode_t*, Vertex> vertexOf;
  const auto count = static_cast<std::size_t>(agnnodes(graph));
  nodes.reserve(count);
  names.reserve(count);
  vertexOf.reserve(count);
  for (Agnode_t* node = agfstnode(graph); node != nullptr; node = agnxtnode(graph, node)) {
    const std::string_view name = agnameof(node);
    std::optional<std::string> utf8 = text.AsUtf8(name);
    if (!utf8) {
      return InputError{.line = line,
                        .what = "the node name " + QuotedName(name) +
                                " is not UTF-8; a graph of Latin-1 names says charset=latin1"};
    }
    vertexOf.emplace(node, static_cast<Vertex>(nodes.size()));
    nodes.push_back(node);
    names.push_back(std::move(*utf8));
  }
  if (nodes.empty()) {
    return InputError{
        .line = line,
        .what = "the graph on line " + std::to_string(line) + " has no node, want at least one"};
  }
  auto labels = LabelsOf(graph, nodes, names, text, line);
  if (auto* refused = std::get_if<InputError>(&labels)) return std::move(*refused);

  GraphBuilder builder(static_cast<Vertex>(nodes.size()));
  builder.ReserveEdges(static_cast<std::size_t>(agnedges(graph)));
  for (Agnode_t* node : nodes) {
    const Vertex from = vertexOf.at(node);
    for (Agedge_t* edge = agfstout(graph, node); edge != nullptr; edge = agnxtout(graph, edge)) {
      builder.AddEdge(from, vertexOf.at(aghead(edge)));
    }
  }
  ReadGraph read{.graph = builder.Build(undirected || agisundirected(graph)), .line = line};
  read.graph.SetNames(std::move(names));
  read.graph.SetLabels(std::get<std::vector<std::string>>(std::move(labels)));
  return read;
}

// One of cgraph's messages, "syntax error in line 3 near ';'", as a message
// on its line: "syntax error near ';'" on line 3, or on `fallbackLine` when
// it names none. A line past `lastLine`, where cgraph counts the end of a
// text that ends with a line end, is `lastLine`.
InputError CgraphMessage(std::string_view message, int fallbackLine, int lastLine) {
  InputError error{.line = fallbackLine, .what = std::string(message)};
  constexpr std::string_view kLineMark = " in line ";
  const std::size_t lineAt = message.find(kLineMark);
  if (lineAt != std::string_view::npos) {
    const char* digits = message.data() + lineAt + kLineMark.size();
    int line = 0;
    const auto [end, status] = std::from_chars(digits, message.data() + message.size(), line);
    if (status == std::errc() && line > 0) {
      std::string_view after = message.substr(static_cast<std::size_t>(end - message.data()));
      constexpr std::string_view kOfInput = " of input";  // cgraph's name of an unnamed text
      if (after.starts_with(kOfInput)) after.remove_prefix(kOfInput.size());
      error.line = std::min(line, lastLine);
      error.what = std::string(message.substr(0, lineAt)) + std::string(after);
    }
  }
  constexpr std::size_t kMostShownOfCgraphsMessage = 160;
  error.what = EscapedForMessage(error.what, kMostShownOfCgraphsMessage, Backslash::kAsIs);
  return error;
}

}  // namespace

// cgraph reading one text: its disciplines, its messages and the text on
// its way to it through a DotFilter.
class DotReader::Cgraph {
 public:
  Cgraph(DotSource source, bool undirected, std::function<void()> outOfMemory)
      : source_(std::move(source)),
        undirected_(undirected),
        outOfMemory_(std::move(outOfMemory)),
        previousLevel_(agseterr(AGWARN)),
        previousHandler_(agseterrf(CollectMessage)) {
    active = this;
    aaglex_destroy();
    agsetfile(nullptr);  // line numbers from 1, no file name in the messages
    agreseterrors();
  }
  ~Cgraph() {
    active = nullptr;
    agseterrf(previousHandler_);
    agseterr(previousLevel_);
  }
  Cgraph(const Cgraph&) = delete;
  Cgraph& operator=(const Cgraph&) = delete;

  std::optional<ReadGraph> Next(std::optional<InputError>& error) {
    if (ended_) return std::nullopt;
    messages_.clear();
    const GraphHandle graph(agread(this, &discipline_));
    const std::optional<int> graphLine = graph ? filter_.TakeGraphLine() : std::nullopt;
    const int line = graphLine.value_or(filter_.LastLine());
    const std::optional<InputError> cgraphError = TakeMessages(line);
    ended_ = true;
    const std::optional<InputError>& filterError = filter_.Error();
    if (cgraphError) {
      // The text stops at the byte the filter refused, so an error of cgraph's
      // on that line or after it comes of the stop.
      const bool filterFirst = filterError && filterError->line <= cgraphError->line;
      error = filterFirst ? *filterError : *cgraphError;
      return std::nullopt;
    }
    if (!graph) {
      if (filterError) {
        error = *filterError;
      } else if (graphsRead_ == 0) {
        error = InputError{.line = filter_.LastLine(),
                           .what = "the file holds no graph, want at least one"};
      }
      return std::nullopt;
    }
    ++graphsRead_;
    auto read = GraphOf(graph.get(), line, undirected_);
    if (auto* refused = std::get_if<InputError>(&read)) {
      error = *refused;
      return std::nullopt;
    }
    ended_ = false;
    return std::get<ReadGraph>(std::move(read));
  }

  std::vector<InputError> TakeWarnings() { return std::exchange(warnings_, {}); }

 private:
  // cgraph hands its messages to a plain function that knows nothing of its
  // caller, in pieces: "Error" or "Warning", ": ", then the message.
  static int CollectMessage(char* piece) {
    if (active == nullptr) return 0;
    const std::string_view text = piece;
    // The text stops at once, so that cgraph, which skips to the end of its
    // text after an error, ends there.
    if (text == "Error") active->failed_ = true;
    active->messages_ += text;
    return 0;
  }

  // cgraph's memory, as its own discipline gives it (zeroed), except that an
  // allocation that fails never returns to cgraph, which would write through
  // the null pointer. The graphs are opened while this reader is the active
  // one, so each graph's memory state is its reader.
  static void* OpenMemory(Agdisc_t*) { return active; }
  static void* Allocate(void* state, std::size_t size) {
    void* memory = std::calloc(1, size);
    if (memory == nullptr && size > 0) static_cast<Cgraph*>(state)->OutOfMemory();
    return memory;
  }
  static void* Resize(void* state, void* memory, std::size_t oldSize, std::size_t size) {
    void* resized = std::realloc(memory, size);
    if (resized == nullptr && size > 0) static_cast<Cgraph*>(state)->OutOfMemory();
    if (size > oldSize) std::memset(static_cast<char*>(resized) + oldSize, 0, size - oldSize);
    return resized;
  }
  static void Free(void*, void* memory) { std::free(memory); }

  [[noreturn]] void OutOfMemory() const {
    if (outOfMemory_) outOfMemory_();
    std::abort();
  }

  static int ReadFiltered(void* channel, char* buffer, int size) {
    return static_cast<Cgraph*>(channel)->Give(buffer, static_cast<std::size_t>(size));
  }
  static int WriteNothing(void*, const char*) { return 0; }
  static int FlushNothing(void*) { return 0; }

  // Up to `size` bytes of the filtered text for cgraph; 0 at its end.
  int Give(char* buffer, std::size_t size) {
    while (given_ == filtered_.size() && !stopped_) {
      filtered_.clear();
      given_ = 0;
      const std::string_view piece = source_();
      stopped_ =
          piece.empty() ? (filter_.Finish(filtered_), true) : !filter_.Take(piece, filtered_);
    }
    if (failed_) return 0;
    const std::size_t length = std::min(size, filtered_.size() - given_);
    std::copy_n(filtered_.data() + given_, length, buffer);
    given_ += length;
    return static_cast<int>(length);
  }

  // The messages of the last read: each warning kept with its line, the
  // first error returned.
  std::optional<InputError> TakeMessages(int fallbackLine) {
    std::optional<InputError> firstError;
    const std::string_view all = messages_;
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = start;
      do {
        end = all.find('\n', end);
        end = end == std::string_view::npos ? all.size() : end + 1;
      } while (end < all.size() && !StartsMessage(all.substr(end)));
      std::string message(all.substr(start, end - start));
      start = end;
      while (!message.empty() && message.back() == '\n') message.pop_back();
      std::replace(message.begin(), message.end(), '\n', ' ');
      const bool isError = message.starts_with(kErrorMark);
      const std::string_view mark = isError ? kErrorMark : kWarningMark;
      const std::string_view body =
          std::string_view(message).substr(message.starts_with(mark) ? mark.size() : 0);
      const InputError said = CgraphMessage(body, fallbackLine, filter_.LastLine());
      if (!isError) {
        warnings_.push_back(said);
      } else if (!firstError) {
        firstError = said;
      }
    }
    if (failed_ && !firstError) {
      firstError = InputError{.line = fallbackLine, .what = "Graphviz could not read the DOT text"};
    }
    return firstError;
  }

  static bool StartsMessage(std::string_view text) {
    return text.starts_with(kErrorMark) || text.starts_with(kWarningMark);
  }

  static constexpr std::string_view kErrorMark = "Error: ";
  static constexpr std::string_view kWarningMark = "Warning: ";

  // The reader whose text cgraph reads now, for its message handler.
  static inline Cgraph* active = nullptr;

  DotSource source_;
  bool undirected_;
  std::function<void()> outOfMemory_;
  DotFilter filter_;
  std::string filtered_;
  std::size_t given_ = 0;
  bool stopped_ = false;
  bool failed_ = false;
  bool ended_ = false;
  int graphsRead_ = 0;
  std::string messages_;
  std::vector<InputError> warnings_;
  agerrlevel_t previousLevel_;
  agusererrf previousHandler_;
  Agiodisc_t io_{.afread = ReadFiltered, .putstr = WriteNothing, .flush = FlushNothing};
  // No close: cgraph takes a discipline that has one for a heap that frees
  // all of a graph at once, and closes such a graph by that alone, leaving
  // its names and dictionaries behind; without one, it frees every object
  // of the graph one by one, as with its own discipline.
  Agmemdisc_t memory_{
      .open = OpenMemory, .alloc = Allocate, .resize = Resize, .free = Free, .close = nullptr};
  Agdisc_t discipline_{.mem = &memory_, .id = &kNodeNameDiscipline, .io = &io_};
};

bool DotInputBuilt() { return true; }

DotReader::DotReader(DotSource source, bool undirected, std::function<void()> outOfMemory)
    : cgraph_(std::make_unique<Cgraph>(std::move(source), undirected, std::move(outOfMemory))) {}

std::optional<ReadGraph> DotReader::Next() {
  if (error_) return std::nullopt;
  return cgraph_->Next(error_);
}

std::vector<InputError> DotReader::TakeWarnings() { return cgraph_->TakeWarnings(); }

#else

bool DotInputBuilt() { return false; }

class DotReader::Cgraph {};

DotReader::DotReader(DotSource, bool, std::function<void()>) {}

std::optional<ReadGraph> DotReader::Next() {
  error_ = InputError{.line = 1,
                      .what =
                          "this build of graphcomp reads no DOT; it needs Graphviz's cgraph "
                          "library (Debian: libgraphviz-dev) when it is built"};
  return std::nullopt;
}

std::vector<InputError> DotReader::TakeWarnings() { return {}; }

#endif

DotReader::~DotReader() = default;

const std::optional<InputError>& DotReader::Error() const { return error_; }

std::variant<std::vector<ReadGraph>, InputError> ReadDot(std::string_view text, bool undirected,
                                                         std::vector<InputError>* warnings) {
  DotReader reader([text]() mutable { return std::exchange(text, {}); }, undirected);
  std::vector<ReadGraph> graphs;
  const auto keepWarnings = [&] {
    for (InputError& warning : reader.TakeWarnings()) {
      if (warnings != nullptr) warnings->push_back(std::move(warning));
    }
  };
  while (auto graph = reader.Next()) {
    keepWarnings();
    graphs.push_back(std::move(*graph));
  }
  keepWarnings();
  if (reader.Error()) return *reader.Error();
  return graphs;
}

}  // namespace graphcomp
