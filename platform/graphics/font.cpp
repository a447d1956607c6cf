/*
 * Defines the glyph table, its contents taken from an included file.
 */
#include "platform/graphics/font.h"

const std::array<Glyph8x8, 256> kFont8x8 = {{
#include "font8x8.inc"
}};
