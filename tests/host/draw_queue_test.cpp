// The renderer's frame queue leaves out what an opaque draw covers, draws a repeated image once,
// draws large textures from pre-scaled copies and slow draws from copies rendered once, without
// changing what the frame shows.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "host/renderer.h"
#include "pixel_support.h"

namespace Zorvello::Host {
namespace {

// The largest channel difference between two shots of the same size.
int Worst(const Shot& a, const Shot& b) {
    int worst = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Pixel p = a.At(x, y), q = b.At(x, y);
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
        }
    }
    return worst;
}

// A scene of soft and opaque images under an opaque panel, drawn by `r`; `each` runs after
// every draw (a flush there makes every draw go to SDL as it comes, with nothing left out).
void Scene(Renderer& r, const std::function<void()>& each) {
    const TexturePtr soft = Paint(r, 40, 40, [](float x, float y) {
        const float d = std::hypot(x - 20, y - 20);
        return Rgba{200, static_cast<std::uint8_t>(x * 6), 40,
                    static_cast<std::uint8_t>(std::clamp(20 - d, 0.0f, 1.0f) * 255)};
    });
    const TexturePtr solid = Paint(r, 40, 40, [](float, float y) {
        return Rgba{static_cast<std::uint8_t>(y * 6), 90, 160, 255};
    });
    r.Clear({0.1f, 0.1f, 0.1f, 1});
    each();
    r.FillRect({}, {0, 0, 200, 200}, {0.3f, 0.5f, 0.2f, 1});  // a backdrop, mostly covered
    each();
    r.DrawImage(soft.get(), {0, 0, 40, 40}, {}, {30, 120, 40, 40}, {1, 1, 1, 1});  // covered
    each();
    r.DrawImage(soft.get(), {0, 0, 40, 40}, {}, {10, 70, 40, 40}, {1, 1, 1, 1});  // across the top
    each();
    r.PushClip({0, 0, 200, 100});
    r.DrawImage(solid.get(), {0, 0, 40, 40}, {}, {120, 60, 40, 40}, {1, 1, 1, 0.5f});
    each();
    r.PopClip();
    // A see-through panel covers nothing; the opaque one below it everything under its rows.
    r.FillRect({}, {100, 0, 100, 200}, {1, 1, 1, 0.5f});
    each();
    r.FillRect({}, {0, 90, 200, 110}, {0.9f, 0.85f, 0.7f, 1});
    each();
    r.DrawImage(soft.get(), {0, 0, 40, 40}, {}, {80, 130, 40, 40}, {1, 1, 1, 1});  // on top
    each();
}

TEST(DrawQueue, LeavesOutAndCutsWhatAnOpaqueDrawCoversWithTheSamePixels) {
    auto queued = HeadlessOrFail(200, 200);
    auto direct = HeadlessOrFail(200, 200);
    Scene(*queued, [] {});
    Scene(*direct, [&] { direct->Flush(); });
    const Shot a(*queued), b(*direct);
    EXPECT_EQ(Worst(a, b), 0);
    queued->Present();
    const Renderer::FrameStats& stats = queued->LastFrame();
    EXPECT_EQ(stats.queued, 8);
    EXPECT_EQ(stats.covered, 2);  // the clear under the backdrop, the image under the panel
    // The backdrop, the image across the panel's top, the clipped square and the see-through
    // panel, each to the rows above the opaque one.
    EXPECT_EQ(stats.cut, 4);
    EXPECT_EQ(stats.drawn, 6);
}

TEST(DrawQueue, DrawsAnImageRepeatedInPlaceOnceButAgainAfterAnotherDraw) {
    auto r = HeadlessOrFail(100, 100);
    const TexturePtr solid = Paint(*r, 20, 20, [](float x, float) {
        return Rgba{static_cast<std::uint8_t>(x * 12), 30, 200, 255};
    });
    r->Clear({0, 0, 0, 1});
    for (int i = 0; i < 3; ++i)
        r->DrawImage(solid.get(), {0, 0, 20, 20}, {}, {10.5f, 10, 30, 30}, {1, 1, 1, 1});
    const Pixel once = Shot(*r).At(20, 20);
    r->Present();
    EXPECT_EQ(r->LastFrame().repeated, 2);
    r->Clear({0, 0, 0, 1});
    r->DrawImage(solid.get(), {0, 0, 20, 20}, {}, {10.5f, 10, 30, 30}, {1, 1, 1, 1});
    r->FillRect({}, {0, 0, 5, 5}, {1, 0, 0, 1});
    r->DrawImage(solid.get(), {0, 0, 20, 20}, {}, {10.5f, 10, 30, 30}, {1, 1, 1, 1});
    EXPECT_EQ(Shot(*r).At(20, 20), once);
    r->Present();
    EXPECT_EQ(r->LastFrame().repeated, 0);
}

