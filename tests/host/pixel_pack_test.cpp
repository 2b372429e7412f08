/*
 * Checks that pixels packed beside a PNG come back unchanged, and that a pack which does not fit
 * its PNG is turned down with a reason. The first tests call PackPixels and UnpackPixels directly
 * on generated pixels, then compare the packaged terrain packs with a fresh decode of their PNGs.
 * The fixture tests go through Resources instead: they write a small PNG and a pack to disk, load
 * the texture, and tell from its colour which of the two was read. A fingerprint of the PNG ties
 * the two together, so it must be taken after the PNG is written and before the pack is made.
 */
#include "host/pixel_pack.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/log.h"
#include "host/png_decode.h"
#include "host/resources.h"

namespace Zorvello::Host {
namespace {

// Odd sizes and every byte value, so that a pixel moved or a channel swapped shows.
std::vector<std::uint8_t> PatternPixels(int width, int height, int seed) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    // With seed 3 the bytes run 3, 10, 17, 24 and so on. As 7 and 251 share no factor, the
    // sequence repeats only after 251 bytes, which is shorter than one 268-byte row of the
    // 67-pixel image and no multiple of a pixel's four bytes.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint8_t>((i * 7 + static_cast<std::size_t>(seed)) % 251);
    return pixels;
}

TEST(PixelPackTest, RestoresThePixelsItPacked) {
    constexpr int W = 67, H = 13;
    const std::vector<std::uint8_t> pixels = PatternPixels(W, H, 3);
    std::string error;
    // The fingerprint needs more than 32 bits, and the same value has to be given again when
    // unpacking.
    const std::vector<std::uint8_t> pack = PackPixels(W, H, 0x1234'0000'5678u, pixels.data(), error);
    ASSERT_FALSE(pack.empty()) << error;
    std::vector<std::uint8_t> out(pixels.size());
    ASSERT_TRUE(UnpackPixels(pack, W, H, 0x1234'0000'5678u, out.data(), W * 4, error)) << error;
    EXPECT_EQ(out, pixels);
}

TEST(PixelPackTest, RefusesPacksItCannotTrust) {
    constexpr int W = 20, H = 9;
    constexpr std::uint64_t Png = 77;
    const std::vector<std::uint8_t> pixels = PatternPixels(W, H, 1);
    std::string error;
    const std::vector<std::uint8_t> good = PackPixels(W, H, Png, pixels.data(), error);
    ASSERT_FALSE(good.empty()) << error;
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x10;  // inside the compressed pixels: the checksum fails
    const std::vector<std::uint8_t> cut(good.begin(), good.end() - 9);
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    const std::vector<std::uint8_t> other = {'P', 'N', 'G', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                             13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    // Each case changes one thing from a call that would fit the good pack, so a refusal points to
    // that one thing. The pointers refer to the vectors above, which must outlive the table.
    struct Case {
        const char* name;
        const std::vector<std::uint8_t>* pack;
        int width, height;
        std::uint64_t png;
        int pitch;
    } cases[] = {
        {"a changed byte", &flipped, W, H, Png, W * 4},
        {"cut short", &cut, W, H, Png, W * 4},
        {"bytes after the frame", &longer, W, H, Png, W * 4},
        {"no pack", &other, W, H, Png, W * 4},
        {"another version of the PNG", &good, W, H, Png + 1, W * 4},
        {"another size", &good, W, H + 1, Png, W * 4},
        {"padded rows", &good, W, H, Png, W * 4 + 4},
    };
    for (const Case& c : cases) {
        // Sized from the case's own pitch and height, so a pack accepted by mistake still has room
        // for the rows asked for: 84 * 9 = 756 bytes for the padded case.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.pitch) * c.height);
        // Without this, the message from the case before would satisfy the check for a reason
        // below.
        error.clear();
        EXPECT_FALSE(UnpackPixels(*c.pack, c.width, c.height, c.png, out.data(), c.pitch, error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(PixelPackTest, ThePackagedTexturesPacksHoldTheirPngsPixels) {
    const Resources res(PURRO_DEFAULT_ASSETS);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PURRO_DEFAULT_ASSETS) / "Purro/Textures/terrains")) {
        if (entry.path().extension() != ".png") continue;
        const std::string key = "Purro/Textures/terrains/" + entry.path().stem().string();
        int w = 0, h = 0;
        ASSERT_TRUE(res.ImageSize(key, w, h)) << key;
        std::vector<std::uint8_t> unpacked(static_cast<std::size_t>(w) * h * 4);
        std::vector<std::uint8_t> decoded(unpacked.size());
        // If the .px file is missing, the vector stays empty and the unpacking below has to
        // succeed with it, so a PNG without a pack does not go unnoticed.
        std::ifstream in(std::filesystem::path(entry.path()).replace_extension(".px"),
                         std::ios::binary);
        const std::vector<std::uint8_t> pack{std::istreambuf_iterator<char>(in), {}};
        // One stream serves both the fingerprint and the decode after it, so the decode relies on
        // the stream being usable from the PNG's start again.
        RWopsPtr png(SDL_RWFromFile(entry.path().string().c_str(), "rb"));
        std::string error;
        ASSERT_TRUE(UnpackPixels(pack, w, h, PngFingerprint(png.get()), unpacked.data(), w * 4,
                                 error))
            << key << ": " << error;
        ASSERT_TRUE(DecodePng(png.get(), w, h, decoded.data(), w * 4, error)) << key << ": " << error;
        EXPECT_TRUE(unpacked == decoded) << key;
        ++checked;
    }
    // An empty folder would otherwise pass without comparing anything.
    EXPECT_GT(checked, 0);
}

// A texture's folder as the packer leaves it: the PNG and, beside it, a pack.
class PackedTextureTest : public ::testing::Test {
protected:
    static constexpr int W = 5, H = 3;

    void SetUp() override {
        // Named after the running test, so that tests do not see each other's files.
        root_ = std::filesystem::path(PURRO_TEST_OUTPUT) /
                ("packed_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A pack left by an earlier run would break the test that starts with none.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "Purro/Textures");
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(image.get(), nullptr, SDL_MapRGBA(image->format, 200, 100, 50, 255));
        IMG_SavePNG(image.get(), Png().string().c_str());
        // The sink holds this fixture's address, so TearDown has to remove it before the fixture
        // is destroyed. Info lines are dropped; what remains counts as a complaint.
        SetLogSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::Info) logged_.emplace_back(line);
        });
    }
    void TearDown() override { SetLogSink({}); }

    std::filesystem::path Png() const { return root_ / "Purro/Textures/tile.png"; }
    std::uint64_t Fingerprint() const {
        RWopsPtr rw(SDL_RWFromFile(Png().string().c_str(), "rb"));
        return PngFingerprint(rw.get());
    }
    void WritePack(const std::vector<std::uint8_t>& pack) const {
        // The temporary stream closes at the end of the statement, so the whole pack is on disk
        // before anything reads it. An existing pack is replaced.
        std::ofstream(root_ / "Purro/Textures/tile.px", std::ios::binary)
            .write(reinterpret_cast<const char*>(pack.data()), static_cast<long>(pack.size()));
    }
    // The first pixel LoadImage gives, as ARGB8888.
    std::uint32_t FirstPixel() const {
        // A new Resources for each call, so nothing remembered about an earlier pack affects the
        // result.
        SurfacePtr image = Resources(root_.string()).LoadImage("Purro/Textures/tile");
        // Zero matches neither colour the tests expect, so a failed load shows up as a mismatch.
        if (!image) return 0;
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, image->pixels, sizeof pixel);
        return pixel;
    }

