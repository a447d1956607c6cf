#include "ui/hint_sets.h"

#include "platform/keys/keyboard.h"

namespace {
// The keys a hint names, for a device with keys to tap; the arrows, Enter
// and Esc are always there. Backspace is named by the number fields alone.
std::uint16_t KeysOf(std::uint8_t hintKey) {
  switch (hintKey) {
    case hint_key::kSpace: return screen_keys::kSpace;
    case hint_key::kIns: return screen_keys::kInsert;
    case hint_key::kDel: return screen_keys::kDelete;
    case hint_key::kF9: return screen_keys::kF9;
    case hint_key::kBackspace: return screen_keys::kNumber;
    case hint_key::kPages: return screen_keys::kPages;
    default: return 0;
  }
}
}  // namespace

void DrawKeyHints(const HintSet& set) {
  DrawKeyHints(set.positions, set.pairs, set.barColour, set.keyColour, set.actionColour);
  std::uint16_t keys = 0;
  for (int k = 0; k < (set.positions.count & 0xFF) && k < kMaxHints; ++k)
    keys = static_cast<std::uint16_t>(keys | KeysOf(set.pairs[static_cast<std::size_t>(k)].key));
  OfferKeys(keys);
}
