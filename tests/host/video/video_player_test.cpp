// The player over the packaged intro clips: length and frame count up front, frames shown on a
// virtual clock, the end on the right frame, the picture in the right colours, and errors.
#include "host/video/video_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/renderer.h"
#include "marks.h"

namespace Zorvello::Host {
namespace {

namespace fs = std::filesystem;
using Clips::Mark;

// The player is built on *renderer_, so the renderer is declared first: members are constructed in
// declaration order and destroyed in reverse, and the renderer therefore outlives the player that
// refers to it.
class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest()
        : renderer_(Renderer::Headless(Clips::Width, Clips::Height)),
          resources_(PURRO_DEFAULT_ASSETS),
          player_(*renderer_) {
        // Both callbacks only record, so a test can check how often each fired as well as whether
        // it fired.
        player_.onEnd = [this] { ++ends_; };
        player_.onError = [this](const std::string& message) { errors_.push_back(message); };
    }

    // A throw-away assets root holding one clip file with the given bytes.
    Resources Fixture(const std::string& bytes) {
        // The folder carries the running test's name, so tests do not overwrite each other's clip.
        // A second call within one test replaces the first file, because the stream truncates it
        // on opening.
        const fs::path root =
            fs::path(PURRO_TEST_OUTPUT) /
            ("assets_" +
             std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(root / "Purro/Intro");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the resources are opened on it.
        std::ofstream(root / "Purro/Intro/clip.ogv", std::ios::binary) << bytes;
        return Resources(root.string());
    }

    // Returns the whole clip as bytes, ready to be cut short by a test. A file that cannot be
    // opened gives an empty string.
    std::string Packaged(const char* name) {
        std::ifstream in(
            fs::path(PURRO_DEFAULT_ASSETS) / "Purro/Intro" / (std::string(name) + ".ogv"),
            std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::unique_ptr<Renderer> renderer_;
    Resources resources_;
    VideoPlayer player_;
    int ends_ = 0;
    std::vector<std::string> errors_;
};

TEST_F(VideoPlayerTest, PreparedClipsReportTheirLengthAndFirstFrame) {
    for (const Mark& mark : Clips::Marks) {
        // One player takes the clips in turn, so Load must drop the previous clip's prepared state
        // and put the frame back to -1.
        ASSERT_TRUE(player_.Load(resources_, "Purro/Intro/" + std::string(mark.name)));
        EXPECT_FALSE(player_.IsPrepared());
        EXPECT_EQ(player_.Frame(), -1);
        player_.Prepare();
        ASSERT_TRUE(player_.IsPrepared()) << mark.name;
        EXPECT_FALSE(player_.IsPlaying());
        // Rounded because a duration times the rate may land just under a whole number in double.
        // A 3 s clip at 30 frames a second gives 90.
        EXPECT_EQ(player_.FrameCount(), std::lround(mark.duration * Clips::Fps));
        EXPECT_EQ(player_.FrameRate(), Clips::Fps);
        EXPECT_DOUBLE_EQ(player_.Length(), mark.duration);
        EXPECT_EQ(player_.Frame(), 0);
        ASSERT_TRUE(player_.GetTexture());
        EXPECT_EQ(player_.GetTexture()->Width(), Clips::Width);
        EXPECT_EQ(player_.GetTexture()->Height(), Clips::Height);
    }
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, PlaysOnTheClockAndEndsOnTheLastFrame) {
    ASSERT_TRUE(player_.Load(resources_, "Purro/Intro/brumold"));
    player_.Prepare();
    // A start other than zero shows that frames follow the time since Play, not the absolute
    // clock.
    const double start = 5.0;
    player_.Play(start);
    ASSERT_TRUE(player_.IsPlaying());
    // The app's virtual clock adds up 1/60 s steps in double, which drifts below exact sums.
    double now = start;
    int frame = 0;
    int lastShown = -1;
    // The cap of 400 ends the loop with a failed check, not a hang, if the clip never finishes.
    while (player_.IsPlaying() && frame < 400) {
        now += 1.0 / 60;
        ++frame;
        player_.Update(now);
        // The update that ends the clip also stops playback, so it is left out of the frame check.
        if (player_.IsPlaying()) {
            // The display runs at twice the clip's rate, so display frames 2 and 3 both show clip
            // frame 1, and 179 shows 89. As the summed clock can fall a hair short, plainly
            // rounding elapsed time down could show the frame before.
            EXPECT_EQ(player_.Frame(), frame / 2) << "at display frame " << frame;
            lastShown = player_.Frame();
        }
    }
    EXPECT_EQ(frame, 180) << "a 3 s clip ends on the 180th display frame";
    EXPECT_EQ(lastShown, 89);
    EXPECT_EQ(ends_, 1);
    // Updating a finished clip must not announce the end a second time.
    player_.Update(now + 1);
    EXPECT_EQ(ends_, 1);
}

TEST_F(VideoPlayerTest, LateFramesAreDroppedNotQueued) {
    ASSERT_TRUE(player_.Load(resources_, "Purro/Intro/tolvenar"));
    player_.Prepare();
    player_.Play(0);
    // One update jumps straight from the start: 1.51 s at 30 frames a second is 45.3, so frame 45
    // shows and the ones between are passed over.
    player_.Update(1.51);
    EXPECT_EQ(player_.Frame(), 45);
    // Far beyond the end, the frame stays at the last one, 89, and the end is still reported once.
    player_.Update(10);
    EXPECT_EQ(player_.Frame(), 89);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(player_.IsPlaying());
}

TEST_F(VideoPlayerTest, TheTextureShowsTheMarkInItsColours) {
    const Mark& mark = Clips::Marks[0];
    ASSERT_TRUE(player_.Load(resources_, "Purro/Intro/" + std::string(mark.name)));
    player_.Prepare();
    player_.Play(0);
    const int at = 75;  // the mark complete, before it fades
    // The cast keeps the division in floating point: 75 / 30 is 2.5 s, while whole numbers would
    // give 2 and ask for frame 60.
    player_.Update(at / static_cast<double>(Clips::Fps));
    ASSERT_EQ(player_.Frame(), at);
    const Texture* texture = player_.GetTexture().get();
    // Magenta underneath makes any part the texture leaves uncovered add to the colour error.
    renderer_->Clear({1, 0, 1, 1});
    // Both rectangles have the clip's size, the transform is the identity and the tint is white,
    // so pixels can be compared one to one.
    renderer_->DrawImage(texture, {0, 0, Clips::Width, Clips::Height}, Affine{},
                         {0, 0, Clips::Width, Clips::Height}, {1, 1, 1, 1});
    SurfacePtr shown = renderer_->ReadPixels();
    ASSERT_TRUE(shown);
    renderer_->SaveScreenshot(PURRO_TEST_OUTPUT "/video_frame.png");

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, Clips::Width, Clips::Height);
    cairo_t* cr = cairo_create(surface);
    mark.draw(cr, static_cast<double>(at) / Clips::Fps);
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    const uint8_t* drawn = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    double error = 0;
    for (int y = 0; y < Clips::Height; ++y) {
        for (int x = 0; x < Clips::Width; ++x) {
            // RGB24 keeps each pixel in 32 bits with blue lowest, so on a little-endian machine
            // the bytes run blue, green, red, unused. That is why red is compared with d[2].
            const uint8_t* d = drawn + y * stride + 4 * x;
            Uint8 r, g, b;
            Uint32 pixel = static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x];
            SDL_GetRGB(pixel, shown->format, &r, &g, &b);
            error += std::abs(r - d[2]) + std::abs(g - d[1]) + std::abs(b - d[0]);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // An average, since a lossy codec never returns the exact drawing. It would miss a small local
    // fault but catches swapped channels or a flipped picture.
    EXPECT_LT(error / (3.0 * Clips::Width * Clips::Height), 3.0) << "mean error out of 255";
}

TEST_F(VideoPlayerTest, UnreadableClipsReportAnErrorAndNeverPlay) {
    const std::string good = Packaged("brumold");
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not ogg", std::string(5000, 'x')},
        {"headers cut", good.substr(0, 60)},
    };
    for (const Case& c : cases) {
        errors_.clear();
        Resources fixture = Fixture(c.bytes);
        // Load succeeds even for broken bytes because the file exists; the failure shows up in
        // Prepare.
        ASSERT_TRUE(player_.Load(fixture, "Purro/Intro/clip"));
        player_.Prepare();
        EXPECT_FALSE(player_.IsPrepared()) << c.what;
        EXPECT_TRUE(player_.Failed()) << c.what;
        ASSERT_EQ(errors_.size(), 1u) << c.what;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the clip's name.
        EXPECT_EQ(errors_[0].rfind("Purro/Intro/clip: ", 0), 0u) << errors_[0];
        player_.Play(0);
        EXPECT_FALSE(player_.IsPlaying()) << c.what;
    }
}

TEST_F(VideoPlayerTest, AClipCutShortEndsWhereItsDataEnds) {
    const std::string good = Packaged("brumold");
    // Half the bytes still hold the headers and some frames, so the clip must prepare with a count
    // between 1 and 89.
    Resources fixture = Fixture(good.substr(0, good.size() / 2));
    ASSERT_TRUE(player_.Load(fixture, "Purro/Intro/clip"));
    player_.Prepare();
    ASSERT_TRUE(player_.IsPrepared());
    const int count = player_.FrameCount();
    EXPECT_GT(count, 0);
    EXPECT_LT(count, 90);
    player_.Play(0);
    // The clock can run to 200 / 60, about 3.3 s, which is longer than even the uncut clip.
    for (int i = 1; i <= 200 && player_.IsPlaying(); ++i) player_.Update(i / 60.0);
    EXPECT_EQ(ends_, 1);
    EXPECT_LE(player_.Frame(), count - 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(VideoPlayerTest, AMissingClipLoadsNothing) {
    EXPECT_FALSE(player_.Load(resources_, "Purro/Intro/nothing-here"));
    EXPECT_FALSE(player_.HasClip());
    // With no clip loaded, each of these calls must do nothing and raise no error.
    player_.Prepare();
    player_.Play(0);
    player_.Update(1);
    EXPECT_FALSE(player_.IsPrepared());
    EXPECT_EQ(player_.Frame(), -1);
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace Zorvello::Host
