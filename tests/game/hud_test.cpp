/*
 * Drives the screen around the alley: the dispenser's timer, the house prices and locks, the boost
 * chips, the goal bar, the balances and the corner shortcuts. The tests write straight into the
 * game state, then run a frame, a refresh or a direct draw, and read back the nodes' text,
 * visibility, scale and bounds. Boosts are set as end times on the game's own clock, so they are
 * written relative to the current time. A node or chip reference holds just until the screen is
 * rebuilt or the game replaced, after which the tests look it up again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include <cmath>

#include "recording_vibrator.h"
#include "screen_support.h"

namespace Zorvello {
namespace {

using Host::Node;

// The calls of one buzz: the system's version, then the one-shot.
constexpr std::size_t OneBuzz = 2;

class HudTest : public ScreenTest {
protected:
    // The reference belongs to the current game, so fetch it again once the game has been
    // replaced.
    const PurroGame::Chip& ChipOf(const std::string& id) { return game->chips.at(id); }
    Node* HudPiece(const char* key) { return game->hud->Find(key); }
};

TEST_F(HudTest, TheTimerShowsTenthsAndReads120WhileTheAlleyIsFull) {
    Start();
    struct Case {
        float autoIn;
        const char* shown;
    };
    // Tenths round half to even; a late dispenser never shows less than nothing.
    for (const Case c :
         {Case{4, "4,0 s"}, Case{2.25f, "2,2 s"}, Case{0.25f, "0,2 s"}, Case{-3, "0,0 s"}}) {
        // Drawing directly leaves no frame between setting the timer and reading it. 2.25 and 0.25
        // are exact in binary and so true ties: 22.5 tenths go to the even 22, where rounding half
        // up would show "2,3 s".
        S().autoIn = c.autoIn;
        game->DrawFieldControls();
        EXPECT_EQ(TextOf(game->timerText), c.shown) << "autoIn " << c.autoIn;
    }

    // Dispense returns false once the alley is full; the limit of 200 keeps the loop from running
    // on if it never does.
    for (int i = 0; i < 200 && game->Model->Dispense(-1);) ++i;
    ASSERT_EQ(S().boxes.size(), 120u);
    Frame(0.016f);
    EXPECT_EQ(TextOf(game->timerText), "120");
    // -1 stands for the full alley's text instead of a number of tenths. The marker text below
    // survives the next frame because the full state is already on show.
    EXPECT_EQ(game->timerShown, -1);
    // Nothing rewrites the text while the alley stays full.
    game->timerText->text->value = "stale";
    Frame(0.016f);
    EXPECT_EQ(TextOf(game->timerText), "stale");

    S().boxes.RemoveAt(0);
    Frame(0.016f);
    EXPECT_NE(TextOf(game->timerText), "stale");
    EXPECT_NE(TextOf(game->timerText), "120");
    // How far the countdown has got depends on the frames run, so just the unit at the end is
    // compared.
    EXPECT_EQ(TextOf(game->timerText).substr(TextOf(game->timerText).size() - 2), " s");
}

TEST_F(HudTest, ANewGameOffersTheFirstTwoHousesAndLocksTheRest) {
    Start();
    for (int i = 0; i < CatClasses; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // A house shows either its price or its lock, never both: houses 0 and 1 have prices,
        // those from 2 up have locks.
        EXPECT_EQ(Shown(game->priceChips[c]), i < 2) << "price chip " << i;
        EXPECT_EQ(Shown(game->houseLocks[c]), i >= 2) << "lock " << i;
        if (i < 2) {
            EXPECT_EQ(TextOf(game->priceTexts[c]), Format::Number(game->Model->CatCost(i)));
        }
    }
    // The last thing in the field, over every world image.
    Node* field = game->Field;
    EXPECT_EQ(field->Child(field->ChildCount() - 1)->name, "Touch controls");
}

TEST_F(HudTest, ATapOnAHouseRecruitsUntilItIsFull) {
    Start();
    // Far more than a cat costs, so a tap that recruits nothing cannot be blamed on too little
    // fish.
    S().fish = 1e9;
    Node* area = game->fieldControls.Get()->Find("Recruit 1");
    ASSERT_NE(area, nullptr);
    const double cost = game->Model->CatCost(1);
    auto recorder = std::make_unique<RecordingVibrator>();
    // The game takes ownership of the recorder below; this plain pointer stays usable while the
    // game keeps it.
    RecordingVibrator* vibrator = recorder.get();
    game->vibrator = std::move(recorder);
    TapOn(area);
    EXPECT_EQ(game->Model->Population(1), 1);
    // Two buzzes of two calls make four. A tap that recruits nothing gives the click's two alone,
    // as the full house shows further down.
    EXPECT_EQ(vibrator->calls.size(), 2 * OneBuzz) << "the click's buzz and the new cat's";
    EXPECT_DOUBLE_EQ(S().fish, 1e9 - cost);
    Frame(0.016f);
    EXPECT_EQ(TextOf(game->priceTexts[1]), Format::Number(game->Model->CatCost(1)))
        << "the price follows the next cat's cost";
    EXPECT_FALSE(Shown(game->houseLocks[2])) << "owning a class opens the next house";

    // The lock chip takes no taps: they reach the house under it.
    Frame(0.016f);
    TapOn(game->houseLocks[3]);
    EXPECT_EQ(game->Model->Population(3), 0) << "a locked class recruits nothing";
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});

    while (game->Model->Population(1) < game->Model->Slots(1)) game->Model->Recruit(1);
    Frame(0.016f);
    EXPECT_FALSE(Shown(game->priceChips[1]));
    EXPECT_FALSE(Shown(game->houseLocks[1]));
    const double fish = S().fish;
    const int cats = game->Model->Population(1);
    // Drops the calls of the earlier taps, so that the count below belongs to this tap alone.
    vibrator->calls.clear();
    TapOn(area);
    EXPECT_EQ(vibrator->calls.size(), OneBuzz) << "only the click's buzz";
    EXPECT_EQ(game->Model->Population(1), cats);
    EXPECT_EQ(S().fish, fish);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"}) << "only the kit's click";
}

TEST_F(HudTest, TheSaleChipWaitsWhileNeonRunsThenPopsIn) {
    Start();
    // Both boosts are running here, but neon hides the sale chip; the sale's own time goes on
    // meanwhile.
    S().saleUntil = S().time + 60;
    S().neonUntil = S().time + 10;
    Frame(0.016f);
    EXPECT_TRUE(Shown(ChipOf("neon").root));
    EXPECT_FALSE(Shown(ChipOf("sale").root));

    // An end time equal to the present already counts as over, so neon's chip goes and the sale's
    // takes its turn in the same frame.
    S().neonUntil = S().time;
    Frame(0.016f);
    EXPECT_FALSE(Shown(ChipOf("neon").root));
    ASSERT_TRUE(Shown(ChipOf("sale").root));
    EXPECT_LT(ChipOf("sale").root->scale.x, 1) << "it pops in";
}

// Chips come in rows of three under the HUD, a shorter row centred, and never over the corner
// buttons beside them: the neighbourhood's frame and the wheel.
TEST_F(HudTest, BoostChipsFillRowsOfThreeClearOfTheCornerButtons) {
    Start();
    const double t = S().time;
    // Seven of the eight boosts run. Neon stays off, since it would hide the sale chip and leave
    // six.
    S().speedUntil = t + 40;
    S().motorUntil = t + 50;
    S().burstUntil = t + 60;
    S().guardUntil = t + 70;
    S().saleUntil = t + 80;
    S().shieldUntil = t + 90;
    S().panchaUntil = t + 100;
    // The pop lasts 0.3 s. The first frame draws it at its start and the other 19 add 0.304 s, so
    // the chips are at rest when measured.
    for (int i = 0; i < 20; ++i) Frame(0.016f);  // popped in
    // Screen positions come from the layout, so it has to be current before any centre or bounds
    // are read.
    game->canvas->LayOut();
    // The shown chips' centres, grouped into rows from the top.
    std::map<int, std::vector<float>> rows;
    for (const auto& [id, chip] : game->chips) {
        if (!Shown(chip.root)) continue;
        const Host::Vec2 c = chip.root->ScreenCenter();
        // Rounding the height to a whole pixel gives chips of one row the same key, and the
        // ordered map then runs through the rows from top to bottom.
        rows[static_cast<int>(std::lround(c.y))].push_back(c.x);
    }
    ASSERT_EQ(rows.size(), 3u) << "seven chips make rows of three, three and one";
    const float middle = static_cast<float>(app->GetRenderer().Width()) / 2;
    std::size_t row = 0;
    for (const auto& [y, xs] : rows) {
        // The row number goes up before the comparison: rows 1 and 2 must hold three chips, row 3
        // the one left over.
        EXPECT_EQ(xs.size(), ++row < 3 ? 3u : 1u) << "row at y " << y;
        float sum = 0;
        for (float x : xs) sum += x;
        // In a centred row the mean of the chips' centres is the middle of the screen, whether it
        // holds three chips or one.
        EXPECT_NEAR(sum / static_cast<float>(xs.size()), middle, 6) << "row at y " << y;
    }
    const Host::RectF frame = game->patioUi->Find("ui16/corner-frame")->ScreenBounds();
    const Host::RectF wheel = game->patioUi->Find("ui16/wheel-icon")->ScreenBounds();
    for (const char* id : {"speed", "motor", "burst", "guard", "sale", "shield", "pancha"}) {
        const Node* root = ChipOf(id).root;
        ASSERT_TRUE(Shown(root)) << id;
        const Host::RectF chip = root->ScreenBounds();
        // Chips must start right of the frame and end left of the wheel, which keeps them in the
        // gap between the two at any height.
        EXPECT_GE(chip.x, frame.x + frame.w) << id << " covers the neighbourhood's frame";
        EXPECT_LE(chip.x + chip.w, wheel.x) << id << " covers the wheel";
    }
    // For a look: three rows of chips under the HUD.
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/chips.png"));
    EXPECT_FALSE(Shown(ChipOf("neon").root));
}

TEST_F(HudTest, ABoostRunningAtStartShowsAtOnceAndLaterOnesPopIn) {
    // A stored game with the boost running: the screen is built while it runs.
    GameTest::Start();
    S().speedUntil = S().time + 30;
    game->Pause(*app);
    game.reset();
    game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
    Start();
    const PurroGame::Chip& speed = ChipOf("speed");
    const float rest = speed.root->scale.x;  // shown at once, at its resting size
    EXPECT_EQ(TextOf(speed.seconds), "30");
    // The full ring stands for the 30 s left when the screen was built, so a boost taken up from a
    // stored game starts with a full ring.
    EXPECT_NEAR(speed.ring->image->fillAmount, 1, 1e-3f);
    Frame(0.016f);
    EXPECT_EQ(speed.root->scale.x, rest);

    S().motorUntil = S().time + 20;
    Frame(0.016f);
    const PurroGame::Chip& motor = ChipOf("motor");
    // The pop begins at 0.7 of the resting size. Four frames of 0.05 s then bring it to 0.2 of 0.3
    // s, past its resting size, and three more carry it beyond the end.
    EXPECT_NEAR(motor.root->scale.x, 0.7f * rest, 1e-3f) << "its first frame, at f = 0";
    for (int i = 0; i < 4; ++i) Frame(0.05f);  // f = 2/3: it overshoots
    EXPECT_GT(motor.root->scale.x, rest);
    for (int i = 0; i < 3; ++i) Frame(0.05f);
    EXPECT_EQ(motor.root->scale.x, rest);

    // Extending a running boost only ever raises the span a full ring stands for.
    const float before = motor.total;
    // 130 s left is more than the span known so far, so the span grows and the ring is full again
    // instead of overfilled. From 100 s up the text counts minutes rounded up, hence "3m".
    S().motorUntil = S().time + 130;
    Frame(0.016f);
    EXPECT_GT(motor.total, before);
    EXPECT_NEAR(motor.ring->image->fillAmount, 1, 1e-3f);
    EXPECT_EQ(TextOf(motor.seconds), "3m");

    S().reducedMotion = true;
    S().burstUntil = S().time + 20;
    Frame(0.016f);
    EXPECT_EQ(ChipOf("burst").root->scale.x, rest) << "reduced motion: no pop";
}

TEST_F(HudTest, TheGoalBarShowsTheTrueValuesAndAFillOfAtLeastItsHeight) {
    Start();
    const double target = game->Model->Target();
    Node* bar = HudPiece("ui16/bar-track");
    ASSERT_NE(bar, nullptr);
    Node* fill = bar->Find("ui16/bar-fill");
    struct Case {
        double sold;
        bool shown;
        float width;  // layout units
    };
    // The fill is proportional to the goal but held between 36 and 560 units. One sale gets the
    // least width, half the goal 280, and twice the goal the whole track; with nothing sold the
    // fill is hidden.
    for (const Case c : {Case{0, false, 0}, Case{1, true, 36}, Case{target / 2, true, 280},
                         Case{target * 2, true, 560}}) {
        S().sold = c.sold;
        Refresh();
        EXPECT_EQ(Shown(fill), c.shown) << "sold " << c.sold;
        if (c.shown) {
            EXPECT_NEAR(fill->size.x, c.width * game->kit.Scale(), 1e-3f) << "sold " << c.sold;
        }
        // The text is not limited like the fill: at twice the goal it still shows the full amount
        // sold.
        EXPECT_EQ(TextOf(bar->Find("Text")),
                  Format::Number(c.sold) + " / " + Format::Number(target));
    }
    EXPECT_EQ(TextOf(bar->Child(bar->ChildCount() - 1)), "×1") << "the first market's multiplier";
}

TEST_F(HudTest, TheBalancesAndTheCornerBadgesFollowTheState) {
    Start();
    S().fish = 1234.9;
    S().gems = 7;
    // -1 means no spin result is waiting; together with a wheel time already past, that makes the
    // spin free.
    S().wheelReward = -1;
    S().wheelAt = S().time - 1;
    Refresh();
    EXPECT_EQ(TextOf(game->fishText), "1.234");
    EXPECT_EQ(TextOf(game->gemText), "7");
    Node* badge = game->patioUi->Find("ui16/badge-gratis");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(TextOf(badge->Find("Text")), "GRATIS");
    EXPECT_FALSE(Shown(game->patioUi->Find("ui16/dot-red"))) << "no rivals about";

    struct Case {
        int reward;
        double wheelIn;
        const char* shown;
    };
    // A spin result still waiting keeps the countdown up, even once the wheel is due.
    S().wheelClaimAt = S().time + 1e6;  // the result stays waiting
    // With a result waiting, a wheel 30 s overdue reads "-30" where it would otherwise say
    // "GRATIS". The other rows show the change of unit: 90 s stays in seconds, 7200 s becomes
    // "2h".
    for (const Case c :
         {Case{-1, 90, "90"}, Case{-1, 7200, "2h"}, Case{2, 3600 * 5, "5h"}, Case{2, -30, "-30"}}) {
        S().wheelReward = c.reward;
        S().wheelAt = S().time + c.wheelIn;
        Refresh();
        EXPECT_EQ(TextOf(badge->Find("Text")), c.shown) << c.reward << " " << c.wheelIn;
    }
}

TEST_F(HudTest, TheShortcutsOpenTheirMenusAndHideWhileOneIsOpen) {
    Start();
    struct Case {
        Node* target;
        const char* menu;
    };
    // The text itself is not the target: the pill around it takes the tap, and so does the plus
    // inside it.
    Node* gems = game->gemText->Parent();
    const Case cases[] = {
        {game->fishText->Parent(), "market"},
        {gems, "outfits"},
        {gems->Find("ui16/plus"), "outfits"},
        {game->hud->Find("ui16/settings"), "settings"},
        {game->hud->Find("ui16/bar-track"), "market"},
        {game->patioUi->Find("ui16/corner-frame"), "events"},
        {game->patioUi->Find("ui16/corner-plate"), "events"},
        {game->patioUi->Find("ui16/wheel-icon"), "wheel"},
    };
    for (const Case& c : cases) {
        TapOn(c.target);
        EXPECT_EQ(game->menu, c.menu);
        // Hiding the corners after a menu opens is left to the next frame. Closing refreshes
        // within the call, so no frame runs before that check.
        Frame(0.016f);
        EXPECT_FALSE(Shown(game->patioUi)) << c.menu;
        EXPECT_TRUE(Shown(game->hud)) << c.menu;
        game->Open("");
        EXPECT_TRUE(Shown(game->patioUi)) << "closing refreshes at once";
    }
}

TEST_F(HudTest, ARebuiltScreenRemakesTheFieldControlsAndTheChips) {
    Start();
    S().shieldUntil = S().time + 50;
    game->Open("help");
    Frame(0.016f);
    // Kept for comparison alone; it must not be read after the rebuild, which replaces the node.
    const Node* oldControls = game->fieldControls.Get();
    game->Resize(*app, 780, 1400);  // the rebuild draws the alley once
    EXPECT_EQ(game->chips.size(), 8u);
    Node* controls = game->fieldControls.Get();
    ASSERT_NE(controls, nullptr);
    EXPECT_NE(controls, oldControls);
    EXPECT_EQ(controls->Parent(), game->Field);
    EXPECT_EQ(TextOf(game->priceTexts[0]), Format::Number(game->Model->CatCost(0)));
    EXPECT_EQ(game->menu, "help") << "the open menu comes back over the new screen";
    // The corners and chips are checked with the menu closed, since an open menu hides part of the
    // screen.
    game->Open("");
    Frame(0.016f);
    EXPECT_TRUE(Shown(game->chips.at("shield").root));
    const float first = game->chips.at("shield").root->scale.x;
    // Ten frames make 0.5 s, longer than the 0.3 s pop, so a chip that had popped in would end at
    // another size than it began.
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    EXPECT_EQ(game->chips.at("shield").root->scale.x, first) << "already running: no pop-in";
    // The screen has been built twice by now; a rebuild that kept the old refreshes would leave
    // four.
    EXPECT_EQ(game->hudLive.size(), 2u) << "the corners' and the HUD's refreshes, once each";
}

}  // namespace
}  // namespace Zorvello
