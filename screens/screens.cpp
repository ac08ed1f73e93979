// Every text that the program shows, and the order in which it shows them:
// the banners, the prompts and their refusals, the relation's table, the two
// reports, the menu and the menu's part of --help. This is the only code
// above the console that writes to one.
#include "screens/screens.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/components.h"
#include "analysis/graph_components.h"
#include "relation/number.h"
#include "text/messages.h"
#include "text/utf8.h"

namespace graphcomp {
namespace {

// ---- The number prompt

void WritePromptLine(Console& console, std::int16_t low, std::int16_t high,
                     std::string_view prompt) {
  console.WriteText("\r\n");
  console.WriteText(prompt);
  console.WriteText(", >=");
  console.WriteNumber(low, 0);
  console.WriteText(" <=");
  console.WriteNumber(high, 0);
  console.WriteText("\r\n");
  console.EndLine();
}

// The refusal of a number outside the bounds names the bounds it was given.
void WriteRangeError(Console& console, std::int16_t low, std::int16_t high) {
  console.WriteText("owibka: 4islo doljno buty v diapazone ot ");
  console.WriteNumber(low, 0);
  console.WriteText("..");
  console.WriteNumber(high, 0);
  console.EndLine();
}

}  // namespace

std::int16_t ReadBoundedInt(Console& console, std::int16_t low, std::int16_t high,
                            std::string_view prompt) {
  assert(low <= high);  // else no reply could ever end the prompt
  for (;;) {
    WritePromptLine(console, low, high, prompt);
    const auto value = ParseInteger(console.ReadLine());
    if (!value) {
      console.WriteText("owibka: nujno vvesty celoe 4islo");
      console.EndLine();
    } else if (*value < low || *value > high) {
      WriteRangeError(console, low, high);
    } else {
      return static_cast<std::int16_t>(*value);
    }
  }
}

namespace {

// ---- Entering the relation and its table

void WriteRowPrompt(Console& console, int vertex, std::int16_t vertexCount) {
  console.WriteText("\r\nVvedite svyazi dlya verwiny ");
  console.WriteChar(VertexLetter(vertex), 0);
  console.WriteText("   dlina stroki = ");
  console.WriteNumber(vertexCount, 0);
  console.EndLine();
}

// "!" over the first and the last character of a row of the right length.
void WriteRuler(Console& console, std::int16_t vertexCount) {
  console.WriteChar('!', 0);
  for (int position = 2; position <= vertexCount - 1; ++position) console.WriteChar('-', 0);
  console.WriteChar('!', 0);
  console.EndLine();
}

// Stores the row of `vertex` cell by cell. A refused row may have stored
// the cells ahead of its first bad character; the accepted row for the
// vertex overwrites them all.
bool StoreRow(Console& console, const std::string& row, int vertex, std::int16_t vertexCount,
              RelationMatrix& matrix) {
  if (row.size() != static_cast<std::size_t>(vertexCount)) {
    console.WriteText("owibka:nepravelynaya dlina stroki svyazey verwiny");
    console.EndLine();
    return false;
  }
  for (int to = 1; to <= vertexCount; ++to) {
    const char cell = row[to - 1];
    if (cell != '0' && cell != '1') {
      console.WriteText("owibka: vvodity mojno tolko 0 ili 1");
      console.EndLine();
      return false;
    }
    matrix.At(vertex, to) = cell;
  }
  return true;
}

// The letter of a vertex numbered from 0, as the analyses number them.
char LetterOf(Vertex vertex) { return VertexLetter(static_cast<int>(vertex) + 1); }

// The letters of a component, in its listed order.
class ComponentLetters {
 public:
  explicit ComponentLetters(std::span<const Vertex> component) {
    for (const Vertex vertex : component) letters_[length_++] = LetterOf(vertex);
  }
  std::string_view View() const { return std::string_view(letters_.data(), length_); }

