// RGBA images whose pixels the program computes (procedural sprites, test fixtures).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Zorvello::Host {

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A width x height image whose pixel (column, row) is shade(column + 0.5, row + 0.5).
std::vector<std::uint8_t> PaintPixels(int width, int height,
                                      const std::function<Rgba(float, float)>& shade);

}  // namespace Zorvello::Host
