#include "platform/keys/sdl_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> Drain(KeyQueue& keys) {
  std::vector<std::uint8_t> out;
  while (!keys.Empty()) out.push_back(keys.Pop());
  return out;
}

SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {SDL_SCANCODE_UNKNOWN, sym, mod, 0}; }
SDL_Keysym Keypad(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {scancode, sym, mod, 0}; }

struct KeyCase {
  SDL_Keysym key;
  KeyCodes codes;
};

TEST(SdlKeys, KeysWithoutTextGiveTheirDosCodes) {
  const KeyCase cases[] = {
      {Key(SDLK_RETURN), {13}},    {Key(SDLK_KP_ENTER), {13}},    {Key(SDLK_ESCAPE), {27}},
      {Key(SDLK_BACKSPACE), {8}},  {Key(SDLK_TAB), {9}},          {Key(SDLK_UP), {0, 72}},
      {Key(SDLK_DOWN), {0, 80}},   {Key(SDLK_LEFT), {0, 75}},     {Key(SDLK_RIGHT), {0, 77}},
      {Key(SDLK_PAGEUP), {0, 73}}, {Key(SDLK_PAGEDOWN), {0, 81}}, {Key(SDLK_HOME), {0, 71}},
      {Key(SDLK_END), {0, 79}},    {Key(SDLK_INSERT), {0, 82}},   {Key(SDLK_DELETE), {0, 83}},
      {Key(SDLK_F1), {0, 59}},     {Key(SDLK_F2), {0, 60}},       {Key(SDLK_F3), {0, 61}},
      {Key(SDLK_F4), {0, 62}},     {Key(SDLK_F5), {0, 63}},       {Key(SDLK_F6), {0, 64}},
      {Key(SDLK_F7), {0, 65}},     {Key(SDLK_F8), {0, 66}},       {Key(SDLK_F9), {0, 67}},
      {Key(SDLK_F10), {0, 68}},    {Key(SDLK_F11), {0, 133}},     {Key(SDLK_F12), {0, 134}},
      // NumLock changes nothing for the grey keys.
      {Key(SDLK_UP, KMOD_NUM), {0, 72}}, {Key(SDLK_DELETE, KMOD_NUM), {0, 83}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(KeyPressCodes(c.key), c.codes) << SDL_GetKeyName(c.key.sym);
}

// With NumLock off the keypad is the keys printed under its digits; with
// NumLock on its digits arrive as typed text.
TEST(SdlKeys, KeypadWithNumLockOffIsTheNavigationKeys) {
  const KeyCase cases[] = {
      {Keypad(SDL_SCANCODE_KP_8, SDLK_KP_8), {0, 72}},   {Keypad(SDL_SCANCODE_KP_2, SDLK_KP_2), {0, 80}},
      {Keypad(SDL_SCANCODE_KP_4, SDLK_KP_4), {0, 75}},   {Keypad(SDL_SCANCODE_KP_6, SDLK_KP_6), {0, 77}},
      {Keypad(SDL_SCANCODE_KP_9, SDLK_KP_9), {0, 73}},   {Keypad(SDL_SCANCODE_KP_3, SDLK_KP_3), {0, 81}},
      {Keypad(SDL_SCANCODE_KP_7, SDLK_KP_7), {0, 71}},   {Keypad(SDL_SCANCODE_KP_1, SDLK_KP_1), {0, 79}},
      {Keypad(SDL_SCANCODE_KP_0, SDLK_KP_0), {0, 82}},   {Keypad(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), {0, 83}},
      {Keypad(SDL_SCANCODE_KP_5, SDLK_KP_5), {}},
      {Keypad(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), {}},
      {Keypad(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), {}},
      {Keypad(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM), {13}},
  };
  for (const KeyCase& c : cases)
    EXPECT_EQ(KeyPressCodes(c.key), c.codes) << SDL_GetKeyName(c.key.sym) << " mod " << c.key.mod;
}

// Keys that type text arrive as text; their key press as well would
// deliver them twice. Modifiers alone deliver nothing.
TEST(SdlKeys, TextAndModifierKeysAddNothing) {
  for (const SDL_Keycode key : {SDLK_a, SDLK_SPACE, SDLK_1, SDLK_LSHIFT, SDLK_LALT})
    EXPECT_TRUE(KeyPressCodes(Key(key)).empty()) << SDL_GetKeyName(key);
}

TEST(SdlKeys, TypedTextInCodePage866WithoutTheCharactersItLacks) {
  EXPECT_EQ(TypedTextCodes("Да ё 7"), (KeyCodes{0x84, 0xA0, ' ', 0xF1, ' ', '7'}));
  EXPECT_EQ(TypedTextCodes("€a😀Я"), (KeyCodes{'a', 0x9F}));
}

// The clock in milliseconds from a press at time 1000.
constexpr std::uint64_t kPress = 1000;

std::vector<std::uint8_t> DeliveredAt(KeyRepeat& repeat, std::uint64_t now) {
  KeyQueue keys;
  repeat.Deliver(now, keys);
  return Drain(keys);
}

TEST(KeyRepeat, HeldKeyRepeatsAfterHalfASecondThenElevenTimesASecond) {
  KeyRepeat repeat;
  repeat.Press(SDL_SCANCODE_DOWN, {0, 80}, kPress);
  const KeyCodes once = {0, 80}, none = {};
  EXPECT_EQ(DeliveredAt(repeat, kPress + 499), none);
  EXPECT_EQ(DeliveredAt(repeat, kPress + 500), once);
  EXPECT_EQ(DeliveredAt(repeat, kPress + 591), none);
  EXPECT_EQ(DeliveredAt(repeat, kPress + 592), once);
  EXPECT_EQ(repeat.NextDue(), kPress + 684);
  // A key that types text repeats the text it typed.
  repeat.Press(SDL_SCANCODE_A, {}, kPress);
  repeat.AddCodes({'a'});
  EXPECT_EQ(DeliveredAt(repeat, kPress + 500), (KeyCodes{'a'}));
}

TEST(KeyRepeat, OnlyTheKeyPressedLastRepeatsUntilReleased) {
  KeyRepeat repeat;
  repeat.Press(SDL_SCANCODE_UP, {0, 72}, kPress);
  repeat.Release(SDL_SCANCODE_DOWN);  // another key let go: no change
  EXPECT_EQ(repeat.NextDue(), kPress + 500);
  repeat.Press(SDL_SCANCODE_LSHIFT, {}, kPress + 100);  // a key without codes stops it
  EXPECT_EQ(repeat.NextDue(), std::nullopt);
  repeat.Press(SDL_SCANCODE_LEFT, {0, 75}, kPress + 200);
  repeat.Release(SDL_SCANCODE_LEFT);
  EXPECT_EQ(repeat.NextDue(), std::nullopt);
  EXPECT_TRUE(DeliveredAt(repeat, kPress + 5000).empty());
}

// A busy program finds the repeats that fell due meanwhile, no more than
// the keyboard buffer holds, and the next one still in step.
TEST(KeyRepeat, RepeatsDueWhileBusyAreQueuedUpToTheBufferSize) {
  KeyRepeat repeat;
  repeat.Press(SDL_SCANCODE_RIGHT, {0, 77}, kPress);
  EXPECT_EQ(DeliveredAt(repeat, kPress + 500 + 2 * 92).size(), 3u * 2);
  EXPECT_EQ(DeliveredAt(repeat, kPress + 500 + 100 * 92 + 5).size(), 15u * 2);
  EXPECT_EQ(repeat.NextDue(), kPress + 500 + 101 * 92);
}

}  // namespace
