/*
 * Exercises loading by extensionless path against real files on disk, from plain reads to missing,
 * damaged, oversized and non-regular ones. The fixture builds a fresh assets root before each test
 * and diverts log lines into a list, so a test can check both the absent result and the message
 * that goes with it. Tests that need odd files add them to the root before loading through
 * Resources, Font or a headless renderer. The last two tests do without the fixture and look at
 * the packaged assets and the environment override.
 */
#include "host/resources.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/font.h"
#include "host/log.h"
#include "host/renderer.h"
#include "pixel_support.h"

namespace Zorvello::Host {
namespace {

namespace fs = std::filesystem;

// The parent folders come first because an output stream does not create them. The temporary
// stream closes at the end of its statement, so the file can be read as soon as this returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A throw-away assets root with one of each kind of resource, and a log capture.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: ctest runs tests in parallel processes.
        root_ = fs::path(PURRO_TEST_OUTPUT) /
                ("assets_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Leftovers from an earlier run would get in the way: mkfifo and create_symlink both fail
        // on a path that already exists.
        fs::remove_all(root_);
        WriteFile(root_ / "Purro/catalog.json", "{\"items\": []}");
        WriteFile(root_ / "Purro/Audio/b_1.wav", "BBBB");
        WriteFile(root_ / "Purro/Audio/a_2.wav", "AA");
        WriteFile(root_ / "Purro/Audio/notes.txt", "not a clip");
        WriteFile(root_ / "Purro/Intro/clip.ogv", "OggS");
        SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32));
        fs::create_directories(root_ / "Purro/Textures/ui");
        IMG_SavePNG(image.get(), (root_ / "Purro/Textures/ui/fish.png").string().c_str());
        fs::create_directories(root_ / "Purro/Fonts");
        fs::copy_file(fs::path(PURRO_DEFAULT_ASSETS) / "Host/DejaVuSans-Bold.ttf",
                      root_ / "Purro/Fonts/Face.woff", fs::copy_options::overwrite_existing);
        // The line arrives as a view, so it is copied into a string that outlives the call.
        SetLogSink([this](LogLevel level, std::string_view line) {
            lines_.push_back({level, std::string(line)});
        });
    }
    // The sink holds a pointer to this fixture, so it is replaced before the fixture is destroyed;
    // a later log line would otherwise append to a dead vector.
    void TearDown() override { SetLogSink({}); }

    // The level has to match exactly while the text may match anywhere, so a warning about a path
    // does not satisfy a check for an error.
    bool Logged(LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : lines_) {
            if (l == level && text.find(part) != std::string::npos) return true;
        }
        return false;
    }

    fs::path root_;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};

TEST_F(ResourcesTest, ReadsEachKindByPathWithoutExtension) {
    const Resources res(root_.string());
    EXPECT_EQ(res.ReadText("Purro/catalog"), "{\"items\": []}");
    SurfacePtr image = res.LoadImage("Purro/Textures/ui/fish");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->w, 6);
    EXPECT_TRUE(res.OpenVideoClip("Purro/Intro/clip"));
    // Only the .wav files, sorted by name.
    const std::vector<SoundClip> clips = res.SoundClips("Purro/Audio");
    // Asserted, not just expected, because the lines below index the list.
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0].name, "a_2");
    EXPECT_EQ(clips[0].bytes, (Bytes{'A', 'A'}));
    EXPECT_EQ(clips[1].name, "b_1");
    // A font is found under any of its extensions.
    EXPECT_TRUE(res.ReadFont("Purro/Fonts/Face"));
    // Successful loads have to stay silent, including the search through font extensions.
    EXPECT_TRUE(lines_.empty());
}

TEST_F(ResourcesTest, MissingResourcesAreLoggedAndAbsent) {
    const Resources res(root_.string());
    EXPECT_FALSE(res.ReadText("Purro/nothing"));
    EXPECT_FALSE(res.LoadImage("Purro/Textures/ui/none"));
    EXPECT_FALSE(res.ReadFont("Purro/Fonts/None"));
    // Clips come back as a list, so absence shows as an empty one; the other loaders give a result
    // that tests false.
    EXPECT_TRUE(res.SoundClips("Purro/Silence").empty());
    EXPECT_FALSE(res.OpenVideoClip("Purro/Intro/none"));
    EXPECT_FALSE(Font::Load(res, "Purro/Fonts/None"));
    for (const char* path : {"Purro/nothing", "Purro/Textures/ui/none", "Purro/Fonts/None",
                             "Purro/Silence", "Purro/Intro/none"}) {
        EXPECT_TRUE(Logged(LogLevel::Warning, path)) << path;
    }
}

