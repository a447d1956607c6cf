#include "start/title_screen.h"

#include <array>

#include "data/game_state.h"
#include "data/registry.h"
#include "platform/cp866.h"
#include "platform/graphics/graphics.h"
#include "platform/heap.h"
#include "platform/keys/keyboard.h"
#include "play/play_session.h"
#include "play/scenario_menu.h"
#include "start/game_files.h"
#include "start/history_screen.h"
#include "start/player_editor.h"
#include "start/player_modes.h"
#include "ui/hint_sets.h"
#include "ui/list_menu.h"
#include "ui/panels.h"
#include "ui/pictures.h"

namespace {
constexpr int kTitlePause = 2000;  // ms the title picture stays up

constexpr Rect kWholeScreen = {0, 0, kMaxX, kMaxY};
constexpr std::uint8_t kPanelColour = 8, kShadowColour = 0, kHeadingColour = 7, kDotsColour = 1;

// A panel and the two bars of its shadow, right and below.
struct ShadowedPanel {
  Rect panel;
  std::array<Rect, 2> shadow;
  // Must enclose the panel and both bars: leaving the mode menu repaints just this area, and the
  // history mode saves and restores just this area.
  Rect all;  // the panel with its shadow
};
constexpr ShadowedPanel kPlayerPanel = {.panel = {40, 90, 260, 275},
                                        .shadow = {{{261, 100, 271, 285}, {50, 276, 260, 285}}},
                                        .all = {40, 90, 271, 285}};
constexpr ShadowedPanel kModePanel = {.panel = {360, 145, 600, 205},
                                      .shadow = {{{601, 155, 611, 215}, {370, 206, 600, 215}}},
                                      .all = {360, 145, 611, 215}};

constexpr auto kHeading = "ИМЯ ПРЕЗИДЕНТА"_cp;
constexpr int kHeadingTop = 105, kHeadingLeft = 50, kHeadingRight = 250;

// Nine rows, 15 pixels from one top to the next; the last ends at 260, inside the panel's bottom
// edge at 275. A longer list needs more rows here and a taller panel.
constexpr GridCoords kPlayerGrid = {
    .columns = {{{50, 250}}},
    .rows = {{{130, 140}, {145, 155}, {160, 170}, {175, 185}, {190, 200}, {205, 215}, {220, 230}, {235, 245}, {250, 260}}}};
constexpr GridCoords kModeGrid = {.columns = {{{370, 590}}}, .rows = {{{155, 165}, {170, 180}, {185, 195}}}};

// The player list and the mode menu differ only in the length of their captions.
constexpr MenuStyle kListStyle = TitleListStyle(kPlayerRecordSize, 1);
constexpr MenuStyle kModeStyle = TitleListStyle(27, 1);
constexpr KeySet kListKeys = {key::kEnter, key::kEsc, key::kSpace, scan::kInsert, scan::kDelete};
constexpr KeySet kModeKeys = {key::kEnter, key::kEsc};

constexpr std::uint8_t kHistoryMode = 2;  // between a new cycle and the saved game
constexpr std::array<ShortString<26>, 3> kModeCaptions = {
    "Новый президентский цикл"_cp, "История Президента"_cp, "Вызов сохраненной игры"_cp};
// The fill equals the panel's colour, so a mode that is not open shows as plain text without a
// cell of its own.
constexpr PanelStyle kDisabledModeStyle = {.fill = 8,
                                           .textColour = 7,
                                           .shadowWidth = 0,
                                           .shadowColour = 0,
                                           .font = 0,
                                           .charSize = 1,
                                           .textLeft = 5,
                                           .marginTop = kSpreadEvenly,
                                           .marginBottom = kSpreadEvenly,
                                           .lineCount = 1,
                                           .lineStride = 27};

constexpr Rect kQuitRect = {330, 140, 600, 190};
constexpr PanelStyle kQuitStyle = {.fill = 7,
                                   .textColour = 0,
                                   .shadowWidth = 9,
                                   .shadowColour = 0,
                                   .font = 0,
                                   .charSize = 1,
                                   .textLeft = 0,
                                   .marginTop = 10,
                                   .marginBottom = 35,
                                   .lineCount = 1,
                                   .lineStride = 26};
constexpr std::uint8_t kQuitButtons[4] = {12, 15, 8, 7};
constexpr ShortString<25> kQuitQuestion = "ВЫ ХОТИТЕ ЗАКОНЧИТЬ ИГРУ?"_cp;
constexpr ShortString<25> kRemoveQuestion = "ВЫ ХОТИТЕ УДАЛИТЬ ИГРОКА?"_cp;

// Lives for one run of the title screen. Rows count from 1, so the record of list row 3 is
// registry.players[2]; both grids have a single column and share the column field.
struct Title {
  MenuStyle listStyle = kListStyle;
  MenuStyle modeStyle = kModeStyle;
  std::uint8_t listRow = 1, modeRow = 1, column = 1;
  // True at first and whenever other hints may stand on the screen; the outer loop draws the
  // list's hints and clears it.
  bool hintsDue = true;
};

void ShowTitlePicture() {
  if (FileExists("TITLESCR")) {
    bool lowMemory = false;
    ShowPicture("TITLESCR", lowMemory);
    // The picture did not fit in memory as a whole, so it is drawn again row by row.
    if (lowMemory) ShowPictureByRows("TITLESCR");
  } else {
    // The caller has put the text into messageText beforehand. The flags do not wait for a key: a
    // missing picture only shows this box during the title pause, and the program goes on.
    ShowMessage(message_flag::kInnerFrame, kStandardFrameColour, kStandardMessageRect, kStandardMessageStyle,
                LineAddress(gameState.messageText));
  }
}

// Blue dots on black.
void PaintBackground(const Rect& r) {
  SetFillSolid(0);
  Bar(r.x1, r.y1, r.x2, r.y2);
  SetFillPattern(HalftonePattern, kDotsColour);
  Bar(r.x1, r.y1, r.x2, r.y2);
}

void DrawShadowedPanel(const ShadowedPanel& p) {
  SetFillSolid(kPanelColour);
  Bar(p.panel.x1, p.panel.y1, p.panel.x2, p.panel.y2);
  SetFillSolid(kShadowColour);
  for (const Rect& s : p.shadow) Bar(s.x1, s.y1, s.x2, s.y2);
}

void DrawPlayerPanel() {
  DrawShadowedPanel(kPlayerPanel);
  SetTextStyle(0, TextDirection::Horizontal, 1);
  SetColor(kHeadingColour);
  // Centred between the two edges: the sum of 50 and 250 less the text's width, halved, is the
  // left end of the text.
  OutTextXY((kHeadingLeft + kHeadingRight - TextWidth(kHeading)) / 2, kHeadingTop, kHeading);
}

// The history over the whole screen, then the title screen as it was.
void RunHistoryMode(Title& t) {
  const Rect& r = kPlayerPanel.all;
  // The area is 232 by 196 pixels, both edges included. The copy needs one unbroken block, so the
  // size is compared with MaxAvail before the allocation.
  const std::size_t size = ImageSize(r.x1, r.y1, r.x2, r.y2);
  if (size > MaxAvail()) ShowFatalMessage("Нехватка памяти!"_cp);
  const std::span<std::uint8_t> saved = HeapAlloc(size);
  GetImage(r.x1, r.y1, r.x2, r.y2, saved);
  ShowHistory();  // it closes the history file
  // The order matters: the background covers the whole screen, so the saved panel can go back only
  // after it. The mode panel is not saved, because the loop in RunModeMenu draws it anew on its
  // next turn.
  ClearDevice();
  PaintBackground(kWholeScreen);
  PutImage(r.x1, r.y1, saved);
  HeapFree(saved);
  t.hintsDue = true;
}

// The modes for the player; true when a game has been loaded.
bool RunModeMenu(Title& t, PlayerRecord& player) {
  t.modeRow = 1;
  for (;;) {
    DrawShadowedPanel(kModePanel);
    const int modes = AvailableModes(player);
    t.modeStyle.rows = static_cast<std::uint8_t>(modes);
    for (int i = modes + 1; i <= 3; ++i)
      DrawPanel(CellRect(static_cast<std::uint8_t>(i), 1, 1, kModeGrid), kDisabledModeStyle, SolidPattern,
                LineAddress(kModeCaptions[static_cast<std::size_t>(i - 1)]));
    t.modeStyle.redraw = 1;
    DrawKeyHints(hint_sets::kModeMenu);
    const std::uint8_t code = RunListMenu(t.modeStyle, SolidPatternPair, t.modeRow, t.column,
                                          LineAddress(kModeCaptions[0]), kModeGrid, kModeKeys, kAllCellsOrdinary);
    if (code == key::kEsc) {
      const Rect& r = kModePanel.all;
      SetFillPattern(HalftonePattern, kDotsColour);
      Bar(r.x1, r.y1, r.x2, r.y2);
      t.hintsDue = true;
      return false;
    }
    if (playSession.on && t.modeRow != kHistoryMode) {
      // The model prepares a new cycle of the scenario chosen; the player
      // is taken for this run.
      std::optional<CycleSetup> setup;
      if (t.modeRow == 1 && !(setup = ChooseCycleSetup())) continue;
      if (!BeginPlaying(t.listRow - 1, setup)) continue;
      OpenHistory(false);
      LoadGame(playSession.slot.record);  // as the registry holds it now
      return true;
    }
    OpenHistory(EnterPlayerDirectory(player));
    if (t.modeRow != kHistoryMode) {
      LoadGame(player);
      return true;
    }
    RunHistoryMode(t);
  }
}

// Any answer but yes counts as no.
bool Asked(const ShortString<25>& question) {
  return AskConfirm(kQuitRect, kQuitStyle, kQuitButtons, LineAddress(question)) == confirm_result::kYes;
}

// Ins, Space or Del in play mode; the list is drawn afresh afterwards.
void EditPlayers(Title& t, std::uint8_t code) {
  const PlayerListLook look = {.grid = kPlayerGrid, .style = t.listStyle};
  // Kept as it is when the removal is declined.
  int rows = t.listStyle.rows;
  if (code == scan::kInsert) rows = InsertPlayer(look, t.listRow);
  else if (registry.records == 0) return;
  else if (code == key::kSpace) rows = RenameListedPlayer(look, t.listRow);
  else if (Asked(kRemoveQuestion)) rows = RemoveListedPlayer(t.listRow);
  // The whole panel is cleared first: when five rows become four, the menu no longer draws the
  // fifth cell, and the old name would stay there.
  DrawPlayerPanel();
  t.listStyle.rows = static_cast<std::uint8_t>(rows);
  t.listStyle.redraw = 1;
}
}  // namespace

