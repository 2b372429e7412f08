#include "host/blit.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace Zorvello::Host {
namespace {

// The first x in [x, end) whose bit in `row` is `set`; `end` when there is none.
int Next(const std::uint64_t* row, int x, int end, bool set) {
    while (x < end) {
        std::uint64_t word = row[x / 64];
        if (!set) word = ~word;
        word &= ~std::uint64_t{0} << (x % 64);
        if (word) return std::min(end, x / 64 * 64 + std::countr_zero(word));
        x = (x / 64 + 1) * 64;
    }
    return end;
}

// SDL 2.26's blit of an ARGB8888 texture with per-pixel alpha onto an ARGB8888 surface (its MMX
// routine on x86): each colour channel is s * a / 256 + d * (255 - a) / 256, each term rounded
// down, and the alpha channel s * 255 / 256 + d * (255 - a) / 256. Checked against SDL for every
// source, destination and alpha value.
std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24, rest = 255 - a;
    // Red and blue side by side in one word, each product below 2^16; no sum carries.
    const std::uint32_t rb =
        ((s & 0xff00ff) * a >> 8 & 0xff00ff) + ((d & 0xff00ff) * rest >> 8 & 0xff00ff);
    const std::uint32_t g = ((s & 0xff00) * a >> 8 & 0xff00) + ((d & 0xff00) * rest >> 8 & 0xff00);
    return rb | g | ((a * 255 >> 8) + ((d >> 24) * rest >> 8)) << 24;
}

}  // namespace

void BlitShown(const Texture& texture, SDL_Rect source, SDL_Point at, SDL_Surface& target,
               SDL_Rect clip) {
    const SDL_Rect placed{at.x, at.y, source.w, source.h};
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_Rect area{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clip, &placed, &area) || !SDL_IntersectRect(&area, &bounds, &area))
        return;
    const int dx = source.x - at.x, dy = source.y - at.y;  // target to texture
    const int x0 = area.x + dx, x1 = area.x + area.w + dx;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int ty = y + dy;
        const std::uint64_t* shows = texture.ShowsRow(ty);
        const std::uint64_t* seeThrough = texture.SeeThroughRow(ty);
        const std::uint32_t* from = texture.DirectRow(ty);
        // Indexed by texture columns: column x lands on the target's x - dx.
        auto* line = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                                      static_cast<std::size_t>(y) * target.pitch);
        auto to = [line, dx](int x) { return line + (x - dx); };
        int x = Next(shows, x0, x1, true);
        while (x < x1) {
            const int shownEnd = Next(shows, x, x1, false);
            while (x < shownEnd) {
                const int opaque = Next(seeThrough, x, shownEnd, false);
                for (; x < opaque; ++x) *to(x) = Blend(from[x], *to(x));
                if (x >= shownEnd) break;
                const int opaqueEnd = Next(seeThrough, x, shownEnd, true);
                std::memcpy(to(x), from + x, static_cast<std::size_t>(opaqueEnd - x) * 4);
                x = opaqueEnd;
            }
            x = Next(shows, x, x1, true);
        }
    }
}

}  // namespace Zorvello::Host