// Here the files exist but their contents do not decode, which is logged as an error, whereas a
// missing file is only a warning.
TEST_F(ResourcesTest, DamagedFilesAreLoggedAndAbsent) {
    WriteFile(root_ / "Purro/Textures/bad.png", "not a png");
    WriteFile(root_ / "Purro/Fonts/Bad.ttf", "not a font");
    const Resources res(root_.string());
    EXPECT_FALSE(res.LoadImage("Purro/Textures/bad"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Purro/Textures/bad"));
    EXPECT_FALSE(Font::Load(res, "Purro/Fonts/Bad"));
    EXPECT_TRUE(Logged(LogLevel::Error, "Purro/Fonts/Bad"));
}

TEST_F(ResourcesTest, TexturesLoadOnceAndUnloadWhenNoLongerHeld) {
    const Resources res(root_.string());
    auto r = HeadlessOrFail(8, 8);
    TexturePtr first = r->LoadTexture(res, "Purro/Textures/ui/fish");
    ASSERT_TRUE(first);
    // Equal pointers show that the second call handed back the cached texture and not a fresh
    // copy.
    EXPECT_EQ(r->LoadTexture(res, "Purro/Textures/ui/fish"), first);
    // Starts at the other mode, so the check passes only if the query really reports linear
    // filtering.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(first->Sdl(), &mode);
    EXPECT_EQ(mode, SDL_ScaleModeLinear);
    EXPECT_FALSE(r->LoadTexture(res, "Purro/Textures/ui/none"));
    // The failed lookup just above must not count as a cached texture.
    EXPECT_EQ(r->CachedTextures(), 1u);
    r->UnloadUnused();  // still held here
    EXPECT_EQ(r->CachedTextures(), 1u);
    // The handle from the second load was a temporary and is already gone, so this releases the
    // last one the test holds and the count can drop from 1 to 0.
    first.reset();
    r->UnloadUnused();
    EXPECT_EQ(r->CachedTextures(), 0u);
}

// Something other than a regular file where an asset belongs: it neither blocks nor is read
// whole, and the log names it.
TEST_F(ResourcesTest, FoldersPipesAndDevicesInPlaceOfAssetsAreLoggedAndAbsent) {
    // The regular file has to go first, since a folder cannot be created where a file already
    // stands.
    fs::remove(root_ / "Purro/catalog.json");
    fs::create_directories(root_ / "Purro/catalog.json");
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a plain
    // open would hang the test.
    ASSERT_EQ(::mkfifo((root_ / "Purro/Fonts/Pipe.ttf").c_str(), 0644), 0);
    // /dev/zero never reaches an end, so a loader that read until end of file would not return.
    fs::create_symlink("/dev/zero", root_ / "Purro/Audio/c_1.wav");
    fs::create_symlink("/dev/zero", root_ / "Purro/Intro/zero.ogv");
    const Resources res(root_.string());
    EXPECT_FALSE(res.ReadText("Purro/catalog"));
    EXPECT_FALSE(res.ReadFont("Purro/Fonts/Pipe"));
    EXPECT_EQ(res.SoundClips("Purro/Audio").size(), 2u) << "the good clips still load";
    EXPECT_FALSE(res.OpenVideoClip("Purro/Intro/zero"));
    for (const char* name : {"catalog.json", "Pipe.ttf", "c_1.wav", "zero.ogv"})
        EXPECT_TRUE(Logged(LogLevel::Warning, name)) << name;
}

// A PNG whose header claims 20000 x 20000 pixels is refused before it is decoded, and a texture
// that failed is not read again on the next use.
TEST_F(ResourcesTest, HugeImagesAreRefusedAndFailuresAreRemembered) {
    // The length is passed explicitly because the bytes include zeros; built from the pointer
    // alone, the string would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    png += std::string(4, '\0');
    WriteFile(root_ / "Purro/Textures/huge.png", png);
    const Resources res(root_.string());
    auto r = HeadlessOrFail(8, 8);
    EXPECT_FALSE(r->LoadTexture(res, "Purro/Textures/huge"));
    EXPECT_TRUE(Logged(LogLevel::Error, "larger than 8192 pixels a side"));
    // Counted after the first failure: five more tries at the huge image add nothing and two tries
    // at the missing one add a single line, hence lines + 1.
    const std::size_t lines = lines_.size();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(r->LoadTexture(res, "Purro/Textures/huge"));
    EXPECT_FALSE(r->LoadTexture(res, "Purro/Textures/ui/none"));
    EXPECT_FALSE(r->LoadTexture(res, "Purro/Textures/ui/none"));
    EXPECT_EQ(lines_.size(), lines + 1) << "only the first look for the missing one is logged";
}

TEST(DefaultFont, IsPackagedWithTheAssetsAndBold) {
    const Resources res(PURRO_DEFAULT_ASSETS);
    FontPtr font = Font::Load(res, Resources::DefaultFontPath);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->IsBoldFace());
    EXPECT_TRUE(font->AtSize(20));
}

TEST(AssetsRoot, EnvironmentOverridesTheBuildFolder) {
    // The last argument makes setenv replace a value already set in the calling environment.
    ASSERT_EQ(setenv("PURRO_ASSETS", "/somewhere/else", 1), 0);
    EXPECT_EQ(Resources::DefaultRoot(), "/somewhere/else");
    unsetenv("PURRO_ASSETS");
    // Holds only if DefaultRoot() looks at the environment on each call; a root remembered from
    // the first call would still be the override.
    EXPECT_EQ(Resources::DefaultRoot(), PURRO_DEFAULT_ASSETS);
}

}  // namespace
}  // namespace Zorvello::Host
