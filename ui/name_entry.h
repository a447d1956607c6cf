// The entry of a name in a list cell: the cell drawn as the current cell,
// the name and a cursor after it, typed at until Enter or Esc.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "platform/short_string.h"
#include "ui/panels.h"

using NameText = ShortString<20>;

// What a name may hold: Cyrillic and Latin letters, digits, the blank, the
// hyphen and the full stop (code page 866).
bool IsNameCharacter(std::uint8_t code);

// Edits name in the cell, drawn with style (its fill, text colour and
// margins) on a solid fill: characters of a name are added up to 20,
// Backspace takes the last one away, other keys do nothing. Enter keeps the
// text typed and returns true; Esc leaves name as it was and returns false.
// The cell is left as last drawn.
bool EnterName(const Rect& cell, const PanelStyle& style, NameText& name);
