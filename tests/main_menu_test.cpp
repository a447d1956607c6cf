// The main menu's keys, highlight moves and repaint rules.
#include <filesystem>
#include <map>

#include "data/game_state.h"
#include "platform/keys/keyboard.h"
#include "tests/menu_world.h"

namespace {
enum class K { Up, Left, Right, Down, Esc, Enter };

// The navigation as the menu must follow it: item -> {Up, Left, Right, Down};
// 0 where the key does nothing.
const std::map<int, std::array<int, 4>> kExpectedMoves = {
    {1, {0, 2, 2, 5}}, {2, {0, 1, 1, 5}}, {3, {2, 5, 5, 7}}, {5, {1, 3, 3, 8}},
    {6, {3, 9, 7, 0}}, {7, {3, 6, 8, 0}}, {8, {5, 7, 9, 0}}, {9, {5, 8, 6, 0}},
};
// A way to each reachable item from item 7, where the menu starts.
const std::map<int, std::vector<K>> kPathTo = {
    {7, {}}, {3, {K::Up}}, {2, {K::Up, K::Up}}, {1, {K::Up, K::Up, K::Left}}, {5, {K::Up, K::Left}},
    {6, {K::Left}}, {8, {K::Right}}, {9, {K::Esc}},
};
}  // namespace

class MainMenuTest : public MenuWorldTest {
 protected:
  void Press(K k) {
    switch (k) {
      case K::Up: backend.ScriptExtended(scan::kUp); break;
      case K::Left: backend.ScriptExtended(scan::kLeft); break;
      case K::Right: backend.ScriptExtended(scan::kRight); break;
      case K::Down: backend.ScriptExtended(scan::kDown); break;
      case K::Esc: backend.Script(key::kEsc); break;
      case K::Enter: backend.Script(key::kEnter); break;
    }
  }

  // Runs the menu on the scripted keys; the highlighted item at every wait.
  // Returns early when the menu ends.
  std::vector<int> Walk() {
    std::vector<int> seen;
    backend.onWait = [&](const Screen& frame) {
      const std::vector<int> items = Highlighted(frame);
      ASSERT_EQ(items.size(), 1u);
      seen.push_back(items[0]);
    };
    LoadMenuSprites();
    try {
      RunMainMenu();
      seen.push_back(-1);  // the menu ended
    } catch (const ScriptExhausted&) {
    }
    return seen;
  }
};

TEST_F(MainMenuTest, CursorKeysFollowTheNavigationTable) {
  const K keys[] = {K::Up, K::Left, K::Right, K::Down};
  for (const auto& [item, moves] : kExpectedMoves) {
    for (int k = 0; k < 4; ++k) {
      SetUp();
      for (const K step : kPathTo.at(item)) Press(step);
      Press(keys[k]);
      const std::vector<int> seen = Walk();
      ASSERT_EQ(seen.size(), kPathTo.at(item).size() + 2);
      EXPECT_EQ(seen[seen.size() - 2], item);
      EXPECT_EQ(seen.back(), moves[k] == 0 ? item : moves[k]) << "item " << item << " key " << k;
    }
  }
}

TEST_F(MainMenuTest, EscMovesToItemNineAndEnterThereEnds) {
  backend.Script(key::kEsc);
  backend.Script(key::kEsc);  // on item 9 it does nothing
  backend.Script(key::kEnter);
  EXPECT_EQ(Walk(), (std::vector<int>{7, 9, 9, -1}));
  SetUp();
  backend.ScriptExtended(scan::kRight);
  backend.Script(key::kEnter);  // item 8 ends too
  EXPECT_EQ(Walk(), (std::vector<int>{7, 8, -1}));
}

TEST_F(MainMenuTest, PlainLettersDoNotMoveButAnExtendedEscDoes) {
  for (const char c : {'H', 'K', 'M', 'P'}) backend.Script(static_cast<std::uint8_t>(c));
  backend.ScriptExtended(key::kEsc);
  EXPECT_EQ(Walk(), (std::vector<int>{7, 7, 7, 7, 7, 9}));
}