 private:
  std::array<char, kMaxVertices> letters_{};
  std::size_t length_ = 0;
};

bool IsSingle(std::span<const Vertex> component) { return component.size() == 1; }

// "komponenta 3 - b d f ": every letter followed by a space.
void WriteComponentLine(Console& console, int number, std::span<const Vertex> component) {
  console.WriteText("komponenta ");
  console.WriteNumber(static_cast<std::int16_t>(number), 0);
  console.WriteText(" - ");
  for (const Vertex vertex : component) {
    console.WriteChar(LetterOf(vertex), 0);
    console.WriteChar(' ', 0);
  }
  console.EndLine();
}

void WriteStrongComponentLine(Console& console, std::span<const Vertex> component) {
  console.WriteText("Naydena silno svyazannaya komponenta ");
  console.WriteText(" -> ");
  console.WriteText(ComponentLetters(component).View());
  console.WriteText(" <-");
  console.EndLine();
}

}  // namespace

void EnterRelation(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
  vertexCount = ReadBoundedInt(console, 1, kMaxVertices, "Vvedite 4islo vershin grafa ");
  for (int vertex = 1; vertex <= vertexCount; ++vertex) {
    for (;;) {
      WriteRowPrompt(console, vertex, vertexCount);
      WriteRuler(console, vertexCount);
      if (StoreRow(console, console.ReadLine(), vertex, vertexCount, matrix)) break;
    }
  }
}

void ShowRelation(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount) {
  constexpr int kHeadWidth = 3;
  constexpr int kCellWidth = 4;
  console.WriteText(" matrica binarnyh otnoweniy - svyazey verwin grafa");
  console.EndLine();
  console.EndLine();
  console.WriteChar(' ', kHeadWidth);
  for (int to = 1; to <= vertexCount; ++to) console.WriteChar(VertexLetter(to), kCellWidth);
  console.EndLine();
  console.EndLine();
  // Each row is written as one text, the bytes that a field per cell would
  // write: a report of many relations writes little else.
  std::string row;
  for (int from = 1; from <= vertexCount; ++from) {
    row.assign(kHeadWidth + kCellWidth * vertexCount, ' ');
    row[kHeadWidth - 1] = VertexLetter(from);
    for (int to = 1; to <= vertexCount; ++to)
      row[kHeadWidth + kCellWidth * to - 1] = matrix.At(from, to);
    console.WriteText(row);
    console.EndLine();
  }
  console.EndLine();
}

// ---- The names of the vertices

namespace {

bool ShowsAsItStands(std::string_view name) {
  while (!name.empty()) {
    const std::size_t length = Utf8Length(name);
    if (length == 0) return false;
    const char32_t code = DecodeUtf8(name.substr(0, length));
    if (IsControl(code) || IsInvisibleFormatting(code)) return false;
    name.remove_prefix(length);
  }
  return true;
}

// A name as a person may read it on a line of the screen.
std::string ShownName(const std::string& name) {
  return ShowsAsItStands(name) ? name : EscapedForMessage(name, name.size());
}

}  // namespace

std::vector<std::string> NameLegend(std::span<const std::string> names) {
  std::vector<std::string> lines;
  lines.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    std::string line{VertexLetter(static_cast<int>(i) + 1), ' ', '=', ' '};
    line += ShownName(names[i]);
    lines.push_back(std::move(line));
  }
  return lines;
}

void ShowNames(Console& console, std::span<const std::string> names) {
  for (const std::string& line : NameLegend(names)) console.WriteUtf8Line(line);
}

// ---- The reports of menu keys 1 and 2

namespace {

// Key 1's report of the components as the analyses list them, by letters.
void ReportComponentLetters(Console& console, const VertexLists& components) {
  console.WriteText("\r\n");
  console.WriteText("V grafe naydeno ");
  console.WriteNumber(static_cast<std::int16_t>(components.Count()), 0);
  console.WriteText(" komponent= ");
  console.WriteText("\r\n");
  console.EndLine();
  for (std::size_t k = 0; k < components.Count(); ++k) {
    WriteComponentLine(console, static_cast<int>(k) + 1, components.List(k));
  }
  console.EndLine();
}

// Key 2's report of the strong components in its order, by letters: a line
// for each component of two or more vertices, then one line of the single
// vertices, each ended by ";".
void ReportStrongComponentLetters(Console& console, const VertexLists& components) {
  bool anySingle = false;
  for (std::size_t k = 0; k < components.Count(); ++k) {
    const auto component = components.List(k);
    if (!IsSingle(component)) {
      WriteStrongComponentLine(console, component);
      continue;
    }
    if (!anySingle) {
      console.WriteText("Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: ");
    }
    anySingle = true;
    console.WriteChar(LetterOf(component.front()), 0);
    console.WriteChar(';', 0);
  }
  if (anySingle) console.EndLine();
  console.EndLine();
}

}  // namespace

void ReportComponents(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount) {
  ReportComponentLetters(console, ConnectedComponents(matrix, vertexCount));
}

void ReportStrongComponents(Console& console, const RelationMatrix& matrix,
                            std::int16_t vertexCount) {
  ReportStrongComponentLetters(console, InReportOrder(StrongComponents(matrix, vertexCount)));
}

// ---- The two reports of a graph too large for letters

