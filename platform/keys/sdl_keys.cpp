/*
 * Maps an SDL key press to a DosKey and takes its codes from the table shared with the browser's
 * keys. The keypad is tried first, by scancode, and then the other keys by key code.
 */
#include "platform/keys/sdl_keys.h"

namespace {

struct SdlKey {
  SDL_Keycode sym;
  DosKey key;
};

constexpr SdlKey kSdlKeys[] = {
    {SDLK_RETURN, DosKey::kEnter},  {SDLK_KP_ENTER, DosKey::kEnter}, {SDLK_ESCAPE, DosKey::kEsc},
    {SDLK_BACKSPACE, DosKey::kBackspace}, {SDLK_TAB, DosKey::kTab},
    {SDLK_UP, DosKey::kUp},         {SDLK_DOWN, DosKey::kDown},      {SDLK_LEFT, DosKey::kLeft},
    {SDLK_RIGHT, DosKey::kRight},   {SDLK_PAGEUP, DosKey::kPgUp},    {SDLK_PAGEDOWN, DosKey::kPgDn},
    {SDLK_HOME, DosKey::kHome},     {SDLK_END, DosKey::kEnd},        {SDLK_INSERT, DosKey::kInsert},
    {SDLK_DELETE, DosKey::kDelete},
    {SDLK_F1, DosKey::kF1},   {SDLK_F2, DosKey::kF2},   {SDLK_F3, DosKey::kF3},   {SDLK_F4, DosKey::kF4},
    {SDLK_F5, DosKey::kF5},   {SDLK_F6, DosKey::kF6},   {SDLK_F7, DosKey::kF7},   {SDLK_F8, DosKey::kF8},
    {SDLK_F9, DosKey::kF9},   {SDLK_F10, DosKey::kF10}, {SDLK_F11, DosKey::kF11}, {SDLK_F12, DosKey::kF12},
};

// The scancode names the physical key, whatever NumLock makes of it; the label is what
// KeypadKeyWithoutNumLock looks up.
struct SdlKeypadKey {
  SDL_Scancode scancode;
  char label;
};

constexpr SdlKeypadKey kSdlKeypad[] = {
    {SDL_SCANCODE_KP_0, '0'}, {SDL_SCANCODE_KP_1, '1'}, {SDL_SCANCODE_KP_2, '2'}, {SDL_SCANCODE_KP_3, '3'},
    {SDL_SCANCODE_KP_4, '4'}, {SDL_SCANCODE_KP_5, '5'}, {SDL_SCANCODE_KP_6, '6'}, {SDL_SCANCODE_KP_7, '7'},
    {SDL_SCANCODE_KP_8, '8'}, {SDL_SCANCODE_KP_9, '9'}, {SDL_SCANCODE_KP_PERIOD, '.'},
};

}  // namespace

KeyCodes KeyPressCodes(const SDL_Keysym& key) {
  for (const SdlKeypadKey& keypad : kSdlKeypad) {
    // With NumLock on, a keypad digit matches no row here or in kSdlKeys, so it gives no codes and
    // its character comes as text.
    if (keypad.scancode != key.scancode || (key.mod & KMOD_NUM) != 0) continue;
    const std::optional<DosKey> navigation = KeypadKeyWithoutNumLock(keypad.label);
    // Keypad 5 has no navigation key and ends here with no codes.
    return navigation ? DosKeyCodes(*navigation) : KeyCodes{};
  }
  for (const SdlKey& entry : kSdlKeys)
    if (entry.sym == key.sym) return DosKeyCodes(entry.key);
  return {};
}
