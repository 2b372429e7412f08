/*
 * Checks how the art object cuts, borders, caches and releases sprites, using the real assets and
 * a small headless renderer. The fixture builds a new renderer, art object and kit for each test,
 * and attaching the kit hands its border tables to the art before a test body runs. Most tests
 * compare a sprite's rectangle, pivot or border, or its identity when they check the cache. The
 * release test counts the renderer's textures, and the last test draws the generated shapes and
 * reads their pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_support.h"
#include "keys.h"
#include "presentation/art.h"
#include "presentation/kit.h"

namespace Zorvello {
namespace {

using Host::Border;
using Host::RectF;

// Compares exactly, without a tolerance. The fields are listed in the order the braced borders
// below use: left, bottom, right, top.
bool Same(const Border& a, const Border& b) {
    return a.left == b.left && a.bottom == b.bottom && a.right == b.right && a.top == b.top;
}

class ArtTest : public ::testing::Test {
protected:
    ArtTest()
        : renderer(Host::Renderer::Headless(128, 128)),
          resources(PURRO_DEFAULT_ASSETS),
          art(*renderer, resources) {
        kit.Attach(art, nullptr, {}, {});  // names the kit's pills and borders
    }
    // The alpha of a sprite drawn 1:1 in white over black, at one pixel.
    std::vector<int> Alphas(const Host::SpritePtr& sprite,
                            std::initializer_list<std::pair<int, int>> pixels) {
        // The sprite is drawn at its own texture rectangle, so it must lie inside the 128 by 128
        // target. The 64 and 96 unit shapes below do.
        renderer->Clear({0, 0, 0, 1});
        renderer->DrawImage(sprite->texture.get(), sprite->rect, {}, sprite->rect, {1, 1, 1, 1});
        Host::SurfacePtr shot = renderer->ReadPixels();
        std::vector<int> out;
        for (auto [x, y] : pixels) {
            // Rows are found by the pitch in bytes, which may be more than four times the width.
            const auto* row = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch;
            out.push_back(row[x * 4]);  // white over black: the red channel is the alpha
        }
        return out;
    }

    // The order of these members matters: the art is constructed from the renderer and the
    // resources, so they come first and are destroyed after it.
    std::unique_ptr<Host::Renderer> renderer;
    Host::Resources resources;
    PurroArt art;
    Kit kit;
};

// Cells are counted from the top-left; in bottom-left pixel terms cell 5 starts at (256, 512) and
// cell 15 at (768, 0).
TEST_F(ArtTest, AtlasCellsAreSquaresOfTheirRowAndColumn) {
    // The atlas is four cells wide, so cell 5 is row 1, column 1, at (256, 256), and cell 15 is
    // row 3, column 3. Frame -1 asks for the whole picture.
    const struct {
        int frame;
        RectF rect;
    } cases[] = {{0, {0, 0, 256, 256}},
                 {5, {256, 256, 256, 256}},
                 {15, {768, 768, 256, 256}},
                 {-1, {0, 0, 1024, 1024}}};
    for (const auto& c : cases) {
        Host::SpritePtr s = art.Get("cats/maton/base", c.frame);
        ASSERT_TRUE(s) << c.frame;
        EXPECT_EQ(s->rect.x, c.rect.x) << c.frame;
        EXPECT_EQ(s->rect.y, c.rect.y) << c.frame;
        EXPECT_EQ(s->rect.w, c.rect.w) << c.frame;
        EXPECT_EQ(s->rect.h, c.rect.h) << c.frame;
        // For cell 5 both sides are 1024 - (256 + 256) = 512, its lower edge measured from the
        // bottom.
        EXPECT_EQ(1024 - (s->rect.y + s->rect.h), 1024 - (c.rect.y + c.rect.h));
        EXPECT_EQ(s->pivot, (Host::Vec2{0.5f, 0.875f})) << "feet one eighth up";
        EXPECT_EQ(art.Get("cats/maton/base", c.frame), s) << "cached";
    }
    // Cells run from 0 to 15, so 16 gives null rather than wrapping round.
    EXPECT_EQ(art.Get("cats/maton/base", 16), nullptr);
}

// A failed lookup must not be remembered silently: two whole requests and one crop give three
// errors.
TEST_F(ArtTest, AMissingKeyIsLoggedOnEveryRequest) {
    LogCapture log;
    EXPECT_EQ(art.Get("junk/no-such-item"), nullptr);
    EXPECT_EQ(art.Get("junk/no-such-item"), nullptr);
    EXPECT_EQ(art.Crop("junk/no-such-item", {0, 0, 4, 4}), nullptr);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "Missing artwork: junk/no-such-item"), 3);
}

// The kit's border tables against the art's own key list: every pill and every sliced piece gets
// the border its texture was drawn for.
TEST_F(ArtTest, BordersMatchEveryStretchablePieceOfTheArt) {
    int checked = 0;
    for (const TextureKey& key : TextureKeys()) {
        if (key.rule != KeyRule::Pill && key.rule != KeyRule::Sliced) continue;
        Host::SpritePtr s = art.Get(key.key);
        ASSERT_TRUE(s) << key.key;
        const SliceBorder b = BorderOf(key);
        EXPECT_TRUE(Same(s->border, {b.left, b.bottom, b.right, b.top})) << key.key;
        ++checked;
    }
    // Without this count the test would pass even if the key list were empty or the filter skipped
    // everything.
    EXPECT_GT(checked, 20);
    EXPECT_FALSE(art.Get("ui/fish")->border.Any());
}

// The second argument is the texture's height: a pill of 120 gets side caps of 59, one short of
// half, and no top or bottom border. A key without an entry gets zeros. Button faces keep 24 and
// 22 even after the table is given another border for them.
TEST_F(ArtTest, PillCapsAreHalfTheHeightAndButtonFacesIgnoreTheTable) {
    EXPECT_TRUE(Same(art.BorderFor("ui16/pill", 120), {59, 0, 59, 0}));
    EXPECT_TRUE(Same(art.BorderFor("ui16/card", 120), {48, 48, 48, 48}));
    EXPECT_TRUE(Same(art.BorderFor("ui16/unknown", 120), {0, 0, 0, 0}));
    art.SetBorder("ui/primary-normal", {1, 2, 3, 4});
    EXPECT_TRUE(Same(art.BorderFor("ui/primary-normal", 88), {24, 22, 24, 22}));
    EXPECT_TRUE(Same(art.Get("ui/primary-normal")->border, {24, 22, 24, 22}));
    art.SetBorder("ui/primary-normal", {});
    EXPECT_TRUE(Same(art.BorderFor("ui/close-pressed", 88), {24, 22, 24, 22}));
}

// The list names the atlases to keep. The whole picture, two cells and a crop of one cat share a
// single texture, so the six requests add only three textures.
TEST_F(ArtTest, ReleasingCatAtlasesKeepsOnlyTheWornOnes) {
    const std::size_t before = renderer->CachedTextures();
    art.Get("cats/flacucho/base", 0);
    art.Get("cats/maton/base", 0);
    art.Get("cats/maton/base", 3);
    art.Get("cats/maton/base");
    art.Crop("cats/maton/base", {0, 0, 10, 10});
    art.Get("ui/fish");
    ASSERT_EQ(renderer->CachedTextures(), before + 3);

    art.ReleaseCatAtlases({"cats/flacucho/base"});
    EXPECT_TRUE(art.HasCells("cats/flacucho/base"));
    EXPECT_FALSE(art.HasCells("cats/maton/base"));
    // Searching backwards from position 0 tests only the start of the key, so this catches every
    // cell, crop or whole picture cut from the released atlas.
    for (const std::string& key : art.SpriteKeys()) {
        EXPECT_NE(key.rfind("cats/maton/base", 0), 0u) << key << " was kept";
    }
    EXPECT_TRUE(art.HasSprite("ui/fish"));
    EXPECT_EQ(renderer->CachedTextures(), before + 2) << "the released atlas is unloaded";

    ASSERT_TRUE(art.Get("cats/maton/base", 0));
    EXPECT_EQ(renderer->CachedTextures(), before + 3) << "loaded again";
}

TEST_F(ArtTest, CropsCountFromTheBottomLeftAndAreCachedByArea) {
    Host::SpritePtr box = art.Get("boxes/cardboard/closed");
    ASSERT_TRUE(box);
    const float height = box->rect.h;
    Host::SpritePtr crop = art.Crop("boxes/cardboard/closed", {36, 30, 184, 170});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->rect.x, 36);
    // Crop areas count y from the bottom but sprite rectangles from the top, so the top edge is
    // the height less the offset and the crop's own height. In a picture 256 high it would be 256
    // - 30 - 170 = 56.
    EXPECT_EQ(crop->rect.y, height - 30 - 170);
    EXPECT_EQ(crop->rect.w, 184);
    EXPECT_EQ(crop->rect.h, 170);
    EXPECT_EQ(crop->pivot, (Host::Vec2{0.5f, 0.5f}));
    EXPECT_FALSE(crop->border.Any());
    EXPECT_EQ(art.Crop("boxes/cardboard/closed", {36, 30, 184, 170}), crop);
    // One unit of difference in the area is enough for a separate cache entry.
    EXPECT_NE(art.Crop("boxes/cardboard/closed", {36, 31, 184, 170}), crop);
}

// The first sprite stays held to the end, so the new one cannot take over its address and make the
// comparison meaningless. Releasing null must do nothing.
TEST_F(ArtTest, AReleasedSpriteIsCutAgain) {
    Host::SpritePtr first = art.Get("ui/gem");
    art.Release(first);
    art.Release(nullptr);
    Host::SpritePtr second = art.Get("ui/gem");
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
}

TEST_F(ArtTest, TheDiscAndTheRingAreWhiteWithSoftEdges) {
    Host::SpritePtr disc = art.Circle();
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc->rect.w, 64);
    EXPECT_EQ(art.Circle(), disc) << "made once";
    // The centre, a corner, a pixel 30.5 from the centre (alpha 0.996), one 31.5 away (0).
    EXPECT_EQ(Alphas(disc, {{31, 31}, {0, 0}, {61, 31}, {63, 32}}),
              (std::vector<int>{255, 0, 255, 0}));
    // The disc's centre is at (31.5, 31.5) in pixel indices, so this pixel is 30.5 across and 0.5
    // down, about 30.504 away. An alpha of 0.996 gives 254 of 255.
    EXPECT_NEAR(Alphas(disc, {{62, 32}})[0], 254, 2) << "a one-pixel soft edge";

    Host::SpritePtr ring = art.Ring();
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->rect.w, 96);
    // Radius 41 (the ring's middle), the centre, radius 30 (the hole), a corner.
    EXPECT_EQ(Alphas(ring, {{88, 47}, {47, 47}, {77, 47}, {0, 0}}),
              (std::vector<int>{255, 0, 0, 0}));
}

}  // namespace
}  // namespace Zorvello
