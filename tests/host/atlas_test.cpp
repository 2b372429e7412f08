/*
 * Checks how small images are packed onto shared texture pages, first the shelf packing alone and
 * then whole pages drawn by SDL's software renderer. The packing tests take and give back
 * rectangles until a page fills and empties. The page tests upload images whose texels encode
 * their own position, read them back through the renderer and compare them with the gutter
 * included. Textures and atlas share one graveyard, whose flags say whether queued draws still
 * need released texels and whether the renderer is gone.
 */
#include "host/atlas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/atlas_shelves.h"

namespace Zorvello::Host {
namespace {

// Right and bottom edges are exclusive, so rectangles that only touch are apart: one at x 0 with
// width 41 and one at x 41 do not overlap.
bool ShelvesOverlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// as well.
void ExpectApartAndInside(const std::vector<SDL_Rect>& taken, int side) {
    for (std::size_t i = 0; i < taken.size(); ++i) {
        const SDL_Rect& r = taken[i];
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= side && r.y + r.h <= side)
            << r.x << ", " << r.y << " " << r.w << " x " << r.h;
        for (std::size_t j = 0; j < i; ++j)
            ASSERT_FALSE(ShelvesOverlap(r, taken[j])) << i << " and " << j;
    }
}

// The sizes the alley brings: pre-scaled junk, text lines, kit pieces, boxes with their gutters.
constexpr SDL_Point AlleySizes[] = {{41, 41}, {31, 21},   {108, 28}, {258, 258}, {21, 21},
                                    {14, 15}, {302, 230}, {88, 40},  {27, 27},   {186, 186}};

TEST(AtlasShelves, KeepsRectanglesApartWhileImagesComeAndGo) {
    Shelves space(1024);
    std::vector<SDL_Rect> taken;
    std::uint32_t seed = 7;
    // The fixed seed makes each run repeat the same rounds. The product wraps at 32 bits, and the
    // low 8 bits are dropped because they repeat after short periods in such a generator.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        if (!taken.empty() && next() % 3 == 0) {
            const std::size_t at = next() % taken.size();
            space.GiveBack(taken[at]);
            taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(at));
            continue;
        }
        const SDL_Point size = AlleySizes[next() % std::size(AlleySizes)];
        SDL_Rect r;
        // A refusal is an ordinary outcome here: the page has no room for this size until
        // something is given back.
        if (!space.Take(size.x, size.y, r)) {
            ++refused;
            continue;
        }
        EXPECT_EQ(r.w, size.x);
        EXPECT_EQ(r.h, size.y);
        taken.push_back(r);
        ASSERT_NO_FATAL_FAILURE(ExpectApartAndInside(taken, space.Side()));
    }
    EXPECT_GT(refused, 0);  // the page did fill up on the way
    EXPECT_EQ(space.Taken(), static_cast<int>(taken.size()));
    for (const SDL_Rect& r : taken) space.GiveBack(r);
    EXPECT_EQ(space.Taken(), 0);
    EXPECT_EQ(space.TakenTexels(), 0u);
}

TEST(AtlasShelves, GivesSpaceBackToImagesOfAnySizeOnceFree) {
    // A page full of boxes takes another box where one left; once all have left, the page takes
    // a column's worth of wide images in their place.
    Shelves space(1024);
    std::vector<SDL_Rect> boxes;
    for (SDL_Rect r; space.Take(258, 258, r);) boxes.push_back(r);
    // 1024 / 258 leaves room for 3 boxes across and 3 down, hence at least 9.
    ASSERT_GE(boxes.size(), 9u);
    SDL_Rect again;
    EXPECT_FALSE(space.Take(258, 258, again));
    space.GiveBack(boxes[4]);
    ASSERT_TRUE(space.Take(258, 258, again));
    // The page was full, so the only hole that fits is the one just given back, and the same
    // rectangle must return.
    EXPECT_TRUE(SDL_RectEquals(&again, &boxes[4]));
    boxes[4] = again;
    for (const SDL_Rect& r : boxes) space.GiveBack(r);
    auto wide = [](Shelves& s) {
        int count = 0;
        for (SDL_Rect r; s.Take(512, 100, r);) ++count;
        return count;
    };
    Shelves fresh(1024);
    // An emptied page must hold as many as a new one. Shelves that stayed 258 high after the boxes
    // left would waste room on images 100 high.
    EXPECT_EQ(wide(space), wide(fresh));
}

