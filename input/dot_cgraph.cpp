#include "input/dot_cgraph.h"

#include <utility>

#if GRAPHCOMP_HAVE_CGRAPH
#include <graphviz/cgraph.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <variant>

#include "input/dot_filter.h"
#include "input/dot_labels.h"
#include "input/line_text.h"
#include "text/messages.h"
#include "text/utf8.h"

// cgraph's scanner is made by flex with the prefix "aag". Its destructor
// is exported but not declared by cgraph.h; it is the only way to give a new
// text a scanner that holds nothing of the text before (its buffer and
// whether it was inside a comment or a string).
extern "C" int aaglex_destroy(void);
#endif

namespace graphcomp {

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
  const std::string name = LowerAscii(charset);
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

std::variant<ReadGraph, InputError> ReadGraphOf(Agraph_t* graph, int line, bool undirected) {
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
class CgraphReading::Session {
 public:
  Session(DotSource source, bool undirected, std::function<void()> outOfMemory)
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
  ~Session() {
    active = nullptr;
    agseterrf(previousHandler_);
    agseterr(previousLevel_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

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
    auto read = ReadGraphOf(graph.get(), line, undirected_);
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
    if (memory == nullptr && size > 0) static_cast<Session*>(state)->OutOfMemory();
    return memory;
  }
  static void* Resize(void* state, void* memory, std::size_t oldSize, std::size_t size) {
    void* resized = std::realloc(memory, size);
    if (resized == nullptr && size > 0) static_cast<Session*>(state)->OutOfMemory();
    if (size > oldSize) std::memset(static_cast<char*>(resized) + oldSize, 0, size - oldSize);
    return resized;
  }
  static void Free(void*, void* memory) { std::free(memory); }

  [[noreturn]] void OutOfMemory() const {
    if (outOfMemory_) outOfMemory_();
    std::abort();
  }

  static int ReadFiltered(void* channel, char* buffer, int size) {
    return static_cast<Session*>(channel)->Give(buffer, static_cast<std::size_t>(size));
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
  static inline Session* active = nullptr;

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

CgraphReading::CgraphReading(DotSource source, bool undirected, std::function<void()> outOfMemory)
    : session_(std::make_unique<Session>(std::move(source), undirected, std::move(outOfMemory))) {}

std::optional<ReadGraph> CgraphReading::Next(std::optional<InputError>& error) {
  return session_->Next(error);
}

std::vector<InputError> CgraphReading::TakeWarnings() { return session_->TakeWarnings(); }

#else

bool DotInputBuilt() { return false; }

class CgraphReading::Session {};

CgraphReading::CgraphReading(DotSource, bool, std::function<void()>) {}

std::optional<ReadGraph> CgraphReading::Next(std::optional<InputError>& error) {
  error = InputError{.line = 1,
                     .what =
                         "this build of graphcomp reads no DOT; it needs Graphviz's cgraph "
                         "library (Debian: libgraphviz-dev) when it is built"};
  return std::nullopt;
}

std::vector<InputError> CgraphReading::TakeWarnings() { return {}; }

#endif

CgraphReading::~CgraphReading() = default;

}  // namespace graphcomp
