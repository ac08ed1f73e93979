#include "main/program.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "analysis/components.h"
#include "relation/relation.h"
#include "relation/relation_entry.h"

namespace graphcomp {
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

void RunProgram(Console& console, const RelationMatrix& first, std::int16_t vertexCount) {
  RelationMatrix matrix = first;
  ShowStartBanner(console);
  RunMenu(console, matrix, vertexCount);
}

std::span<const MenuItem> MenuItems() { return kMenuItems; }

void ShowReports(Console& console, const RelationMatrix& matrix, std::int16_t vertexCount) {
  ShowRelation(console, matrix, vertexCount);
  console.EndLine();
  ReportComponents(console, matrix, vertexCount);
  ReportStrongComponents(console, matrix, vertexCount);
}

}  // namespace graphcomp
