// The queue's own stretches of images to other sizes and rasterized turned images give the
// pixels of SDL's software renderer to the bit: cut to clips, across the target's edges, up and
// down, tinted or not.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "host/blit.h"
#include "host/texture.h"

namespace Zorvello::Host {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A texture of SDL's software renderer, filtered linearly and blended as the game's are, whose
// pixels the blit reads where SDL keeps them.
struct StretchSource {
    SDL_Texture* sdl = nullptr;
    std::unique_ptr<Texture> texture;

    StretchSource(SDL_Renderer* renderer, int w, int h, const std::vector<std::uint32_t>& argb) {
        sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w,
                                h);
        void* pixels = nullptr;
        int pitch = 0;
        SDL_LockTexture(sdl, nullptr, &pixels, &pitch);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                        &argb[static_cast<std::size_t>(y) * w], static_cast<std::size_t>(w) * 4);
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = argb[static_cast<std::size_t>(y) * w + x];
                std::uint8_t* to = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                to[0] = p >> 16 & 0xff;
                to[1] = p >> 8 & 0xff;
                to[2] = p & 0xff;
                to[3] = p >> 24;
            }
        }
        SDL_UnlockTexture(sdl);
        SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        texture = std::make_unique<Texture>(sdl, w, h, "stretched");
        texture->SetDirect(pixels, pitch);
        texture->SetContent(rgba.data(), w * 4, false);
    }
};

// An image with a transparent margin, an opaque patch and soft texels of every alpha between:
// the three kinds the blit treats apart.
std::vector<std::uint32_t> SpritePixels(int w, int h, std::mt19937& random) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint32_t a = random() & 0xff;
            if (x < 6 || y < 4 || x >= w - 5 || (x > 40 && x < 52)) a = 0;  // margins, a gap
            if (x >= 12 && x < 30 && y >= 10 && y < 30) a = 255;
            // Transparent texels keep a colour, which must lend nothing to their neighbours.
            argb[static_cast<std::size_t>(y) * w + x] = a << 24 | (random() & 0xffffff);
        }
    }
    return argb;
}

// SDL's software renderer on one ARGB8888 target and a second target for our blits, both reset
// to a backdrop whose alpha runs through every value, with a sprite texture of `TW` x `TH`.
struct Targets {
    static constexpr int W = 160, H = 120, TW = 128, TH = 64;  // sides of two: exact coordinates
    Surface theirs{SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888)};
    Surface ours{SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888)};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs.get());
    std::unique_ptr<StretchSource> source;
    std::vector<std::uint32_t> backdrop = std::vector<std::uint32_t>(W * H);

    explicit Targets(std::mt19937& random) {
        source = std::make_unique<StretchSource>(renderer, TW, TH, SpritePixels(TW, TH, random));
        for (std::uint32_t& p : backdrop) p = random();
    }
    ~Targets() {
        source.reset();
        SDL_DestroyRenderer(renderer);
    }
    void Reset(SDL_Surface& target) const {
        std::memcpy(target.pixels, backdrop.data(), backdrop.size() * 4);
    }
    // The first pixel where `mine` differs from SDL's target, described; empty when none does.
    std::string Differs(const SDL_Surface& mine) const {
        const auto* a = static_cast<const std::uint32_t*>(theirs->pixels);
        const auto* b = static_cast<const std::uint32_t*>(mine.pixels);
        const auto* at = std::mismatch(a, a + W * H, b).first;
        if (at == a + W * H) return {};
        std::ostringstream out;
        out << "pixel " << (at - a) % W << "," << (at - a) / W << " SDL " << std::hex << *at
            << " ours " << b[at - a];
        return out.str();
    }
};

std::string Describe(const SDL_Rect& s, const SDL_FRect& d, const SDL_Rect* clip, SDL_Color c) {
    std::ostringstream out;
    out << "source " << s.x << "," << s.y << " " << s.w << "x" << s.h << " to " << d.x << "," << d.y
        << " " << d.w << "x" << d.h << " tint " << int{c.r} << "," << int{c.g} << "," << int{c.b}
        << "," << int{c.a};
    if (clip) out << " clip " << clip->x << "," << clip->y << " " << clip->w << "x" << clip->h;
    return out.str();
}