bool RunTitleScreen(PlayerEditing editing) {
  SetBkColor(0);
  gameState.messageText = FileNotFoundText("TITLESCR");
  ShowTitlePicture();
  // The registry is read while the title picture is up; the pause starts after that.
  const int rows = LoadRegistry();
  Delay(kTitlePause);
  PaintBackground(kWholeScreen);
  DrawPlayerPanel();
  Title t;
  t.listStyle.rows = static_cast<std::uint8_t>(rows);
  bool quit = false, done = false;
  while (!done) {
    if (t.hintsDue) DrawKeyHints(hint_sets::kPlayerList);
    t.hintsDue = false;
    const std::uint8_t code = RunListMenu(t.listStyle, SolidPatternPair, t.listRow, t.column,
                                          LineAddress(registry.players[0].name), kPlayerGrid, kListKeys,
                                          kAllCellsOrdinary);
    // The rows stay on the screen between runs of the menu; only EditPlayers asks for them to be
    // drawn again.
    t.listStyle.redraw = 0;
    // A reference, not a copy: a directory number chosen in EnterPlayerDirectory lands in the
    // registry's own record and is seen by the next AvailableModes.
    PlayerRecord& player = registry.players[static_cast<std::size_t>(t.listRow - 1)];
    if (code == key::kEnter && !player.name.empty()) {
      done = RunModeMenu(t, player);
    } else if (code == key::kEsc) {
      // A refusal sets both to false and the list goes on.
      quit = done = Asked(kQuitQuestion);
    } else if (editing == PlayerEditing::kOn) {
      // not-bug: the list ends on the plain letters R and S as on Ins and
      // Del (codes 82 and 83), so they add and remove players too.
      EditPlayers(t, code);
    }
    // not-bug: without play mode Space, Ins and Del end the list and change
    // nothing, though the hints name them; players are kept outside this
    // program.
  }
  CloseRegistry();
  return quit;
}
