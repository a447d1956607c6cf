// The one-line text entry: edits a short text in place until Enter,
// accepting only what its kind allows. It converts nothing.
#pragma once

#include <cstdint>

#include "platform/graphics/graphics.h"
#include "platform/short_string.h"

namespace field_kind {
inline constexpr std::uint8_t kDigits = 0;
inline constexpr std::uint8_t kSignedDigits = 1;     // one leading + or -
inline constexpr std::uint8_t kDecimal = 2;          // one point
inline constexpr std::uint8_t kSignedDecimal = 3;    // both
inline constexpr std::uint8_t kAnyText = 4;          // and above: codes 30 to 255
}  // namespace field_kind

using FieldText = ShortString<20>;

// The caller has drawn the text at (x, y) already. Backspace and Esc erase
// with the pattern in fillColour; text is drawn in textColour. Leaves the
// fill and the drawing colour set as passed.
void EditNumber(int x, int y, FillPattern pattern, std::uint8_t fillColour, std::uint8_t textColour,
                std::uint8_t kind, std::uint8_t maxLen, FieldText& text);
