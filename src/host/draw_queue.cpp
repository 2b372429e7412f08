// The renderer's frame queue: draws wait until the frame is presented, so that what an opaque
// draw later in the frame covers is left out (or cut to the parts that show) and a draw that
// repeats the one before it exactly is made once. Large textures drawn smaller than they are
// come from copies scaled once, with an area filter, to the size they are drawn at: the software
// renderer would otherwise stretch them through scratch surfaces on every frame. For the same
// reason turned images and 9-slices that stay as they are come from copies SDL renders once.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "host/atlas.h"
#include "host/blit.h"
#include "host/log.h"
#include "host/renderer.h"

namespace Zorvello::Host {
namespace {

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
    return out;
}

// What is left of `r` outside `o` when that is one rectangle; `r` itself otherwise.
SDL_Rect CutAway(const SDL_Rect& r, const SDL_Rect& o) {
    const int rx1 = r.x + r.w, ry1 = r.y + r.h, ox1 = o.x + o.w, oy1 = o.y + o.h;
    if (ox1 <= r.x || o.x >= rx1 || oy1 <= r.y || o.y >= ry1) return r;  // apart
    if (o.x <= r.x && ox1 >= rx1) {                                      // across the whole width
        if (o.y <= r.y) return {r.x, oy1, r.w, ry1 - oy1};
        if (oy1 >= ry1) return {r.x, r.y, r.w, o.y - r.y};
    }
    if (o.y <= r.y && oy1 >= ry1) {  // across the whole height
        if (o.x <= r.x) return {ox1, r.y, rx1 - ox1, r.h};
        if (ox1 >= rx1) return {r.x, r.y, o.x - r.x, r.h};
    }
    return r;
}

// The parts of `r` above, below, left and right of `inner`, a rectangle inside it; some empty.
std::array<SDL_Rect, 4> Around(const SDL_Rect& r, const SDL_Rect& inner) {
    return {SDL_Rect{r.x, r.y, r.w, inner.y - r.y},
            {r.x, inner.y + inner.h, r.w, r.y + r.h - inner.y - inner.h},
            {r.x, inner.y, inner.x - r.x, inner.h},
            {inner.x + inner.w, inner.y, r.x + r.w - inner.x - inner.w, inner.h}};
}

// The integer rectangle the software renderer fills for an axis-aligned quad from `a` (top
// left) to `b` (bottom right): it truncates the corner and the size separately.
SDL_Rect SdlRect(Vec2 a, Vec2 b) {
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

// The source rectangle SDL takes for a quad's normalized texture coordinates, in texture pixels;
// empty when it does not lie inside the texture.
SDL_Rect SourceRect(const Texture& texture, RectF uvNorm) {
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
Extent Bounds(const std::vector<SDL_Vertex>& vertices) {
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

// Box-filters `src` (straight RGBA) from the rectangle (sx, sy, sw, sh) to w x h pixels, in
// premultiplied alpha so that transparent pixels lend no colour to the edges; mirrored as asked.
std::vector<std::uint8_t> AreaScale(const PixelView& src, int sx, int sy, int sw, int sh, int w,
                                    int h, bool flipX, bool flipY) {
    // For each output column (row), the source columns (rows) it covers and by how much.
    struct Tap {
        int first;
        int count;
        std::size_t weights;  // index into the weight list
    };
    auto taps = [](int from, int to, std::vector<Tap>& list, std::vector<float>& weights) {
        const double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            const double lo = i * step, hi = (i + 1) * step;
            const int first = static_cast<int>(std::floor(lo));
            const int last = std::min(from - 1, static_cast<int>(std::ceil(hi)) - 1);
            Tap tap{first, last - first + 1, weights.size()};
            for (int k = first; k <= last; ++k) {
                const double cover = std::min(hi, k + 1.0) - std::max(lo, static_cast<double>(k));
                weights.push_back(static_cast<float>(cover / step));
            }
            list.push_back(tap);
        }
    };
    std::vector<Tap> columns, rows;
    std::vector<float> columnWeights, rowWeights;
    taps(sw, w, columns, columnWeights);
    taps(sh, h, rows, rowWeights);

    // Across first: every source row of the rectangle becomes w premultiplied pixels.
    std::vector<float> across(static_cast<std::size_t>(w) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const std::uint8_t* line = src.At(sx, sy + y);
        const int red = src.Red(), blue = src.Blue();
        float* out = across.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const Tap& t = columns[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const std::uint8_t* p = line + static_cast<std::size_t>(t.first + k) * 4;
                const float wa = columnWeights[t.weights + static_cast<std::size_t>(k)] * p[3];
                r += wa * p[red];
                g += wa * p[1];
                b += wa * p[blue];
                a += wa;
            }
            float* o = out + static_cast<std::size_t>(x) * 4;
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
    }
    std::vector<std::uint8_t> result(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const Tap& t = rows[static_cast<std::size_t>(y)];
        const int outY = flipY ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const float* p =
                    across.data() + (static_cast<std::size_t>(t.first + k) * w + x) * 4;
                const float wt = rowWeights[t.weights + static_cast<std::size_t>(k)];
                r += wt * p[0];
                g += wt * p[1];
                b += wt * p[2];
                a += wt * p[3];
            }
            const int outX = flipX ? w - 1 - x : x;
            std::uint8_t* o = result.data() + (static_cast<std::size_t>(outY) * w + outX) * 4;
            auto byte = [](float v) {
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 255.0f)));
            };
            // The colours are premultiplied by `a`, the alpha (0 to 255).
            o[3] = byte(a);
            if (a > 0) {
                o[0] = byte(r / a);
                o[1] = byte(g / a);
                o[2] = byte(b / a);
            }
        }
    }
    return result;
}

bool White(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

// Applies a tint to straight RGBA pixels as SDL's modulation does when it draws them.
void Tint(std::vector<std::uint8_t>& rgba, SDL_Color c) {
    const int m[4] = {c.r, c.g, c.b, c.a};
    for (std::size_t i = 0; i < rgba.size(); ++i)
        rgba[i] = static_cast<std::uint8_t>(rgba[i] * m[i % 4] / 255);
}

// The rectangle (x, y, w, h) of `src` as straight RGBA, mirrored as asked.
std::vector<std::uint8_t> CopyRgba(const PixelView& src, int x, int y, int w, int h, bool flipX,
                                   bool flipY) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const int red = src.Red(), blue = src.Blue();
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* from = src.At(x, y + (flipY ? h - 1 - row : row));
        std::uint8_t* to = rgba.data() + static_cast<std::size_t>(row) * w * 4;
        for (int col = 0; col < w; ++col) {
            const std::uint8_t* p = from + static_cast<std::size_t>(flipX ? w - 1 - col : col) * 4;
            to[0] = p[red];
            to[1] = p[1];
            to[2] = p[blue];
            to[3] = p[3];
            to += 4;
        }
    }
    return rgba;
}

// The copy kept under `key` for `texture`, or the map's end. A copy whose texture has been freed
// is dropped: another texture may have been made at its address since.
template <class Copies, class Key>
typename Copies::iterator LiveCopy(Copies& copies, const Key& key, const Texture* texture) {
    auto it = copies.find(key);
    if (it == copies.end() || it->second.source.lock().get() == texture) return it;
    copies.erase(it);
    return copies.end();
}

bool Blended(const Texture& texture) {
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    return SDL_GetTextureBlendMode(texture.Sdl(), &blend) == 0 && blend == SDL_BLENDMODE_BLEND;
}

