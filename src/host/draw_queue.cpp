// The renderer's frame queue: draws wait until the frame is presented, so that what an opaque
// draw later in the frame covers is left out (or cut to the parts that show) and a draw that
// repeats the one before it exactly is made once. Into the headless target, images at their own
// size, stretched or turned are drawn by the queue itself, to SDL's pixels (host/blit.h).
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

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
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
        const bool untinted = std::all_of(vertices_.begin(), vertices_.end(),
                                          [](const SDL_Vertex& v) { return White(v.color); });
        if (surface_ && texture->Direct() && untinted) {
            const SDL_Vertex* v = vertices_.data();
            const SDL_Rect d =
                SdlRect({v[0].position.x, v[0].position.y}, {v[2].position.x, v[2].position.y});
            c.direct = texture->shared_from_this();
            c.source = SourceRect(
                *texture, {v[0].tex_coord.x, v[0].tex_coord.y, v[2].tex_coord.x - v[0].tex_coord.x,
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
        const std::uint8_t flags =
            static_cast<std::uint8_t>(c.clipped | c.clear << 1 | c.opaqueFill << 2 | c.cut << 3);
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
    const SDL_Rect s = SourceRect(
        texture, {v[0].tex_coord.x, v[0].tex_coord.y, v[2].tex_coord.x - v[0].tex_coord.x,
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

}  // namespace Zorvello::Host
