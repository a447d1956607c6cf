#include "shell/main_menu.h"

#include <optional>
#include <span>
#include <string>

#include "data/game_state.h"
#include "graphs/graph_screen.h"
#include "platform/cp866.h"
#include "platform/files/files.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/keys/keyboard.h"
#include "play/play_session.h"
#include "play/reasons_screen.h"
#include "policy/policy_editor.h"
#include "reports/report_selection.h"
#include "shell/play_menu.h"
#include "shell/status_panel.h"
#include "ui/hint_sets.h"
#include "ui/panels.h"
#include "ui/pictures.h"

const std::array<Rect, kMenuItems> HotSpots = {{
    {467, 43, 520, 60},    // 1 decision history
    {548, 43, 632, 59},    // 2 national accounts
    {15, 186, 110, 221},   // 3 fiscal policy
    {240, 261, 440, 276},  // 4 never reached
    {515, 191, 598, 226},  // 5 monetary policy
    {35, 309, 105, 335},   // 6 graphs
    {115, 309, 210, 335},  // 7 opens nothing
    {440, 309, 540, 335},  // 8 end
    {540, 309, 638, 335},  // 9 end
}};

// not-bug: no entry leads to item 4, so it is never highlighted.
const std::array<std::array<std::uint8_t, kMenuItems>, 4> NavTable = {{
    {0, 0, 2, 2, 1, 3, 3, 5, 5},  // Up
    {2, 1, 5, 3, 3, 9, 6, 7, 8},  // Left
    {2, 1, 5, 5, 3, 7, 8, 9, 6},  // Right
    {5, 5, 7, 7, 8, 0, 0, 0, 0},  // Down
}};

namespace {
struct MenuState {
  std::array<std::span<std::uint8_t>, kMenuItems + 1> blocks{};  // 0: background under the highlight
  int item = 7;
  bool needRefresh = true;
  bool firstDraw = true;
  bool screenLost = false;
  bool lowMemory = false;
};
MenuState menu;

const Rect& Spot(int item) { return HotSpots[static_cast<std::size_t>(item - 1)]; }

// Also the record size of the sprite's file, so that a single record is the whole image.
std::size_t SpriteSize(int item) {
  const Rect& r = Spot(item);
  return ImageSize(r.x1, r.y1, r.x2, r.y2);
}

void SaveUnderHighlight() {
  const Rect& r = Spot(menu.item);
  GetImage(r.x1, r.y1, r.x2, r.y2, menu.blocks[0]);
}

void PutSprite() { PutImage(Spot(menu.item).x1, Spot(menu.item).y1, menu.blocks[menu.item]); }

// After these items the picture is always loaded again; the policy editor tells through screenLost
// whether it is needed after items 3 and 5.
bool ReloadsPicture(int item) { return item == 1 || item == 2 || item == 6; }

void Repaint() {
  if (menu.firstDraw || ReloadsPicture(menu.item) || menu.screenLost) {
    ShowPicture("MainPic", menu.lowMemory);
    if (menu.lowMemory) ShowPictureByRows("MainPic");
    DrawDate(true);
    DrawRating(gameState.phase[kRatingElement]);
  }
  if (menu.firstDraw) {
    SaveUnderHighlight();
    menu.firstDraw = false;
  }
  PutSprite();
  DrawKeyHints(hint_sets::kMainMenu);
  DrawReasonsHint();
}

// Restores the old spot, moves, and highlights the new one.
void MoveHighlight(int item) {
  PutImage(Spot(menu.item).x1, Spot(menu.item).y1, menu.blocks[0]);
  menu.item = item;
  SaveUnderHighlight();
  PutSprite();
}

void FollowNavTable(std::uint8_t code) {
  // The cursor scan codes 72, 75, 77 and 80 become rows 0, 1, 2 and 3, the order of NavTable. Up
  // from item 7 reads row 0, index 6, and moves to item 3; a 0 in the table means no move.
  const int row = (code - 71) / 3;
  const std::uint8_t target = NavTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(menu.item - 1)];
  if (target != 0) MoveHighlight(target);
}