// Whether SDL's software renderer takes the single quad `v` (indexed `index`) for a copy of the
// texture's rectangle `source` stretched to `to` under one tint, which BlitStretched draws as it
// would: top-left corner first, not mirrored, of another size, touching the `w` x `h` target.
bool StretchedCopy(const Texture& texture, const std::vector<SDL_Vertex>& v,
                   const std::vector<int>& index, int w, int h, SDL_Rect& source, SDL_Rect& to) {
    static constexpr int Quad[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || index.size() != 6 || !std::equal(index.begin(), index.end(), Quad) ||
        v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x ||
        !(v[0].position.x < v[1].position.x) || !(v[0].position.y < v[3].position.y))
        return false;
    for (const SDL_Vertex& e : v) {
        if (std::memcmp(&e.color, &v[0].color, sizeof(SDL_Color)) != 0 || !(e.tex_coord.x >= 0) ||
            !(e.tex_coord.y >= 0) || !(e.tex_coord.x <= 1) || !(e.tex_coord.y <= 1))
            return false;
    }
    source = SourceRect(texture,
                        {v[0].tex_coord.x, v[0].tex_coord.y, v[2].tex_coord.x - v[0].tex_coord.x,
                         v[2].tex_coord.y - v[0].tex_coord.y});
    to = SdlRect({v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y});
    const SDL_FRect placed{v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                           v[2].position.y - v[0].position.y};
    const SDL_FRect target{0, 0, static_cast<float>(w), static_cast<float>(h)};
    constexpr int Largest = 32767;  // SDL's 16.16 steps overflow beyond
    return !Empty(source) && !Empty(to) && (to.w != source.w || to.h != source.h) &&
           std::max({source.w, source.h, to.w, to.h}) <= Largest &&
           SDL_HasIntersectionF(&placed, &target) && Blended(texture);
}

// Whether SDL's software renderer rasterizes the geometry `v` (indexed `index`; one colour,
// texture coordinates within 0 to 1) as plain triangles, which BlitTriangles draws as it would:
// it takes two for a rectangle only where corners share an x or a y.
bool TurnedTriangles(const Texture& texture, const std::vector<SDL_Vertex>& v,
                     const std::vector<int>& index) {
    if (v.size() < 3 || index.empty() || index.size() % 3 != 0 || !Blended(texture)) return false;
    constexpr float Far = 4096;  // SDL's edge sums stay within an int
    for (const SDL_Vertex& e : v) {
        if (std::memcmp(&e.color, &v[0].color, sizeof(SDL_Color)) != 0 || !(e.tex_coord.x >= 0) ||
            !(e.tex_coord.y >= 0) || !(e.tex_coord.x <= 1) || !(e.tex_coord.y <= 1) ||
            !(std::abs(e.position.x) < Far) || !(std::abs(e.position.y) < Far))
            return false;
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        for (std::size_t j = i + 1; j < v.size(); ++j) {
            if (v[i].position.x == v[j].position.x || v[i].position.y == v[j].position.y)
                return false;
        }
    }
    const std::int64_t side = std::max(texture.Width(), texture.Height());
    for (std::size_t i = 0; i < index.size(); i += 3) {
        std::int64_t p[3][2];
        int s[3][2];
        for (int k = 0; k < 3; ++k) {
            const int at = index[i + static_cast<std::size_t>(k)];
            if (at < 0 || at >= static_cast<int>(v.size())) return false;
            const SDL_Vertex& e = v[static_cast<std::size_t>(at)];
            p[k][0] = static_cast<int>(e.position.x) * 2;
            p[k][1] = static_cast<int>(e.position.y) * 2;
            s[k][0] = static_cast<int>(e.tex_coord.x * static_cast<float>(texture.Width()));
            s[k][1] = static_cast<int>(e.tex_coord.y * static_cast<float>(texture.Height()));
        }
        // A triangle whose texels all lie on the texture's far edge reads past it in SDL.
        if ((s[0][0] == s[1][0] && s[1][0] == s[2][0] && s[0][0] == texture.Width()) ||
            (s[0][1] == s[1][1] && s[1][1] == s[2][1] && s[0][1] == texture.Height()))
            return false;
        // Its texture coordinates times twice its area in half pixels: an int in SDL.
        const std::int64_t area =
            (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[1][1] - p[0][1]) * (p[2][0] - p[0][0]);
        if (std::abs(area) * side >= std::int64_t{1} << 30) return false;
    }
    return true;
}

}  // namespace

void Texture::SetContent(const std::uint8_t* rgba, int pitch, bool keep) {
    opaqueAnswers_.clear();
    visibleAnswers_.clear();
    rowWords_ = (width_ + 63) / 64;
    seeThrough_.assign(static_cast<std::size_t>(rowWords_) * height_, 0);
    shows_.assign(seeThrough_.size(), 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * pitch;
        const std::size_t row = static_cast<std::size_t>(y) * rowWords_;
        // A word at a time, without branches: this runs over every pixel of every image loaded.
        for (int word = 0; word < rowWords_; ++word) {
            const int x0 = word * 64, count = std::min(64, width_ - x0);
            std::uint64_t see = 0, show = 0;
            for (int b = 0; b < count; ++b) {
                const std::uint8_t alpha = line[(x0 + b) * 4 + 3];
                see |= static_cast<std::uint64_t>(alpha != 255) << b;
                show |= static_cast<std::uint64_t>(alpha != 0) << b;
            }
            seeThrough_[row + static_cast<std::size_t>(word)] = see;
            shows_[row + static_cast<std::size_t>(word)] = show;
        }
    }
    if (!keep) return;
    // SDL's software renderer keeps the pixels where they can be read, and a packaged image can
    // be decoded again: no second copy.
    if (direct_ || reread_) {
        copiable_ = true;
        return;
    }
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pixels_.data() + static_cast<std::size_t>(y) * width_ * 4,
                    rgba + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(width_) * 4);
    }
}

bool Texture::Opaque(int x, int y, int w, int h) const {
    if (seeThrough_.empty()) return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return false;
    const std::uint64_t key = static_cast<std::uint64_t>(x0) << 48 |
                              static_cast<std::uint64_t>(y0) << 32 |
                              static_cast<std::uint64_t>(x1) << 16 | static_cast<std::uint64_t>(y1);
    if (auto it = opaqueAnswers_.find(key); it != opaqueAnswers_.end()) return it->second;
    if (opaqueAnswers_.size() >= 512) opaqueAnswers_.clear();
    bool opaque = true;
    for (int row = y0; row < y1 && opaque; ++row) {
        const std::uint64_t* bits = seeThrough_.data() + static_cast<std::size_t>(row) * rowWords_;
        for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (word == x0 / 64) mask &= ~std::uint64_t{0} << (x0 % 64);
            if (word == (x1 - 1) / 64 && (x1 % 64) != 0) mask &= ~(~std::uint64_t{0} << (x1 % 64));
            if (bits[word] & mask) {
                opaque = false;
                break;
            }
        }
    }
    opaqueAnswers_.emplace(key, opaque);
    return opaque;
}

SDL_Rect Texture::Visible(int x, int y, int w, int h) const {
    const SDL_Rect asked{x, y, w, h};
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (shows_.empty() || x1 <= x0 || y1 <= y0) return asked;
    const std::uint64_t key = static_cast<std::uint64_t>(x0) << 48 |
                              static_cast<std::uint64_t>(y0) << 32 |
                              static_cast<std::uint64_t>(x1) << 16 | static_cast<std::uint64_t>(y1);
    if (auto it = visibleAnswers_.find(key); it != visibleAnswers_.end()) return it->second;
    if (visibleAnswers_.size() >= 512) visibleAnswers_.clear();
    int left = x1, right = x0, top = y1, bottom = y0;
    for (int row = y0; row < y1; ++row) {
        const std::uint64_t* bits = shows_.data() + static_cast<std::size_t>(row) * rowWords_;
        for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (word == x0 / 64) mask &= ~std::uint64_t{0} << (x0 % 64);
            if (word == (x1 - 1) / 64 && (x1 % 64) != 0) mask &= ~(~std::uint64_t{0} << (x1 % 64));
            const std::uint64_t shown = bits[word] & mask;
            if (!shown) continue;
            left = std::min(left, word * 64 + std::countr_zero(shown));
            right = std::max(right, word * 64 + 64 - std::countl_zero(shown));
            top = std::min(top, row);
            bottom = row + 1;
        }
    }
    const SDL_Rect visible =
        right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{x0, y0, 0, 0};
    visibleAnswers_.emplace(key, visible);
    return visible;
}

