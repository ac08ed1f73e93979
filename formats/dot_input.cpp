#include "formats/dot_input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <utility>

#include "formats/input_text.h"
#include "formats/outside_text.h"
#include "formats/utf8.h"

#if GRAPHCOMP_HAVE_CGRAPH
#include <graphviz/cgraph.h>

#include <charconv>
#include <memory>
#endif

namespace graphcomp {
namespace {

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) || c == '_' || c == '.' || byte >= 0x80;
}

std::string Lowercase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Just enough of DOT's lexical rules to find the words at the top level of a
// text: it steps over blanks, comments, "#" lines, quoted and HTML strings
// and counts braces and lines. It never judges whether the text is DOT; that
// is cgraph's work.
class DotWords {
 public:
  explicit DotWords(std::string_view text) : text_(text) {
    if (text_.starts_with(kUtf8ByteOrderMark)) at_ = kUtf8ByteOrderMark.size();
  }

  // The next word outside every brace and string, lowercased, and its line;
  // an empty word at the end of the text.
  std::pair<std::string, int> NextTopLevelWord() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      if (SkipIgnored()) continue;
      if (c == '"') {
        SkipQuoted();
      } else if (c == '<') {
        SkipHtml();
      } else if (c == '{' || c == '}') {
        depth_ += c == '{' ? 1 : -1;
        ++at_;
      } else if (IsWordByte(c)) {
        const std::size_t start = at_;
        while (at_ < text_.size() && IsWordByte(text_[at_])) ++at_;
        if (depth_ == 0) return {Lowercase(text_.substr(start, at_ - start)), line_};
      } else {
        ++at_;
      }
    }
    return {"", line_};
  }

  // Where the "#" lines passed so far are, as offsets and lengths.
  const std::vector<std::pair<std::size_t, std::size_t>>& PreprocessorLines() const {
    return preprocessorLines_;
  }

  // The first word of the text, lowercased, whatever its depth.
  std::string FirstWord() {
    while (at_ < text_.size() && SkipIgnored()) {
    }
    const std::size_t start = at_;
    while (at_ < text_.size() && IsWordByte(text_[at_])) ++at_;
    return Lowercase(text_.substr(start, at_ - start));
  }

  // Whether what follows the words taken so far is known: there is more,
  // and it is not a lone '/' that may yet begin a comment.
  bool MoreIsKnown() const {
    const std::string_view rest = text_.substr(at_);
    return !rest.empty() && rest != "/";
  }

 private:
  // Steps over one blank, line end, comment or "#" line; false when the text
  // goes on with something else.
  bool SkipIgnored() {
    const std::string_view rest = text_.substr(at_);
    if (rest[0] == '\n') {
      ++line_;
      ++at_;
    } else if (rest[0] == ' ' || rest[0] == '\t' || rest[0] == '\r' || rest[0] == '\f' ||
               rest[0] == '\v') {
      ++at_;
    } else if (rest[0] == '#' && AtLineStart()) {
      const std::size_t length = std::min(rest.find('\n'), rest.size());
      preprocessorLines_.emplace_back(at_, length);
      at_ += length;
    } else if (rest.starts_with("//")) {
      at_ += std::min(rest.find('\n'), rest.size());
    } else if (rest.starts_with("/*")) {
      const std::size_t end = rest.find("*/", 2);
      Advance(end == std::string_view::npos ? rest.size() : end + 2);
    } else {
      return false;
    }
    return true;
  }

  bool AtLineStart() const { return at_ == 0 || text_[at_ - 1] == '\n'; }

  void SkipQuoted() {
    std::size_t length = 1;
    const std::string_view rest = text_.substr(at_);
    while (length < rest.size() && rest[length] != '"') length += rest[length] == '\\' ? 2 : 1;
    Advance(std::min(length + 1, rest.size()));
  }

  void SkipHtml() {
    const std::string_view rest = text_.substr(at_);
    int nesting = 0;
    std::size_t length = 0;
    do {
      if (rest[length] == '<') ++nesting;
      if (rest[length] == '>') --nesting;
      ++length;
    } while (nesting > 0 && length < rest.size());
    Advance(length);
  }

  void Advance(std::size_t length) {
    const std::string_view skipped = text_.substr(at_, length);
    line_ += static_cast<int>(std::count(skipped.begin(), skipped.end(), '\n'));
    at_ += skipped.size();
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int depth_ = 0;
  std::vector<std::pair<std::size_t, std::size_t>> preprocessorLines_;
};

bool IsGraphKeyword(std::string_view word) { return word == "graph" || word == "digraph"; }

struct DotLayout {
  // The line of the first keyword of each graph: "strict", or "graph" or
  // "digraph" when no "strict" goes before it.
  std::vector<int> graphLines;
  // The text with each "#" line blanked out. cgraph skips such a line but
  // takes "# 40 \"name\"" as a C preprocessor's note of where the text came
  // from, and would then name lines that are not the file's own.
  std::string withoutPreprocessorLines;
};

