#include "host/blit.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// SDL 2.26's blend of a pixel under a colour or alpha modulation (its generic blitter, which
// keeps straight alpha): the channels times the tint's / 255, the colour times the alpha / 255
// unless opaque, then each channel s + d * (255 - alpha) / 255, all rounded down.
std::uint32_t BlendTinted(std::uint32_t s, std::uint32_t d, SDL_Color tint) {
    std::uint32_t r = (s >> 16 & 0xff) * tint.r / 255, g = (s >> 8 & 0xff) * tint.g / 255,
                  b = (s & 0xff) * tint.b / 255;
    const std::uint32_t a = (s >> 24) * tint.a / 255, rest = 255 - a;
    if (a < 255) {
        r = r * a / 255;
        g = g * a / 255;
        b = b * a / 255;
    }
    r += rest * (d >> 16 & 0xff) / 255;
    g += rest * (d >> 8 & 0xff) / 255;
    b += rest * (d & 0xff) / 255;
    return (a + rest * (d >> 24) / 255) << 24 | r << 16 | g << 8 | b;
}

// For one pixel of a bilinear stretch: the two texels it mixes (relative to the source
// rectangle) and the second's weight out of 128.
struct Tap {
    int first, second, weight;
};

// The taps of pixels [from, to) of SDL's bilinear stretch of `n` texels over `m` pixels: 16.16
// steps of n / m from half a step in, rounded as SDL rounds it, less half a texel. Pixels that
// sample before the first texel or past the last pair take the edge texel alone.
void Taps(int n, int m, int from, int to, std::vector<Tap>& taps) {
    const int step =
        static_cast<int>((static_cast<std::uint32_t>(n) << 16) / static_cast<std::uint32_t>(m));
    const int start = static_cast<int>((std::int64_t{step} * 0x8000 + 0x8000) >> 16) - 0x8000;
    int before = 0, after = 0;
    for (int i = 0, at = start; i < m; ++i, at += step) {
        if (at < 0) {
            ++before;
        } else if ((at >> 16) > n - 2) {
            ++after;
        }
    }
    taps.clear();
    for (int i = from; i < to; ++i) {
        const int at = start + i * step;
        if (i < before) {
            taps.push_back({0, 0, 0});
        } else if (i >= m - after) {
            taps.push_back({n - 1, n - 1, 0});
        } else {
            taps.push_back({at >> 16, (at >> 16) + 1, at >> 9 & 127});
        }
    }
}

// A pixel's channels 16 bits apart: blue, red, green, alpha from the low end.
std::uint64_t Spread(std::uint32_t p) {
    return (p & 0x00ff00ffu) | static_cast<std::uint64_t>(p & 0xff00ff00u) << 24;
}

// SDL's SIMD bilinear mix (SSE2 and NEON alike): the two rows mixed with 7-bit weights and kept
// unrounded, the two columns mixed from those sums, then 14 bits dropped. Its plain C fallback,
// for processors with neither, rounds after each pass; x86-64 and 64-bit ARM always have one.
std::uint32_t Mix(std::uint64_t left, std::uint64_t right, int weight) {
    constexpr std::uint64_t Lanes = 0x0000ffff0000ffffu, Bytes = 0x000000ff000000ffu;
    const std::uint64_t keep = static_cast<std::uint64_t>(128 - weight),
                        take = static_cast<std::uint64_t>(weight);
    // Every product stays below 2^23: 32-bit lanes, two channels a word.
    const std::uint64_t even = ((left & Lanes) * keep + (right & Lanes) * take) >> 14 & Bytes;
    const std::uint64_t odd =
        ((left >> 16 & Lanes) * keep + (right >> 16 & Lanes) * take) >> 14 & Bytes;
    return static_cast<std::uint32_t>(even | even >> 24 | odd << 16 | odd >> 8);
}

