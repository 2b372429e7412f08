// The intro on a virtual clock over the packaged clips (or a folder missing some): its log lines
// in order, the hand-over to the game, taps, missing and broken clips, reduced motion.
#include "media/intro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/app.h"
#include "host/log.h"

namespace Zorvello {
namespace {

namespace fs = std::filesystem;
// One frame of the virtual clock. The tests' time tolerances are given in it, because a change is
// only seen at the next frame.
constexpr double Dt = 1.0 / 60;

// Records what the intro asks of the game.
struct FakeGame : IntroGame {
    bool HasModel() const override { return model; }
    bool Initialize(bool loadSave) override {
        ++initialized;
        // Keeps the hold as it was at the moment of building, which shows whether the intro held
        // the game before building it and not just after.
        heldWhenBuilt = held;
        loadedSave = loadSave;
        model = true;
        return true;
    }
    void SetHeld(bool h) override { held = h; }
    bool ReducedMotion() const override { return reducedMotion; }
    // There is no order to report until the model exists, and SetLayerOrder ignores calls made
    // before that.
    std::optional<int> LayerOrder() const override {
        return model ? std::optional(order) : std::nullopt;
    }
    void SetLayerOrder(int o) override {
        if (model) order = o;
    }

    bool model = false;
    bool held = false;
    bool heldWhenBuilt = false;
    bool loadedSave = false;
    bool reducedMotion = false;
    int initialized = 0;
    int order = 0;
};

// Runs one intro at a time on a headless app: Fixture, if used, then Start, then Step or RunToEnd.
// Without Fixture the packaged assets are played.
class IntroTest : public ::testing::Test {
protected:
    void SetUp() override {
        Host::SetLogSink([this](Host::LogLevel level, std::string_view line) {
            // rfind with position 0 matches only at the start of the line, so other log output is
            // left out. Info lines go to lines_, every other level to warnings_.
            if (line.rfind("PURRO_INTRO", 0) != 0) return;
            (level == Host::LogLevel::Info ? lines_ : warnings_).emplace_back(line);
        });
    }
    void TearDown() override {
        // The intro was given a reference to the app, so it goes first. The sink captures this
        // fixture, and the variable would carry a test's folder over into the next one.
        intro_.reset();
        app_.reset();
        Host::SetLogSink({});
        unsetenv("PURRO_ASSETS");
    }

