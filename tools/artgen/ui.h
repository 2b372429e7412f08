#pragma once

// Icons of the widget kit (the pieces that are drawn whole, aspect kept).

#include <string_view>

#include "canvas.h"

namespace Zorvello::Art {

// Draws the icon of key "ui/..." or "ui16/..."; false when the key is no icon.
bool PaintUiIcon(Canvas& c, std::string_view key);

// Paints emoji `cp` to fill `fill` of the canvas with a dark rim, as the kit's icons look.
void EmojiIcon(Canvas& c, uint32_t cp, double fill = 0.84);

}  // namespace Zorvello::Art
