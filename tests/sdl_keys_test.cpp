#include "platform/sdl_keys.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Drain(KeyQueue& keys) {
  std::vector<std::uint8_t> out;
  while (!keys.Empty()) out.push_back(keys.Pop());
  return out;
}

std::vector<std::uint8_t> CodesOf(SDL_Keycode key) {
  KeyQueue keys;
  QueueKeyPress(key, keys);
  return Drain(keys);
}

struct KeyCase {
  SDL_Keycode key;
  std::vector<std::uint8_t> codes;
};

TEST(SdlKeys, KeysWithoutTextGiveTheirDosCodes) {
  const KeyCase cases[] = {
      {SDLK_RETURN, {13}},    {SDLK_KP_ENTER, {13}},    {SDLK_ESCAPE, {27}},
      {SDLK_BACKSPACE, {8}},  {SDLK_TAB, {9}},          {SDLK_UP, {0, 72}},
      {SDLK_DOWN, {0, 80}},   {SDLK_LEFT, {0, 75}},     {SDLK_RIGHT, {0, 77}},
      {SDLK_PAGEUP, {0, 73}}, {SDLK_PAGEDOWN, {0, 81}}, {SDLK_HOME, {0, 71}},
      {SDLK_END, {0, 79}},    {SDLK_INSERT, {0, 82}},   {SDLK_DELETE, {0, 83}},
      {SDLK_F1, {0, 59}},     {SDLK_F2, {0, 60}},       {SDLK_F3, {0, 61}},
      {SDLK_F4, {0, 62}},     {SDLK_F5, {0, 63}},       {SDLK_F6, {0, 64}},
      {SDLK_F7, {0, 65}},     {SDLK_F8, {0, 66}},       {SDLK_F9, {0, 67}},
      {SDLK_F10, {0, 68}},    {SDLK_F11, {0, 133}},     {SDLK_F12, {0, 134}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(CodesOf(c.key), c.codes) << SDL_GetKeyName(c.key);
}

// Keys that type text arrive as text; queueing their key press as well
// would deliver them twice. Modifiers alone deliver nothing.
TEST(SdlKeys, TextAndModifierKeysAddNothing) {
  for (const SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_KP_8, SDLK_LSHIFT, SDLK_LALT})
    EXPECT_TRUE(CodesOf(key).empty()) << SDL_GetKeyName(key);
}

TEST(SdlKeys, KeysAndTextQueueInOrder) {
  KeyQueue keys;
  QueueTypedText("Да", keys);
  QueueKeyPress(SDLK_DOWN, keys);
  QueueTypedText("ё 7", keys);
  QueueKeyPress(SDLK_RETURN, keys);
  EXPECT_EQ(Drain(keys), (std::vector<std::uint8_t>{0x84, 0xA0, 0, 80, 0xF1, ' ', '7', 13}));
}

TEST(SdlKeys, TypedCharactersWithoutCodePage866CodeAreDropped) {
  KeyQueue keys;
  QueueTypedText("€a😀Я", keys);
  EXPECT_EQ(Drain(keys), (std::vector<std::uint8_t>{'a', 0x9F}));
}

}  // namespace
