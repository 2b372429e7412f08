// The renderer's frame queue: draws wait until the frame is presented, so that what an opaque
// draw later in the frame covers is left out (or cut to the part that shows) and a draw that
// repeats the one before it exactly is made once. Large textures drawn smaller than they are
// come from copies scaled once, with an area filter, to the size they are drawn at: the software
// renderer would otherwise stretch them through scratch surfaces on every frame.
#include <algorithm>
#include <cmath>
#include <cstring>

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

// The integer rectangle the software renderer fills for an axis-aligned quad from `a` (top
// left) to `b` (bottom right): it truncates the corner and the size separately.
SDL_Rect SdlRect(Vec2 a, Vec2 b) {
    return {static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
            static_cast<int>(b.y - a.y)};
}

// Box-filters `src` (straight RGBA) from the rectangle (sx, sy, sw, sh) to w x h pixels, in
// premultiplied alpha so that transparent pixels lend no colour to the edges; mirrored as asked.
TexturePixels AreaScale(const TexturePixels& src, int sx, int sy, int sw, int sh, int w, int h,
                        bool flipX, bool flipY) {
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
        const std::uint8_t* line =
            src.rgba.data() + (static_cast<std::size_t>(sy + y) * src.width + sx) * 4;
        float* out = across.data() + static_cast<std::size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x) {
            const Tap& t = columns[static_cast<std::size_t>(x)];
            float r = 0, g = 0, b = 0, a = 0;
            for (int k = 0; k < t.count; ++k) {
                const std::uint8_t* p = line + static_cast<std::size_t>(t.first + k) * 4;
                const float wa = columnWeights[t.weights + static_cast<std::size_t>(k)] * p[3];
                r += wa * p[0];
                g += wa * p[1];
                b += wa * p[2];
                a += wa;
            }
            float* o = out + static_cast<std::size_t>(x) * 4;
            o[0] = r;
            o[1] = g;
            o[2] = b;
            o[3] = a;
        }
    }
    TexturePixels result{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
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
            std::uint8_t* o = result.rgba.data() + (static_cast<std::size_t>(outY) * w + outX) * 4;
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

}  // namespace

void Texture::SetContent(const std::uint8_t* rgba, int pitch, bool keep) {
    rowWords_ = (width_ + 63) / 64;
    seeThrough_.assign(static_cast<std::size_t>(rowWords_) * height_, 0);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* line = rgba + static_cast<std::size_t>(y) * pitch;
        std::uint64_t* bits = seeThrough_.data() + static_cast<std::size_t>(y) * rowWords_;
        for (int x = 0; x < width_; ++x) {
            if (line[x * 4 + 3] != 255) bits[x / 64] |= std::uint64_t{1} << (x % 64);
        }
    }
    if (!keep) return;
    pixels_ = std::make_unique<TexturePixels>();
    pixels_->width = width_;
    pixels_->height = height_;
    pixels_->rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        std::memcpy(pixels_->rgba.data() + static_cast<std::size_t>(y) * width_ * 4,
                    rgba + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(width_) * 4);
    }
}

bool Texture::Opaque(int x, int y, int w, int h) const {
    if (seeThrough_.empty()) return false;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    if (x1 <= x0 || y1 <= y0) return false;
    for (int row = y0; row < y1; ++row) {
        const std::uint64_t* bits = seeThrough_.data() + static_cast<std::size_t>(row) * rowWords_;
        for (int word = x0 / 64; word <= (x1 - 1) / 64; ++word) {
            std::uint64_t mask = ~std::uint64_t{0};
            if (word == x0 / 64) mask &= ~std::uint64_t{0} << (x0 % 64);
            if (word == (x1 - 1) / 64 && (x1 % 64) != 0) mask &= ~(~std::uint64_t{0} << (x1 % 64));
            if (bits[word] & mask) return false;
        }
    }
    return true;
}

