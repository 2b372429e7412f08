// The game's own rewarded videos, end to end: each of the four offers plays the packaged clip
// over the screen, and its reward comes when the clip has run to its end, never when the player
// closes it early.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/ui/driver.h"
#include "menu_support.h"

namespace Zorvello {
namespace {

struct VideoOffer {
    const char* placement;
    const char* menu;
    const char* card;    // the card the button sits on, or empty
    const char* button;  // the button's node name
    std::function<bool(const GameState&)> granted;
};

const VideoOffer VideoOffers[] = {
    {"wheel", "wheel", "", "Extra spin", [](const GameState& s) { return s.wheelReward >= 0; }},
    {"boost", "help", "", "Boost video", [](const GameState& s) { return s.saleUntil > s.time; }},
    {"truce", "events", "Truce card", "Truce video",
     [](const GameState& s) { return s.shieldUntil > s.time + 800; }},
    {"guard", "events", "Guard card", "Guard video",
     [](const GameState& s) { return s.guardUntil > s.time + 800; }},
};

class VideoRewardsTest : public MenuTest {
protected:
    // Builds the offer's menu and taps its video button.
    void Request(const VideoOffer& offer) {
        S().wheelAt = S().time + 5000;  // the free spin is not what turns the wheel
        Build(offer.menu);
        Node* parent = *offer.card ? Kid(panel, offer.card) : panel;
        TapOn(Kid(parent, offer.button));
    }
    ClipVideos& Clip() { return *game->Videos(); }
    // Runs frames of `dt` for `seconds` of real time.
    void Run(double seconds, float dt = 0.25f) {
        for (double t = 0; t < seconds; t += dt) Frame(dt);
    }
};

TEST_F(VideoRewardsTest, EachOfferGrantsWhenTheClipEndsAndSavesAtOnce) {
    ASSERT_TRUE(game->Ads()->Config.enabled) << "the packaged config offers videos";
    for (const VideoOffer& offer : VideoOffers) {
        SCOPED_TRACE(offer.placement);
        ASSERT_TRUE(game->Ads()->Ready(offer.placement));
        Request(offer);
        ASSERT_TRUE(Clip().Playing());
        EXPECT_FALSE(Clip().Ready(offer.placement)) << "one video at a time";
        EXPECT_FALSE(game->Ads()->Ready(offer.placement));
        Frame(0.25f);
        const int left = Clip().SecondsLeft();
        EXPECT_GE(left, 10);
        EXPECT_LE(left, 15);
        EXPECT_EQ(MenuTest::TextOf(Clip().Layer().Root().FindPath("Video/Video countdown/Text")),
                  "Recompensa en " + std::to_string(left) + " s");

        Run(left - 1.5);
        EXPECT_TRUE(Clip().Playing());
        EXPECT_FALSE(offer.granted(S())) << "nothing before the end";
        Run(3);
        EXPECT_FALSE(Clip().Playing());
        EXPECT_TRUE(offer.granted(S()));
        EXPECT_TRUE(offer.granted(SavedState())) << "the grant is saved at once";
        EXPECT_TRUE(game->Ads()->Ready(offer.placement)) << "ready for the next one";
        // Put the reward back, so the next offer starts from nothing granted.
        S().wheelReward = -1;
        S().saleUntil = S().shieldUntil = S().guardUntil = 0;
    }
}

TEST_F(VideoRewardsTest, ClosingEarlyTheBackKeyOrLeavingTheGameGrantsNothing) {
    for (const VideoOffer& offer : VideoOffers) {
        for (const char* way : {"close button", "back key", "pause"}) {
            SCOPED_TRACE(std::string(offer.placement) + ", " + way);
            Request(offer);
            ASSERT_TRUE(Clip().Playing());
            Run(3);
            if (way == std::string("back key")) {
                game->Back(*app);
                Frame(0.016f);
            } else if (way == std::string("pause")) {
                game->Pause(*app);
                utcNow += 30;
                game->Resume(*app);
            } else {
                Host::UiDriver video(Clip().Layer());
                ASSERT_TRUE(video.Tap("Video/Video close"));
            }
            EXPECT_FALSE(Clip().Playing());
            Run(15);
            EXPECT_FALSE(offer.granted(S()));
            EXPECT_TRUE(game->Ads()->Ready(offer.placement));
        }
    }
}

TEST_F(VideoRewardsTest, TheVideoTakesTheTapsAndIsDrawnOverTheGame) {
    Host::Node* can = Named(game->Root(), "can");
    ASSERT_NE(can, nullptr);
    const auto tapCan = [&] {
        const Host::Vec2 at = can->ScreenCenter();
        game->Pointer(*app, {Host::PointerInput::Kind::Down, 0, at});
        game->Pointer(*app, {Host::PointerInput::Kind::Up, 0, at});
        Frame(0.016f);
        return S().boxes.size();
    };
    const std::size_t before = S().boxes.size();
    ASSERT_GT(tapCan(), before) << "a tap on the can drops a box";

    Request(VideoOffers[3]);
    Run(5);
    ASSERT_TRUE(app->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/video.png"));
    const std::size_t shown = S().boxes.size();
    EXPECT_EQ(tapCan(), shown) << "the video's backdrop takes the tap";
    EXPECT_TRUE(Clip().Playing());
}

}  // namespace
}  // namespace Zorvello
