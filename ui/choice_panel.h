// The screen under a list of choices: a halftone background, a grey panel
// with a black outline, a shadow and corner brackets, a centred title in
// blue, and the key hints.
#pragma once

#include <string_view>

#include "platform/geometry.h"
#include "ui/hint_sets.h"

// panel: the outlined rectangle; the brackets stand 4 pixels inside its
// sides and 3 inside its top and bottom, the title 12 pixels below the
// brackets' top. Leaves font 0, horizontal, size 1 set.
void DrawChoicePanel(const Rect& panel, std::string_view title, const HintSet& hints);
