#pragma once

// Colour emoji from the system's emoji font, loaded once before the workers start and then only
// read, so every thread can paint them.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace Zorvello::Art {

// Loads the glyphs of these code points (premultiplied BGRA, the font's only strike). Throws when
// the font cannot be opened or a code point has no colour glyph.
void LoadEmoji(const std::vector<uint32_t>& codepoints);

// Paints emoji `cp` centred on (cx, cy), scaled so that its larger side is `size` pixels,
// rotated by `angle` radians and flipped when `mirror`.
void PaintEmoji(cairo_t* cr, uint32_t cp, double cx, double cy, double size, double angle = 0,
                bool mirror = false);

// The same, recoloured: `amount` of the way to `tint`'s hue and saturation, brightness kept;
// with `multiply` the tint also darkens, so white glyphs take the colour too.
void PaintEmojiTinted(cairo_t* cr, uint32_t cp, double cx, double cy, double size, Rgb tint,
                      double amount, double angle = 0, bool mirror = false, bool multiply = false);

}  // namespace Zorvello::Art