// SDL's clipping of a stretched draw that lies inside the target: the destination cut to the
// clip in doubles, the source by the same fraction, both rounded; false when nothing is left.
bool CutToClip(const Texture& texture, SDL_Rect& from, SDL_Rect& onto, const SDL_Rect& clip) {
    const double scaleX = static_cast<double>(onto.w) / from.w,
                 scaleY = static_cast<double>(onto.h) / from.h;
    double sx0 = from.x, sy0 = from.y, sx1 = sx0 + from.w, sy1 = sy0 + from.h;
    double dx0 = onto.x - clip.x, dy0 = onto.y - clip.y;
    double dx1 = dx0 + onto.w, dy1 = dy0 + onto.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scaleX;
        dx0 = 0;
    }
    if (dx1 > clip.w) {
        sx1 -= (dx1 - clip.w) / scaleX;
        dx1 = clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scaleY;
        dy0 = 0;
    }
    if (dy1 > clip.h) {
        sy1 -= (dy1 - clip.h) / scaleY;
        dy1 = clip.h;
    }
    dx0 += clip.x;
    dx1 += clip.x;
    dy0 += clip.y;
    dy1 += clip.y;
    auto whole = [](double v) { return static_cast<int>(std::round(v)); };
    from = {whole(sx0), whole(sy0), whole(sx1 - sx0), whole(sy1 - sy0)};
    onto = {whole(dx0), whole(dy0), whole(dx1 - dx0), whole(dy1 - dy0)};
    const SDL_Rect all{0, 0, texture.Width(), texture.Height()};
    SDL_IntersectRect(&all, &from, &from);
    SDL_IntersectRect(&clip, &onto, &onto);
    return onto.w > 0 && onto.h > 0 && from.w > 0 && from.h > 0;
}

// Works out the pixels (x, y) of `drawn` (in the `onto.w` x `onto.h` image that SDL stretches
// `from` of `texture` into, its corner at `onto`) next to a texel that shows, calling
// `put(x, y, pixel)` for each: SDL's filter would make the others fully transparent.
template <class Put>
void StretchShown(const Texture& texture, SDL_Rect from, SDL_Rect onto, SDL_Rect drawn, Put put) {
    thread_local std::vector<Tap> columns, rows;
    thread_local std::vector<std::uint64_t> shown;
    Taps(from.w, onto.w, drawn.x - onto.x, drawn.x + drawn.w - onto.x, columns);
    Taps(from.h, onto.h, drawn.y - onto.y, drawn.y + drawn.h - onto.y, rows);
    // Texture columns from the first word of the bitmaps that the drawn pixels read.
    const int firstWord = (from.x + columns.front().first) / 64,
              lastWord = (from.x + columns.back().second) / 64;
    const int offset = from.x - firstWord * 64;
    shown.resize(static_cast<std::size_t>(lastWord - firstWord + 1));
    for (int k = 0; k < drawn.h; ++k) {
        const Tap& row = rows[static_cast<std::size_t>(k)];
        const int top = from.y + row.first, bottom = from.y + row.second;
        const std::uint64_t *showsTop = texture.ShowsRow(top),
                            *showsBottom = texture.ShowsRow(bottom);
        std::uint64_t any = 0;
        for (int w = firstWord; w <= lastWord; ++w)
            any |= shown[static_cast<std::size_t>(w - firstWord)] = showsTop[w] | showsBottom[w];
        if (!any) continue;
        auto shows = [&](int column) {
            const auto bit = static_cast<unsigned>(column + offset);
            return shown[bit / 64] >> (bit % 64) & 1;
        };
        const std::uint32_t* upper = texture.DirectRow(top) + from.x;
        const std::uint32_t* lower = texture.DirectRow(bottom) + from.x;
        const std::uint64_t keep = static_cast<std::uint64_t>(128 - row.weight),
                            take = static_cast<std::uint64_t>(row.weight);
        for (int i = 0; i < drawn.w; ++i) {
            const Tap& t = columns[static_cast<std::size_t>(i)];
            if (!(shows(t.first) | shows(t.second))) continue;
            // Lanes of 16 bits: a sum of 128ths of bytes fits.
            const std::uint64_t left =
                Spread(upper[t.first]) * keep + Spread(lower[t.first]) * take;
            const std::uint64_t right =
                Spread(upper[t.second]) * keep + Spread(lower[t.second]) * take;
            put(i, k, Mix(left, right, t.weight));
        }
    }
}

// Blends a pixel of a stretched or copied image onto the target's as SDL does: its quick
// routine when untinted (transparent pixels passed over, opaque ones stored), else the generic one.
void Put(std::uint32_t p, std::uint32_t& d, bool tinted, SDL_Color tint) {
    const std::uint32_t alpha = p >> 24;
    if (tinted) {
        if (alpha) d = BlendTinted(p, d, tint);
    } else if (alpha == 255) {
        d = p;
    } else if (alpha) {
        d = Blend(p, d);
    }
}