void Renderer::NoteCover(const Texture* texture, RectF uvNorm, Vec2 topLeft, Vec2 bottomRight,
                         SDL_Color color) {
    if (color.a != 255 || !(bottomRight.x > topLeft.x) || !(bottomRight.y > topLeft.y)) return;
    // The pixels both the software renderer (which truncates the corner and the size) and a
    // GPU (which fills the pixels whose centres are inside) paint.
    const SDL_Rect sdl = SdlRect(topLeft, bottomRight);
    SDL_Rect inner{static_cast<int>(std::ceil(topLeft.x)), static_cast<int>(std::ceil(topLeft.y)),
                   0, 0};
    inner.w = std::min(static_cast<int>(std::floor(bottomRight.x)), sdl.x + sdl.w) - inner.x;
    inner.h = std::min(static_cast<int>(std::floor(bottomRight.y)), sdl.y + sdl.h) - inner.y;
    if (!clips_.empty()) inner = Intersect(inner, clips_.back());
    if (Empty(inner) || static_cast<long>(inner.w) * inner.h < 1024) return;
    if (static_cast<long>(inner.w) * inner.h <=
        static_cast<long>(pendingCover_.w) * std::max(0, pendingCover_.h))
        return;
    if (texture) {
        // Linear filtering reads a texel beyond each edge of the rectangle.
        const float tw = static_cast<float>(texture->Width()),
                    th = static_cast<float>(texture->Height());
        const int u0 = static_cast<int>(std::floor(uvNorm.x * tw)) - 1;
        const int v0 = static_cast<int>(std::floor(uvNorm.y * th)) - 1;
        const int u1 = static_cast<int>(std::ceil((uvNorm.x + uvNorm.w) * tw)) + 1;
        const int v1 = static_cast<int>(std::ceil((uvNorm.y + uvNorm.h) * th)) + 1;
        if (!texture->Opaque(u0, v0, u1 - u0, v1 - v0)) return;
    }
    pendingCover_ = inner;
}

void Renderer::Submit(const Texture* texture) {
    const SDL_Rect cover = pendingCover_;
    pendingCover_ = {0, 0, 0, 0};
    if (!submit_ || vertices_.empty() || ClipIsEmpty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    Command c;
    c.texture = texture ? texture->Sdl() : nullptr;
    c.clipped = !clips_.empty();
    if (c.clipped) c.clip = clips_.back();
    float x0 = vertices_[0].position.x, y0 = vertices_[0].position.y, x1 = x0, y1 = y0;
    for (const SDL_Vertex& v : vertices_) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    // A pixel of margin around the vertices holds whatever SDL's rounding may touch.
    SDL_Rect reach{static_cast<int>(std::floor(std::max(x0, -1e6f))) - 1,
                   static_cast<int>(std::floor(std::max(y0, -1e6f))) - 1, 0, 0};
    reach.w = static_cast<int>(std::ceil(std::min(x1, 1e6f))) + 1 - reach.x;
    reach.h = static_cast<int>(std::ceil(std::min(y1, 1e6f))) + 1 - reach.y;
    reach = Intersect(reach, {0, 0, Width(), Height()});
    if (c.clipped) reach = Intersect(reach, c.clip);
    c.reach = reach;
    c.cover = cover;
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
    Command c;
    c.clear = true;
    c.color = ToSdl(color);
    c.reach = c.cover = {0, 0, Width(), Height()};
    ++stats_.queued;
    commands_.push_back(c);
    graveyard_->holding = true;
}

void Renderer::Flush() {
    // Back to front: a draw that an opaque draw after it covers is left out; one that it covers
    // in part is cut to the part that shows when that part is a rectangle.
    occluders_.clear();
    for (std::size_t i = commands_.size(); i-- > 0;) {
        Command& c = commands_[i];
        SDL_Rect reach = c.reach;
        for (const SDL_Rect& o : occluders_) {
            if (Contains(o, reach)) {
                c.skip = true;
                break;
            }
            if (!c.clear) reach = CutAway(reach, o);
        }
        if (c.skip || Empty(reach)) {
            c.skip = true;
            ++stats_.covered;
            continue;
        }
        if (!SDL_RectEquals(&reach, &c.reach)) {
            c.cut = true;
            c.reach = reach;
            ++stats_.cut;
        }
        if (!Empty(c.cover) && occluders_.size() < MaxOccluders) occluders_.push_back(c.cover);
    }
    bool clipKnown = false;
    SDL_Rect clip{0, 0, -1, -1};  // w < 0: no clip
    for (const Command& c : commands_) {
        if (c.skip) continue;
        SDL_Rect wanted = c.cut ? c.reach : c.clipped ? c.clip : SDL_Rect{0, 0, -1, -1};
        if (!clipKnown || !SDL_RectEquals(&wanted, &clip)) {
            SDL_RenderSetClipRect(renderer_, wanted.w < 0 ? nullptr : &wanted);
            clip = wanted;
            clipKnown = true;
        }
        ++stats_.drawn;
        if (c.clear) {
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer_);
            continue;
        }
        SDL_RenderGeometry(renderer_, c.texture,
                           &queuedVertices_[static_cast<std::size_t>(c.firstVertex)], c.vertexCount,
                           &queuedIndices_[static_cast<std::size_t>(c.firstIndex)], c.indexCount);
    }
    if (clipKnown) SDL_RenderSetClipRect(renderer_, nullptr);
    commands_.clear();
    queuedVertices_.clear();
    queuedIndices_.clear();
    graveyard_->holding = false;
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
        std::erase_if(scaled_, [this](const auto& e) {
            return e.second.usedAt + 120 < frame_ || e.second.source.expired();
        });
        std::erase_if(sightings_, [this](const auto& e) { return e.second.last + 2 < frame_; });
    }
}