    std::filesystem::path root_;
    std::vector<std::string> logged_;
};

TEST_F(PackedTextureTest, APackOfThisVersionOfThePngIsUsed) {
    const Resources res(root_.string());
    // Red 200, green 100, blue 50 and alpha 255 are c8, 64, 32 and ff in hex.
    EXPECT_EQ(FirstPixel(), 0xffc86432u);  // the PNG's own, with no pack
    EXPECT_FALSE(res.HasPixelPack("Purro/Textures/tile"));
    // A pack whose pixels differ from the PNG's shows that the pack is what was read.
    const std::vector<std::uint8_t> pixels(W * H * 4, 0x11);
    std::string error;
    WritePack(PackPixels(W, H, Fingerprint(), pixels.data(), error));
    // The same object said no before the pack was written, so that answer must not be kept.
    EXPECT_TRUE(res.HasPixelPack("Purro/Textures/tile"));
    EXPECT_EQ(FirstPixel(), 0x11111111u);
    EXPECT_TRUE(logged_.empty());
}

TEST_F(PackedTextureTest, AStaleOrDamagedPackIsLoggedAndThePngDecoded) {
    const std::vector<std::uint8_t> pixels(W * H * 4, 0x11);
    std::string error;
    // The stale pack is whole but carries another fingerprint; the damaged one has the right
    // fingerprint but lacks its last three bytes.
    std::vector<std::uint8_t> stale = PackPixels(W, H, Fingerprint() + 1, pixels.data(), error);
    std::vector<std::uint8_t> damaged = PackPixels(W, H, Fingerprint(), pixels.data(), error);
    damaged.resize(damaged.size() - 3);
    for (const auto* pack : {&stale, &damaged}) {
        logged_.clear();
        WritePack(*pack);
        EXPECT_EQ(FirstPixel(), 0xffc86432u);
        // Stops the test here if nothing was logged, as the next line reads the first entry.
        ASSERT_EQ(logged_.size(), 1u);
        EXPECT_NE(logged_[0].find("Purro/Textures/tile"), std::string::npos) << logged_[0];
    }
    // A texture restored again after idling decodes its PNG without a word more.
    logged_.clear();
    // The damaged pack, written last, is still on disk. One object is kept for all three decodes:
    // the first logs the refusal, the other two add nothing.
    const Resources res(root_.string());
    EXPECT_TRUE(res.HasPixelPack("Purro/Textures/tile"));
    std::vector<std::uint32_t> out(W * H);
    for (int time = 0; time < 3; ++time) {
        ASSERT_TRUE(res.DecodeImage("Purro/Textures/tile", W, H, out.data(), W * 4));
        EXPECT_EQ(out[0], 0xffc86432u);
    }
    EXPECT_EQ(logged_.size(), 1u);
    // The file is still there, but after the refusal this object no longer reports a pack.
    EXPECT_FALSE(res.HasPixelPack("Purro/Textures/tile"));
}

}  // namespace
}  // namespace Zorvello::Host