bool Tinted(SDL_Color tint) {
    return (tint.r & tint.g & tint.b & tint.a) != 255;
}

bool Across(const SDL_Rect& to, const SDL_Surface& target) {
    return to.x < 0 || to.y < 0 || to.x + to.w > target.w || to.y + to.h > target.h;
}

// Floor of a / b for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// An edge of SDL's triangle rasterizer: 2 x twice the signed area to the pixel's centre, which
// steps by fixed amounts along a row and down the rows.
int Cross(SDL_Point a, SDL_Point b, int x, int y) {
    return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
}

// SDL's top-left rule: pixels on an edge belong to the triangle left or above of it.
bool TopLeft(SDL_Point a, SDL_Point b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// A texture coordinate of SDL's rasterizer along a row: (w0 s0 + w1 s1 + s2 area) / area,
// rounded down, kept as quotient and remainder as the weights step.
struct Coordinate {
    std::int64_t quotient, remainder, stepQuotient, stepRemainder, area;
    Coordinate(std::int64_t start, std::int64_t step, std::int64_t area)
        : quotient(FloorDiv(start, area)),
          remainder(start - quotient * area),
          stepQuotient(FloorDiv(step, area)),
          stepRemainder(step - stepQuotient * area),
          area(area) {}
    void Step() {
        quotient += stepQuotient;
        remainder += stepRemainder;
        if (remainder >= area) {
            remainder -= area;
            ++quotient;
        }
    }
};

// One triangle as SDL 2.26's software renderer draws it from a texture in blend mode: texture
// points `s` in texels, target points `d` in half pixels, nearest texels, the generic blend.
void BlitTriangle(const Texture& texture, std::array<SDL_Point, 3> s, std::array<SDL_Point, 3> d,
                  SDL_Surface& target, const SDL_Rect& clip, SDL_Color tint) {
    int area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return;
    const auto [minX, maxX] = std::minmax({d[0].x, d[1].x, d[2].x});
    const auto [minY, maxY] = std::minmax({d[0].y, d[1].y, d[2].y});
    SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    // The rasterizer reaches the largest texture coordinate itself: one less.
    const auto [sx0, sx1] = std::minmax({s[0].x, s[1].x, s[2].x});
    const auto [sy0, sy1] = std::minmax({s[0].y, s[1].y, s[2].y});
    for (SDL_Point& p : s) {
        if (sx1 > sx0 && p.x == sx1) --p.x;
        if (sy1 > sy0 && p.y == sy1) --p.y;
    }
    const SDL_Rect bounds{0, 0, target.w, target.h};
    SDL_IntersectRect(&box, &bounds, &box);
    SDL_IntersectRect(&box, &clip, &box);
    if (box.w <= 0 || box.h <= 0) return;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    // Per pixel across (x) and down (y), for the three edges.
    const int across[3] = {sign * ((d[1].y - d[2].y) << 1), sign * ((d[2].y - d[0].y) << 1),
                           sign * ((d[0].y - d[1].y) << 1)};
    const int down[3] = {sign * ((d[2].x - d[1].x) << 1), sign * ((d[0].x - d[2].x) << 1),
                         sign * ((d[1].x - d[0].x) << 1)};
    const int px = (box.x << 1) + 1, py = (box.y << 1) + 1;  // the first pixel's centre
    int row[3] = {sign * Cross(d[1], d[2], px, py), sign * Cross(d[2], d[0], px, py),
                  sign * Cross(d[0], d[1], px, py)};
    const int bias[3] = {TopLeft(d[1], d[2], clockwise) ? 0 : -1,
                         TopLeft(d[2], d[0], clockwise) ? 0 : -1,
                         TopLeft(d[0], d[1], clockwise) ? 0 : -1};
    const std::int64_t u0 = s[0].x - s[2].x, u1 = s[1].x - s[2].x, v0 = s[0].y - s[2].y,
                       v1 = s[1].y - s[2].y;
    const std::int64_t uBase = static_cast<std::int64_t>(s[2].x * area),
                       vBase = static_cast<std::int64_t>(s[2].y * area);
    const bool tinted = Tinted(tint);
    for (int y = 0; y < box.h; ++y) {
        // The pixels of the row inside all three edges (w + bias >= 0), found at once.
        std::int64_t lo = 0, hi = box.w - 1;
        for (int e = 0; e < 3; ++e) {
            const std::int64_t w = row[e] + bias[e];
            if (across[e] > 0) {
                lo = std::max(lo, -FloorDiv(w, across[e]));
            } else if (across[e] < 0) {
                hi = std::min(hi, FloorDiv(w, -across[e]));
            } else if (w < 0) {
                hi = -1;
            }
        }
        if (lo <= hi) {
            const std::int64_t w0 = row[0] + lo * across[0], w1 = row[1] + lo * across[1];
            Coordinate u(w0 * u0 + w1 * u1 + uBase, across[0] * u0 + across[1] * u1, area);
            Coordinate v(w0 * v0 + w1 * v1 + vBase, across[0] * v0 + across[1] * v1, area);
            auto* line = reinterpret_cast<std::uint32_t*>(
                             static_cast<std::uint8_t*>(target.pixels) +
                             static_cast<std::size_t>(box.y + y) * target.pitch) +
                         box.x;
            for (std::int64_t x = lo; x <= hi; ++x, u.Step(), v.Step()) {
                const std::uint32_t p = texture.DirectRow(static_cast<int>(v.quotient))[u.quotient];
                const std::uint32_t alpha = p >> 24;
                if (!alpha) continue;
                line[x] = alpha == 255 && !tinted ? p : BlendTinted(p, line[x], tint);
            }
        }
        for (int e = 0; e < 3; ++e) row[e] += down[e];
    }
}

}  // namespace

