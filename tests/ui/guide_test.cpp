// The first minutes' hints, played as a new player would: each hint's finger points where the
// next tap belongs, each goes once that is done, and none comes back in a game that has done it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "screen_support.h"
#include "ui/guide.h"

namespace Zorvello {
namespace {

using Guide::Step;

class GuideTest : public ScreenTest {
protected:
    GuideHints& Hints() { return game->Guidance(); }
    std::optional<Step> Shown() {
        Frame(0.016f);
        return Hints().Shown();
    }
    Host::Node* Hint() const { return Layer("Patio interface")->Find("Guide hint"); }
    std::string HintText() const {
        return Hint()->Find("Guide bubble")->Child(0)->text->value;
    }
    // A tap on the alley where the finger's tip is.
    void TapTheFinger() {
        const Host::Node* finger = Hint()->Find("Guide finger");
        const Host::Vec2 tip = finger->World().Apply({finger->RectSize().x * finger->pivot.x, 0});
        game->Pointer(*app, {Host::PointerInput::Kind::Down, 0, tip});
        game->Pointer(*app, {Host::PointerInput::Kind::Up, 0, tip});
        Frame(0.016f);
    }
    void Shot(const std::string& name) {
        Frame(0.016f);
        ASSERT_TRUE(app->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/guide-" + name + ".png"));
    }
    std::string GuideFile() const {
        std::ifstream in(dataDir + "/purro-guide.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Another start of the game over the same data folder.
    void Restart() {
        game.reset();
        game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
        Start();
    }
};

TEST_F(GuideTest, ANewGameIsShownEachStepInTurnAndNoneComesBack) {
    Start();
    EXPECT_EQ(GuideFile(), R"({"done":[]})") << "a new game's file, kept at once";
    // No rival comes unasked while the steps are played.
    S().nextRival = 1e9;

    ASSERT_EQ(Shown(), Step::Can);
    EXPECT_EQ(HintText(), "Toca el bote para sacar una caja");
    Shot("can");
    const std::size_t boxes = S().boxes.size();
    TapTheFinger();
    EXPECT_GT(S().boxes.size(), boxes) << "the finger points at the can";

    ASSERT_EQ(Shown(), Step::Box);
    EXPECT_EQ(HintText(), "Toca la caja hasta romperla");
    Shot("box");
    for (int i = 0; i < 200 && S().junk.empty(); ++i) {
        if (Hints().Shown() == Step::Box) TapTheFinger();
        Frame(0.1f);
    }
    ASSERT_FALSE(S().junk.empty()) << "the box the finger points at breaks and opens";

    ASSERT_EQ(Shown(), Step::Junk);
    EXPECT_EQ(HintText(), "Toca la chatarra para venderla");
    Shot("junk");
    const double sold = S().sold;
    TapTheFinger();
    EXPECT_GT(S().sold, sold) << "the finger points at junk";

    ASSERT_EQ(Shown(), std::nullopt) << "no fish for a cat yet: nothing to point at";
    S().fish = game->Model()->CatCost(0);
    ASSERT_EQ(Shown(), Step::Recruit);
    EXPECT_EQ(HintText(), "Toca su casa para reclutar un gato");
    Shot("recruit");
    const std::size_t cats = S().helpers.size();
    TapTheFinger();
    EXPECT_EQ(S().helpers.size(), cats + 1) << "the finger points at the house";
    EXPECT_EQ(Shown(), std::nullopt);

    ASSERT_TRUE(game->Model()->StartRival());
    for (int i = 0; i < 100 && S().rivals.front().state == RivalArriving; ++i) Frame(0.1f);
    ASSERT_EQ(Shown(), Step::Rival);
    EXPECT_EQ(HintText(), "¡Un rival! Tócalo para echarlo");
    Shot("rival");
    for (int i = 0; i < 20 && Hints().Shown() == Step::Rival; ++i) {
        Frame(0.3f);
        TapTheFinger();
    }
    EXPECT_EQ(S().rivals.front().state, RivalFleeing) << "the finger points at the rival";
    EXPECT_EQ(Shown(), std::nullopt);
    EXPECT_EQ(GuideFile(), R"({"done":["can","box","junk","recruit","rival"]})");

    // Another start: nothing comes back, a rival or a box notwithstanding.
    Restart();
    game->Model()->StartRival();
    game->Model()->DispenseFromCan();
    EXPECT_EQ(Shown(), std::nullopt);
}

TEST_F(GuideTest, AStepDoneStaysDoneAcrossAStartAndTheRestFollow) {
    Start();
    Frame(0.016f);
    TapTheFinger();  // the can
    ASSERT_TRUE(Hints().Progress().Done(Step::Can));
    game->Save();
    Restart();
    EXPECT_TRUE(Hints().Progress().Done(Step::Can));
    EXPECT_FALSE(Hints().Progress().Done(Step::Box));
    EXPECT_EQ(Shown(), Step::Box);
}

TEST_F(GuideTest, AGameFromBeforeTheGuideOrADamagedFileFollowsItsState) {
    // A game that has sold something, with no guide file: every step is done.
    Start();
    S().sold = 500;
    game->Save();
    std::filesystem::remove(dataDir + "/purro-guide.json");
    Restart();
    EXPECT_TRUE(Hints().Progress().All());
    EXPECT_EQ(Shown(), std::nullopt);

    // A damaged file is reported, and the state decides again.
    std::ofstream(dataDir + "/purro-guide.json") << "{\"done\": 3";
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Has(Host::LogLevel::Warning, "Cannot read the guide's progress"));
    EXPECT_TRUE(Hints().Progress().All());
}

TEST_F(GuideTest, TheHelpIsOneTapFromTheFirstScreen) {
    Start();
    TapOn(Layer("Patio interface")->Find("Shortcut help"));
    EXPECT_EQ(game->OpenMenu(), "help");
}

TEST(GuideRules, TheFileReadsBackAndUnknownNamesArePassedOver) {
    Guide::Progress p;
    p.done[1] = p.done[4] = true;
    EXPECT_EQ(Guide::Parse(Guide::Document(p)), p);
    EXPECT_EQ(Guide::Parse(R"({"done":["box","rival","dance",7]})"), p);
    for (const char* bad : {"", "[]", "{}", R"({"done":"box"})", "{\"done\":["})
        EXPECT_EQ(Guide::Parse(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace Zorvello