namespace {

// How the reports of a large graph show a vertex: by its input's name, else
// by its number from 0, as nauty and networkx number vertices.
class VertexNames {
 public:
  explicit VertexNames(const Graph& graph) : names_(ShownNames(graph)) {}

  void AppendTo(std::string& line, Vertex vertex) const {
    line += names_.empty() ? std::to_string(vertex) : ShownName(names_[vertex]);
  }

 private:
  const std::vector<std::string>& names_;
};

// Key 1's report in its words: the count line, then each component's line
// with every name followed by a space. Lines are written whole, as UTF-8,
// since names may lie outside code page 866.
void ReportComponentsByName(Console& console, const VertexLists& components,
                            const VertexNames& names) {
  console.WriteText("\r\n");
  console.WriteText("V grafe naydeno " + std::to_string(components.Count()) + " komponent= ");
  console.WriteText("\r\n");
  console.EndLine();
  std::string line;
  for (std::size_t k = 0; k < components.Count(); ++k) {
    line = "komponenta " + std::to_string(k + 1) + " - ";
    for (const Vertex vertex : components.List(k)) {
      names.AppendTo(line, vertex);
      line += ' ';
    }
    console.WriteUtf8Line(line);
  }
  console.EndLine();
}

// Key 2's report in its words, in key 2's order as the analysis gives it:
// a line per component of two or more vertices, their names separated by
// spaces (names, unlike letters, cannot run together), then the line of the
// single vertices, each ended by ";".
void ReportStrongComponentsByName(Console& console, const VertexLists& components,
                                  const VertexNames& names) {
  std::string singles;
  for (std::size_t k = 0; k < components.Count(); ++k) {
    const std::span<const Vertex> component = components.List(k);
    if (component.size() == 1) {
      names.AppendTo(singles, component.front());
      singles += ';';
      continue;
    }
    std::string line = "Naydena silno svyazannaya komponenta  -> ";
    for (std::size_t i = 0; i < component.size(); ++i) {
      if (i > 0) line += ' ';
      names.AppendTo(line, component[i]);
    }
    line += " <-";
    console.WriteUtf8Line(line);
  }
  if (!singles.empty()) {
    console.WriteUtf8Line("Silno svyazannye komponenty sostoyawie iz odino4nyh verwin: " + singles);
  }
  console.EndLine();
}

}  // namespace

// ---- The program: banners and menu
namespace {

void EnterAndShowRelation(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
  EnterRelation(console, matrix, vertexCount);
  ShowRelation(console, matrix, vertexCount);
}

// The menu, one row an item: the key that chooses it, its name and label on
// the menu, its words in --help, and what it does. Esc leaves the menu loop
// and has nothing to do itself.
constexpr MenuItem kMenuItems[] = {
    {'1', "1", "Poisk svyaznyh komponent Grafa", "connected components",
     [](Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
       ReportComponents(console, matrix, vertexCount);
     }},
    {'2', "2", "Poisk silno svyaznyh komponent orientirovanogo grafa ",
     "strongly connected components",
     [](Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
       ReportStrongComponents(console, matrix, vertexCount);
     }},
    {'3', "3", "Vvesti binarnoe otnowenie snovo", "enter the relation anew", EnterAndShowRelation},
    {kKeyEsc, "Esc", "Vyhod", "leave (then Enter)", nullptr},
};

constexpr const char* kBannerRule = "======================================";

void ShowStartBanner(Console& console) {
  console.ClearScreen();
  console.WriteText(kBannerRule);
  console.EndLine();
  console.WriteText("Programma poisca komponent Grafa ,najmite ENTER");
  console.EndLine();
  console.SkipLine();
}

void ShowClosingBanner(Console& console) {
  console.EndLine();
  console.WriteText(kBannerRule);
  console.EndLine();
  console.WriteText("Konec raboty programmy,najmite Enter");
  console.EndLine();
  console.SkipLine();
}

// "  1:   Poisk...": the key's name right-aligned in three cells, a colon,
// three spaces and the label.
void ShowMenuItem(Console& console, const MenuItem& item) {
  constexpr std::size_t kKeyNameCells = 3;
  std::string line(kKeyNameCells - std::min(kKeyNameCells, item.keyName.size()), ' ');
  line.append(item.keyName).append(":   ").append(item.label);
  console.WriteText(line);
  console.EndLine();
}

void ShowMenu(Console& console) {
  // The header carries the word "Menu" in Cyrillic, in code page 866.
  console.WriteText("= \x8C\xA5\xAD\xEE ================");
  console.EndLine();
  for (const MenuItem& item : kMenuItems) ShowMenuItem(console, item);
  console.WriteText("=======================");
  console.EndLine();
  console.WriteText("->");
}

// Takes every key that is waiting, echoing each, and returns the last.
KeyCode TakeMenuKeys(Console& console) {
  // WaitForKey has made sure of one key at least, so this is always
  // overwritten.
  constexpr KeyCode kNoKeyTakenYet = 0;
  console.WaitForKey();
  KeyCode menuKey = kNoKeyTakenYet;
  while (console.KeyWaiting()) {
    menuKey = console.TakeKey();
    if (menuKey == kKeyEsc) {
      console.WriteText("key = Esc");
    } else {
      console.WriteText("key= ");
      console.WriteChar(static_cast<char>(menuKey), 0);
    }
    console.EndLine();
  }
  return menuKey;
}

// The item that `menuKey` chooses; nothing for a key that no item has.
const MenuItem* MenuItemOf(KeyCode menuKey) {
  for (const MenuItem& item : kMenuItems) {
    if (item.key == menuKey) return &item;
  }
  return nullptr;
}

// From the first table of the relation to the closing banner.
void RunMenu(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount) {
  ShowRelation(console, matrix, vertexCount);
  console.EndLine();

  KeyCode menuKey = kKeyEsc;
  do {
    ShowMenu(console);
    menuKey = TakeMenuKeys(console);
    if (menuKey != kKeyEsc) ShowRelation(console, matrix, vertexCount);
    console.EndLine();
    if (const MenuItem* item = MenuItemOf(menuKey); item && item->action) {
      item->action(console, matrix, vertexCount);
    }
  } while (menuKey != kKeyEsc);

  ShowClosingBanner(console);
}

}  // namespace