void Renderer::NoteCover(const Texture* texture, RectF uvNorm, Vec2 topLeft, Vec2 bottomRight,
                         SDL_Color color) {
    NoteCover(CoverOf(texture, uvNorm, topLeft, bottomRight, color));
}

void Renderer::NoteCover(SDL_Rect cover, bool rim) {
    if (!clips_.empty()) cover = Intersect(cover, clips_.back());
    if (Empty(cover) || static_cast<long>(cover.w) * cover.h < 1024) return;
    auto area = [](const SDL_Rect& r) { return static_cast<long>(r.w) * std::max(0, r.h); };
    if (!rim) {
        if (area(cover) > area(pendingCover_)) pendingCover_ = cover;
        return;
    }
    // A panel's rims: its row from edge to edge and its column from top to bottom, which cross.
    SDL_Rect* rims = pendingRims_;
    if (area(cover) > area(rims[0])) {
        if (!Contains(cover, rims[0])) rims[1] = rims[0];
        rims[0] = cover;
    } else if (!Contains(rims[0], cover) && area(cover) > area(rims[1])) {
        rims[1] = cover;
    }
}

SDL_Rect Renderer::CoverOf(const Texture* texture, RectF uvNorm, Vec2 topLeft, Vec2 bottomRight,
                           SDL_Color color, Side from, bool* part) {
    const SDL_Rect none{0, 0, 0, 0};
    if (color.a != 255 || !(bottomRight.x > topLeft.x) || !(bottomRight.y > topLeft.y)) return none;
    // The pixels both the software renderer (which truncates the corner and the size) and a
    // GPU (which fills the pixels whose centres are inside) paint.
    const SDL_Rect sdl = SdlRect(topLeft, bottomRight);
    SDL_Rect inner{static_cast<int>(std::ceil(topLeft.x)), static_cast<int>(std::ceil(topLeft.y)),
                   0, 0};
    inner.w = std::min(static_cast<int>(std::floor(bottomRight.x)), sdl.x + sdl.w) - inner.x;
    inner.h = std::min(static_cast<int>(std::floor(bottomRight.y)), sdl.y + sdl.h) - inner.y;
    if (Empty(inner)) return none;
    if (!texture) return inner;
    // Linear filtering reads a texel beyond each edge of the rectangle.
    const float tw = static_cast<float>(texture->Width()),
                th = static_cast<float>(texture->Height());
    const int u0 = static_cast<int>(std::floor(uvNorm.x * tw)) - 1;
    const int v0 = static_cast<int>(std::floor(uvNorm.y * th)) - 1;
    const int u1 = static_cast<int>(std::ceil((uvNorm.x + uvNorm.w) * tw)) + 1;
    const int v1 = static_cast<int>(std::ceil((uvNorm.y + uvNorm.h) * th)) + 1;
    if (texture->Opaque(u0, v0, u1 - u0, v1 - v0)) return inner;
    if (from == Side::None) return none;
    // The longest run of whole texel columns (rows) opaque from the side `from` on, found by
    // halving: a run from a side is opaque whenever a longer one is.
    const bool across = from == Side::Left || from == Side::Right;
    const int length = across ? u1 - u0 : v1 - v0;
    auto opaque = [&](int n) {
        if (across) return texture->Opaque(from == Side::Left ? u0 : u1 - n, v0, n, v1 - v0);
        return texture->Opaque(u0, from == Side::Top ? v0 : v1 - n, u1 - u0, n);
    };
    int low = 0, high = length;  // opaque(low) holds (or low is 0); opaque(high) does not
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        (opaque(mid) ? low : high) = mid;
    }
    if (low == 0) return none;
    if (part) *part = true;
    // The pixels whose samples, a texel either side of where their centres land, all fall in
    // the run of `low` texels from `start` on.
    const float t0 = across ? uvNorm.x * tw : uvNorm.y * th;
    const float t1 = across ? (uvNorm.x + uvNorm.w) * tw : (uvNorm.y + uvNorm.h) * th;
    const float p0 = across ? topLeft.x : topLeft.y, p1 = across ? bottomRight.x : bottomRight.y;
    const int start =
        from == Side::Left || from == Side::Top ? (across ? u0 : v0) : (across ? u1 : v1) - low;
    const float scale = (p1 - p0) / (t1 - t0);
    const int first =
        static_cast<int>(std::ceil(p0 + (static_cast<float>(start + 1) - t0) * scale - 0.5f));
    const int last = static_cast<int>(
        std::floor(p0 + (static_cast<float>(start + low - 1) - t0) * scale - 0.5f));
    SDL_Rect run = inner;
    if (across) {
        run.x = first;
        run.w = last + 1 - first;
    } else {
        run.y = first;
        run.h = last + 1 - first;
    }
    return Intersect(run, inner);
}

