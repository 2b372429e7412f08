// Line breaking and measurement of texts. SDL_ttf lays out one line at a time, so wrapping and
// line spacing are ours; the widths come from the same face that rasterizes the lines.
#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <vector>

namespace Zorvello::Host {

struct LaidLine {
    std::string text;
    float width = 0;  // pixels
};

struct TextBlock {
    std::vector<LaidLine> lines;
    float lineStep = 0;    // pixels between the tops of two lines
    float lineHeight = 0;  // pixels of one line

    float Width() const;
    // The height of the first `count` lines.
    float Height(std::size_t count) const;
    float Height() const { return Height(lines.size()); }
};

float LineWidth(TTF_Font* face, const std::string& line);

// Breaks `value` at its line breaks and, when wrapPixels > 0, at spaces so that no line is wider
// than wrapPixels; a word wider than that on its own is broken between characters.
TextBlock LayOutText(TTF_Font* face, std::string_view value, float wrapPixels, float lineSpacing);

}  // namespace Zorvello::Host