bool Renderer::Prescaled(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                         SDL_Color color) {
    const TexturePixels* pixels = texture->Pixels();
    if (!pixels) return false;
    // An axis-aligned quad, perhaps mirrored: p0 is the texture's top-left corner.
    if (p0.y != p1.y || p2.y != p3.y || p0.x != p3.x || p1.x != p2.x) return false;
    const bool flipX = p1.x < p0.x, flipY = p3.y < p0.y;
    const Vec2 a{std::min(p0.x, p1.x), std::min(p0.y, p3.y)};
    const Vec2 b{std::max(p0.x, p1.x), std::max(p0.y, p3.y)};
    const SDL_Rect d = SdlRect(a, b);
    if (d.w <= 0 || d.h <= 0) return false;
    // The source rectangle SDL would take, in texture pixels.
    const float tw = static_cast<float>(texture->Width()),
                th = static_cast<float>(texture->Height());
    SDL_Rect s{static_cast<int>(uvNorm.x * tw), static_cast<int>(uvNorm.y * th), 0, 0};
    s.w = static_cast<int>((uvNorm.x + uvNorm.w) * tw - static_cast<float>(s.x));
    s.h = static_cast<int>((uvNorm.y + uvNorm.h) * th - static_cast<float>(s.y));
    if (s.x < 0 || s.y < 0 || s.w <= 0 || s.h <= 0 || s.x + s.w > pixels->width ||
        s.y + s.h > pixels->height)
        return false;
    // Only shrinking pays: drawn at its size or larger, SDL copies or stretches the texture itself.
    if (s.w < d.w || s.h < d.h || (s.w == d.w && s.h == d.h)) return false;
    const ScaledKey key{texture, s.x, s.y, s.w, s.h, d.w, d.h, flipX, flipY};
    auto it = scaled_.find(key);
    if (it != scaled_.end() && it->second.source.lock().get() != texture) {
        scaled_.erase(it);  // a texture freed since, and another at its address
        it = scaled_.end();
    }
    if (it == scaled_.end()) {
        // A size is scaled once it has lasted a few frames running: things that grow or shrink
        // as they move are stretched by SDL as before, rather than scaled anew every frame.
        auto [seen, fresh] = sightings_.try_emplace(key, Sighting{frame_, frame_});
        if (fresh || seen->second.last == frame_) return false;
        if (seen->second.last + 1 != frame_) seen->second.first = frame_;  // a gap: start again
        seen->second.last = frame_;
        if (frame_ - seen->second.first < SteadyFrames) return false;
        if (scaledThisFrame_ == frame_ && scaledCount_ >= MaxScaledPerFrame) return false;
        if (scaledThisFrame_ != frame_) {
            scaledThisFrame_ = frame_;
            scaledCount_ = 0;
        }
        ++scaledCount_;
        TexturePixels copy = AreaScale(*pixels, s.x, s.y, s.w, s.h, d.w, d.h, flipX, flipY);
        TexturePtr made = CreateTexture(d.w, d.h, copy.rgba.data(), texture->Name() + "@scaled");
        if (!made) return false;
        sightings_.erase(key);
        it = scaled_.emplace(key, Scaled{texture->weak_from_this(), std::move(made), frame_}).first;
    }
    it->second.usedAt = frame_;
    ++stats_.prescaled;
    const Texture* copy = it->second.texture.get();
    const float x0 = static_cast<float>(d.x), y0 = static_cast<float>(d.y);
    const float x1 = x0 + static_cast<float>(d.w), y1 = y0 + static_cast<float>(d.h);
    Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {0, 0, 1, 1}, color, false);
    NoteCover(copy, {0, 0, 1, 1}, {x0, y0}, {x1, y1}, color);
    Submit(copy);
    return true;
}

}  // namespace Zorvello::Host