void Renderer::Submit(const Texture* texture) {
    const SDL_Rect cover = pendingCover_;
    pendingCover_ = {0, 0, 0, 0};
    if (!submit_ || vertices_.empty() || ClipIsEmpty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    if (prescale_ && software_) {
        if (const Texture* copy = Rendered(texture)) texture = copy;
    }
    Command c;
    c.texture = texture ? texture->Sdl() : nullptr;
    if (texture && !c.texture) {  // released and not made again: logged
        vertices_.clear();
        indices_.clear();
        return;
    }
    c.serial = texture ? texture->Serial() : 0;
    if (texture) texture->MarkDrawn(frame_);
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    const auto [x0, y0, x1, y1] = Bounds(vertices_);
    // A pixel of margin around the vertices holds whatever SDL's rounding may touch.
    SDL_Rect reach{static_cast<int>(std::floor(std::max(x0, -1e6f))) - 1,
                   static_cast<int>(std::floor(std::max(y0, -1e6f))) - 1, 0, 0};
    reach.w = static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1 - reach.x;
    reach.h = static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1 - reach.y;
    reach = Intersect(reach, {0, 0, Width(), Height()});
    if (c.clipped) reach = Intersect(reach, c.clip);
    c.reach = reach;
    c.cover = cover;
    for (int k = 0; k < 2; ++k) {
        c.rims[k] = pendingRims_[k];
        pendingRims_[k] = {0, 0, 0, 0};
    }
    c.exact = !texture || OneToOne(texture);
    c.shows = texture && !c.exact ? Intersect(reach, StretchedShownPart(*texture)) : reach;
    // An image SDL copies at its own size changes no pixel where its texels are fully
    // transparent: it is clipped to those that are not, which a 1:1 copy takes pixel for pixel.
    if (texture && c.exact) {
        const SDL_Rect shown = Intersect(reach, ShownPart(*texture));
        c.trimmed = !SDL_RectEquals(&shown, &reach);
        reach = c.reach = shown;
        // Into the headless target, such an image untinted is drawn by the queue itself.
        const bool untinted = std::all_of(vertices_.begin(), vertices_.end(), [](const SDL_Vertex& v) {
            return White(v.color);
        });
        if (surface_ && texture->Direct() && untinted) {
            const SDL_Vertex* v = vertices_.data();
            const SDL_Rect d =
                SdlRect({v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y});
            c.direct = texture->shared_from_this();
            c.source = SourceRect(*texture, {v[0].tex_coord.x, v[0].tex_coord.y,
                                             v[2].tex_coord.x - v[0].tex_coord.x,
                                             v[2].tex_coord.y - v[0].tex_coord.y});
            c.at = {d.x, d.y};
        }
    } else if (texture && surface_ && texture->Direct() &&
               StretchedCopy(*texture, vertices_, indices_, Width(), Height(), c.source, c.to)) {
        // So is one stretched to another size, which SDL would filter into a scratch surface.
        c.direct = texture->shared_from_this();
        c.stretched = true;
        c.color = vertices_[0].color;
    } else if (texture && surface_ && texture->Direct() &&
               TurnedTriangles(*texture, vertices_, indices_)) {
        // And a turned one, which SDL would rasterize texel by texel, at a far higher cost.
        c.direct = texture->shared_from_this();
        c.triangles = true;
    }
    // An opaque axis-aligned fill, top-left corner first, as SDL takes it: the rectangle from
    // the first corner to the third, in floats.
    if (!texture && vertices_.size() == 4 && indices_.size() == 6) {
        const SDL_Vertex* v = vertices_.data();
        const bool uniform = std::all_of(v, v + 4, [&](const SDL_Vertex& e) {
            return std::memcmp(&e.color, &v[0].color, sizeof(SDL_Color)) == 0;
        });
        if (uniform && v[0].color.a == 255 && v[0].position.y == v[1].position.y &&
            v[2].position.y == v[3].position.y && v[0].position.x == v[3].position.x &&
            v[1].position.x == v[2].position.x && v[0].position.x < v[1].position.x &&
            v[0].position.y < v[3].position.y) {
            c.opaqueFill = true;
            c.color = v[0].color;
            c.fill = {v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                      v[2].position.y - v[0].position.y};
        }
    }
    // A texture on a shared page is drawn from its rectangle there.
    if (texture && texture->Slot()) ToPage(*texture->Slot(), vertices_.data(), vertices_.size());
    ++stats_.queued;
    if (Empty(reach)) {
        ++stats_.covered;
        vertices_.clear();
        indices_.clear();
        return;
    }
    // The same image at the same place, size, tint and clip right after itself: once is enough.
    if (!commands_.empty()) {
        const Command& last = commands_.back();
        if (!last.clear && last.texture == c.texture && last.clipped == c.clipped &&
            (!c.clipped || SDL_RectEquals(&last.clip, &c.clip)) &&
            last.vertexCount == static_cast<int>(vertices_.size()) &&
            last.indexCount == static_cast<int>(indices_.size()) &&
            std::memcmp(&queuedVertices_[static_cast<std::size_t>(last.firstVertex)],
                        vertices_.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0 &&
            std::memcmp(&queuedIndices_[static_cast<std::size_t>(last.firstIndex)], indices_.data(),
                        indices_.size() * sizeof(int)) == 0) {
            ++stats_.repeated;
            vertices_.clear();
            indices_.clear();
            return;
        }
    }
    c.firstVertex = static_cast<int>(queuedVertices_.size());
    c.vertexCount = static_cast<int>(vertices_.size());
    c.firstIndex = static_cast<int>(queuedIndices_.size());
    c.indexCount = static_cast<int>(indices_.size());
    queuedVertices_.insert(queuedVertices_.end(), vertices_.begin(), vertices_.end());
    queuedIndices_.insert(queuedIndices_.end(), indices_.begin(), indices_.end());
    commands_.push_back(c);
    graveyard_->holding = true;
    vertices_.clear();
    indices_.clear();
}

void Renderer::Clear(Color color) {
    if (!submit_) return;
    // A clear is an opaque fill of the whole target, which the queue may cut like any other.
    Command c;
    c.clear = c.opaqueFill = c.exact = true;
    c.color = ToSdl(color);
    c.reach = c.cover = c.shows = {0, 0, Width(), Height()};
    c.fill = {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    ++stats_.queued;
    commands_.push_back(c);
    graveyard_->holding = true;
}

bool Renderer::SameAsDrawn() {
    // What decides the picture: every draw that shows, with what it draws from, where, under
    // which clips, in order.
    std::vector<std::uint8_t>& next = signature_;
    next.clear();
    auto put = [&next](const void* data, std::size_t size) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        next.insert(next.end(), bytes, bytes + size);
    };
    for (const Command& c : commands_) {
        if (c.skip) continue;
        const std::uint8_t flags = static_cast<std::uint8_t>(c.clipped | c.clear << 1 |
                                                             c.opaqueFill << 2 | c.cut << 3);
        put(&flags, 1);
        put(&c.serial, sizeof(c.serial));
        if (c.clipped) put(&c.clip, sizeof(c.clip));
        if (c.cut) {
            put(&pieces_[static_cast<std::size_t>(c.firstPiece)],
                static_cast<std::size_t>(c.pieceCount) * sizeof(SDL_Rect));
        }
        if (c.opaqueFill) {
            put(&c.fill, sizeof(c.fill));
            put(&c.color, sizeof(c.color));
        }
        put(&c.vertexCount, sizeof(int));
        put(&queuedVertices_[static_cast<std::size_t>(c.firstVertex)],
            static_cast<std::size_t>(c.vertexCount) * sizeof(SDL_Vertex));
        put(&c.indexCount, sizeof(int));
        put(&queuedIndices_[static_cast<std::size_t>(c.firstIndex)],
            static_cast<std::size_t>(c.indexCount) * sizeof(int));
    }
    const bool same = !invalid_ && next == drawnSignature_;
    if (!same) {
        std::swap(next, drawnSignature_);
        invalid_ = false;
    }
    return same;
}

void Renderer::Flush() {
    // Back to front: a draw that an opaque draw after it covers is left out; one that it covers
    // in part is cut to the part that shows. A draw that SDL makes pixel for pixel (a fill, an
    // image at its own size) may be cut into a few rectangles, each drawn under its own clip;
    // others only to one rectangle, as a scaled image clipped in pieces could shift at the seams.
    occluders_.clear();
    rims_.clear();
    pieces_.clear();
    for (std::size_t i = commands_.size(); i-- > 0;) {
        Command& c = commands_[i];
        SDL_Rect part[MaxPieces];
        int parts = 1;
        part[0] = c.reach;
        for (const SDL_Rect& o : occluders_) {
            for (int k = 0; k < parts; ++k) {
                SDL_Rect& p = part[k];
                if (Contains(o, p)) {
                    p = part[--parts];
                    --k;
                    continue;
                }
                SDL_Rect cut = CutAway(p, o);
                if (!SDL_RectEquals(&cut, &p) || !c.exact) {
                    p = cut;
                    continue;
                }
                const SDL_Rect both = Intersect(p, o);
                if (Empty(both)) continue;
                const std::array<SDL_Rect, 4> around = Around(p, both);
                int count = 0;
                for (const SDL_Rect& a : around) count += !Empty(a);
                if (parts - 1 + count > MaxPieces) continue;
                p = part[--parts];
                --k;
                for (const SDL_Rect& a : around) {
                    if (!Empty(a)) part[parts++] = a;
                }
            }
            if (parts == 0) break;
        }
        // What is left may lie where the draw's texels are all see-through, or behind panels'
        // rims, which only ever hide a draw whole: cut at a rim, a stretched image could sample
        // its texels a fraction apart from where it does uncut.
        if ((!rims_.empty() || !SDL_RectEquals(&c.shows, &c.reach)) &&
            std::all_of(part, part + parts,
                        [&](const SDL_Rect& p) { return Hidden(Intersect(p, c.shows)); }))
            parts = 0;
        if (parts == 0) {
            c.skip = true;
            ++stats_.covered;
            continue;
        }
        const bool covered = parts > 1 || !SDL_RectEquals(&part[0], &c.reach);
        if (covered || c.trimmed) {
            c.cut = true;
            c.firstPiece = static_cast<int>(pieces_.size());
            c.pieceCount = parts;
            pieces_.insert(pieces_.end(), part, part + parts);
            if (covered) ++stats_.cut;
        }
        // The largest covers so far, largest first: they take the most away in the fewest cuts.
        KeepLargest(occluders_, c.cover);
        for (const SDL_Rect& rim : c.rims) KeepLargest(rims_, rim);
    }
#ifndef __EMSCRIPTEN__
    // A browser clears the canvas after every frame it is given: there, every frame is drawn.
    if (!commands_.empty() && SameAsDrawn()) {
        stats_.unchanged = 1;
        stats_.covered = 0;
        stats_.cut = 0;
        ForgetQueued();
        return;
    }
#endif
    if (!commands_.empty()) drewThisFrame_ = true;
    bool clipKnown = false;
    SDL_Rect clip{0, 0, -1, -1};  // w < 0: no clip
    auto setClip = [&](const SDL_Rect& wanted) {
        if (!clipKnown || !SDL_RectEquals(&wanted, &clip)) {
            SDL_RenderSetClipRect(renderer_, wanted.w < 0 ? nullptr : &wanted);
            clip = wanted;
            clipKnown = true;
        }
    };
    SDL_Texture* lastTexture = nullptr;
    auto push = [&](SDL_Texture* texture, const SDL_Rect& pushed) {
        ++stats_.calls;
        if (stats_.calls > 1 && texture != lastTexture) ++stats_.switches;
        lastTexture = texture;
        stats_.pixels += static_cast<long>(std::max(0, pushed.w)) * std::max(0, pushed.h);
    };
    bool sdlDrew = true;  // SDL may hold draws it has not made yet, from this queue or not
    for (const Command& c : commands_) {
        if (c.skip) continue;
        ++stats_.drawn;
        const int count = c.cut ? c.pieceCount : 1;
        if (c.direct) {
            // SDL's draws before it land first.
            if (sdlDrew) SDL_RenderFlush(renderer_);
            sdlDrew = false;
            // The clip SDL would draw a stretched or turned image under, which decides how the
            // former's source is cut.
            const SDL_Rect sdlClip =
                Intersect(c.cut       ? pieces_[static_cast<std::size_t>(c.firstPiece)]
                          : c.clipped ? c.clip
                                      : SDL_Rect{0, 0, Width(), Height()},
                          {0, 0, Width(), Height()});
            if (c.triangles) {
                push(c.texture, Intersect(sdlClip, c.reach));
                ++stats_.turned;
                if (!Empty(sdlClip))
                    BlitTriangles(*c.direct,
                                  &queuedVertices_[static_cast<std::size_t>(c.firstVertex)],
                                  &queuedIndices_[static_cast<std::size_t>(c.firstIndex)],
                                  c.indexCount, *surface_, sdlClip);
                continue;
            }
            if (c.stretched) {
                push(c.texture, Intersect(sdlClip, c.reach));
                ++stats_.stretched;
                if (Empty(sdlClip)) continue;
                const StretchCopy* whole =
                    StretchesWhole(c.to, *surface_, sdlClip) ? StretchedImage(c) : nullptr;
                if (whole) {
                    if (const Texture* kept = whole->texture.get()) {
                        BlitShown(*kept, {0, 0, kept->Width(), kept->Height()},
                                  {c.to.x + whole->offset.x, c.to.y + whole->offset.y}, *surface_,
                                  sdlClip, c.color);
                    }
                } else {
                    BlitStretched(*c.direct, c.source, c.to, *surface_, sdlClip, c.color);
                }
                continue;
            }
            for (int k = 0; k < count; ++k) {
                const SDL_Rect within = c.cut ? pieces_[static_cast<std::size_t>(c.firstPiece + k)]
                                        : c.clipped ? c.clip
                                                    : c.reach;
                const SDL_Rect pushed = Intersect(within, c.reach);
                push(c.texture, pushed);
                BlitShown(*c.direct, c.source, c.at, *surface_, pushed);
            }
            continue;
        }
        sdlDrew = true;
        const bool solid = c.texture && c.exact && c.vertexCount == 4 && !Empty(c.cover);
        auto counted = [&](SDL_Texture* texture, const SDL_Rect& extent) {
            push(texture, clip.w < 0 ? extent : Intersect(clip, extent));
        };
        auto geometry = [&] {
            counted(c.texture, c.reach);
            SDL_RenderGeometry(
                renderer_, c.texture, &queuedVertices_[static_cast<std::size_t>(c.firstVertex)],
                c.vertexCount, &queuedIndices_[static_cast<std::size_t>(c.firstIndex)],
                c.indexCount);
        };
        for (int k = 0; k < count; ++k) {
            setClip(c.cut       ? pieces_[static_cast<std::size_t>(c.firstPiece + k)]
                    : c.clipped ? c.clip
                                : SDL_Rect{0, 0, -1, -1});
            if (c.opaqueFill) {
                // SDL fills an untextured rectangle blending every pixel, even an opaque one;
                // without blending it stores whole rows, with the same result. A clear is such
                // a fill of the whole target.
                SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                counted(nullptr, c.reach);
                SDL_RenderFillRectF(renderer_, &c.fill);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                continue;
            }
            const SDL_Rect inner =
                solid ? Intersect(
                            c.cut ? pieces_[static_cast<std::size_t>(c.firstPiece + k)] : c.reach,
                            c.cover)
                      : SDL_Rect{0, 0, 0, 0};
            if (static_cast<long>(inner.w) * std::max(0, inner.h) < MinSolidArea) {
                geometry();
                continue;
            }
            // An image at its own size stores its opaque pixels as they are: blending them
            // gives the same pixels, row by row at a far higher cost. The see-through rim
            // around them is blended as before, a rectangle at a time.
            for (const SDL_Rect& rim :
                 Around(clip.w < 0 ? c.reach : Intersect(clip, c.reach), inner)) {
                if (Empty(rim)) continue;
                setClip(rim);
                geometry();
            }
            setClip(inner);
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
            geometry();
            SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (clipKnown) SDL_RenderSetClipRect(renderer_, nullptr);
    ForgetQueued();
}

const Renderer::StretchCopy* Renderer::StretchedImage(const Command& c) {
    // One larger than the target is drawn in place, where only its part on the target is
    // worked out.
    if (static_cast<long>(c.to.w) * c.to.h > static_cast<long>(Width()) * Height()) return nullptr;
    const ScaledKey key{c.direct.get(), c.source.x, c.source.y, c.source.w, c.source.h,
                        c.to.w,         c.to.h,     false,      false};
    auto it = LiveCopy(stretched_, key, c.direct.get());
    if (it == stretched_.end()) {
        // A size seen once is drawn in place: many are not seen again.
        auto [seen, fresh] = stretchSightings_.try_emplace(key, frame_);
        if (fresh || seen->second + KeptStretchFrames < frame_) {
            seen->second = frame_;
            return nullptr;
        }
        stretchSightings_.erase(seen);
        it = stretched_.emplace(key, KeepShown(*c.direct, c.source, c.to.w, c.to.h)).first;
    }
    it->second.usedAt = frame_;
    return &it->second;
}

Renderer::StretchCopy Renderer::KeepShown(const Texture& texture, SDL_Rect source, int w, int h) {
    const std::vector<std::uint32_t> image = Stretch(texture, source, w, h);
    // Only the rectangle of the pixels that show is kept: an animation's frames have wide
    // transparent margins.
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = image.data() + static_cast<std::size_t>(y) * w;
        int left = 0, right = w;
        while (left < w && !(row[left] >> 24)) ++left;
        if (left == w) continue;
        while (!(row[right - 1] >> 24)) --right;
        x0 = std::min(x0, left);
        x1 = std::max(x1, right);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    StretchCopy copy;
    copy.source = texture.weak_from_this();
    if (x1 <= x0) return copy;  // nothing shows
    const int kw = x1 - x0, kh = y1 - y0;
    copy.offset = {x0, y0};
    copy.pixels.resize(static_cast<std::size_t>(kw) * kh);
    for (int y = 0; y < kh; ++y) {
        std::memcpy(copy.pixels.data() + static_cast<std::size_t>(y) * kw,
                    image.data() + static_cast<std::size_t>(y0 + y) * w + x0,
                    static_cast<std::size_t>(kw) * 4);
    }
    copy.texture = std::make_unique<Texture>(nullptr, kw, kh, texture.Name() + "@stretched");
    copy.texture->SetDirect(copy.pixels.data(), kw * 4);
    // The alpha is the fourth byte of an ARGB8888 pixel in memory, as of an RGBA one.
    copy.texture->SetContent(reinterpret_cast<const std::uint8_t*>(copy.pixels.data()), kw * 4,
                             false);
    return copy;
}

void Renderer::KeepLargest(std::vector<SDL_Rect>& covers, const SDL_Rect& cover) {
    if (Empty(cover)) return;
    const long area = static_cast<long>(cover.w) * cover.h;
    auto at = std::find_if(covers.begin(), covers.end(), [area](const SDL_Rect& o) {
        return static_cast<long>(o.w) * o.h < area;
    });
    if (covers.size() < MaxOccluders || at != covers.end()) {
        covers.insert(at, cover);
        if (covers.size() > MaxOccluders) covers.pop_back();
    }
}

bool Renderer::Hidden(const SDL_Rect& r) const {
    if (Empty(r)) return true;
    // What is left of `r`, in a few pieces; more than that is not followed.
    SDL_Rect left[2 * MaxPieces];
    int count = 1;
    left[0] = r;
    for (const std::vector<SDL_Rect>* covers : {&occluders_, &rims_}) {
        for (const SDL_Rect& o : *covers) {
            for (int k = 0; k < count; ++k) {
                const SDL_Rect both = Intersect(left[k], o);
                if (Empty(both)) continue;
                const std::array<SDL_Rect, 4> around = Around(left[k], both);
                left[k--] = left[--count];
                for (const SDL_Rect& a : around) {
                    if (Empty(a)) continue;
                    if (count == 2 * MaxPieces) return false;
                    left[count++] = a;
                }
            }
            if (count == 0) return true;
        }
    }
    return false;
}

void Renderer::ForgetQueued() {
    commands_.clear();
    queuedVertices_.clear();
    queuedIndices_.clear();
    graveyard_->holding = false;
    if (atlas_) atlas_->Settle();
    for (SDL_Texture* t : graveyard_->textures) SDL_DestroyTexture(t);
    graveyard_->textures.clear();
}

void Renderer::EndFrame() {
    Flush();
    lastStats_ = stats_;
    stats_ = {};
    ++frame_;
    // Copies not drawn for two seconds go, and so do sightings of sizes that did not last.
    if (frame_ % 60 == 0) {
        auto stale = [this](const auto& e) {
            return e.second.usedAt + 120 < frame_ || e.second.source.expired();
        };
        std::erase_if(scaled_, stale);
        std::erase_if(mirrored_, stale);
        std::erase_if(rendered_, stale);
        std::erase_if(sightings_, [this](const auto& e) { return e.second.last + 2 < frame_; });
        std::erase_if(renderedSightings_,
                      [this](const auto& e) { return e.second.last + RecurringGap < frame_; });
        // Images decoded again for copies go once no copy has been made from them for a while.
        std::erase_if(decoded_,
                      [this](const auto& e) { return e.second.usedAt + IdleFrames < frame_; });
        ReleaseIdle();
    }
    std::erase_if(stretched_,
                  [this](const auto& e) { return e.second.usedAt + KeptStretchFrames < frame_; });
    std::erase_if(stretchSightings_,
                  [this](const auto& e) { return e.second + KeptStretchFrames < frame_; });
    if (frame_ % 10 == 0) KeepCopiesInBudget();
}

PixelView Renderer::SourcePixels(const Texture& texture) {
    if (const PixelView kept = texture.Pixels()) return kept;
    auto it = decoded_.find(texture.Serial());
    if (it == decoded_.end()) {
        std::vector<std::uint8_t> rgba = texture.Reread();
        if (rgba.size() != texture.Bytes()) {
            LogWarning("Cannot read the pixels of " + texture.Name() + " again");
            return {};
        }
        // Within the budget, the decoded images used longest ago go first.
        std::size_t bytes = rgba.size();
        for (const auto& [serial, d] : decoded_) bytes += d.rgba.size();
        while (bytes > DecodedBudget && !decoded_.empty()) {
            auto oldest = std::min_element(decoded_.begin(), decoded_.end(), [](const auto& a,
                                                                                  const auto& b) {
                return a.second.usedAt < b.second.usedAt;
            });
            bytes -= oldest->second.rgba.size();
            decoded_.erase(oldest);
        }
        it = decoded_.emplace(texture.Serial(), Decoded{std::move(rgba), frame_}).first;
    }
    it->second.usedAt = frame_;
    return {it->second.rgba.data(), texture.Width(), texture.Height(), texture.Width() * 4, false};
}

void Renderer::KeepCopiesInBudget() {
    // The copies and the frames they were last drawn on, all kinds together.
    struct Entry {
        std::uint64_t usedAt;
        std::size_t bytes;
        std::function<void()> drop;
    };
    std::size_t bytes = 0;
    auto sum = [&bytes](const auto& map) {
        for (const auto& [key, copy] : map) bytes += copy.texture ? copy.texture->Bytes() : 0;
    };
    sum(scaled_);
    sum(mirrored_);
    sum(rendered_);
    sum(stretched_);
    copyBytes_ = bytes;
    if (bytes <= copyBudget_) return;
    std::vector<Entry> entries;
    auto gather = [&entries](auto& map) {
        for (auto it = map.begin(); it != map.end(); ++it) {
            const std::size_t size = it->second.texture ? it->second.texture->Bytes() : 0;
            entries.push_back({it->second.usedAt, size, [&map, key = it->first] { map.erase(key); }});
        }
    };
    gather(scaled_);
    gather(mirrored_);
    gather(rendered_);
    gather(stretched_);
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.usedAt < b.usedAt; });
    // Copies drawn this frame stay: dropping them would only make them again.
    for (const Entry& e : entries) {
        if (bytes <= copyBudget_ || e.usedAt + 1 >= frame_) break;
        e.drop();
        bytes -= e.bytes;
    }
    copyBytes_ = bytes;
}

bool Renderer::Prescaled(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                         SDL_Color color) {
    if (!texture->Copiable()) return false;
    // An axis-aligned quad, perhaps mirrored: p0 is the texture's top-left corner.
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p3.x || p1.x != p2.x) return false;
    const bool flipX = p1.x < p0.x, flipY = p3.y < p0.y;
    const Vec2 a{std::min(p0.x, p1.x), std::min(p0.y, p3.y)};
    const Vec2 b{std::max(p0.x, p1.x), std::max(p0.y, p3.y)};
    const SDL_Rect d = SdlRect(a, b);
    if (d.w <= 0 || d.h <= 0) return false;
    const SDL_Rect s = SourceRect(*texture, uvNorm);
    if (Empty(s)) return false;
    // Only shrinking pays: drawn at its size or larger, SDL copies or stretches the texture itself.
    if (s.w < d.w || s.h < d.h || (s.w == d.w && s.h == d.h)) return false;
    const ScaledKey key{texture, s.x, s.y, s.w, s.h, d.w, d.h, flipX, flipY};
    auto scale = [&] {
        const PixelView pixels = SourcePixels(*texture);
        if (!pixels) return std::vector<std::uint8_t>{};
        return AreaScale(pixels, s.x, s.y, s.w, s.h, d.w, d.h, flipX, flipY);
    };
    // A size is scaled once it has lasted a few frames running: things that grow or shrink as
    // they move are stretched by SDL as before, rather than scaled anew every frame.
    auto it = SteadyCopy(scaled_, key, texture, d.w, d.h, "@scaled", scale);
    if (it == scaled_.end()) return false;
    it->second.usedAt = frame_;
    ++stats_.prescaled;
    const Texture* copy = it->second.texture.get();
    if (software_ && !White(color)) {
        // A tint that stays gets a copy of its own, which SDL does not have to modulate.
        ScaledKey tintedKey = key;
        tintedKey.tint = Packed(color);
        auto tinted = SteadyCopy(scaled_, tintedKey, texture, d.w, d.h, "@tinted", [&] {
            std::vector<std::uint8_t> rgba = scale();
            Tint(rgba, color);
            return rgba;
        });
        if (tinted != scaled_.end()) {
            tinted->second.usedAt = frame_;
            ++stats_.tinted;
            copy = tinted->second.texture.get();
            color = {255, 255, 255, 255};
        }
    }
    DrawCopy(copy, d, color);
    return true;
}

template <class Fill>
Renderer::Copies::iterator Renderer::SteadyCopy(Copies& copies, const ScaledKey& key,
                                                const Texture* texture, int w, int h,
                                                const char* suffix, Fill fill) {
    auto it = LiveCopy(copies, key, texture);
    if (it != copies.end()) return it;
    auto [seen, fresh] = sightings_.try_emplace(key, Sighting{frame_, frame_});
    if (!Steady(seen->second, fresh)) return copies.end();
    std::vector<std::uint8_t> rgba = fill();
    if (rgba.empty()) return copies.end();
    TexturePtr made = CreateTexture(w, h, rgba.data(), texture->Name() + suffix);
    if (!made) return copies.end();
    sightings_.erase(key);
    return copies.emplace(key, Scaled{texture->weak_from_this(), std::move(made), frame_}).first;
}

void Renderer::DrawCopy(const Texture* copy, const SDL_Rect& d, SDL_Color color) {
    const float x0 = static_cast<float>(d.x), y0 = static_cast<float>(d.y);
    const float x1 = x0 + static_cast<float>(d.w), y1 = y0 + static_cast<float>(d.h);
    Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {0, 0, 1, 1}, color, false);
    NoteCover(copy, {0, 0, 1, 1}, {x0, y0}, {x1, y1}, color);
    Submit(copy);
}

