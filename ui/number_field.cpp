/*
 * Edits a short text on screen and in a local copy together, one key at a time. Typed decides
 * whether a character is accepted, while EditNumber handles the erasing keys and redraws after a
 * change. The caller's text is written once, when Enter ends the loop.
 */
#include "ui/number_field.h"

#include <algorithm>
#include <string>

#include "platform/keys/keyboard.h"

namespace {
bool Signed(std::uint8_t kind) { return kind == field_kind::kSignedDigits || kind == field_kind::kSignedDecimal; }
bool Decimal(std::uint8_t kind) { return kind == field_kind::kDecimal || kind == field_kind::kSignedDecimal; }
bool AnyText(std::uint8_t kind) { return kind >= field_kind::kAnyText; }

// The text after one key; Backspace and Esc are handled by the caller.
std::string Typed(std::string text, std::uint8_t code, std::uint8_t kind, std::size_t maxLen) {
  const bool room = text.size() < maxLen;
  const char ch = static_cast<char>(code);
  if (code == '+' || code == '-') {
    // A sign is taken only as the first character: "-" then "5" gives "-5", but "5" then "-" stays
    // "5".
    if (Signed(kind) && text.empty()) text.assign(1, ch);
    else if (AnyText(kind) && room) text.push_back(ch);
  } else if (code == '.') {
    // A decimal kind refuses a second point, so "1.5" stays as it is.
    if (room && (AnyText(kind) || (Decimal(kind) && text.find('.') == std::string::npos))) text.push_back(ch);
  } else if ((code >= 30 && code <= 42) || code == 44 || code >= 47) {
    if (room && ((code >= '0' && code <= '9') || AnyText(kind))) text.push_back(ch);
  }
  return text;
}
}  // namespace

void EditNumber(int x, int y, FillPattern pattern, std::uint8_t fillColour, std::uint8_t textColour,
                std::uint8_t kind, std::uint8_t maxLen, FieldText& text) {
  SetFillPattern(pattern, fillColour);
  SetColor(textColour);
  const std::size_t limit = std::min<std::size_t>(maxLen, FieldText::capacity);
  std::string value(text.view().substr(0, limit));
  const int h = TextHeight("F");
  for (;;) {
    const std::uint8_t code = ReadKey();
    const std::string before = value;
    if (code == key::kEnter) break;
    if (code == key::kExtended) {
      ReadKey();  // arrows and function keys do nothing
    } else if (code == key::kBackspace) {
      if (!value.empty()) {
        value.pop_back();
        // The shortened value gives the left edge and one "F" the width, so this relies on
        // characters of equal width.
        Bar(x + TextWidth(value), y, x + TextWidth(value + "F"), y + h - 1);
      }
    } else if (code == key::kEsc) {
      // The bar is sized from the old value, so it must come before the clear. Esc does not
      // cancel: Enter after it stores an empty text.
      Bar(x, y, x + TextWidth(value), y + h - 1);
      value.clear();
    } else {
      value = Typed(value, code, kind, limit);
    }
    if (value != before) OutTextXY(x, y, value);
  }
  text = value;
}
