/*
 * Edits a working copy of a name in a loop that redraws the cell, reads one key and applies it.
 * The caller's name changes only on Enter, and the keys offered before the entry are put back on
 * either way out.
 */
#include "ui/name_entry.h"

#include <string>

#include "platform/keys/keyboard.h"

namespace {
constexpr char kCursor = '_';

void DrawEntry(const Rect& cell, const PanelStyle& style, const std::string& text) {
  // One place more than a name holds, so the cursor still fits after 20 characters.
  const ShortString<NameText::capacity + 1> shown(text + kCursor);
  DrawPanel(cell, style, SolidPattern, LineAddress(shown));
}
}  // namespace

bool IsNameCharacter(std::uint8_t code) {
  const bool latin = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
  // The codes between the two ranges, 0xB0 to 0xDF, are box-drawing characters in code page 866.
  const bool cyrillic = (code >= 0x80 && code <= 0xAF) || (code >= 0xE0 && code <= 0xF1);  // А..п, р..я, Ё, ё
  return latin || cyrillic || (code >= '0' && code <= '9') || code == ' ' || code == '-' || code == '.';
}

bool EnterName(const Rect& cell, const PanelStyle& style, NameText& name) {
  // Letters come from the device's own keyboard where keys are tapped.
  const std::uint16_t keysBefore = OfferedKeys();
  OfferKeys(screen_keys::kText);
  std::string text(name.view());
  for (;;) {
    DrawEntry(cell, style, text);
    const std::uint8_t code = ReadKey();
    if (code == key::kEnter || code == key::kEsc) OfferKeys(keysBefore);
    if (code == key::kEnter) {
      name = text;
      return true;
    }
    if (code == key::kEsc) return false;
    // The scan code must be read off here, or Left would arrive next as the letter K.
    if (code == key::kExtended) ReadKey();  // the arrows and function keys do nothing
    else if (code == key::kBackspace && !text.empty()) text.pop_back();
    else if (IsNameCharacter(code) && text.size() < NameText::capacity) text.push_back(static_cast<char>(code));
  }
}