bool Renderer::Tinted(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                      SDL_Color color) {
    if (!texture->Copiable() || White(color)) return false;
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p3.x || p1.x != p2.x || !(p1.x > p0.x) ||
        !(p3.y > p0.y))
        return false;
    const SDL_Rect d = SdlRect(p0, p2);
    const SDL_Rect s = SourceRect(*texture, uvNorm);
    if (Empty(s) || s.w != d.w || s.h != d.h) return false;
    const ScaledKey key{texture, s.x, s.y, s.w, s.h, s.w, s.h, false, false, Packed(color)};
    // A tint that changes every frame (a fade) is modulated by SDL as before.
    auto it = SteadyCopy(scaled_, key, texture, s.w, s.h, "@tinted", [&] {
        const PixelView pixels = SourcePixels(*texture);
        if (!pixels) return std::vector<std::uint8_t>{};
        std::vector<std::uint8_t> rgba = CopyRgba(pixels, s.x, s.y, s.w, s.h, false, false);
        Tint(rgba, color);
        return rgba;
    });
    if (it == scaled_.end()) return false;
    it->second.usedAt = frame_;
    ++stats_.tinted;
    DrawCopy(it->second.texture.get(), d, {255, 255, 255, 255});
    return true;
}

bool Renderer::Mirrored(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                        SDL_Color color) {
    if (!texture->Copiable()) return false;
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p3.x || p1.x != p2.x) return false;
    const bool flipX = p1.x < p0.x, flipY = p3.y < p0.y;
    if (!flipX && !flipY) return false;
    const int tw = texture->Width(), th = texture->Height();
    const SDL_Rect s = SourceRect(*texture, uvNorm);
    if (Empty(s)) return false;
    const ScaledKey key{texture, 0, 0, tw, th, tw, th, flipX, flipY};
    auto it = LiveCopy(mirrored_, key, texture);
    if (it == mirrored_.end()) {
        const PixelView pixels = SourcePixels(*texture);
        if (!pixels) return false;
        const std::vector<std::uint8_t> rgba = CopyRgba(pixels, 0, 0, tw, th, flipX, flipY);
        TexturePtr made = CreateTexture(tw, th, rgba.data(), texture->Name() + "@mirrored");
        if (!made) return false;
        it = mirrored_.emplace(key, Scaled{texture->weak_from_this(), std::move(made), frame_})
                 .first;
    }
    it->second.usedAt = frame_;
    ++stats_.mirrored;
    const int mx = flipX ? tw - s.x - s.w : s.x, my = flipY ? th - s.y - s.h : s.y;
    // A quarter texel in, so that SDL's truncation lands on the mirrored rectangle's first and
    // last texels, and no further than the texture's edge, where SDL would take the quad for
    // triangles.
    const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
    const float u0 = (static_cast<float>(mx) + 0.25f) / ftw,
                u1 = std::min(1.0f, (static_cast<float>(mx + s.w) + 0.25f) / ftw);
    const float v0 = (static_cast<float>(my) + 0.25f) / fth,
                v1 = std::min(1.0f, (static_cast<float>(my + s.h) + 0.25f) / fth);
    const Vec2 a{std::min(p0.x, p1.x), std::min(p0.y, p3.y)};
    const Vec2 b{std::max(p0.x, p1.x), std::max(p0.y, p3.y)};
    const Texture* copy = it->second.texture.get();
    const int base = static_cast<int>(vertices_.size());
    vertices_.push_back({{a.x, a.y}, color, {u0, v0}});
    vertices_.push_back({{b.x, a.y}, color, {u1, v0}});
    vertices_.push_back({{b.x, b.y}, color, {u1, v1}});
    vertices_.push_back({{a.x, b.y}, color, {u0, v1}});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    const RectF uv{u0, v0, u1 - u0, v1 - v0};
    NoteCover(copy, uv, a, b, color);
    Submit(copy);
    return true;
}

