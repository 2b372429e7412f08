// The feedback effects through the game: hit stars, coin flights and the counters, the ambient
// sounds and the performance line.

#include <gtest/gtest.h>

#include "alley_support.h"
#include "game/art.h"
#include "ui/field_controls.h"

namespace Zorvello {
namespace {

// Counts effects by their active flag, because the star nodes stay in their layer after a star has
// faded; the number of nodes would say nothing about what is seen.
class EffectsTest : public AlleyTest {
protected:
    int VisibleStars() const {
        int n = 0;
        for (Node* s : game->stars) n += s->active;
        return n;
    }
    int VisibleCoins() const {
        int n = 0;
        for (Node* c : game->flightImages) n += c->active;
        return n;
    }
    using Node = Host::Node;
};

TEST_F(EffectsTest, AStrikeShowsAStarOverTheBoxThatSwellsAndFades) {
    S().time = 20;
    Box& b = AddBox(1, 100, 300);
    game->Struck(b, true);
    game->Struck(b, false);
    EXPECT_FLOAT_EQ(game->starSize[0], 44);
    EXPECT_FLOAT_EQ(game->starSize[1], 32);
    // A star lands up to 4 units to either side of the box and starts at a varying angle, so
    // position and spin are checked as ranges.
    EXPECT_NEAR(game->starPos[0].x, 100, 4);
    EXPECT_GE(game->starSpin[0], -45);
    EXPECT_LE(game->starSpin[0], 45);
    game->DrawWorld();
    Node* layer = game->starLayer.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->name, "Hit stars");
    EXPECT_EQ(layer->ChildCount(), 24u);
    EXPECT_EQ(VisibleStars(), 2);
    const float sx = game->Field->size.x / 320;
    // Sizes are kept in field units, 320 across, and scaled to the field's width when drawn. A
    // star of age zero is at 55 percent of its size.
    EXPECT_NEAR(game->stars[0]->size.x, 44 * sx * 0.55f, 1e-4);
    // Above every world image, under the field's controls.
    EXPECT_EQ(game->Field->Child(game->Field->ChildCount() - 2), layer);
    EXPECT_EQ(game->Field->Child(game->Field->ChildCount() - 1)->name, FieldControls::LayerName);
    S().time = 20.32;
    game->DrawWorld();
    EXPECT_EQ(VisibleStars(), 0);
}

TEST_F(EffectsTest, TwentyFiveStrikesReuseTheOldestSlot) {
    Box& b = AddBox(1, 100, 300);
    // There are 24 slots, so the 25th strike, the only strong one, wraps round to slot 0. That is
    // why slot 0 now has size 44 and the next free slot is 1.
    for (int i = 0; i < 25; ++i) game->Struck(b, i == 24);
    EXPECT_EQ(game->starNext, 1);
    EXPECT_FLOAT_EQ(game->starSize[0], 44);
    game->DrawWorld();
    EXPECT_EQ(VisibleStars(), 24);
}

TEST_F(EffectsTest, AnEarningFliesSevenCoinsToTheCounterWhichCatchesUp) {
    S().time = 30;
    S().fish = 100;  // the model has already added the sale
    game->uiAt = 99;
    game->Currency(100, {160, 150}, true, false);
    // Currency clears the refresh time that was set far ahead, so the counters are redrawn without
    // waiting.
    EXPECT_EQ(game->uiAt, 0);
    // The balance already holds the 100, but none of its coins has landed, so the counter shows
    // 100 - 100.
    EXPECT_DOUBLE_EQ(game->DisplayBalance(false), 0);
    game->DrawWorld();
    EXPECT_EQ(VisibleCoins(), 1);  // the others follow 0.065 s apart
    // The first coin leaves from the shop.
    const Host::Vec2 shop = game->FieldPoint({160, 150});
    EXPECT_NEAR(game->flightImages[0]->position.x, shop.x, 1e-3);
    EXPECT_NEAR(game->flightImages[0]->position.y, shop.y, 1e-3);
    EXPECT_EQ(game->flightImages[0]->image->sprite, game->Art().Get("ui/fish"));
    // The last coin leaves at 30 + 6 * 0.065 = 30.39 and the first lands at 30.64, so at 30.4 all
    // seven are in the air.
    S().time = 30.4;
    game->DrawWorld();
    EXPECT_EQ(VisibleCoins(), 7);
    EXPECT_DOUBLE_EQ(game->DisplayBalance(false), 0);
    // Coin 0 landed at 30.64 and coin 1 is due at 30.705, so exactly one seventh has been counted.
    S().time = 30.7;
    game->DrawWorld();
    EXPECT_NEAR(game->DisplayBalance(false), 100.0 / 7, 1e-9);
    EXPECT_EQ(VisibleCoins(), 6);
    S().time = 31.1;
    game->DrawWorld();
    EXPECT_DOUBLE_EQ(game->DisplayBalance(false), 100);
    EXPECT_EQ(VisibleCoins(), 0);
    S().time = 31.7;  // gone after 1.6 s
    game->DrawWorld();
    EXPECT_TRUE(game->flights.empty());
}

TEST_F(EffectsTest, UnderAMenuEarningsStayUnseenAndSpendingsFlyToTheSheet) {
    S().time = 30;
    S().gems = 30;
    game->menu = "houses";
    game->Currency(100, {160, 150}, true, false);
    game->Currency(5, {40, 424}, false, true);
    S().time = 30.001;
    game->DrawWorld();
    EXPECT_EQ(VisibleCoins(), 1);  // the first gem leaving the counter
    EXPECT_EQ(game->flightImages[0]->image->sprite, game->Art().Get("ui/gem"));
    S().time = 30.32 + 0.065 * 0 + 0.001;
    game->DrawWorld();
    // Midway to the middle of the sheet from the gem counter, arcing upward.
    const float k = game->kit.Scale();
    // Half of the 0.64 s flight has passed, so x is midway between counter and sheet, less the
    // fan. Five gems make 3 coins, and coin 0 is shifted by (0 - 1.5) * 6 = -9.
    EXPECT_NEAR(game->flightImages[0]->position.x,
                (k * 450 + game->kit.Width() * 0.5f) / 2 - 1.5f * 6,
                1);  // coin 0 of 3
    EXPECT_LT(game->flightImages[0]->position.y, (k * 56 + game->kit.Height() * 0.55f) / 2);
    EXPECT_GT(game->DisplayBalance(false), -1);
    // Under reduced motion nothing flies, but the counters still step.
    S().reducedMotion = true;
    // Closing the menu matters here: an open one hides the earning's coins anyway, and the zero
    // below would not show that reduced motion does.
    game->menu.clear();
    game->DrawWorld();
    EXPECT_EQ(VisibleCoins(), 0);
    S().fish = 100;
    S().time = 30.7;
    // The counter follows the flights' times and not the drawn coins: the first of seven counts as
    // landed at 30.64 although nothing was shown.
    EXPECT_NEAR(game->DisplayBalance(false), 100.0 / 7, 1e-9);
}

TEST_F(EffectsTest, ThePendingWheelTicksAndPanchasBroomSweeps) {
    S().time = 100;
    S().wheelReward = 2;
    S().wheelClaimAt = 105;
    game->Sound("wheel_spin", 0);
    EXPECT_DOUBLE_EQ(game->nextTick, 0);
    game->Ambience();
    EXPECT_DOUBLE_EQ(game->nextTick, 100.05);
    S().time = 104;
    game->Ambience();
    // The gap between ticks widens as the claim nears, from 0.05 s with 5 s left to 0.05 + 0.07 =
    // 0.12 s with 1 s left.
    EXPECT_NEAR(game->nextTick, 104 + 0.05 + 0.28 * 0.25, 1e-9);
    S().wheelReward = -1;
    S().time = 110;
    game->Ambience();
    // With no reward pending the next tick stays where it was, although its time is long past.
    EXPECT_NEAR(game->nextTick, 104.12, 1e-9);

    EXPECT_DOUBLE_EQ(game->nextBroom, 0);
    game->Ambience();  // Pancha is not out
    EXPECT_DOUBLE_EQ(game->nextBroom, 0);
    S().panchaUntil = 200;
    game->Ambience();
    // The next sweep is set 0.8 to 1.2 s ahead of the clock at 110, and the delay varies, so the
    // check is a range.
    EXPECT_GE(game->nextBroom, 110.8);
    EXPECT_LT(game->nextBroom, 111.2);
}

TEST_F(EffectsTest, ThePerformanceLineIsWrittenOnTheFirstFrameAfter30Seconds) {
    LogCapture log;
    AddBox(1, 100, 300);
    while (realTime < 29.4) Frame(0.5f);
    EXPECT_FALSE(log.Has(Host::LogLevel::Info, "PURRO_PERF"));
    Frame(0.5f);
    // Frames of 0.5 s make 2 a second. The box and cat counts are read after the run, since the
    // game has been going for 30 s and the alley may no longer be as it was filled.
    EXPECT_EQ(log.Count(Host::LogLevel::Info, "PURRO_PERF fps 2, boxes " +
                                                  std::to_string(S().boxes.size()) + ", cats " +
                                                  std::to_string(S().helpers.size()) + ", menu -"),
              1);
    // Writing the line starts a new 30 s window, with the next one due at 60 and the frame count
    // back at zero.
    EXPECT_FLOAT_EQ(game->perfAt, 60);
    EXPECT_FLOAT_EQ(game->perfFrames, 0);
}

}  // namespace
}  // namespace Zorvello
