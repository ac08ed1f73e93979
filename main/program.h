// The whole life of the program: the start banner, the first entry of the
// relation, the menu loop and the closing banner; and the screens of the
// reports alone, for a relation given in a file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"
#include "relation/relation.h"

namespace graphcomp {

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

// Runs the program on `console` and returns after the closing banner. The
// console's BreakPressed and ConsoleClosed pass through.
void RunProgram(Console& console);

// The same with `first` (cells 1..vertexCount) in place of the first typed
// relation: after the start banner, its table and the menu.
void RunProgram(Console& console, const RelationMatrix& first, std::int16_t vertexCount);

// What the screen shows of the relation after menu key 1 (its table and the
// connected components), then the strongly connected components as key 2
// shows them after the table.
void ShowReports(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount);

}  // namespace graphcomp