    // An assets root with the packaged logo and font and only the named clips; `broken` clips
    // hold bytes that are no video.
    void Fixture(std::vector<std::string> clips, std::vector<std::string> broken = {}) {
        const fs::path packaged(PURRO_ASSETS_DIR);
        const fs::path root =
            fs::path(PURRO_TEST_OUTPUT) /
            ("intro_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // copy_file fails when the target exists, and some tests call Fixture several times with
        // the same folder.
        fs::remove_all(root);
        for (const char* file :
             {"Purro/Textures/intro/binwhisk-logo.png", "Host/DejaVuSans-Bold.ttf"}) {
            fs::create_directories((root / file).parent_path());
            fs::copy_file(packaged / file, root / file);
        }
        fs::create_directories(root / "Purro/Intro");
        for (const std::string& clip : clips) {
            fs::copy_file(packaged / "Purro/Intro" / (clip + ".ogv"),
                          root / "Purro/Intro" / (clip + ".ogv"));
        }
        for (const std::string& clip : broken) {
            std::ofstream(root / "Purro/Intro" / (clip + ".ogv")) << std::string(9000, 'x');
        }
        // Has to be set before Start creates the app.
        setenv("PURRO_ASSETS", root.c_str(), 1);
    }

    void Start(bool withGame = true) {
        Host::AppOptions options;
        options.headless = true;
        app_ = std::make_unique<Host::App>(options);
        ASSERT_TRUE(app_->Init());
        // now_ and frame_ carry on from an earlier Start in the same test, so the intro's times
        // have to be measured from the now_ passed here.
        intro_ = PurroIntro::Play(withGame ? &game_ : nullptr, *app_, now_);
    }
    void Step() {
        // The clock moves first, so the first frame is already one Dt after Play.
        now_ += Dt;
        ++frame_;
        app_->GetRenderer().Clear({0, 0, 0, 1});
        intro_->Frame(now_);
    }
    // Steps until the intro is done (or `limit` frames), returning the frames it took.
    int RunToEnd(int limit = 1200) {
        // The limit counts from this call, not from the start of the test. An intro that hangs
        // returns the limit, so callers check Done() as well.
        const int from = frame_;
        while (!intro_->Done() && frame_ - from < limit) Step();
        return frame_ - from;
    }
    // Presses and releases at one point with no frame between; what the tap causes is seen at the
    // next Step.
    void Tap() {
        const Host::Vec2 centre{app_->GetRenderer().Width() / 2.0f,
                                app_->GetRenderer().Height() / 2.0f};
        intro_->Pointer({Host::PointerInput::Kind::Down, -1, centre, 0});
        intro_->Pointer({Host::PointerInput::Kind::Up, -1, centre, 0});
    }
    bool Logged(std::string_view prefix) const {
        for (const std::string& line : lines_) {
            if (line.rfind(prefix, 0) == 0) return true;
        }
        return false;
    }
    // Seconds into the title card, which only mean something once Part() is 2.
    double Tau() const { return now_ - intro_->TitleAt(); }

    FakeGame game_;
    std::unique_ptr<Host::App> app_;
    std::unique_ptr<PurroIntro> intro_;
    std::vector<std::string> lines_, warnings_;
    // Starting away from zero exposes a time taken as absolute that should be relative to the
    // start.
    double now_ = 10;
    int frame_ = 0;
};

TEST_F(IntroTest, PlaysBothClipsAndTheCardThenHandsOverTheGame) {
    Start();
    EXPECT_TRUE(PurroIntro::Playing);
    Step();
    EXPECT_EQ(game_.initialized, 0);
    Step();
    EXPECT_EQ(game_.initialized, 1) << "built on the second frame";
    EXPECT_TRUE(game_.heldWhenBuilt);
    EXPECT_TRUE(game_.loadedSave);
    bool shotClip = false;
    double releasedAt = -1;
    while (!intro_->Done() && frame_ < 1200) {
        Step();
        if (!shotClip && Logged("PURRO_INTRO showing 1")) {
            // Goes 40 frames, about 0.67 s, into the second clip before taking the picture. If
            // saving fails, shotClip stays false and the loop tries again.
            for (int i = 0; i < 40; ++i) Step();
            shotClip = app_->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/intro_clip.png");
        }
        // Half a frame to either side picks out the one frame nearest to 1 s into the card.
        if (intro_->Part() == 2 && std::fabs(Tau() - 1.0) < Dt / 2) {
            app_->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/intro_title.png");
        }
        if (intro_->Part() == 2 && releasedAt < 0 && !game_.held) releasedAt = Tau();
        // The game must stay held on every frame checked here until its first release on the card;
        // a release during a clip fails at once.
        if (intro_->Part() < 2 || releasedAt < 0) {
            EXPECT_TRUE(game_.held) << "frame " << frame_;
        }
    }
    ASSERT_TRUE(intro_->Done());
    EXPECT_FALSE(PurroIntro::Playing);
    EXPECT_FALSE(game_.held);
    EXPECT_EQ(game_.initialized, 1);
    EXPECT_NEAR(releasedAt, 1.95, Dt + 1e-9) << "released as the card starts to fade";
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();

    // Each entry is only the start of a line, so endings that may vary are not compared. The
    // number of lines is exact, so an additional one fails too.
    const std::vector<std::string> expected = {
        "PURRO_INTRO clip Purro/Intro/brumold",
        "PURRO_INTRO play 0 at 0.02 s",
        "PURRO_INTRO draw order game -1, intro 1000 (intro on top)",
        "PURRO_INTRO showing 0 frame ",
        // The first clip started a frame before the build restarted its part's clock.
        "PURRO_INTRO end 0 frame 89/90 ended true skip false after 2.98 s",
        "PURRO_INTRO clip Purro/Intro/tolvenar",
        "PURRO_INTRO play 1 at 0.02 s",
        "PURRO_INTRO showing 1 frame ",
        "PURRO_INTRO end 1 frame 89/90 ended true skip false after 3.02 s",
        "PURRO_INTRO title",
        "PURRO_INTRO done",
    };
    ASSERT_EQ(lines_.size(), expected.size()) << ::testing::PrintToString(lines_);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines_[i].rfind(expected[i], 0), 0u) << lines_[i];
    }
    // Looks at the ending of the "showing 0" line, which the comparison of prefixes leaves out.
    EXPECT_NE(lines_[3].find(" texture 960x540 at 0.3"), std::string::npos) << lines_[3];
}

TEST_F(IntroTest, ATapDuringTheFirstClipMovesToTheSecondAtTheNextFrame) {
    Start();
    for (int i = 0; i < 30; ++i) Step();
    Tap();
    // The tap is only noted; the part changes in the next Frame.
    EXPECT_EQ(intro_->Part(), 0);
    Step();
    EXPECT_EQ(intro_->Part(), 1);
    EXPECT_TRUE(Logged("PURRO_INTRO end 0 frame "));
    EXPECT_NE(lines_.back().find("clip Purro/Intro/tolvenar"), std::string::npos);
    // The build on frame 2 restarted the part's clock and the skip comes on frame 31, so 29 frames
    // or 0.48 s are logged.
    EXPECT_NE(lines_[lines_.size() - 2].find("ended false skip true after 0.4"), std::string::npos)
        << lines_[lines_.size() - 2];
}

TEST_F(IntroTest, ATapOnTheCardBeforeItsHoldEndsStartsTheFade) {
    struct Case {
        double tapAt;  // seconds into the card; < 0: no tap
        double doneAt;
    };
    // The fade takes 0.5 s and starts at 1.95 s by itself, or at the tap if that comes sooner: a
    // tap at 0.5 ends the card at 1.0. At 1.96 the fade is already running, so the end stays at
    // 2.45.
    for (const Case c : {Case{-1, 2.45}, Case{0.5, 1.0}, Case{1.96, 2.45}, Case{0.0, 0.5}}) {
        // With no clips at all the intro goes straight to the card, which is part 2.
        Fixture({});
        game_ = FakeGame{};
        lines_.clear();
        Start();
        Step();
        Step();  // the card's clock restarts with the build
        ASSERT_EQ(intro_->Part(), 2);
        // Read only after the second step, because the build moves the card's start.
        const double cardAt = intro_->TitleAt();
        bool tapped = false;
        while (!intro_->Done() && frame_ < 2000) {
            if (!tapped && c.tapAt >= 0 && now_ - cardAt >= c.tapAt - 1e-9) {
                Tap();
                tapped = true;
            }
            Step();
        }
        const double doneAt = now_ - cardAt;
        EXPECT_NEAR(doneAt, c.doneAt, Dt + 1e-9) << "tap at " << c.tapAt;
        // The intro must be gone before the next Start replaces the app it runs on.
        intro_.reset();
        app_.reset();
    }
}

TEST_F(IntroTest, WithoutTheFirstClipTheCardBeginsAtOnce) {
    Fixture({"tolvenar"});
    Start();
    EXPECT_EQ(warnings_, std::vector<std::string>{"PURRO_INTRO missing clip Purro/Intro/brumold"});
    // Already true before the first frame: a missing first clip skips both clips, even though the
    // second one is there.
    EXPECT_EQ(intro_->Part(), 2);
    EXPECT_TRUE(Logged("PURRO_INTRO title"));
    for (const std::string& line : lines_) {
        EXPECT_EQ(line.find("tolvenar"), std::string::npos) << "never loaded: " << line;
    }
    Step();
    Step();
    // The build still waits for the second frame when no clip plays.
    EXPECT_EQ(game_.initialized, 1);
    EXPECT_TRUE(game_.held);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_TRUE(intro_->Done());
    EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(IntroTest, WithoutTheSecondClipTheFirstPlaysAndTheCardFollows) {
    Fixture({"brumold"});
    Start();
    RunToEnd();
    EXPECT_EQ(warnings_, std::vector<std::string>{"PURRO_INTRO missing clip Purro/Intro/tolvenar"});
    EXPECT_TRUE(Logged("PURRO_INTRO end 0 frame 89/90 ended true"));
    // The second part is still entered and closed in the log; frame -1/0 means that no picture of
    // it was ever shown.
    EXPECT_TRUE(Logged("PURRO_INTRO end 1 frame -1/0"));
    EXPECT_FALSE(Logged("PURRO_INTRO clip Purro/Intro/tolvenar"));
    EXPECT_TRUE(Logged("PURRO_INTRO done"));
}

TEST_F(IntroTest, ABrokenClipIsReportedAndSkipped) {
    Fixture({"tolvenar"}, {"brumold"});
    Start();
    ASSERT_EQ(warnings_.size(), 1u);
    // The line ends with the reason the clip could not be read, which is not compared.
    EXPECT_EQ(warnings_[0].rfind("PURRO_INTRO clip error: Purro/Intro/brumold: ", 0), 0u)
        << warnings_[0];
    Step();
    // Unlike a missing first clip, a broken one leads on to the second clip and not to the card.
    EXPECT_EQ(intro_->Part(), 1) << "the broken clip's part ends at the next frame";
    EXPECT_TRUE(Logged("PURRO_INTRO end 0 frame -1/0 ended false skip true"));
    RunToEnd();
    EXPECT_TRUE(Logged("PURRO_INTRO end 1 frame 89/90 ended true skip false"));
}

TEST_F(IntroTest, AnErrorInTheNextClipDoesNotCutTheCurrentOneShort) {
    Fixture({"brumold"}, {"tolvenar"});
    Start();
    // The second clip's error is there right after Start, while the first is still to play, so it
    // has to be kept for its own part.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0].rfind("PURRO_INTRO clip error: Purro/Intro/tolvenar: ", 0), 0u);
    RunToEnd();
    EXPECT_TRUE(Logged("PURRO_INTRO end 0 frame 89/90 ended true skip false"));
    EXPECT_TRUE(Logged("PURRO_INTRO end 1 frame -1/0 ended false skip true"));
}

TEST_F(IntroTest, ReducedMotionKeepsTheLogoStillWhileItFades) {
    for (const bool reduced : {false, true}) {
        Fixture({});
        game_ = FakeGame{};
        game_.reducedMotion = reduced;
        Start();
        Step();
        Step();
        // The node belongs to this intro's layer, so it is looked up anew in each round and not
        // used after the reset below.
        const Host::Node* logo = intro_->Layer().Root().FindPath("Intro/Logo");
        ASSERT_TRUE(logo);
        EXPECT_TRUE(logo->active);
        // Both start outside the range of real scales, so the first sample replaces them.
        float low = 10, high = 0, alphaPeak = 0;
        while (!intro_->Done()) {
            low = std::min(low, logo->scale.x);
            high = std::max(high, logo->scale.x);
            alphaPeak = std::max(alphaPeak, logo->image->color.a);
            EXPECT_EQ(logo->scale.x, logo->scale.y);
            Step();
        }
        if (reduced) {
            EXPECT_EQ(low, 1.0f);
            EXPECT_EQ(high, 1.0f);
        } else {
            // The build has just restarted the card's clock, so the first sample is close to the
            // start of the growth.
            EXPECT_NEAR(low, 0.6f, 0.02f) << "grows in from 0.6";
            EXPECT_GT(high, 1.01f) << "overshoots and breathes";
        }
        // The fade is kept with reduced motion; only the scaling is dropped.
        EXPECT_EQ(alphaPeak, 1.0f);
        intro_.reset();
        app_.reset();
    }
}

TEST_F(IntroTest, RunsWithoutAGame) {
    Fixture({});
    Start(false);
    EXPECT_GT(RunToEnd(), 0);
    EXPECT_TRUE(intro_->Done());
    // Without a game there is no layer order to compare with, so the line is not written.
    EXPECT_FALSE(Logged("PURRO_INTRO draw order"));
}

}  // namespace
}  // namespace Zorvello