// Items 4 and 7 open nothing (without play mode), 8 and 9 end the menu.
void Open(int item) {
  // The item number doubles as the report mode: 1 is the decision history and 2 the list.
  if (item == 1 || item == 2) ReportSelection("", gameState.playerDir, static_cast<std::uint8_t>(item));
  // Items 3 and 5 become 0 and 1.
  if (item == 3 || item == 5) RunPolicyEditor(static_cast<std::uint8_t>((item - 3) / 2), menu.screenLost);
  if (item == 6) RunGraphScreen(gameState.playerDir);
}

// What Enter on the item leads to; in play mode items 7 and 8 move the
// game, and item 9 asks before instruments no month's end took are lost.
std::optional<MenuExit> Choose(int item) {
  if (playSession.on && item == 9) return LeaveAsked() ? std::optional(MenuExit::kLeave) : std::nullopt;
  if (!playSession.on || (item != 7 && item != 8)) {
    Open(item);
    return item == 8 || item == 9 ? std::optional(MenuExit::kLeave) : std::nullopt;
  }
  const PlayChoice choice = item == 7 ? EndMonthAsked() : ResignAsked();
  if (choice == PlayChoice::kNewMonth) menu.firstDraw = true;  // the new month's picture and panel
  return choice == PlayChoice::kCycleOver ? std::optional(MenuExit::kTitle) : std::nullopt;
}

// The item under a tap; item 4 is never reached, by a tap either.
int ItemAt(Point at) {
  for (int item = 1; item <= kMenuItems; ++item)
    if (item != 4 && Spot(item).Contains(at)) return item;
  return 0;
}

// A tap on the highlighted item chooses it, as Enter; on another it moves
// the highlight there.
std::uint8_t Tapped(int item) {
  if (item == menu.item) return key::kEnter;
  if (item != 0) MoveHighlight(item);
  return scan::kTap;
}

bool OpensScreen(int item) { return item == 1 || item == 2 || item == 3 || item == 5 || item == 6; }

bool IsCursorKey(std::uint8_t code) {
  return code == scan::kUp || code == scan::kLeft || code == scan::kRight || code == scan::kDown;
}
}  // namespace

void LoadMenuSprites() {
  for (int i = 0; i <= kMenuItems; ++i) {
    // Block 0 serves whichever spot is highlighted, so its size must cover the largest one that
    // can be.
    const std::size_t size = i == 0 ? kHotSpotBackgroundSize : SpriteSize(i);
    if (size > MaxAvail()) ShowFatalMessage("Нехватка памяти!"_cp);
    menu.blocks[static_cast<std::size_t>(i)] = HeapAlloc(size);
    if (i == 0) continue;
    const std::string name = "MainPic" + std::to_string(i);
    DosFile file;
    if (OpenForReading(file, name, size) != dos_error::kNone) {
      gameState.messageText = FileNotFoundText(name);
      ShowFatalMessage(gameState.messageText);
    }
    ReadRecords(file, menu.blocks[static_cast<std::size_t>(i)], 1);
    CloseFile(file);
  }
}

MenuExit RunMainMenu() {
  if (playSession.on) RememberMonthsPolicy();
  menu.item = 7;
  menu.needRefresh = menu.firstDraw = true;
  std::optional<MenuExit> exit;
  while (!exit) {
    if (menu.needRefresh) Repaint();
    if (playSession.on) ShowNewsDue();
    while (KeyPressed()) ReadKey();  // keys typed ahead are thrown away
    std::uint8_t code = ReadKey();
    if (code == key::kExtended || code == key::kEsc) {
      if (code == key::kExtended) code = ReadKey();
      // not-bug: an extended key whose second code is 27 acts like Esc.
      if (code == key::kEsc && menu.item != 9) MoveHighlight(9);
      else if (IsCursorKey(code)) FollowNavTable(code);
      else if (code == scan::kTap) code = Tapped(ItemAt(LastTap()));
      else if (code == scan::kF9) ShowMonthReasons();
    }
    if (code == key::kEnter) exit = Choose(menu.item);
    menu.needRefresh = (code == key::kEnter && OpensScreen(menu.item)) || menu.firstDraw;
  }
  return *exit;
}
