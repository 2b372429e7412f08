#pragma once

// The cast besides the player's cats: Pancha (the shopkeeper, who also sweeps and guards) and the
// rival alley cats. Shared with the UI portraits.

#include "cat.h"

namespace Zorvello::Art {

const CatStyle& RivalStyle();
const CatStyle& PanchaStyle();

// Pancha's apron and headscarf, and her broom when `broom` is set.
CatDecor PanchaDecor(bool broom);

// Draws a cat's head and shoulders so that its head is centred on (cx, cy) with radius `r`,
// optionally clipped to that circle grown by `clip` (0 for no clip).
void DrawCatFace(cairo_t* cr, const CatStyle& style, const CatPose& pose, const CatDecor& decor,
                 double cx, double cy, double r, double clip);

}  // namespace Zorvello::Art