// An atlas over SDL's software renderer, whose textures take their texels as a GPU's do.
class AtlasPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // The renderer draws into this surface, so it must outlive the renderer. Its 128 x 128
        // also limits what Around can read back: an image plus its gutter on both sides.
        target_ = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_TRUE(renderer_) << SDL_GetError();
        atlas_ = std::make_unique<Atlas>(renderer_, graveyard_);
    }
    // The order matters: the atlas goes while its renderer still exists, and the surface goes
    // after the renderer that draws into it. The flag is set for textures that are still held.
    // TearDown also runs when SetUp stopped early, hence the null check.
    void TearDown() override {
        atlas_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        graveyard_->rendererGone = true;
        SDL_FreeSurface(target_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A w x h image whose every texel tells where it is and which image it is.
    static std::vector<std::uint8_t> Marked(int w, int h, std::uint8_t mark) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                p[0] = static_cast<std::uint8_t>(x);
                p[1] = static_cast<std::uint8_t>(y);
                p[2] = mark;
                // The first column is transparent yet keeps its colour bytes, so the comparison
                // also catches colour lost under zero alpha. The alpha of 200 elsewhere would show
                // any blending on the way.
                p[3] = static_cast<std::uint8_t>(x == 0 ? 0 : 200);
            }
        }
        return rgba;
    }
    TexturePtr Make(int w, int h, std::uint8_t mark) {
        const auto rgba = Marked(w, h, mark);
        return atlas_->Make(w, h, rgba.data(), "image");
    }

    // The texture's rectangle of its page and the gutter around it, read back as RGBA.
    std::vector<std::uint8_t> Around(const Texture& texture, SDL_Rect& rect) {
        SDL_Vertex corners[2] = {};
        corners[1].tex_coord = {1, 1};
        // ToPage rewrites the image's own 0 to 1 coordinates in place as page coordinates.
        // Multiplied by the page's side they become texels; the width serves both axes, so this
        // relies on square pages.
        ToPage(*texture.Slot(), corners, 2);
        int side = 0;
        SDL_QueryTexture(texture.Sdl(), nullptr, nullptr, &side, nullptr);
        rect = {static_cast<int>(corners[0].tex_coord.x * static_cast<float>(side)),
                static_cast<int>(corners[0].tex_coord.y * static_cast<float>(side)),
                texture.Width(), texture.Height()};
        const int g = Atlas::Gutter;
        const SDL_Rect read{rect.x - g, rect.y - g, rect.w + 2 * g, rect.h + 2 * g};
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(read.w) * read.h * 4);
        // Copied as it is into the screen's corner, and read there.
        const SDL_Rect corner{0, 0, read.w, read.h};
        // With blending on, the copy would mix the texels with what the target already holds and
        // their alpha would be lost. The mode is put back afterwards because other images share
        // this page.
        SDL_SetTextureBlendMode(texture.Sdl(), SDL_BLENDMODE_NONE);
        EXPECT_EQ(SDL_RenderCopy(renderer_, texture.Sdl(), &read, &corner), 0) << SDL_GetError();
        SDL_SetTextureBlendMode(texture.Sdl(), SDL_BLENDMODE_BLEND);
        // Reading the pixels also flushes the queued copy, so the result holds the texels just
        // drawn.
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, &corner, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                       read.w * 4),
                  0)
            << SDL_GetError();
        return rgba;
    }

    // Every texel of the rectangle is the image's, and the gutter repeats the nearest edge.
    void ExpectImageWithGutter(const Texture& texture, std::uint8_t mark) {
        SDL_Rect rect;
        const std::vector<std::uint8_t> got = Around(texture, rect);
        const int g = Atlas::Gutter, w = rect.w + 2 * g;
        for (int y = 0; y < rect.h + 2 * g; ++y) {
            for (int x = 0; x < w; ++x) {
                // Clamping maps a gutter texel to the nearest edge: for an image 30 wide, x = g -
                // 1 gives -1 and becomes 0, and x = g + 30 gives 30 and becomes 29.
                const int ix = std::clamp(x - g, 0, rect.w - 1),
                          iy = std::clamp(y - g, 0, rect.h - 1);
                const std::uint8_t* p = got.data() + (static_cast<std::size_t>(y) * w + x) * 4;
                ASSERT_EQ(p[0], ix) << x << ", " << y;
                ASSERT_EQ(p[1], iy) << x << ", " << y;
                ASSERT_EQ(p[2], mark) << x << ", " << y;
                ASSERT_EQ(p[3], ix == 0 ? 0 : 200) << x << ", " << y;
            }
        }
    }

    std::shared_ptr<TextureGraveyard> graveyard_ = std::make_shared<TextureGraveyard>();
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Atlas> atlas_;
};

