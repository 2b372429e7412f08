// The rectangles the renderer's frame queue and its copies both reckon with, taken as SDL's
// software renderer takes them.
#pragma once

#include <SDL.h>

#include <vector>

#include "host/geometry.h"
#include "host/texture.h"

namespace Zorvello::Host::queue_rects {

inline bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

inline SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// The integer rectangle the software renderer fills for an axis-aligned quad from `a` (top
// left) to `b` (bottom right): it truncates the corner and the size separately.
inline SDL_Rect SdlRect(Vec2 a, Vec2 b) {
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

// The source rectangle SDL takes for a quad's normalized texture coordinates, in texture pixels;
// empty when it does not lie inside the texture.
inline SDL_Rect SourceRect(const Texture& texture, RectF uvNorm) {
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    SDL_Rect s{static_cast<int>(uvNorm.x * tw), static_cast<int>(uvNorm.y * th), 0, 0};
    s.w = static_cast<int>((uvNorm.x + uvNorm.w) * tw - static_cast<float>(s.x));
    s.h = static_cast<int>((uvNorm.y + uvNorm.h) * th - static_cast<float>(s.y));
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > texture.Width() ||
        s.y + s.h > texture.Height())
        return {0, 0, 0, 0};
    return s;
}

// The smallest and largest x and y of the vertices' positions.
struct Extent {
    float x0, y0, x1, y1;
};
inline Extent Bounds(const std::vector<SDL_Vertex>& vertices) {
    Extent e{vertices[0].position.x, vertices[0].position.y, vertices[0].position.x,
             vertices[0].position.y};
    for (const SDL_Vertex& v : vertices) {
        e.x0 = std::min(e.x0, v.position.x);
        e.y0 = std::min(e.y0, v.position.y);
        e.x1 = std::max(e.x1, v.position.x);
        e.y1 = std::max(e.y1, v.position.y);
    }
    return e;
}

// No tint: every channel at full strength.
inline bool White(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

}  // namespace Zorvello::Host::queue_rects
