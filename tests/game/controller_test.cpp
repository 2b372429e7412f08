/*
 * Drives the game through its life cycle: start, frames, Back, pause, resume, quit, the intro and
 * a start that fails. Two clocks matter here. The model's S.time moves with frames and sets when
 * refreshes and saves fall due, while the test's utcNow stamps the save and measures time away.
 * Tests watch from outside, by whether the save file exists and by the text of the gem pill.
 * Several delete the file midway, so that its return proves a new save.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game_support.h"
#include "model/save_document.h"
#include "storage/posix_save_storage.h"

namespace Zorvello {
namespace {

using Host::LogLevel;

// A save that cannot be parsed is recorded as a failure but does not end the test. The blank state
// returned then lets the caller's comparisons go on without reading an empty optional.
GameState ReadSave(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    ParsedSave parsed = ParseSaveDocument(text.str());
    EXPECT_TRUE(parsed.state) << path << ": " << parsed.error;
    return parsed.state ? *parsed.state : GameState{};
}

TEST_F(GameTest, TheFirstFrameSavesAndRefreshes) {
    Start();
    EXPECT_FALSE(SaveExists()) << "start-up itself writes nothing";
    // The refreshes show in the gem pill, which nothing else changes here.
    const auto gems = [this] { return Named(game->Root(), "Gem pill")->Find("Text")->text->value; };
    // Writing the state directly tells the game nothing, so the pill shows the new number only
    // once a refresh comes round.
    game->Model()->S.gems = 11;

    Frame(0.016f);
    const double time = game->Model()->S.time;
    EXPECT_TRUE(SaveExists());
    EXPECT_EQ(gems(), "11");
    EXPECT_EQ(ReadSave(SavePath()).savedUtc, utcNow);

    game->Model()->S.gems = 12;
    Frame(0.016f);
    EXPECT_EQ(gems(), "11") << "the next refresh waits 0.2 s of game time";
    while (game->Model()->S.time + 0.016 < time + 0.2) Frame(0.016f);
    // Counting from the first frame, the loop stops at 12 * 0.016 = 0.192 s, just short of 0.2.
    // The next frame reaches 0.208 and refreshes.
    EXPECT_EQ(gems(), "11");
    Frame(0.016f);
    EXPECT_EQ(gems(), "12") << "0.2 s after the last";
    game->Model()->S.gems = 13;
    Frame(0.016f);
    EXPECT_EQ(gems(), "12");
    game->Model()->Changed();
    Frame(0.016f);
    EXPECT_EQ(gems(), "13") << "a change refreshes on the next frame";
    SettleRefresh();
    game->Model()->S.gems = 14;
    // This earns fish, not gems. Coins in flight hold back the counter of their own currency, so
    // the gem pill can show 14 at once.
    game->Model()->Currency(5, {160, 150}, true, false);
    Frame(0.016f);
    EXPECT_EQ(gems(), "14") << "so does an earning";
}

TEST_F(GameTest, SavesEveryTenSecondsOfGameTime) {
    Start();
    Frame(0.1f);
    // The first frame has already saved. With that file gone, one found later must come from the
    // ten-second save.
    std::filesystem::remove(SavePath());
    const double due = game->Model()->S.time + 10;
    while (game->Model()->S.time + 0.1 < due) Frame(0.1f);
    EXPECT_FALSE(SaveExists());
    Frame(0.1f);
    EXPECT_TRUE(SaveExists());
}

TEST_F(GameTest, ALongFrameAdvancesTheGameByATenthOfASecond) {
    Start();
    const double before = game->Model()->S.time;
    Frame(0.5f);
    EXPECT_NEAR(game->Model()->S.time - before, 0.1, 1e-6);
    // The 0.4 s cut from the long frame is dropped, not carried over: 0.1 + 0.05 makes 0.15.
    Frame(0.05f);
    EXPECT_NEAR(game->Model()->S.time - before, 0.15, 1e-6);
}

TEST_F(GameTest, TheBackKeyWaitsWhileTheIntroHoldsTheGame) {
    Start();
    game->SetHeld(true);
    const double before = game->Model()->S.time;
    game->Back(*app);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "");
    // The first frame of a running game saves, so a missing file shows that the hold stops the
    // saving too.
    EXPECT_FALSE(SaveExists());
    EXPECT_EQ(game->Model()->S.time, before);

    game->SetHeld(false);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "") << "a press while held is dropped, not kept";
    game->Back(*app);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "settings");
    EXPECT_TRUE(Layer("Menu sheet")->active);
    EXPECT_TRUE(Layer("Veil")->active);
    game->Back(*app);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "");
    EXPECT_FALSE(Layer("Menu sheet")->active);
    EXPECT_FALSE(Layer("Veil")->active);
}

TEST_F(GameTest, PauseWritesTheSaveAndResumeCatchesUp) {
    Start();
    Frame(0.016f);
    std::filesystem::remove(SavePath());
    const auto gems = [this] { return Named(game->Root(), "Gem pill")->Find("Text")->text->value; };

    // Moves the clock on without a frame, so the stamp read below can only be the pause's and not
    // that of the first frame's save.
    utcNow += 5;
    game->Pause(*app);
    EXPECT_TRUE(game->Suspended());
    ASSERT_TRUE(SaveExists());
    EXPECT_EQ(ReadSave(SavePath()).savedUtc, utcNow);
    const double before = game->Model()->S.time;
    Frame(0.016f);
    EXPECT_EQ(game->Model()->S.time, before) << "nothing runs while paused";

    // Time away counts from the pause: 600 s are caught up, not the 605 since the last frame.
    utcNow += 600;
    game->Model()->S.gems = 21;
    game->Resume(*app);
    EXPECT_FALSE(game->Suspended());
    EXPECT_NEAR(game->Model()->S.time, before + 600, 1e-3);
    // No frame has run since Resume, so Resume itself must have refreshed the pill.
    EXPECT_EQ(gems(), "21") << "the screen shows the caught-up game at once";

    game->Model()->S.gems = 22;
    game->Resume(*app);
    EXPECT_NEAR(game->Model()->S.time, before + 600, 1e-3) << "a resume without a pause";
    EXPECT_EQ(gems(), "21") << "nor a refresh";
}

TEST_F(GameTest, PauseAndQuitBeforeTheStartDoNothing) {
    game->Pause(*app);
    EXPECT_FALSE(game->Suspended());
    game->Resume(*app);
    game->Quit(*app);
    Frame(0.016f);
    EXPECT_FALSE(SaveExists());
    EXPECT_FALSE(game->Model());
}

TEST_F(GameTest, QuitWritesTheSave) {
    Start();
    // No frame has run, and starting writes nothing, so the file found below is the one Quit
    // wrote.
    game->Quit(*app);
    EXPECT_TRUE(SaveExists());
}

TEST_F(GameTest, AStoredGameCatchesUpTheTimeAwayAtTheStart) {
    GameState stored;
    {
        // The state a game left an hour ago.
        const std::optional<std::string> text =
            Host::Resources(PURRO_DEFAULT_ASSETS).ReadText("Purro/catalog");
        ASSERT_TRUE(text);
        PurroModel model(ParseCatalog(*text, "catalog").catalog.value());
        // Fifty ticks of 0.1 s give the stored game a clock of about 5 s, so the test can tell a
        // loaded game that caught up from a new one that began at zero.
        for (int i = 0; i < 50; ++i) model.Tick(0.1f);
        PosixSaveStorage storage;
        PurroSave save(storage, dataDir);
        // The stamp is an hour before the test's clock. The save has to be on disk before Start,
        // since loading and catching up both happen there.
        save.Write(model.S, utcNow - 3600);
        stored = model.S;
    }
    Start();
    // No frame has run: the hour was simulated while the game was being built.
    EXPECT_NEAR(game->Model()->S.time - stored.time, 3600, 1e-3);
}

TEST_F(GameTest, ANewGameStartsWithoutASave) {
    LogCapture log;
    Start();
    EXPECT_EQ(game->Model()->S.time, 0);
    EXPECT_FALSE(log.Has(LogLevel::Error, ""));
}

// The intro builds the game on its second frame and holds it until the title card fades; a tap
// skips a clip.
TEST_F(GameTest, TheIntroBuildsTheGameAndHandsItOver) {
    game->Start(*app);
    ASSERT_TRUE(game->Intro());
    Frame(0.02f);
    EXPECT_FALSE(game->Model());
    Frame(0.02f);
    ASSERT_TRUE(game->Model());
    EXPECT_TRUE(game->Held());
    EXPECT_LT(game->LayerOrder(), PurroIntro::Order) << "the intro is drawn on top";

    const double built = game->Model()->S.time;
    game->Back(*app);
    Frame(0.02f);
    EXPECT_EQ(game->OpenMenu(), "");
    EXPECT_EQ(game->Model()->S.time, built) << "held: nothing runs";

    auto tap = [&] {
        game->Pointer(*app, {Host::PointerInput::Kind::Down, 0, {200, 400}, 0});
        game->Pointer(*app, {Host::PointerInput::Kind::Up, 0, {200, 400}, 0});
    };
    // The limit of 600 frames, 12 s at 0.02 s each, turns an intro that never ends into a failed
    // check instead of a hang.
    for (int i = 0; i < 600 && game->Intro(); ++i) {
        // Taps go to parts 0 and 1 only; from part 2 on, the intro has to finish by itself.
        if (game->Intro()->Part() < 2) tap();
        Frame(0.02f);
    }
    EXPECT_FALSE(game->Intro()) << "the intro is gone";
    EXPECT_FALSE(game->Held());
    EXPECT_GT(game->Model()->S.time, built) << "the game runs";
    game->Back(*app);
    Frame(0.02f);
    EXPECT_EQ(game->OpenMenu(), "settings");
}

// A start without its catalog stops and names the file; the host then quits.
class BrokenAssetsTest : public GameTest {
protected:
    // Replaces the fixture's app and game with ones that read a folder holding at most the given
    // catalog. The variable is set before the app is built and cleared once the game exists.
    void Use(const std::string& catalog) {
        assets = TestFolder("broken-assets");
        if (!catalog.empty()) {
            std::filesystem::create_directories(assets + "/Purro");
            std::ofstream(assets + "/Purro/catalog.json") << catalog;
        }
        setenv("PURRO_ASSETS", assets.c_str(), 1);
        app.reset();
        game.reset();
        Host::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir;
        app = std::make_unique<Host::App>(options);
        ASSERT_TRUE(app->Init());
        game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
        unsetenv("PURRO_ASSETS");
    }
    std::string assets;
};

TEST_F(BrokenAssetsTest, AMissingCatalogStopsTheStart) {
    Use("");
    LogCapture log;
    EXPECT_FALSE(game->Initialize(true));
    EXPECT_TRUE(game->Failed());
    EXPECT_FALSE(game->Model());
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Cannot start: the catalog " + assets + "/Purro/catalog.json is missing"));
    Frame(0.016f);  // the frames that may still come do nothing
    EXPECT_FALSE(SaveExists());
}

TEST_F(BrokenAssetsTest, AMalformedCatalogStopsTheStart) {
    // This is well-formed JSON, so the start must fail on what the catalog says and not on its
    // syntax.
    Use("{\"items\": [{\"id\": 3}]}");
    LogCapture log;
    EXPECT_FALSE(game->Initialize(true));
    EXPECT_TRUE(game->Failed());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot start: " + assets + "/Purro/catalog.json"));
}

}  // namespace
}  // namespace Zorvello