void RunProgram(Console& console) {
  RelationMatrix matrix;
  std::int16_t vertexCount = 0;

  ShowStartBanner(console);
  matrix.Fill('0');
  EnterRelation(console, matrix, vertexCount);
  RunMenu(console, matrix, vertexCount);
}

void RunProgram(Console& console, const RelationMatrix& first, std::int16_t vertexCount,
                std::span<const std::string> names) {
  RelationMatrix matrix = first;
  ShowStartBanner(console);
  ShowNames(console, names);
  RunMenu(console, matrix, vertexCount);
}

std::span<const MenuItem> MenuItems() { return kMenuItems; }

// The items two to a line, the first of each pair in a column of its own.
std::string MenuKeysHelp() {
  constexpr std::string_view kFirstIndent = "Menu keys:  ";
  constexpr std::size_t kColumnCells = 28;
  std::string help;
  const auto items = MenuItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    std::string entry = std::string(items[i].keyName) + "  " + std::string(items[i].helpText);
    if (i % 2 == 0) {
      help += i == 0 ? kFirstIndent : std::string(kFirstIndent.size(), ' ');
      if (i + 1 < items.size()) entry.resize(std::max(entry.size() + 1, kColumnCells), ' ');
      help += entry;
    } else {
      help += entry + "\n";
    }
  }
  if (items.size() % 2 != 0) help += "\n";
  return help;
}

namespace {

// The cells of a graph of at most 26 vertices, as the screens hold a
// relation: '1' for each edge, '0' in every other cell.
RelationMatrix CellsOf(const Graph& graph) {
  RelationMatrix matrix;
  matrix.Fill('0');
  for (Vertex from = 0; from < graph.VertexCount(); ++from) {
    for (const Vertex to : graph.Successors(from)) {
      matrix.At(static_cast<int>(from) + 1, static_cast<int>(to) + 1) = '1';
    }
  }
  return matrix;
}

}  // namespace

// The components from the graph's own analyses; a graph whose vertices
// have letters is shown as the screens show a relation, with its table and
// in letters, a larger one by its vertices' names.
void ShowReports(Console& console, const Graph& graph) {
  const VertexLists connected = ConnectedComponents(graph);
  const VertexLists strong = StrongComponentsInReportOrder(graph);
  if (graph.VertexCount() > static_cast<Vertex>(kMaxVertices)) {
    const VertexNames names(graph);
    ReportComponentsByName(console, connected, names);
    ReportStrongComponentsByName(console, strong, names);
    return;
  }
  const auto vertexCount = static_cast<std::int16_t>(graph.VertexCount());
  ShowNames(console, ShownNames(graph));
  ShowRelation(console, CellsOf(graph), vertexCount);
  console.EndLine();
  ReportComponentLetters(console, connected);
  ReportStrongComponentLetters(console, strong);
}

}  // namespace graphcomp
