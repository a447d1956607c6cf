// The panel of play mode's own screens, in the title screen's style: grey
// on a black shadow ten pixels to the right and below, its heading centred.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/geometry.h"

void DrawPlayPanel(const Rect& panel, int headingTop, std::uint8_t headingColour, std::string_view headingUtf8);
