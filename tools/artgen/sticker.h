#pragma once

// The sticker look of things lying on the ground: a white band grown from the drawing's
// silhouette, a dark rim around it and a soft drop shadow, so small items read on busy ground.

#include <cairo.h>

#include "canvas.h"

namespace Zorvello::Art {

struct Bounds {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// The box around the pixels of `s` whose alpha exceeds `threshold` (0..255).
Bounds AlphaBounds(cairo_surface_t* s, int threshold = 8);

// Paints `art` onto `cr` (same size, at the origin) as a sticker: shadow, rim, band, art.
void PaintSticker(cairo_t* cr, cairo_surface_t* art, double band = 6, double rim = 3.5);

}  // namespace Zorvello::Art
