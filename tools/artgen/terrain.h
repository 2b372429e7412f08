#pragma once

// The backdrop of each market zone (0 alley ... 4 mansion), a portrait picture of the screen.

#include <cstdint>
#include <vector>

#include "canvas.h"

namespace Zorvello::Art {

void PaintTerrain(Canvas& c, int zone);
std::vector<uint32_t> TerrainEmoji();

}  // namespace Zorvello::Art
