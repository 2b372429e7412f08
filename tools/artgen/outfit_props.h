#pragma once

// The props of the 20 outfits, drawn at each layer of the cat drawing.

#include <string_view>

#include "cat.h"

namespace Zorvello::Art {

// Draws outfit `id`'s parts that belong to `layer` (nothing for an unknown id).
void DressOutfit(cairo_t* cr, std::string_view id, CatLayer layer, const CatAnchors& a);

}  // namespace Zorvello::Art