TEST_F(AtlasPages, ImagesShareAPageEachWithItsOwnTexelsAndEdgeGutter) {
    const TexturePtr a = Make(30, 20, 1), b = Make(17, 40, 2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Sdl(), b->Sdl());
    EXPECT_EQ(a->Width(), 30);  // a texture answers for its own size
    EXPECT_EQ(atlas_->Pages(), 1u);
    ExpectImageWithGutter(*a, 1);
    ExpectImageWithGutter(*b, 2);
    // Too large to share: a texture of its own.
    const std::vector<std::uint8_t> big(600 * 8 * 4, 255);
    EXPECT_FALSE(atlas_->Make(600, 8, big.data(), "wide"));
}

TEST_F(AtlasPages, AKitPieceDecodedGoesOntoAPageAndALargerImageKeepsItsOwn) {
    auto rgba = Marked(24, 12, 9);
    SDL_Surface* image =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 24, 12, 32, 24 * 4, SDL_PIXELFORMAT_RGBA32);
    // Both textures start without an SDL texture, and Place gives the first its slot. The other
    // has the same area with its sides swapped, so comparing the texel count alone would wrongly
    // accept it.
    Texture texture(nullptr, 24, 12, "ui16/piece", graveyard_);
    Texture other(nullptr, 12, 24, "another size", graveyard_);
    ASSERT_TRUE(atlas_->Place(texture, image));
    EXPECT_FALSE(atlas_->Place(other, image));    // not its image
    EXPECT_FALSE(atlas_->Place(texture, image));  // once
    SDL_FreeSurface(image);
    ExpectImageWithGutter(texture, 9);
    // One texel over the limit, to pin the boundary itself.
    const int side = Atlas::MaxPackagedSide + 1;
    const std::vector<std::uint8_t> box(static_cast<std::size_t>(side) * side * 4, 255);
    image = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(box.data()), side, side,
                                               32, side * 4, SDL_PIXELFORMAT_RGBA32);
    Texture large(nullptr, side, side, "boxes/closed", graveyard_);
    EXPECT_FALSE(atlas_->Place(large, image));
    SDL_FreeSurface(image);
}

TEST_F(AtlasPages, TexelsLetGoOfWhileDrawsAreQueuedAreNotReusedUntilTheyAreDrawn) {
    TexturePtr gone = Make(40, 40, 1);
    const TexturePtr stays = Make(40, 40, 2);
    SDL_Vertex where[1] = {};
    // A vertex at coordinate 0, 0 maps to the slot's top left corner, which serves as the slot's
    // position below.
    ToPage(*gone->Slot(), where, 1);
    graveyard_->holding = true;  // a frame's draws wait in the queue
    gone.reset();
    const TexturePtr during = Make(40, 40, 3);
    SDL_Vertex at[1] = {};
    ToPage(*during->Slot(), at, 1);
    // The new image has the size of the released one and would fit its place exactly, so landing
    // elsewhere shows that the place is still held back.
    EXPECT_FALSE(at[0].tex_coord.x == where[0].tex_coord.x &&
                 at[0].tex_coord.y == where[0].tex_coord.y);
    graveyard_->holding = false;
    // Settle comes after holding is cleared; from then on the released place can be taken again,
    // and the next image of that size gets it.
    atlas_->Settle();
    const TexturePtr after = Make(40, 40, 4);
    at[0] = {};
    ToPage(*after->Slot(), at, 1);
    EXPECT_EQ(at[0].tex_coord.x, where[0].tex_coord.x);
    EXPECT_EQ(at[0].tex_coord.y, where[0].tex_coord.y);
    ExpectImageWithGutter(*stays, 2);
}

TEST_F(AtlasPages, APageGoesWithItsLastImageAndTexturesMayOutliveTheAtlas) {
    TexturePtr a = Make(10, 10, 1), b = Make(10, 10, 2);
    a.reset();
    EXPECT_EQ(atlas_->Pages(), 1u);
    b.reset();
    EXPECT_EQ(atlas_->Pages(), 0u);
    const TexturePtr late = Make(10, 10, 3);
    atlas_.reset();  // the renderer's end: its pages go first
    // The texture keeps its slot after the atlas is gone, and it is released only when the test
    // body ends, before TearDown destroys the renderer.
    EXPECT_TRUE(late->Slot());
}

}  // namespace
}  // namespace Zorvello::Host
