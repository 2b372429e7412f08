// The renderer's copies of images it would otherwise make slowly on every frame: large textures
// drawn smaller than they are, scaled once with an area filter to the size they are drawn at (the
// software renderer would stretch them through scratch surfaces every frame); tints that stay;
// mirrored images; turned images and 9-slices that stay as they are, rendered once by SDL; and
// stretched images kept as their pixels that show. All of them live within a byte budget, least
// recently drawn dropped first.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "host/atlas.h"
#include "host/blit.h"
#include "host/log.h"
#include "host/queue_rects.h"
#include "host/renderer.h"

namespace Zorvello::Host {
namespace {

using namespace queue_rects;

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

}  // namespace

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
            auto oldest = std::min_element(
                decoded_.begin(), decoded_.end(),
                [](const auto& a, const auto& b) { return a.second.usedAt < b.second.usedAt; });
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
            entries.push_back(
                {it->second.usedAt, size, [&map, key = it->first] { map.erase(key); }});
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
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!read) return Wrap(target, texture->Name() + "@rendered");
    SDL_DestroyTexture(target);
    return CreateTexture(w, h, rgba.data(), texture->Name() + "@rendered");
}

}  // namespace Zorvello::Host