// How many pixels differ by more than `levels`.
int Differing(const Shot& a, const Shot& b, int levels) {
    int count = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (!Near(a.At(x, y), b.At(x, y), levels)) ++count;
        }
    }
    return count;
}

// A smooth 256 x 256 disc loaded as a packaged texture, whose pixels the renderer keeps. Each
// test writes it under a name of its own: the suite's tests run at once in processes of their own.
TexturePtr LoadDisc(Renderer& r) {
    const std::string name =
        std::string("disc-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::uint8_t> pixels = PaintPixels(256, 256, [](float x, float y) {
        const bool inside = std::hypot(x - 128, y - 128) < 120;
        return Rgba{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 128,
                    static_cast<std::uint8_t>(inside ? 255 : 0)};
    });
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 256, 256, 32, 256 * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    EXPECT_TRUE(surface);
    const std::string file = std::string(PURRO_TEST_OUTPUT) + "/" + name + ".png";
    EXPECT_EQ(IMG_SavePNG(surface.get(), file.c_str()), 0);
    const Resources resources(PURRO_TEST_OUTPUT);
    return r.LoadTexture(resources, name);
}

// A smooth 256 x 256 texture drawn at 100 x 100 (mirrored too): from its seventh frame at that
// size it comes from a pre-scaled copy, on the same pixels and within a few levels of SDL's own
// stretch.
TEST(DrawQueue, DrawsALargeTextureShrunkFromAPrescaledCopy) {
    auto r = HeadlessOrFail(260, 140);
    const TexturePtr big = LoadDisc(*r);
    ASSERT_TRUE(big);
    auto frame = [&] {
        r->Clear({0, 0, 0, 1});
        r->DrawImage(big.get(), {0, 0, 256, 256}, {}, {10.3f, 20.6f, 100, 100}, {1, 1, 1, 1});
        const Affine mirror = Affine::Place({250, 20.6f}, {0, 0}, 0, {-1, 1});
        r->DrawImage(big.get(), {0, 0, 256, 256}, mirror, {0, 0, 100, 100}, {1, 1, 1, 1});
    };
    r->SetPrescale(false);
    frame();
    const Shot stretched(*r);
    r->Present();
    r->SetPrescale(true);
    for (int i = 0; i < 6; ++i) {
        frame();
        r->Present();
        EXPECT_EQ(r->LastFrame().prescaled, 0);  // a size not yet steady is stretched as before
    }
    frame();
    const Shot scaled(*r);
    r->Present();
    EXPECT_EQ(r->LastFrame().prescaled, 2);
    // The copies differ by the filter alone: a little inside, more along the discs' hard
    // outlines, where the area filter takes every texel a pixel covers.
    EXPECT_LT(Differing(stretched, scaled, 32), 2 * 2 * 3.1416 * 47);
    for (const auto& [x, y] : {std::pair{60, 70}, {200, 70}, {30, 60}, {220, 60}})
        EXPECT_TRUE(Near(stretched.At(x, y), scaled.At(x, y), 3)) << x << "," << y;
    EXPECT_EQ(scaled.At(9, 70), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(scaled.At(120, 70), (Pixel{0, 0, 0, 255}));
}

// The disc mirrored both ways at a size that changes every frame (so never pre-scaled) comes
// from a mirrored copy of the texture, drawn unmirrored, as SDL's own mirrored stretch shows it
// but for a few levels along the rim.
TEST(DrawQueue, DrawsAMirroredImageFromAMirroredCopy) {
    auto r = HeadlessOrFail(140, 140);
    const TexturePtr big = LoadDisc(*r);
    ASSERT_TRUE(big);
    const Affine mirror = Affine::Place({130, 130}, {0, 0}, 0, {-1, -1});
    auto draw = [&](float size) {
        r->Clear({0, 0, 0, 1});
        r->DrawImage(big.get(), {10, 20, 200, 220}, mirror, {0, 0, size, size}, {1, 1, 1, 1});
    };
    for (int i = 0; i < 8; ++i) {
        const float size = 90.0f + static_cast<float>(i) * 3.3f;
        r->SetPrescale(false);
        draw(size);
        const Shot stretched(*r);
        r->Present();
        EXPECT_EQ(r->LastFrame().mirrored, 0);
        r->SetPrescale(true);
        draw(size);
        const Shot copied(*r);
        r->Present();
        EXPECT_EQ(r->LastFrame().mirrored, 1);
        EXPECT_EQ(r->LastFrame().prescaled, 0);
        // The inside is the same; the disc's hard rim blends through other routines.
        EXPECT_LE(Worst(stretched, copied), 4) << "size " << size;
        EXPECT_LT(Differing(stretched, copied, 0), 3.1416 * size) << "size " << size;
        EXPECT_EQ(stretched.At(60, 60), copied.At(60, 60));
    }
}

// The copies stay within their byte budget: the one drawn longest ago goes first, and one drawn
// on the frame itself stays even when it alone is over.
TEST(DrawQueue, CopiesStayWithinTheirBudgetTheLeastRecentlyDrawnGoingFirst) {
    auto r = HeadlessOrFail(140, 140);
    const TexturePtr disc = LoadDisc(*r);
    ASSERT_TRUE(disc);
    auto bytes = [](int side) { return static_cast<std::size_t>(side) * side * 4; };
    r->SetCopyBudget(bytes(100) + bytes(90));
    auto draw = [&](int side, int frames) {
        for (int i = 0; i < frames; ++i) {
            r->Clear({0, 0, 0, 1});
            const float s = static_cast<float>(side);
            r->DrawImage(disc.get(), {0, 0, 256, 256}, {}, {10, 10, s, s}, {1, 1, 1, 1});
            r->Present();
        }
        return r->LastFrame().prescaled;
    };
    // Three sizes in turn, each pre-scaled once it has lasted: the first one's copy goes.
    EXPECT_EQ(draw(100, 8), 1);
    EXPECT_EQ(draw(90, 8), 1);
    EXPECT_EQ(draw(80, 20), 1);
    EXPECT_EQ(r->CopyBytes(), bytes(90) + bytes(80));
    // Over budget alone, the copy still drawn stays.
    r->SetCopyBudget(bytes(80) / 2);
    EXPECT_EQ(draw(80, 20), 1);
    EXPECT_EQ(r->CopyBytes(), bytes(80));
}

// Fills at fractional places, opaque and see-through, and a clear: the queue draws the opaque
// ones without blending, and the result is what SDL's own drawing of the same geometry gives.
TEST(DrawQueue, FillsAndClearsDrawTheSamePixelsAsSdlItself) {
    struct Fill {
        RectF r;
        SDL_Color color;
    };
    const Fill fills[] = {{{10.6f, 5.3f, 20.6f, 15.6f}, {200, 30, 40, 255}},
                          {{0, 0, 50, 8.5f}, {20, 200, 40, 255}},
                          {{25.2f, 12.7f, 30.1f, 30.4f}, {10, 10, 250, 128}},
                          {{40.5f, 30.5f, 40, 40}, {250, 250, 0, 255}}};
    auto ours = HeadlessOrFail(64, 64);
    auto sdl = HeadlessOrFail(64, 64);
    ours->Clear({0.2f, 0.4f, 0.6f, 1});
    SDL_SetRenderDrawColor(sdl->Sdl(), 51, 102, 153, 255);
    SDL_RenderClear(sdl->Sdl());
    for (const Fill& f : fills) {
        ours->FillRect(
            {}, f.r,
            {f.color.r / 255.0f, f.color.g / 255.0f, f.color.b / 255.0f, f.color.a / 255.0f});
        const float x0 = f.r.x, y0 = f.r.y, x1 = f.r.x + f.r.w, y1 = f.r.y + f.r.h;
        const SDL_Vertex v[4] = {{{x0, y0}, f.color, {0, 0}},
                                 {{x1, y0}, f.color, {1, 0}},
                                 {{x1, y1}, f.color, {1, 1}},
                                 {{x0, y1}, f.color, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl->Sdl(), nullptr, v, 4, indices, 6);
    }
    EXPECT_EQ(Worst(Shot(*ours), Shot(*sdl)), 0);
}

// Images at their own size with an opaque middle and a soft rim, one whole and one partly under
// an opaque panel: the middles are stored without blending and the rims blended around them,
// and the pixels are those SDL's own copy of the same texture gives.
TEST(DrawQueue, ImagesAtTheirSizeDrawTheSamePixelsAsSdlItself) {
    auto ours = HeadlessOrFail(160, 120);
    auto sdl = HeadlessOrFail(160, 120);
    auto paint = [](Renderer& r) {
        return Paint(r, 64, 64, [](float x, float y) {
            const float edge = std::min({x, y, 64 - x, 64 - y});
            return Rgba{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 90,
                        static_cast<std::uint8_t>(std::clamp(edge / 6, 0.0f, 1.0f) * 255)};
        });
    };
    const TexturePtr mine = paint(*ours), theirs = paint(*sdl);
    const SDL_Rect places[] = {{10, 20, 64, 64}, {90, 40, 64, 64}};
    const SDL_Rect panel{120, 0, 40, 70};
    ours->Clear({0.5f, 0.2f, 0.1f, 1});
    SDL_SetRenderDrawColor(sdl->Sdl(), 128, 51, 26, 255);
    SDL_RenderClear(sdl->Sdl());
    for (const SDL_Rect& p : places) {
        ours->DrawImage(mine.get(), {0, 0, 64, 64}, {},
                        {static_cast<float>(p.x), static_cast<float>(p.y), 64, 64}, {1, 1, 1, 1});
        SDL_RenderCopy(sdl->Sdl(), theirs->Sdl(), nullptr, &p);
    }
    ours->FillRect({}, {120, 0, 40, 70}, {0.9f, 0.9f, 0.8f, 1});
    SDL_SetRenderDrawColor(sdl->Sdl(), 230, 230, 204, 255);
    SDL_RenderFillRect(sdl->Sdl(), &panel);
    EXPECT_EQ(Worst(Shot(*ours), Shot(*sdl)), 0);
    ours->Present();
    EXPECT_EQ(ours->LastFrame().cut, 2);  // the clear and the second image
}

// Every alpha over backdrops of every alpha, at the image's own size: the queue draws such an
// image itself, passing over its transparent margin, and must give SDL's pixels to the bit, under
// a clip, across the target's edge and with the image's rectangle cut from a larger texture.
TEST(DrawQueue, ImagesAtTheirSizeBlendEveryAlphaAsSdlDoes) {
    auto ours = HeadlessOrFail(300, 280);
    auto sdl = HeadlessOrFail(300, 280);
    // A transparent margin around 256 columns of alpha, each row of other colours. The texture's
    // sides are powers of two, so that texture coordinates land on whole texels.
    auto image = [](float x, float y) {
        const int a = static_cast<int>(x) - 20, row = static_cast<int>(y);
        if (a < 0 || a > 255 || row < 10 || row >= 60) return Rgba{0, 0, 0, 0};
        return Rgba{static_cast<std::uint8_t>(row * 37), static_cast<std::uint8_t>(a * 11 + row),
                    static_cast<std::uint8_t>(255 - row * 5), static_cast<std::uint8_t>(a)};
    };
    // Backdrops whose alpha runs through every value too, as blending leaves the target's.
    auto backdrop = [](float x, float y) {
        const int v = static_cast<int>(x) + static_cast<int>(y) * 3;
        return Rgba{static_cast<std::uint8_t>(v * 7), static_cast<std::uint8_t>(v * 3),
                    static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v * 13)};
    };
    const TexturePtr mine = Paint(*ours, 512, 64, image), theirs = Paint(*sdl, 512, 64, image);
    const TexturePtr under = Paint(*ours, 300, 280, backdrop);
    const TexturePtr underSdl = Paint(*sdl, 300, 280, backdrop);
    for (Renderer* r : {ours.get(), sdl.get()}) {
        SDL_SetRenderDrawBlendMode(r->Sdl(), SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode((r == ours.get() ? under : underSdl)->Sdl(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(r->Sdl(), (r == ours.get() ? under : underSdl)->Sdl(), nullptr, nullptr);
        SDL_SetTextureBlendMode((r == ours.get() ? under : underSdl)->Sdl(), SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(r->Sdl(), SDL_BLENDMODE_BLEND);
    }
    struct Place {
        SDL_Rect source;
        SDL_Point at;
        bool clipped;
    };
    const Place places[] = {
        {{0, 0, 512, 64}, {0, 0}, false},
        {{0, 0, 512, 64}, {-40, 70}, false},    // across the left edge
        {{16, 8, 288, 48}, {60, 240}, false},  // a rectangle of it, across the bottom edge
        {{0, 0, 512, 64}, {5, 150}, true},
    };
    const SDL_Rect clip{50, 160, 120, 30};
    for (const Place& p : places) {
        if (p.clipped) ours->PushClip({50, 160, 120, 30});
        ours->DrawImage(mine.get(),
                        {static_cast<float>(p.source.x), static_cast<float>(p.source.y),
                         static_cast<float>(p.source.w), static_cast<float>(p.source.h)},
                        {},
                        {static_cast<float>(p.at.x), static_cast<float>(p.at.y),
                         static_cast<float>(p.source.w), static_cast<float>(p.source.h)},
                        {1, 1, 1, 1});
        if (p.clipped) ours->PopClip();
        SDL_RenderSetClipRect(sdl->Sdl(), p.clipped ? &clip : nullptr);
        const SDL_Rect to{p.at.x, p.at.y, p.source.w, p.source.h};
        SDL_RenderCopy(sdl->Sdl(), theirs->Sdl(), &p.source, &to);
    }
    SDL_RenderSetClipRect(sdl->Sdl(), nullptr);
    EXPECT_EQ(Worst(Shot(*ours), Shot(*sdl)), 0);
    ours->Present();
    // Only what shows is pushed: columns 21 to 275 (alpha 1 to 255) of rows 10 to 59, cut to
    // the target and the clip.
    const long shown = 255L * 50 + 236L * 50 + 235L * 38 + 120L * 30;
    EXPECT_EQ(ours->LastFrame().pixels, shown);
}

// A soft image walking to and fro, its size changing every frame and coming back to the sizes
// of a few frames before, once across the target's edge, once under a clip that cuts it and
// once tinted: the queue stretches it itself, as SDL's own draw of the same quad does to the
// bit, keeping the stretched images it may blend again.
TEST(DrawQueue, ImagesStretchedToChangingSizesDrawTheSamePixelsAsSdlItself) {
    auto ours = HeadlessOrFail(160, 100);
    auto sdl = HeadlessOrFail(160, 100);
    auto paint = [](Renderer& r) {
        return Paint(r, 40, 40, [](float x, float y) {
            const float d = std::hypot(x - 20, y - 20);
            return Rgba{static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 90,
                        static_cast<std::uint8_t>(std::clamp(19 - d, 0.0f, 1.0f) * 250)};
        });
    };
    const TexturePtr mine = paint(*ours), theirs = paint(*sdl);
    const Color tint{1, 0.6f, 0.2f, 0.6f};
    auto byte = [](float v) { return static_cast<Uint8>(static_cast<double>(v * 255.0f) + 0.5); };
    const SDL_Color sdlTint{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
    const SDL_Rect clip{0, 0, 160, 60};
    for (int frame = 0; frame < 12; ++frame) {
        const int size = 44 + std::abs(frame % 8 - 4);  // 48 down to 44 and back
        const bool across = frame == 5, clipped = frame == 9, tinted = frame % 3 == 0;
        const float x = across ? 140.0f : 10.0f + 4.0f * frame, y = 20;
        ours->Clear({0.2f, 0.3f, 0.1f, 1});
        SDL_SetRenderDrawColor(sdl->Sdl(), 51, 77, 26, 255);
        SDL_RenderClear(sdl->Sdl());
        if (clipped) ours->PushClip({0, 0, 160, 60});
        ours->DrawImage(mine.get(), {0, 0, 40, 40}, {},
                        {x, y, static_cast<float>(size), static_cast<float>(size)},
                        tinted ? tint : Color{1, 1, 1, 1});
        if (clipped) ours->PopClip();
        SDL_RenderSetClipRect(sdl->Sdl(), clipped ? &clip : nullptr);
        const SDL_Color c = tinted ? sdlTint : SDL_Color{255, 255, 255, 255};
        const float x1 = x + static_cast<float>(size), y1 = y + static_cast<float>(size);
        const SDL_Vertex v[4] = {
            {{x, y}, c, {0, 0}}, {{x1, y}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x, y1}, c, {0, 1}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(sdl->Sdl(), theirs->Sdl(), v, 4, indices, 6);
        SDL_RenderSetClipRect(sdl->Sdl(), nullptr);
        EXPECT_EQ(Worst(Shot(*ours), Shot(*sdl)), 0) << "frame " << frame;
        ours->Present();
        EXPECT_EQ(ours->LastFrame().stretched, 1) << "frame " << frame;
    }
}

// A white line of text drawn tinted at its own size, frame after frame: from the seventh frame
// it comes from a copy with the tint applied, within a level or two of SDL's own modulation; a
// tint that changes every frame (a fade) is modulated as before.
TEST(DrawQueue, DrawsATintedImageAtItsSizeFromATintedCopy) {
    auto r = HeadlessOrFail(80, 40);
    std::vector<std::uint8_t> pixels = PaintPixels(60, 20, [](float x, float y) {
        return Rgba{255, 255, 255, static_cast<std::uint8_t>(std::fmod(x * 37 + y * 11, 256))};
    });
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 60, 20, 32, 60 * 4,
                                                          SDL_PIXELFORMAT_RGBA32));
    ASSERT_TRUE(surface);
    const TexturePtr line = r->CreateTexture(surface.get(), "text");
    auto frame = [&](float alpha) {
        r->Clear({0.2f, 0.6f, 0.4f, 1});
        r->DrawImage(line.get(), {0, 0, 60, 20}, {}, {10, 10, 60, 20}, {0.9f, 0.3f, 0.1f, alpha});
    };
    r->SetPrescale(false);
    frame(0.8f);
    const Shot modulated(*r);
    r->Present();
    r->SetPrescale(true);
    for (int i = 0; i < 6; ++i) {
        frame(0.8f);
        r->Present();
        EXPECT_EQ(r->LastFrame().tinted, 0);
    }
    frame(0.8f);
    const Shot copied(*r);
    r->Present();
    EXPECT_EQ(r->LastFrame().tinted, 1);
    EXPECT_LE(Worst(modulated, copied), 2);
    for (int i = 0; i < 8; ++i) {
        frame(0.3f + 0.05f * static_cast<float>(i));
        r->Present();
        EXPECT_EQ(r->LastFrame().tinted, 0);
    }
}

// A see-through veil over the whole target under an opaque panel that leaves a margin on every
// side: the veil is drawn only around the panel, in pieces, with the same pixels.
TEST(DrawQueue, DrawsAFillAroundAnOpaquePanelInPieces) {
    auto scene = [](Renderer& r, const std::function<void()>& each) {
        const TexturePtr stripes = Paint(r, 60, 60, [](float x, float) {
            return Rgba{static_cast<std::uint8_t>(x * 4), 120, 60, 255};
        });
        r.Clear({0, 0, 0, 1});
        r.DrawImage(stripes.get(), {0, 0, 60, 60}, {}, {0, 0, 100, 100}, {1, 1, 1, 1});
        each();
        r.FillRect({}, {0, 0, 100, 100}, {0, 0, 0, 0.4f});  // the veil
        each();
        r.FillRect({}, {8, 30, 84, 62}, {0.95f, 0.9f, 0.8f, 1});  // the panel
        each();
    };
    auto queued = HeadlessOrFail(100, 100);
    auto direct = HeadlessOrFail(100, 100);
    scene(*queued, [] {});
    scene(*direct, [&] { direct->Flush(); });
    EXPECT_EQ(Worst(Shot(*queued), Shot(*direct)), 0);
    queued->Present();
    // The veil in four pieces; the stretched image, whose rest is no one rectangle, in full; the
    // clear not at all.
    EXPECT_EQ(queued->LastFrame().cut, 1);
    EXPECT_EQ(queued->LastFrame().covered, 1);
    EXPECT_EQ(queued->LastFrame().drawn, 3);
}

// An image turned by a degree and a stretched 9-slice, drawn at one place frame after frame:
// from the seventh frame each comes from a copy rendered once, within a level or two of SDL's
// own drawing (only see-through edges blend through another of SDL's routines); a whole-pixel
// move keeps the copy, a draw partly off the left edge is never copied.
TEST(DrawQueue, DrawsTurnedImagesAndNineSlicesFromACopyRenderedOnce) {
    auto r = HeadlessOrFail(160, 120);
    const TexturePtr soft = Paint(*r, 40, 40, [](float x, float y) {
        const float d = std::hypot(x - 20, y - 20);
        return Rgba{200, static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6),
                    static_cast<std::uint8_t>(std::clamp(19 - d, 0.0f, 1.0f) * 255)};
    });
    auto frame = [&](float shift, float left) {
        r->Clear({0.3f, 0.3f, 0.3f, 1});
        r->DrawImage(soft.get(), {0, 0, 40, 40},
                     Affine::Place({40 + shift, 40}, {20, 20}, 1, {1, 1}), {0, 0, 40, 40},
                     {1, 1, 1, 1});
        r->DrawSliced(soft.get(), {0, 0, 40, 40}, {12, 12, 12, 12}, {12, 12, 12, 12},
                      Affine::Translate({70 + shift, 10}), {0, 0, 80, 60}, {1, 0.9f, 0.8f, 1});
        r->DrawImage(soft.get(), {0, 0, 40, 40}, Affine::Place({left, 90}, {20, 20}, 1, {1, 1}),
                     {0, 0, 40, 40}, {1, 1, 1, 1});
    };
    r->SetPrescale(false);
    frame(0, 10);
    const Shot direct(*r);
    r->Present();
    r->SetPrescale(true);
    for (int i = 0; i < 6; ++i) {
        frame(0, 10);
        r->Present();
        EXPECT_EQ(r->LastFrame().rendered, 0);  // not yet steady
    }
    frame(0, 10);
    const Shot copied(*r);
    r->Present();
    EXPECT_EQ(r->LastFrame().rendered, 2);
    EXPECT_LE(Worst(direct, copied), 3);
    // Only the see-through rims of the turned disc and of the slices' corners differ.
    EXPECT_LT(Differing(direct, copied, 0), 2 * (2 * 3.1416 * 19 + 2 * (80 + 60)));

    r->SetPrescale(false);
    frame(3, 10);
    const Shot movedDirect(*r);
    r->Present();
    r->SetPrescale(true);
    frame(3, 10);
    const Shot moved(*r);
    r->Present();
    EXPECT_EQ(r->LastFrame().rendered, 2);  // the same copies, a few pixels on
    EXPECT_LE(Worst(movedDirect, moved), 3);
}

// A turned box that darkens as it is hit and shows its hit frame every other frame: each of its
// two images gets a copy after it has been seen on seven frames, and keeps it as the tint
// changes, within a few levels of SDL's own drawing.
TEST(DrawQueue, ATurnedImageKeepsItsCopyAsItsTintChangesAndWhenItComesBack) {
    auto r = HeadlessOrFail(100, 100);
    auto paint = [&](std::uint8_t green) {
        return Paint(*r, 40, 40, [green](float x, float y) {
            return Rgba{static_cast<std::uint8_t>(x * 6), green, static_cast<std::uint8_t>(y * 6),
                        255};
        });
    };
    const TexturePtr box = paint(40), hit = paint(200);
    auto frame = [&](int i) {
        const float shade = 1 - 0.02f * static_cast<float>(i);
        r->Clear({0.3f, 0.3f, 0.3f, 1});
        r->DrawImage(i % 2 ? hit.get() : box.get(), {0, 0, 40, 40},
                     Affine::Place({50, 50}, {20, 20}, 1, {1, 1}), {0, 0, 40, 40},
                     {shade, shade, shade, 1});
    };
    for (int i = 0; i < 16; ++i) {
        r->SetPrescale(false);
        frame(i);
        const Shot direct(*r);
        r->Present();
        r->SetPrescale(true);
        frame(i);
        const Shot copied(*r);
        r->Present();
        // Each image was seen on frames 0, 2, 4, ... (1, 3, 5, ...): copied from its seventh.
        EXPECT_EQ(r->LastFrame().rendered, i >= 12 ? 1 : 0) << "frame " << i;
        EXPECT_LE(Worst(direct, copied), 3) << "frame " << i;
    }
}

TEST(DrawQueue, ATextureFreedBeforeTheFrameIsShownStillDraws) {
    auto r = HeadlessOrFail(40, 40);
    TexturePtr texture = Paint(*r, 8, 8, [](float, float) { return Rgba{0, 255, 0, 255}; });
    r->Clear({0, 0, 0, 1});
    r->DrawImage(texture.get(), {0, 0, 8, 8}, {}, {0, 0, 40, 40}, {1, 1, 1, 1});
    texture.reset();
    EXPECT_EQ(Shot(*r).At(20, 20), (Pixel{0, 255, 0, 255}));
}

// A frame that repeats the one before it to the bit is neither drawn nor presented, and the
// target still shows it; a frame with anything changed is drawn, a texture made anew where the
// last one was included, and so is the frame after an invalidation (a video's new picture).
TEST(DrawQueue, AnUnchangedFrameIsNotDrawnAgain) {
    auto r = HeadlessOrFail(40, 40);
    auto green = [](float, float) { return Rgba{0, 255, 0, 255}; };
    auto red = [](float, float) { return Rgba{255, 0, 0, 255}; };
    TexturePtr texture = Paint(*r, 8, 8, green);
    auto frame = [&](float x) {
        r->Clear({0, 0, 0, 1});
        r->DrawImage(texture.get(), {0, 0, 8, 8}, {}, {x, 4, 8, 8}, {1, 1, 1, 1});
        r->Present();
        return r->LastFrame().unchanged == 1;
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        float x;
        bool unchanged;
    };
    const Step steps[] = {
        {"the first frame", [] {}, 4, false},
        {"the same again", [] {}, 4, true},
        {"and again", [] {}, 4, true},
        {"the image moved", [] {}, 5, false},
        {"still there", [] {}, 5, true},
        {"another texture", [&] { texture = Paint(*r, 8, 8, red); }, 5, false},
        {"invalidated", [&] { r->Invalidate(); }, 5, false},
        {"settled", [] {}, 5, true},
    };
    for (const Step& step : steps) {
        step.before();
        EXPECT_EQ(frame(step.x), step.unchanged) << step.what;
        EXPECT_EQ(r->Presented(), !step.unchanged) << step.what;
    }
    // The target still holds the last picture drawn: the red image where it was moved to.
    const Shot shot(*r);
    EXPECT_EQ(shot.At(6, 6), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(shot.At(4, 6), (Pixel{0, 0, 0, 255}));
}

// A panel drawn as a 9-slice whose outer two texels are see-through, over an image that moves
// behind it, stretched, with a see-through margin of its own: while what shows of the image stays
// behind the panel's opaque middle and rims, the frame is the last one and neither drawn nor
// presented; once it shows past them, it is drawn, with the same pixels as SDL draws it.
TEST(DrawQueue, WhatMovesBehindAPanelsRimIsNotDrawnUntilItShows) {
    auto queued = HeadlessOrFail(80, 80);
    auto direct = HeadlessOrFail(80, 80);
    auto panel = [](float x, float y) {
        const float edge = std::min({x, y, 24 - x, 24 - y});
        if (edge < 2) return Rgba{0, 0, 0, 0};
        return edge < 3 ? Rgba{40, 30, 20, 255} : Rgba{240, 230, 200, 255};
    };
    auto walker = [](float x, float y) {
        const bool middle = x > 3 && x < 7 && y > 3 && y < 7;
        return middle ? Rgba{200, 60, 40, 255} : Rgba{200, 60, 40, 0};
    };
    const TexturePtr sheets[] = {Paint(*queued, 24, 24, panel), Paint(*direct, 24, 24, panel)};
    const TexturePtr cats[] = {Paint(*queued, 10, 10, walker), Paint(*direct, 10, 10, walker)};
    auto scene = [&](Renderer& r, float x, const std::function<void()>& each) {
        const Texture* sheet = sheets[&r == direct.get()].get();
        const Texture* cat = cats[&r == direct.get()].get();
        r.Clear({0.2f, 0.3f, 0.2f, 1});
        each();
        r.DrawImage(cat, {0, 0, 10, 10}, {}, {x, 30, 20, 20}, {1, 1, 1, 1});
        each();
        r.DrawSliced(sheet, {0, 0, 24, 24}, {8, 8, 8, 8}, {8, 8, 8, 8}, {}, {4, 4, 72, 72},
                     {1, 1, 1, 1});
        each();
    };
    struct Step {
        const char* what;
        float x;
        bool unchanged;
    };
    // Some frames first, for the panel to be drawn from a copy rendered once.
    for (int i = 0; i < 10; ++i) {
        scene(*queued, 40, [] {});
        queued->Present();
    }
    const Step steps[] = {
        {"moved behind the middle", 41, true},
        {"behind the rim, its margin past it", 55, true},
        {"its red past the rim's outline", 62, false},
        {"and further on", 63, false},
        {"back behind the rim", 54, false},
        {"still behind it", 53, true},
    };
    for (const Step& step : steps) {
        scene(*queued, step.x, [] {});
        scene(*direct, step.x, [&] { direct->Flush(); });
        EXPECT_EQ(Worst(Shot(*queued), Shot(*direct)), 0) << step.what;
        queued->Present();
        EXPECT_EQ(queued->LastFrame().unchanged == 1, step.unchanged) << step.what;
        EXPECT_EQ(queued->Presented(), !step.unchanged) << step.what;
    }
}

// A packaged texture is decoded at its first draw, gives its pixels back once nobody has drawn
// it for a while, and draws the same pixels when it is drawn again.
TEST(DrawQueue, APackagedTextureReleasedWhenIdleDrawsTheSameWhenDrawnAgain) {
    auto r = HeadlessOrFail(120, 120);
    TexturePtr disc = LoadDisc(*r);
    ASSERT_TRUE(disc);
    EXPECT_TRUE(disc->Released()) << "not decoded before it is drawn";
    auto frame = [&](bool draw) {
        r->Clear({0.2f, 0.3f, 0.4f, 1});
        if (draw) r->DrawImage(disc.get(), {0, 0, 256, 256}, {}, {10, 10, 100, 100}, {1, 1, 1, 1});
    };
    frame(true);
    const Shot first(*r);
    r->Present();
    EXPECT_FALSE(disc->Released());
    for (std::uint64_t i = 0; i < 2 * Renderer::IdleFrames + 60; ++i) {
        frame(false);
        r->Present();
    }
    EXPECT_TRUE(disc->Released());
    r->Invalidate();
    frame(true);
    EXPECT_EQ(Worst(Shot(*r), first), 0);
    EXPECT_FALSE(disc->Released());
}

}  // namespace
}  // namespace Zorvello::Host
