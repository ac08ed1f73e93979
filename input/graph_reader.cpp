/*
 * Puts the readers of the different formats behind one GraphReader: ReaderOf picks an adaptor by
 * the format's row, and the adaptor draws text from the TextSource, feeds its reader and lends out
 * each graph by pointer. A nullptr may mean the end or a failure, so Error() has to be asked to
 * tell them apart. The adaptors keep a reference to the TextSource, which must outlive them, and
 * the graphs stay in the adaptor or its reader.
 */
#include "input/graph_reader.h"

#include <utility>

#include "input/csv_edges.h"
#include "input/dot_input.h"
#include "input/edge_list.h"
#include "input/line_formats.h"
#include "input/matrix_market.h"

namespace graphcomp {
namespace {

InputError ReadFailed(const TextSource& file) { return {.line = 0, .what = file.ReadError()}; }

// The formats of one graph after another a line at a time: each graph is
// given as soon as its last line is read.
class LineFormatsAdaptor final : public GraphReader {
 public:
  // The line limit captures `this`, so the adaptor must stay where it was built; ReaderOf makes it
  // on the heap and hands out only the pointer.
  LineFormatsAdaptor(TextSource& file, std::optional<InputFormat> format,
                     const ReadSettings& settings)
      : file_(file),
        reader_(format, settings.undirected, settings.memory),
        longest_([this](std::string_view start) { return reader_.LongestLine(start); }) {}

  const ReadGraph* Next(const WarningSink& /*no warnings*/) override {
    if (done_) return nullptr;
    while (const auto line = file_.NextLine(longest_)) {
      // The loop is left in the middle of the file, and the next call goes on with the line after
      // this graph.
      if (reader_.TakeLine(*line)) return &reader_.Read();
      if (reader_.Error()) return End();
    }
    // NextLine gives nothing at a failed read as at the end, so this is checked before Finish,
    // which would take a text cut short for a whole one.
    if (!file_.ReadError().empty()) {
      readError_ = ReadFailed(file_);
      return End();
    }
    reader_.Finish();
    return End();
  }

  std::optional<InputError> Error() const override {
    return readError_ ? readError_ : reader_.Error();
  }

 private:
  const ReadGraph* End() {
    done_ = true;
    return nullptr;
  }

  TextSource& file_;
  LineFormatsReader reader_;
  TextSource::LineLimit longest_;
  std::optional<InputError> readError_;
  bool done_ = false;
};

// A text of one graph, read a line at a time, its warnings handed on as
// each line gives them. A text that names no vertex holds no graph.
template <OneGraphLineReader Reader>
class OneGraphAdaptor final : public GraphReader {
 public:
  OneGraphAdaptor(TextSource& file, Reader reader) : file_(file), reader_(std::move(reader)) {}

  const ReadGraph* Next(const WarningSink& warn) override {
    if (done_) return nullptr;
    // Set before anything is read, since the text holds one graph at most: a second call gives
    // nullptr whatever the first one found.
    done_ = true;
    const TextSource::LineLimit longest = [this](std::string_view) {
      return reader_.LongestLine();
    };
    while (const auto line = file_.NextLine(longest)) {
      const bool taken = reader_.TakeLine(*line);
      // Handed on before `taken` is looked at, so that the warnings up to a refused line reach the
      // caller too.
      for (InputError& warning : reader_.TakeWarnings()) warn(std::move(warning));
      if (!taken) break;
    }
    // A fault found in a line goes before a failed read, and Finish then reports it. Without such
    // a fault a failed read ends here, or the part that was read would pass for the whole graph.
    if (!reader_.Error() && !file_.ReadError().empty()) {
      error_ = ReadFailed(file_);
      return nullptr;
    }
    auto read = reader_.Finish();
    if (auto* failed = std::get_if<InputError>(&read)) {
      error_ = std::move(*failed);
      return nullptr;
    }
    graph_ = std::get<ReadGraph>(std::move(read));
    // A graph without vertices gives nullptr with no error set, so it looks to the caller like a
    // file of no graphs.
    return graph_.graph.VertexCount() > 0 ? &graph_ : nullptr;
  }

  std::optional<InputError> Error() const override { return error_; }

 private:
  TextSource& file_;
  Reader reader_;
  ReadGraph graph_;
  std::optional<InputError> error_;
  bool done_ = false;
};

// DOT, whose pieces cgraph takes as they arrive; its warnings come with
// each graph, and with the end.
class DotAdaptor final : public GraphReader {
 public:
  DotAdaptor(TextSource& file, bool undirected, std::function<void()> outOfMemory)
      : file_(file),
        reader_([&file] { return file.TakePiece(); }, undirected, std::move(outOfMemory)) {}

  const ReadGraph* Next(const WarningSink& warn) override {
    if (done_) return nullptr;
    // Replaces the graph lent out by the call before, so a caller must be done with that one or
    // have copied it.
    graph_ = reader_.Next();
    for (InputError& warning : reader_.TakeWarnings()) warn(std::move(warning));
    if (graph_) return &*graph_;
    done_ = true;
    return nullptr;
  }

  std::optional<InputError> Error() const override {
    // The failed read goes first because a text cut short by it may also make the DOT reader
    // report an error, which would hide the cause.
    if (!file_.ReadError().empty()) return ReadFailed(file_);
    return reader_.Error();
  }

 private:
  TextSource& file_;
  DotReader reader_;
  std::optional<ReadGraph> graph_;
  bool done_ = false;
};

template <OneGraphLineReader Reader>
std::unique_ptr<GraphReader> OneGraph(TextSource& file, Reader reader) {
  return std::make_unique<OneGraphAdaptor<Reader>>(file, std::move(reader));
}

}  // namespace

std::unique_ptr<GraphReader> ReaderOf(std::optional<InputFormat> format, TextSource& file,
                                      const ReadSettings& settings,
                                      std::function<void()> outOfMemory) {
  // Each reader applies --undirected itself, once, as it builds its graphs.
  const FormatReader reader = format ? FormatRow(*format).reader : FormatReader::kLines;
  // With no format given, the line reader is chosen and gets the empty `format` as it is.
  switch (reader) {
    case FormatReader::kDot:
      return std::make_unique<DotAdaptor>(file, settings.undirected, std::move(outOfMemory));
    case FormatReader::kEdgeList:
    case FormatReader::kAdjacencyList:
      // One reader serves both formats and differs only in `lines`: "0 1 2" makes the edges 0 to 1
      // and 0 to 2 as an adjacency list, but only 0 to 1 as an edge list, where the 2 is a further
      // field.
      return OneGraph(file, EdgeListReader({.lines = reader == FormatReader::kAdjacencyList
                                                         ? NameLines::kAdjacency
                                                         : NameLines::kEdges,
                                            .undirected = settings.undirected,
                                            .delimiter = settings.delimiter}));
    case FormatReader::kCsv:
      return OneGraph(file, CsvEdgeReader({.undirected = settings.undirected,
                                           .delimiter = settings.delimiter.value_or(',')}));
    case FormatReader::kMatrixMarket:
      return OneGraph(file, MatrixMarketReader(settings.undirected, settings.memory));
    case FormatReader::kLines:
      break;
  }
  return std::make_unique<LineFormatsAdaptor>(file, format, settings);
}

}  // namespace graphcomp
