// The feedback effects through the game: hit stars, coin flights and the counters, the ambient
// sounds and the performance line.

#include <gtest/gtest.h>

#include "alley_support.h"
#include "ui/field_controls.h"
#include "ui/sound_cues.h"

namespace Zorvello {
namespace {

// Adds lookups for the two layers the effects draw in: stars lie inside the field and are measured
// in its units, while coins lie on the canvas, above the alley and its sheets alike.
class EffectsTest : public AlleyTest {
protected:
    Node* StarLayer() const { return Field()->Find("Hit stars"); }
    Node* CoinLayer() const { return game->Canvas()->Root().FindPath("Safe area/Coin flights"); }
    static int Visible(const Node* layer) {
        int n = 0;
        // Both layers keep hidden nodes for reuse, so the child count says nothing about what is
        // seen; adding up the active flags does.
        for (std::size_t i = 0; i < layer->ChildCount(); ++i) n += layer->Child(i)->active;
        return n;
    }
    int VisibleStars() const { return Visible(StarLayer()); }
    int VisibleCoins() const { return Visible(CoinLayer()); }
    Node* Star(std::size_t i) const { return StarLayer()->Child(i); }
    Node* Coin(std::size_t i) const { return CoinLayer()->Child(i); }
    double Balance(bool gem) const { return game->Effects().DisplayBalance(gem); }
};

TEST_F(EffectsTest, AStrikeShowsAStarOverTheBoxThatSwellsAndFades) {
    S().time = 20;
    Box& b = AddBox(1, 100, 300);
    game->Model()->Struck(b, true);
    game->Model()->Struck(b, false);
    Draw();
    Node* layer = StarLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->ChildCount(), 24u);
    EXPECT_EQ(layer->Child(0)->name, "Star");
    EXPECT_EQ(VisibleStars(), 2);
    // The player's star is the bigger one; both start at 55 % of their size.
    EXPECT_NEAR(Star(0)->size.x, 44 * Sx() * 0.55f, 1e-4);
    EXPECT_NEAR(Star(1)->size.x, 32 * Sx() * 0.55f, 1e-4);
    EXPECT_NEAR(Star(0)->position.x / Sx(), 100, 4);
    EXPECT_GE(Star(0)->rotation, -45);
    EXPECT_LE(Star(0)->rotation, 45);
    EXPECT_EQ(Star(0)->image->sprite, game->Art().Get("ui/impact"));
    // Above every world image, under the field's controls.
    EXPECT_EQ(Field()->Child(Field()->ChildCount() - 2), layer);
    EXPECT_EQ(Field()->Child(Field()->ChildCount() - 1)->name, FieldControls::LayerName);
    // 0.32 s after the strikes both stars must be gone, though their nodes stay in the layer.
    S().time = 20.32;
    Draw();
    EXPECT_EQ(VisibleStars(), 0);
}

TEST_F(EffectsTest, TwentyFiveStrikesReuseTheOldestSlot) {
    Box& b = AddBox(1, 100, 300);
    // The clock stands still, so no star fades between strikes and only the 24 slots limit the
    // count. Strike 24, counted from 0, wraps to slot 0.
    for (int i = 0; i < 25; ++i) game->Model()->Struck(b, i == 24);
    Draw();
    EXPECT_EQ(VisibleStars(), 24);
    // The 25th, the player's, took the first strike's place.
    EXPECT_NEAR(Star(0)->size.x, 44 * Sx() * 0.55f, 1e-4);
    EXPECT_NEAR(Star(1)->size.x, 32 * Sx() * 0.55f, 1e-4);
}

TEST_F(EffectsTest, AnEarningFliesSevenCoinsToTheCounterWhichCatchesUp) {
    S().time = 30;
    S().fish = 100;  // the model has already added the sale
    game->Model()->Currency(100, {160, 150}, true, false);
    // The counter shows the balance less what is still in flight: 100 - 100 = 0.
    EXPECT_DOUBLE_EQ(Balance(false), 0);
    Draw();
    EXPECT_EQ(VisibleCoins(), 1);  // the others follow 0.065 s apart
    // The first coin leaves from the shop.
    const Host::Vec2 shop = game->Alley().FieldPoint({160, 150});
    EXPECT_EQ(Coin(0)->name, "Coin");
    EXPECT_NEAR(Coin(0)->position.x, shop.x, 1e-3);
    EXPECT_NEAR(Coin(0)->position.y, shop.y, 1e-3);
    EXPECT_EQ(Coin(0)->image->sprite, game->Art().Get("ui/fish"));
    // The seventh coin leaves 6 * 0.065 = 0.39 s after the first, so at 0.4 s all seven are out
    // and none has landed.
    S().time = 30.4;
    Draw();
    EXPECT_EQ(VisibleCoins(), 7);
    EXPECT_DOUBLE_EQ(Balance(false), 0);
    // A flight lasts about 0.64 s, so the first coin landed at 30.64 and the second is due at
    // 30.705. One seventh of the 100 has therefore been counted.
    S().time = 30.7;
    Draw();
    EXPECT_NEAR(Balance(false), 100.0 / 7, 1e-9);
    EXPECT_EQ(VisibleCoins(), 6);
    // The last coin lands at about 30.39 + 0.64 = 31.03, which completes the sum.
    S().time = 31.1;
    Draw();
    EXPECT_DOUBLE_EQ(Balance(false), 100);
    EXPECT_EQ(VisibleCoins(), 0);
    S().time = 31.7;  // gone after 1.6 s
    Draw();
    EXPECT_EQ(game->Effects().Flights(), 0u);
}

TEST_F(EffectsTest, UnderAMenuEarningsStayUnseenAndSpendingsFlyToTheSheet) {
    S().time = 30;
    S().gems = 30;
    S().sound = false;  // the sheet opens and closes without its sounds
    game->Open("houses");
    game->Model()->Currency(100, {160, 150}, true, false);
    // The third argument tells an earning from a spending and the fourth picks gems over fish, so
    // this spends 5 gems while the line before earns 100 fish.
    game->Model()->Currency(5, {40, 424}, false, true);
    S().time = 30.001;
    Draw();
    // Were the fish earning drawn as well, two coins would show here.
    EXPECT_EQ(VisibleCoins(), 1);  // the first gem leaving the counter
    EXPECT_EQ(Coin(0)->image->sprite, game->Art().Get("ui/gem"));
    S().time = 30.32 + 0.065 * 0 + 0.001;
    Draw();
    // Midway to the middle of the sheet from the gem counter, arcing upward.
    const float k = game->Widgets().Scale();
    EXPECT_NEAR(Coin(0)->position.x, (k * 450 + game->Widgets().Width() * 0.5f) / 2 - 1.5f * 6,
                1);  // coin 0 of 3
    // Y grows downward, so a value below the straight line's midpoint means the coin is higher on
    // the screen.
    EXPECT_LT(Coin(0)->position.y, (k * 56 + game->Widgets().Height() * 0.55f) / 2);
    // The earning was announced without raising the fish balance, so this catches a counter that
    // subtracts the coins in flight and drops far below zero.
    EXPECT_GT(Balance(false), -1);
    // Under reduced motion nothing flies, but the counters still step.
    S().reducedMotion = true;
    game->Open("");
    Draw();
    EXPECT_EQ(VisibleCoins(), 0);
    S().fish = 100;
    S().time = 30.7;
    // The clock moved with no drawing since, so the balance has to be worked out from the time
    // when it is asked for.
    EXPECT_NEAR(Balance(false), 100.0 / 7, 1e-9);
}

TEST_F(EffectsTest, ThePendingWheelTicksAndPanchasBroomSweeps) {
    std::vector<std::string> heard;
    game->Audio()->Played = [&](std::string_view name) { heard.emplace_back(name); };
    const SoundCues& cues = game->Sounds();
    S().time = 100;
    S().wheelReward = 2;
    S().wheelClaimAt = 105;
    // Starting the spin resets the next tick to 0, which makes the following Animate tick at once.
    game->Model()->Sfx("wheel_spin", 0);
    EXPECT_DOUBLE_EQ(cues.NextTick(), 0);
    heard.clear();
    game->Sounds().Animate();
    EXPECT_EQ(heard, std::vector<std::string>{"wheel_tick"});
    // With 5 s left the gap between ticks is 0.05 s; with 1 s left, below, it has grown to 0.05 +
    // 0.07 = 0.12 s, so the wheel audibly slows.
    EXPECT_DOUBLE_EQ(cues.NextTick(), 100.05);
    S().time = 104;
    game->Sounds().Animate();
    EXPECT_NEAR(cues.NextTick(), 104 + 0.05 + 0.28 * 0.25, 1e-9);
    S().wheelReward = -1;
    S().time = 110;
    game->Sounds().Animate();
    // With no reward pending nothing is scheduled: the old time stays, although the clock has
    // passed it.
    EXPECT_NEAR(cues.NextTick(), 104.12, 1e-9);

    EXPECT_DOUBLE_EQ(cues.NextBroom(), 0);
    heard.clear();
    game->Sounds().Animate();  // Pancha is not out
    EXPECT_DOUBLE_EQ(cues.NextBroom(), 0);
    EXPECT_TRUE(heard.empty());
    S().panchaUntil = 200;
    game->Sounds().Animate();
    EXPECT_EQ(heard, std::vector<std::string>{"broom"});
    // The next sweep falls 0.8 to 1.2 s after the one just heard at 110.
    EXPECT_GE(cues.NextBroom(), 110.8);
    EXPECT_LT(cues.NextBroom(), 111.2);
}

TEST_F(EffectsTest, ThePerformanceLineIsWrittenOnTheFirstFrameAfter30Seconds) {
    LogCapture log;
    AddBox(1, 100, 300);
    while (realTime < 29.4) Frame(0.5f);
    EXPECT_FALSE(log.Has(Host::LogLevel::Info, "PURRO_PERF"));
    Frame(0.5f);
    // Half-second frames make 2 per second. The counts are read from the live state because the
    // game keeps running during these frames.
    EXPECT_EQ(log.Count(Host::LogLevel::Info, "PURRO_PERF fps 2, boxes " +
                                                  std::to_string(S().boxes.size()) + ", cats " +
                                                  std::to_string(S().helpers.size()) + ", menu -"),
              1);
    // The next line counts afresh, 30 s later.
    while (realTime < 59.65) Frame(0.25f);
    EXPECT_EQ(log.Count(Host::LogLevel::Info, "PURRO_PERF fps 4, boxes " +
                                                  std::to_string(S().boxes.size()) + ", cats " +
                                                  std::to_string(S().helpers.size()) + ", menu -"),
              0);
    Frame(0.25f);
    // Quarter-second frames make 4 per second. A count that was never reset would give (60 + 120)
    // / 60 = 3 instead.
    EXPECT_EQ(log.Count(Host::LogLevel::Info, "PURRO_PERF fps 4, boxes " +
                                                  std::to_string(S().boxes.size()) + ", cats " +
                                                  std::to_string(S().helpers.size()) + ", menu -"),
              1);
}

}  // namespace
}  // namespace Zorvello
