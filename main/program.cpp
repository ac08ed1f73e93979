/*
 * Runs a keyboard session over one relation: a banner, a first entry of the relation, then rounds
 * of menu, key and action until Esc. The matrix and its vertex count live in RunProgram and are
 * passed by reference, so a relation entered from the menu replaces the one that later rounds show
 * and report on. Screen output and key input both go through the Console that the caller supplies.
 */
#include "main/program.h"

#include <cstdint>

#include "analysis/components.h"
#include "relation/relation.h"
#include "relation/relation_entry.h"

namespace graphcomp {
namespace {

constexpr KeyCode kMenuConnected = '1';
constexpr KeyCode kMenuStrong = '2';
constexpr KeyCode kMenuEnterAgain = '3';
// The menu key before any has been taken: no key of the menu.
constexpr KeyCode kNoMenuKeyYet = 0;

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

void ShowMenu(Console& console) {
  // The header carries the word "Menu" in Cyrillic, in code page 866.
  constexpr const char* kMenuLines[] = {
      "= \x8C\xA5\xAD\xEE ================",
      "  1:   Poisk svyaznyh komponent Grafa",
      "  2:   Poisk silno svyaznyh komponent orientirovanogo grafa ",
      "  3:   Vvesti binarnoe otnowenie snovo",
      "Esc:   Vyhod",
      "=======================",
  };
  for (const char* line : kMenuLines) {
    console.WriteText(line);
    console.EndLine();
  }
  console.WriteText("->");
}

// Takes every key that is waiting, echoing each, and returns the last.
KeyCode TakeMenuKeys(Console& console) {
  // Blocks for input first, so the loop below normally finds a key. With '1', Esc and '2' waiting,
  // all three are echoed but '2' is returned, so that Esc does not end the program.
  console.WaitForKey();
  KeyCode menuKey = kNoMenuKeyYet;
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

void Act(Console& console, KeyCode menuKey, RelationMatrix& matrix, std::int16_t& vertexCount) {
  switch (menuKey) {
    case kMenuConnected:
      ReportComponents(console, matrix, vertexCount);
      break;
    case kMenuStrong:
      ReportStrongComponents(console, matrix, vertexCount);
      break;
    case kMenuEnterAgain:
      EnterRelation(console, matrix, vertexCount);
      ShowRelation(console, matrix, vertexCount);
      break;
    // Esc, kNoMenuKeyYet and keys off the menu change nothing here; RunProgram's loop condition
    // alone decides whether the menu returns.
    default:
      break;
  }
}

}  // namespace

void RunProgram(Console& console) {
  RelationMatrix matrix;
  std::int16_t vertexCount = 0;

  ShowStartBanner(console);
  // Cells start as the character '0', not the number 0. Menu key 3 does no such fill before it
  // calls EnterRelation again.
  matrix.Fill('0');
  EnterRelation(console, matrix, vertexCount);
  ShowRelation(console, matrix, vertexCount);
  console.EndLine();

  KeyCode menuKey = kNoMenuKeyYet;
  do {
    ShowMenu(console);
    menuKey = TakeMenuKeys(console);
    // Any key but Esc shows the current table before it acts, so key 3 shows the old relation,
    // takes the new one, then shows that.
    if (menuKey != kKeyEsc) ShowRelation(console, matrix, vertexCount);
    console.EndLine();
    Act(console, menuKey, matrix, vertexCount);
  } while (menuKey != kKeyEsc);

  ShowClosingBanner(console);
}

}  // namespace graphcomp
