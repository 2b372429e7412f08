/*
 * Fills a tightly packed RGBA buffer row by row, calling shade once per pixel at its centre.
 */
#include "host/pixels.h"

namespace Zorvello::Host {

std::vector<std::uint8_t> PaintPixels(int width, int height,
                                      const std::function<Rgba(float, float)>& shade) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const Rgba c = shade(static_cast<float>(col) + 0.5f, static_cast<float>(row) + 0.5f);
            // At width 4, row 2 and column 1 start at byte (2 * 4 + 1) * 4 = 36; the cast keeps
            // the product out of int.
            std::uint8_t* p = &out[(static_cast<std::size_t>(row) * width + col) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return out;
}

}  // namespace Zorvello::Host