bool Renderer::OneToOne(const Texture* texture) const {
    if (vertices_.size() != 4 || indices_.size() != 6) return false;
    const SDL_Vertex* v = vertices_.data();
    if (v[0].position.y != v[1].position.y || v[2].position.y != v[3].position.y ||
        v[0].position.x != v[3].position.x || v[1].position.x != v[2].position.x ||
        !(v[0].position.x < v[1].position.x) || !(v[0].position.y < v[3].position.y) ||
        !(v[0].tex_coord.x < v[1].tex_coord.x) || !(v[0].tex_coord.y < v[3].tex_coord.y))
        return false;
    const SDL_Rect d =
        SdlRect({v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y});
    // The source rectangle as SDL takes it, in texture pixels.
    const float tw = static_cast<float>(texture->Width()),
                th = static_cast<float>(texture->Height());
    const int sx = static_cast<int>(v[0].tex_coord.x * tw),
              sy = static_cast<int>(v[0].tex_coord.y * th);
    const int sw = static_cast<int>(v[2].tex_coord.x * tw - static_cast<float>(sx));
    const int sh = static_cast<int>(v[2].tex_coord.y * th - static_cast<float>(sy));
    return d.w == sw && d.h == sh;
}

SDL_Rect Renderer::ShownPart(const Texture& texture) const {
    const SDL_Vertex* v = vertices_.data();
    const SDL_Rect d =
        SdlRect({v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y});
    const SDL_Rect s =
        SourceRect(texture, {v[0].tex_coord.x, v[0].tex_coord.y, v[2].tex_coord.x - v[0].tex_coord.x,
                             v[2].tex_coord.y - v[0].tex_coord.y});
    if (Empty(s)) return d;
    const SDL_Rect shown = texture.Visible(s.x, s.y, s.w, s.h);
    return {d.x + shown.x - s.x, d.y + shown.y - s.y, shown.w, shown.h};
}