TEST_F(MainMenuTest, EnterOnItemSevenRepaintsNothing) {
  backend.Script(key::kEnter);
  int framesAtFirstWait = -1;
  backend.onWait = [&](const Screen&) {
    if (framesAtFirstWait < 0) framesAtFirstWait = backend.framesPresented;
    else EXPECT_EQ(backend.framesPresented, framesAtFirstWait);
  };
  LoadMenuSprites();
  EXPECT_THROW(RunMainMenu(), ScriptExhausted);
}

TEST_F(MainMenuTest, MovesAndPolicyItemsNeverReloadThePicture) {
  // Once the menu is drawn the picture is gone: a reload would fail.
  backend.onWait = [&](const Screen&) { std::filesystem::remove(dir / "MainPic"); };
  // Each policy editor is left at once with Esc.
  for (const K k : {K::Up, K::Enter, K::Esc, K::Left, K::Enter, K::Esc, K::Right, K::Down, K::Esc, K::Enter})
    Press(k);
  LoadMenuSprites();
  EXPECT_EQ(Run([] { RunMainMenu(); }), -1);
  // Item 6 paints over the whole display, so the menu reloads its picture.
  SetUp();
  backend.onWait = [&](const Screen&) { std::filesystem::remove(dir / "MainPic"); };
  Press(K::Left);
  Press(K::Enter);
  Press(K::Esc);  // leaves the graph screen
  LoadMenuSprites();
  EXPECT_EQ(Run([] { RunMainMenu(); }), 2);
  EXPECT_NE(backend.errors.find("Runtime error 2: MainPic:"), std::string::npos);
}

TEST_F(MainMenuTest, AnEditorThatLostTheScreenMakesTheMenuReloadIt) {
  // Room for the sprites and the picture row by row, not for the editor's
  // two saved halves.
  HeapReset(60000);
  backend.onWait = [&](const Screen&) { std::filesystem::remove(dir / "MainPic"); };
  for (const K k : {K::Up, K::Enter, K::Esc}) Press(k);
  LoadMenuSprites();
  EXPECT_EQ(Run([] { RunMainMenu(); }), 2);
}

TEST_F(MainMenuTest, KeysTypedAheadAreDiscarded) {
  int waits = 0;
  backend.onWait = [&](const Screen&) {
    if (waits++ == 0) {
      backend.TypeAhead(0);
      backend.TypeAhead(scan::kLeft);
    }
  };
  backend.ScriptExtended(scan::kRight);  // on item 7: to 8
  LoadMenuSprites();
  EXPECT_THROW(RunMainMenu(), ScriptExhausted);
  EXPECT_EQ(Highlighted(TheScreen()), std::vector<int>{8});
}

TEST_F(MainMenuTest, SpriteFailuresEndTheProgram) {
  struct Case {
    const char* file;
    int bytes;  // the file cut to this length; -1 removes it
    std::size_t heap;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"MainPic5", -1, 400 * 1024, 22, "\x94\xA0\xA9\xAB MainPic5 \xAD\xA5 \xAD\xA0\xA9\xA4\xA5\xAD"},
      {"MainPic3", 1733, 400 * 1024, 100, ""},
      // Room for the background and the first two sprites only.
      {"MainPic1", 510, 1800 + 510 + 754 + 1733, 22, ""},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.bytes < 0) std::filesystem::remove(dir / c.file);
    else std::filesystem::resize_file(dir / c.file, static_cast<std::uintmax_t>(c.bytes));
    HeapReset(c.heap);
    gameState.messageText = {};
    backend.Script(key::kEnter);
    EXPECT_EQ(Run([] { LoadMenuSprites(); }), c.exitCode) << c.file;
    EXPECT_EQ(std::string(gameState.messageText.view()), c.message) << c.file;
  }
}