// Random stretches, each onto a backdrop whose alpha runs through every value, drawn by SDL (as
// the queue hands it a quad), by BlitStretched, and where it may, by blending the whole stretched
// image kept; every pixel of the targets compared.
TEST(BlitStretched, GivesSdlsPixelsForEveryCutScaleAndTint) {
    std::mt19937 random(52);
    Targets t(random);
    ASSERT_TRUE(t.renderer);
    constexpr int W = Targets::W, H = Targets::H, TW = Targets::TW, TH = Targets::TH;
    {
        auto uniform = [&random](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        int compared = 0, whole = 0;
        while (compared < 400) {
            SDL_Rect s{uniform(0, TW - 1), uniform(0, TH - 1), 0, 0};
            s.w = uniform(1, TW - s.x);
            s.h = uniform(1, TH - s.y);
            // Down to a sixth and up to four times, at a quarter-pixel offset or none; inside
            // the target (where SDL cuts the source to the clip) or across its edges.
            const float scale =
                uniform(0, 1) ? uniform(17, 99) / 100.0f : uniform(101, 400) / 100.0f;
            SDL_FRect d{0, 0, std::max(1.0f, s.w * scale + uniform(-3, 3)),
                        std::max(1.0f, s.h * scale * uniform(80, 120) / 100.0f)};
            const bool inside = uniform(0, 1) && d.w < W - 1 && d.h < H - 1;
            d.x = (inside ? uniform(0, W - 1 - static_cast<int>(d.w)) : uniform(-60, W - 10)) +
                  uniform(0, 3) * 0.25f;
            d.y = (inside ? uniform(0, H - 1 - static_cast<int>(d.h)) : uniform(-40, H - 10)) +
                  uniform(0, 3) * 0.25f;
            // SDL truncates the corner and the size, the latter taken between the vertices.
            const float x1 = d.x + d.w, y1 = d.y + d.h;
            const SDL_Rect to{static_cast<int>(d.x), static_cast<int>(d.y),
                              static_cast<int>(x1 - d.x), static_cast<int>(y1 - d.y)};
            const SDL_FRect bounds{0, 0, W, H};
            if (to.w <= 0 || to.h <= 0 || (to.w == s.w && to.h == s.h) ||
                !SDL_HasIntersectionF(&d, &bounds))
                continue;  // not a stretch SDL would draw
            SDL_Color tint{255, 255, 255, 255};
            if (uniform(0, 2) == 0) tint.a = static_cast<Uint8>(uniform(0, 254));
            if (uniform(0, 2) == 0) {
                tint.r = static_cast<Uint8>(uniform(0, 255));
                tint.g = static_cast<Uint8>(uniform(0, 255));
                tint.b = static_cast<Uint8>(uniform(0, 255));
            }
            // A clip that cuts through the image, a side or two of it, or all around.
            SDL_Rect clip{to.x + uniform(-8, to.w / 2), to.y + uniform(-8, to.h / 2), 0, 0};
            clip.w = to.x + to.w + uniform(-to.w / 2, 8) - clip.x;
            clip.h = to.y + to.h + uniform(-to.h / 2, 8) - clip.y;
            const bool clipped = uniform(0, 1);

            t.Reset(*t.theirs);
            t.Reset(*t.ours);
            SDL_RenderSetClipRect(t.renderer, clipped ? &clip : nullptr);
            const float u0 = static_cast<float>(s.x) / TW, v0 = static_cast<float>(s.y) / TH;
            const float u1 = static_cast<float>(s.x + s.w) / TW,
                        v1 = static_cast<float>(s.y + s.h) / TH;
            const SDL_Vertex quad[4] = {{{d.x, d.y}, tint, {u0, v0}},
                                        {{x1, d.y}, tint, {u1, v0}},
                                        {{x1, y1}, tint, {u1, v1}},
                                        {{d.x, y1}, tint, {u0, v1}}};
            const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(t.renderer, t.source->sdl, quad, 4, indices, 6);
            SDL_RenderFlush(t.renderer);

            SDL_Rect within{0, 0, W, H};
            if (clipped) SDL_IntersectRect(&clip, &within, &within);
            const bool drawn = !clipped || !SDL_RectEmpty(&within);
            if (drawn) BlitStretched(*t.source->texture, s, to, *t.ours, within, tint);
            ASSERT_EQ(t.Differs(*t.ours), "")
                << "stretched in place, " << Describe(s, d, clipped ? &clip : nullptr, tint);
            // Where SDL stretches the whole image whatever the clip, the queue may keep that
            // image and blend it again on later frames.
            if (drawn && StretchesWhole(to, *t.ours, within)) {
                std::vector<std::uint32_t> image = Stretch(*t.source->texture, s, to.w, to.h);
                Texture kept(nullptr, to.w, to.h, "kept");
                kept.SetDirect(image.data(), to.w * 4);
                kept.SetContent(reinterpret_cast<const std::uint8_t*>(image.data()), to.w * 4,
                                false);
                t.Reset(*t.ours);
                BlitShown(kept, {0, 0, to.w, to.h}, {to.x, to.y}, *t.ours, within, tint);
                ASSERT_EQ(t.Differs(*t.ours), "")
                    << "from the whole stretched image, "
                    << Describe(s, d, clipped ? &clip : nullptr, tint);
                ++whole;
            }
            ++compared;
        }
        EXPECT_GT(whole, compared / 4);  // both ways are tried often
    }
}

// Turned images as the game draws them (a fan of four triangles about the middle) and loose
// triangles, at random angles, sizes and places, partly off the edges, under clips and tints:
// BlitTriangles and SDL's own rasterizer give every pixel the same.
TEST(BlitTriangles, GivesSdlsPixelsForTurnedImagesAndLooseTriangles) {
    std::mt19937 random(7);
    Targets t(random);
    ASSERT_TRUE(t.renderer);
    constexpr int W = Targets::W, H = Targets::H;
    {
        auto real = [&random](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        int compared = 0;
        while (compared < 300) {
            std::vector<SDL_Vertex> v;
            std::vector<int> indices;
            SDL_Color tint{255, 255, 255, 255};
            if (random() % 3 == 0) tint.a = static_cast<Uint8>(random() % 255);
            if (random() % 3 == 0)
                tint = {static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                        static_cast<Uint8>(random()), tint.a};
            if (compared % 2 == 0) {
                // A rectangle of the texture turned about its middle.
                const float u0 = real(0, 0.5f), v0 = real(0, 0.5f);
                const float u1 = real(u0 + 0.05f, 1), v1 = real(v0 + 0.05f, 1);
                const float cx = real(-20, W + 20), cy = real(-20, H + 20);
                const float hw = real(3, 70), hh = real(3, 50), angle = real(0, 6.2832f);
                const float c = std::cos(angle), sn = std::sin(angle);
                const float corners[4][4] = {
                    {-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
                for (const auto& k : corners)
                    v.push_back({{cx + k[0] * c - k[1] * sn, cy + k[0] * sn + k[1] * c},
                                 tint,
                                 {k[2], k[3]}});
                v.push_back({{cx, cy}, tint, {(u0 + u1) / 2, (v0 + v1) / 2}});
                indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
            } else {
                for (int k = 0; k < 3; ++k)
                    v.push_back(
                        {{real(-30, W + 30), real(-30, H + 30)}, tint, {real(0, 1), real(0, 1)}});
                indices = {0, 1, 2};
            }
            // Corners sharing an x or a y may make SDL take two triangles for a rectangle.
            bool apart = true;
            for (std::size_t i = 0; i < v.size(); ++i) {
                for (std::size_t j = i + 1; j < v.size(); ++j)
                    apart = apart && v[i].position.x != v[j].position.x &&
                            v[i].position.y != v[j].position.y;
            }
            if (!apart) continue;
            SDL_Rect clip{static_cast<int>(random() % W) - 10, static_cast<int>(random() % H) - 10,
                          static_cast<int>(random() % W), static_cast<int>(random() % H)};
            const bool clipped = random() % 2;
            t.Reset(*t.theirs);
            t.Reset(*t.ours);
            SDL_RenderSetClipRect(t.renderer, clipped ? &clip : nullptr);
            SDL_RenderGeometry(t.renderer, t.source->sdl, v.data(), static_cast<int>(v.size()),
                               indices.data(), static_cast<int>(indices.size()));
            SDL_RenderFlush(t.renderer);
            SDL_Rect within{0, 0, W, H};
            if (clipped) SDL_IntersectRect(&clip, &within, &within);
            if (!clipped || !SDL_RectEmpty(&within))
                BlitTriangles(*t.source->texture, v.data(), indices.data(),
                              static_cast<int>(indices.size()), *t.ours, within);
            ASSERT_EQ(t.Differs(*t.ours), "") << "case " << compared;
            ++compared;
        }
    }
}

}  // namespace
}  // namespace Zorvello::Host