bool StretchesWhole(SDL_Rect to, const SDL_Surface& target, SDL_Rect clip) {
    return Across(to, target) || (to.x >= clip.x && to.y >= clip.y &&
                                  to.x + to.w <= clip.x + clip.w && to.y + to.h <= clip.y + clip.h);
}

void BlitTriangles(const Texture& texture, const SDL_Vertex* vertices, const int* indices,
                   int count, SDL_Surface& target, SDL_Rect clip) {
    for (int i = 0; i + 2 < count; i += 3) {
        std::array<SDL_Point, 3> s, d;
        for (int k = 0; k < 3; ++k) {
            const SDL_Vertex& v = vertices[indices[i + k]];
            s[k] = {static_cast<int>(v.tex_coord.x * static_cast<float>(texture.Width())),
                    static_cast<int>(v.tex_coord.y * static_cast<float>(texture.Height()))};
            // Whole pixels, truncated, in half pixels.
            d[k] = {static_cast<int>(v.position.x) * 2, static_cast<int>(v.position.y) * 2};
        }
        BlitTriangle(texture, s, d, target, clip, vertices[indices[i]].color);
    }
}

std::vector<std::uint32_t> Stretch(const Texture& texture, SDL_Rect source, int w, int h) {
    std::vector<std::uint32_t> image(static_cast<std::size_t>(w) * h, 0);
    const SDL_Rect whole{0, 0, w, h};
    StretchShown(texture, source, whole, whole, [&](int x, int y, std::uint32_t p) {
        image[static_cast<std::size_t>(y) * w + x] = p;
    });
    return image;
}

void BlitStretched(const Texture& texture, SDL_Rect source, SDL_Rect to, SDL_Surface& target,
                   SDL_Rect clip, SDL_Color tint) {
    SDL_Rect from = source, onto = to, drawn{0, 0, 0, 0};
    if (Across(to, target)) {
        // Across the target's edge, SDL stretches the whole image aside and blits what the clip
        // lets through.
        if (!SDL_IntersectRect(&to, &clip, &drawn)) return;
    } else {
        if (!CutToClip(texture, from, onto, clip)) return;
        drawn = onto;
    }
    const bool tinted = Tinted(tint);
    auto* corner =
        reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target.pixels) +
                                         static_cast<std::size_t>(drawn.y) * target.pitch) +
        drawn.x;
    const int stride = target.pitch / 4;
    StretchShown(texture, from, onto, drawn, [&](int x, int y, std::uint32_t p) {
        Put(p, corner[static_cast<std::ptrdiff_t>(y) * stride + x], tinted, tint);
    });
}

void BlitShown(const Texture& texture, SDL_Rect source, SDL_Point at, SDL_Surface& target,
               SDL_Rect clip, SDL_Color tint) {
    const bool tinted = Tinted(tint);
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
            if (tinted) {
                for (; x < shownEnd; ++x) *to(x) = BlendTinted(from[x], *to(x), tint);
            }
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