[[maybe_unused]] DotLayout LayoutOf(std::string_view text) {
  DotLayout layout{.graphLines = {}, .withoutPreprocessorLines = std::string(text)};
  DotWords words(text);
  bool afterStrict = false;
  for (auto [word, line] = words.NextTopLevelWord(); !word.empty();
       std::tie(word, line) = words.NextTopLevelWord()) {
    if ((word == "strict") || (IsGraphKeyword(word) && !afterStrict)) {
      layout.graphLines.push_back(line);
    }
    afterStrict = word == "strict";
  }
  for (const auto& [at, length] : words.PreprocessorLines()) {
    layout.withoutPreprocessorLines.replace(at, length, length, ' ');
  }
  return layout;
}

[[maybe_unused]] int LineCount(std::string_view text) {
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return std::max(1, lines + (text.empty() || text.back() == '\n' ? 0 : 1));
}

}  // namespace

bool LooksLikeDot(std::string_view text) {
  const std::string word = DotWords(text).FirstWord();
  return word == "strict" || IsGraphKeyword(word);
}

bool FirstDotWordSettled(std::string_view text) {
  DotWords words(text);
  words.FirstWord();
  return words.MoreIsKnown();
}

#if GRAPHCOMP_HAVE_CGRAPH

namespace {

// cgraph hands its messages to a plain function that knows nothing of its
// caller, so the messages of the one read in progress are collected through
// this pointer, set only while a read runs.
std::string* cgraphMessages = nullptr;

int CollectCgraphMessage(char* piece) {
  if (cgraphMessages != nullptr) *cgraphMessages += piece;
  return 0;
}

// While it lives, cgraph's messages go to `messages` instead of stderr.
class CgraphMessageCapture {
 public:
  explicit CgraphMessageCapture(std::string& messages)
      : previousLevel_(agseterr(AGWARN)), previousHandler_(agseterrf(CollectCgraphMessage)) {
    cgraphMessages = &messages;
    agreseterrors();
  }
  ~CgraphMessageCapture() {
    cgraphMessages = nullptr;
    agseterrf(previousHandler_);
    agseterr(previousLevel_);
  }
  CgraphMessageCapture(const CgraphMessageCapture&) = delete;
  CgraphMessageCapture& operator=(const CgraphMessageCapture&) = delete;

 private:
  agerrlevel_t previousLevel_;
  agusererrf previousHandler_;
};

struct GraphCloser {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};
using GraphHandle = std::unique_ptr<Agraph_t, GraphCloser>;

// The text that cgraph reads, through its reading discipline.
struct TextChannel {
  std::string_view text;
  std::size_t at = 0;
};

int ReadFromText(void* channel, char* buffer, int size) {
  TextChannel& text = *static_cast<TextChannel*>(channel);
  const std::size_t length = std::min(text.text.size() - text.at, static_cast<std::size_t>(size));
  std::copy_n(text.text.data() + text.at, length, buffer);
  text.at += length;
  return static_cast<int>(length);
}
int WriteNothing(void*, const char*) { return 0; }
int FlushNothing(void*) { return 0; }

// The graphs of one text, one after the other. cgraph's scanner keeps its
// place in the text between reads, so the graphs of one text are the
// successive results of agread on the same channel; and since that place
// outlives the read, the stream reads to the end before it goes, so that the
// next text starts afresh.
class CgraphStream {
 public:
  explicit CgraphStream(std::string_view text) : channel_{.text = text} {
    agsetfile(nullptr);  // line numbers from 1, no file name in the messages
  }
  ~CgraphStream() {
    while (Next()) {
    }
  }
  CgraphStream(const CgraphStream&) = delete;
  CgraphStream& operator=(const CgraphStream&) = delete;

  GraphHandle Next() {
    if (ended_) return nullptr;
    GraphHandle graph(agread(&channel_, &discipline_));
    ended_ = graph == nullptr;
    return graph;
  }

