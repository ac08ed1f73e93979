// The program's screens: every text it shows, written to a Console. The
// start and closing banners, the number prompt, the entry of the relation and
// its table, the reports of menu keys 1 and 2, the menu and its loop, and the
// menu's part of the help text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "relation/graph.h"
#include "relation/relation.h"

namespace graphcomp {

// Asks with `prompt` until the reply is a number from `low` to `high` (`low`
// at most `high`), and returns it. Each refused reply gets one message line
// and the whole prompt again.
std::int16_t ReadBoundedInt(Console& console, std::int16_t low, std::int16_t high,
                            std::string_view prompt);

// Asks for the number of vertices (1 to 26), then for each vertex its row of
// "0" and "1", one character per vertex, asking again for the same vertex
// after a refused row. Sets `vertexCount` first; writes only the cells of
// rows and columns 1..vertexCount, and returns with all of them accepted.
void EnterRelation(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount);

// The relation as a table: a title, the vertex letters as column heads, and
// a line per vertex with its letter and its cells. Reads only the cells of
// rows and columns 1..vertexCount.
void ShowRelation(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

// The legend of a relation whose input named its vertices: a line per
// vertex, "a = alice", in vertex order (names[i] names vertex i+1). A name
// is shown as it stands when it is valid UTF-8 without any control
// character or invisible formatting (a bidirectional override, a zero-width
// space, a line separator: text/utf8.h); any other name is shown escaped
// as the program's messages show text from outside (text/messages.h),
// so that no name can move the cursor, split its line, or reorder or hide
// what a person reads.
std::vector<std::string> NameLegend(std::span<const std::string> names);

// The legend's lines on the console, in UTF-8 (Console::WriteUtf8Line);
// nothing when there are no names.
void ShowNames(Console& console, std::span<const std::string> names);

// Menu action "1": the count line and one line per connected component.
void ReportComponents(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

// Menu action "2": one line per strongly connected component of two or more
// vertices, then the line of the single-vertex components, then an empty line.
void ReportStrongComponents(Console& console, const RelationMatrix& matrix,
                            std::int16_t vertexCount);

// One item of the menu. The menu lines, the choice of a key and the menu's
// part of --help are all read from the one list of items.
struct MenuItem {
  KeyCode key;                // the key that chooses it
  std::string_view keyName;   // the key as the menu and --help name it
  std::string_view label;     // the menu line's text, code page 866
  std::string_view helpText;  // what --help says it does
  // What it does after the relation's table; null for an item that only ends
  // the menu loop.
  void (*action)(Console& console, RelationMatrix& matrix, std::int16_t& vertexCount);
};

// The menu's items in the order the menu lists them.
std::span<const MenuItem> MenuItems();

// "Menu keys:" and the menu's items, for the help text.
std::string MenuKeysHelp();

// Runs the program on `console` and returns after the closing banner. The
// console's BreakPressed and ConsoleClosed pass through.
void RunProgram(Console& console);

// The same with `first` (cells 1..vertexCount) in place of the first typed
// relation: after the start banner, the legend of its vertices' names when
// its file named them, then its table and the menu. The legend stands above
// the first table only: a relation entered anew with key 3 has no names.
void RunProgram(Console& console, const RelationMatrix& first, std::int16_t vertexCount,
                std::span<const std::string> names = {});

// The text report of a graph. Up to 26 vertices it is what the screen shows
// of the relation after menu key 1 (its table and the connected
// components), then the strongly connected components as key 2 shows them
// after the table; first the legend of the names, when the input named the
// vertices. A larger graph has no table, which would not fit a screen: the
// two reports alone, in the same words, with each vertex shown by its name
// (escaped as the legend escapes it) or, when the input named none, by its
// number from 0; the names of a strong component are separated by spaces.
void ShowReports(Console& console, const Graph& graph);

}  // namespace graphcomp
