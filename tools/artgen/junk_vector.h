#pragma once

// Vector drawings of the junk items that no emoji shows well.

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "cat.h"

namespace Zorvello::Art {

// Draws item `id` centred on (cx, cy), about `size` pixels across. Throws for an unknown id.
void DrawVectorJunk(cairo_t* cr, std::string_view id, double cx, double cy, double size);

// The emoji the vector drawings borrow (a flame, a slice of toast).
std::vector<uint32_t> VectorJunkEmoji();

}  // namespace Zorvello::Art