 private:
  TextChannel channel_;
  Agiodisc_t io_{.afread = ReadFromText, .putstr = WriteNothing, .flush = FlushNothing};
  Agdisc_t discipline_{.mem = &AgMemDisc, .id = &AgIdDisc, .io = &io_};
  bool ended_ = false;
};

bool SaysLatin1(const char* charset) {
  if (charset == nullptr) return false;
  const std::string name = Lowercase(charset);
  return name == "latin1" || name == "latin-1" || name == "l1" || name == "iso-8859-1" ||
         name == "iso_8859-1" || name == "iso8859-1" || name == "iso-ir-100";
}

std::variant<NamedRelation, InputError> RelationOf(Agraph_t* graph, int line, bool undirected) {
  char charsetAttribute[] = "charset";
  const bool latin1 = SaysLatin1(agget(graph, charsetAttribute));
  const bool bothWays = undirected || agisundirected(graph);
  NamedRelation result;
  result.line = line;
  std::vector<Agnode_t*> nodes;
  for (Agnode_t* node = agfstnode(graph); node != nullptr; node = agnxtnode(graph, node)) {
    const std::string_view name = agnameof(node);
    if (nodes.size() == static_cast<std::size_t>(kMaxVertices)) {
      return InputError{.line = line,
                        .what = "a " + Ordinal(kMaxVertices + 1) + " node " + QuotedName(name) +
                                " in the graph on line " + std::to_string(line) +
                                ", want at most " + std::to_string(kMaxVertices)};
    }
    if (!latin1 && !IsUtf8(name)) {
      return InputError{.line = line,
                        .what = "the node name " + QuotedName(name) +
                                " is not UTF-8; a graph of Latin-1 names says charset=latin1"};
    }
    nodes.push_back(node);
    result.names.push_back(latin1 ? Latin1ToUtf8(name) : std::string(name));
  }
  if (nodes.empty()) {
    return InputError{
        .line = line,
        .what = "the graph on line " + std::to_string(line) + " has no node, want at least one"};
  }
  result.relation.vertexCount = static_cast<int>(nodes.size());
  const auto vertexOf = [&](Agnode_t* node) {
    return static_cast<int>(std::find(nodes.begin(), nodes.end(), node) - nodes.begin()) + 1;
  };
  for (Agnode_t* node : nodes) {
    for (Agedge_t* edge = agfstout(graph, node); edge != nullptr; edge = agnxtout(graph, edge)) {
      const int from = vertexOf(node);
      const int to = vertexOf(aghead(edge));
      result.relation.AddEdge(from, to);
      if (bothWays) result.relation.AddEdge(to, from);
    }
  }
  return result;
}

// cgraph's first error, "Error: [FILE: ]syntax error in line 3 near ';'", as
// an error on its line; `fallbackLine` when it names none.
InputError CgraphError(std::string_view messages, int fallbackLine) {
  constexpr std::string_view kErrorMark = "Error: ";
  std::size_t start = messages.find(kErrorMark);
  while (start != 0 && start != std::string_view::npos && messages[start - 1] != '\n') {
    start = messages.find(kErrorMark, start + 1);
  }
  if (start == std::string_view::npos) {
    return InputError{.line = fallbackLine, .what = "Graphviz could not read the DOT text"};
  }
  std::string_view message = messages.substr(start + kErrorMark.size());
  message = message.substr(0, message.find('\n'));
  InputError error{.line = fallbackLine, .what = std::string(message)};
  constexpr std::string_view kLineMark = " in line ";
  const std::size_t lineAt = message.find(kLineMark);
  if (lineAt != std::string_view::npos) {
    const char* digits = message.data() + lineAt + kLineMark.size();
    int line = 0;
    const auto [end, status] = std::from_chars(digits, message.data() + message.size(), line);
    if (status == std::errc() && line > 0) {
      error.line = line;
      error.what = std::string(message.substr(0, lineAt)) +
                   std::string(message.substr(static_cast<std::size_t>(end - message.data())));
    }
  }
  constexpr std::size_t kMostShownOfCgraphsMessage = 160;
  error.what = EscapedForMessage(error.what, kMostShownOfCgraphsMessage, Backslash::kAsIs);
  return error;
}

}  // namespace

bool DotInputBuilt() { return true; }

std::variant<std::vector<NamedRelation>, InputError> ReadDot(std::string_view text,
                                                             bool undirected) {
  const DotLayout layout = LayoutOf(text);
  const std::vector<int>& graphLines = layout.graphLines;
  const auto lineOfGraph = [&](std::size_t k) {
    if (graphLines.empty()) return 1;
    return graphLines[std::min(k, graphLines.size() - 1)];
  };
  std::string_view parsed = layout.withoutPreprocessorLines;
  if (parsed.starts_with(kUtf8ByteOrderMark)) parsed.remove_prefix(kUtf8ByteOrderMark.size());
  std::string messages;
  const CgraphMessageCapture capture(messages);
  CgraphStream stream(parsed);
  std::vector<NamedRelation> relations;
  while (const GraphHandle graph = stream.Next()) {
    auto relation = RelationOf(graph.get(), lineOfGraph(relations.size()), undirected);
    if (auto* error = std::get_if<InputError>(&relation)) return *error;
    relations.push_back(std::get<NamedRelation>(std::move(relation)));
  }
  if (agerrors() > 0 || messages.find("Error: ") != std::string::npos) {
    return CgraphError(messages, lineOfGraph(relations.size()));
  }
  if (relations.empty()) {
    return InputError{.line = LineCount(text),
                      .what = "the file holds no graph, want at least one"};
  }
  return relations;
}

#else

bool DotInputBuilt() { return false; }

std::variant<std::vector<NamedRelation>, InputError> ReadDot(std::string_view, bool) {
  return InputError{.line = 1,
                    .what =
                        "this build of graphcomp reads no DOT; it needs Graphviz's cgraph "
                        "library (Debian: libgraphviz-dev) when it is built"};
}

#endif

}  // namespace graphcomp
