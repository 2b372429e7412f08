#pragma once

// The shop pieces: "shops/market-N", "shops/front-N" (N 0 to 4) and "shops/led".

#include <string_view>

#include "canvas.h"

namespace Zorvello::Art {

void PaintShopPiece(Canvas& c, std::string_view key);

}  // namespace Zorvello::Art