SDL_Rect Renderer::StretchedShownPart(const Texture& texture) const {
    const SDL_Vertex* v = vertices_.data();
    const SDL_Rect all{-1 << 20, -1 << 20, 1 << 21, 1 << 21};
    if (vertices_.size() != 4 || indices_.size() != 6 || v[0].position.y != v[1].position.y ||
        v[2].position.y != v[3].position.y || v[0].position.x != v[3].position.x ||
        v[1].position.x != v[2].position.x)
        return all;
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float s0 = v[0].tex_coord.x * tw, s1 = v[2].tex_coord.x * tw;
    const float t0 = v[0].tex_coord.y * th, t1 = v[2].tex_coord.y * th;
    if (!(s1 > s0) || !(t1 > t0)) return all;
    const int x = static_cast<int>(std::floor(s0)), y = static_cast<int>(std::floor(t0));
    const SDL_Rect shown = texture.Visible(x, y, static_cast<int>(std::ceil(s1)) - x,
                                           static_cast<int>(std::ceil(t1)) - y);
    if (Empty(shown)) return {0, 0, 0, 0};
    // Filtering reads a texel either side of each sample: the texels around those that show,
    // mapped onto the screen (mirrored or not), a pixel wider for rounding.
    auto place = [](float from, float to, float p0, float p1, float t) {
        return p0 + (t - from) / (to - from) * (p1 - p0);
    };
    const float xa =
        place(s0, s1, v[0].position.x, v[1].position.x, static_cast<float>(shown.x - 1));
    const float xb =
        place(s0, s1, v[0].position.x, v[1].position.x, static_cast<float>(shown.x + shown.w + 1));
    const float ya =
        place(t0, t1, v[0].position.y, v[3].position.y, static_cast<float>(shown.y - 1));
    const float yb =
        place(t0, t1, v[0].position.y, v[3].position.y, static_cast<float>(shown.y + shown.h + 1));
    const int left = static_cast<int>(std::floor(std::min(xa, xb))) - 1;
    const int top = static_cast<int>(std::floor(std::min(ya, yb))) - 1;
    return {left, top, static_cast<int>(std::ceil(std::max(xa, xb))) + 1 - left,
            static_cast<int>(std::ceil(std::max(ya, yb))) + 1 - top};
}

bool Renderer::Steady(Sighting& seen, bool fresh, bool recurring) {
    if (fresh || seen.last == frame_) return false;
    const std::uint64_t gap = frame_ - seen.last;
    if (gap != 1 && !(recurring && gap <= RecurringGap)) {  // a gap: start again
        seen.first = frame_;
        seen.count = 0;
    }
    seen.last = frame_;
    ++seen.count;
    if (recurring ? seen.count <= SteadyFrames : frame_ - seen.first < SteadyFrames) return false;
    if (copiedThisFrame_ != frame_) {
        copiedThisFrame_ = frame_;
        copiedCount_ = 0;
    }
    if (copiedCount_ >= MaxCopiesPerFrame) return false;
    ++copiedCount_;
    return true;
}

const Texture* Renderer::Rendered(const Texture* texture) {
    // What SDL's software renderer draws slowly: quads turned off the axes (its triangle
    // rasterizer samples and blends pixel by pixel) and 9-slices (a stretch through a scratch
    // surface per slice). A single quad is quick or pre-scaled; a fill SDL blends exactly, which
    // a copy would not.
    if (!texture || (vertices_.size() == 4 && indices_.size() == 6)) return nullptr;
    const auto [x0, y0, x1, y1] = Bounds(vertices_);
    // SDL truncates positions toward zero, which moves with a whole-pixel shift only where they
    // are not negative.
    if (!(x0 >= 0 && y0 >= 0 && x1 < 1e5f && y1 < 1e5f)) return nullptr;
    const int ox = static_cast<int>(x0), oy = static_cast<int>(y0);
    const int w = static_cast<int>(std::ceil(x1)) - ox + 1,
              h = static_cast<int>(std::ceil(y1)) - oy + 1;
    if (static_cast<long>(w) * h > static_cast<long>(Width()) * Height()) return nullptr;
    // One tint over the whole draw is left out of the copy and applied when the copy is drawn:
    // a box that darkens as it is hit keeps its copy.
    const SDL_Color tint = vertices_[0].color;
    const bool uniform = std::all_of(vertices_.begin(), vertices_.end(), [&](const SDL_Vertex& v) {
        return std::memcmp(&v.color, &tint, sizeof(SDL_Color)) == 0;
    });
    // The key: the texture, the size and the geometry moved to the copy's origin.
    std::string& key = renderedKey_;
    key.clear();
    auto put = [&key](const void* data, std::size_t size) {
        key.append(static_cast<const char*>(data), size);
    };
    put(&texture, sizeof(texture));
    put(&w, sizeof(w));
    put(&h, sizeof(h));
    for (SDL_Vertex v : vertices_) {
        v.position.x -= static_cast<float>(ox);
        v.position.y -= static_cast<float>(oy);
        if (uniform) v.color = {255, 255, 255, 255};
        put(&v, sizeof(v));
    }
    put(indices_.data(), indices_.size() * sizeof(int));

    auto it = LiveCopy(rendered_, key, texture);
    if (it == rendered_.end()) {
        // Seen on frames apart counts too: a box shown in turn with the frames of its hit.
        auto [seen, fresh] = renderedSightings_.try_emplace(key, Sighting{frame_, frame_, 1});
        if (!Steady(seen->second, fresh, true)) return nullptr;
        renderedSightings_.erase(seen);
        TexturePtr made = RenderCopy(texture, ox, oy, w, h, uniform);
        if (!made) return nullptr;
        RenderedCopy entry;
        entry.source = texture->weak_from_this();
        entry.texture = std::move(made);
        it = rendered_.emplace(key, std::move(entry)).first;
    }
    it->second.usedAt = frame_;
    ++stats_.rendered;
    vertices_.clear();
    indices_.clear();
    const float fx = static_cast<float>(ox), fy = static_cast<float>(oy);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    Quad({fx, fy}, {fx + fw, fy}, {fx + fw, fy + fh}, {fx, fy + fh}, {0, 0, 1, 1},
         uniform ? tint : SDL_Color{255, 255, 255, 255}, false);
    return it->second.texture.get();
}

TexturePtr Renderer::RenderCopy(const Texture* texture, int ox, int oy, int w, int h,
                                bool untinted) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, TargetFormat, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
        LogWarning(std::string("Cannot render a copy of a draw: ") + SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return nullptr;
    }
    // Drawn without blending onto nothing, the copy holds the pixels SDL would blend onto the
    // screen; blending the copy there gives the same picture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture->Sdl(), &blend);
    SDL_SetTextureBlendMode(texture->Sdl(), SDL_BLENDMODE_NONE);
    for (SDL_Vertex& v : vertices_) {
        v.position.x -= static_cast<float>(ox);
        v.position.y -= static_cast<float>(oy);
        if (untinted) v.color = {255, 255, 255, 255};
    }
    SDL_RenderGeometry(renderer_, texture->Sdl(), vertices_.data(),
                       static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    SDL_SetTextureBlendMode(texture->Sdl(), blend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The copy's pixels, read back once, make a texture whose content is known: the queue then
    // knows what it covers and where it is transparent, and may draw it itself.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                           w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) return Wrap(target, texture->Name() + "@rendered");
    SDL_DestroyTexture(target);
    return CreateTexture(w, h, rgba.data(), texture->Name() + "@rendered");
}

}  // namespace Zorvello::Host
