/*
 * Checks the controls drawn over the alley and around it: the dispenser's timer, the price and
 * lock chips on the houses, the boost chips, the goal bar, the balances and the shortcuts. Each
 * test starts a game, writes the model's state directly or taps a node, draws again, and then
 * reads texts, sizes and visibility back from nodes found by name. A frame also moves the clock,
 * while a refresh redraws at the time already set, so tests of exact times use the latter. Boosts
 * are set as end times relative to the game's clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "recording_vibrator.h"
#include "screen_support.h"
#include "ui/chips.h"
#include "ui/field_controls.h"

namespace Zorvello {
namespace {

using Host::Node;

// The calls of one buzz: the system's version, then the one-shot.
constexpr std::size_t CallsPerBuzz = 2;

// The helpers look their node up at every call, so they still find the right one after the screen
// is rebuilt. A pointer that a test keeps does not follow a rebuild.
class HudTest : public ScreenTest {
protected:
    Node* ChipOf(const std::string& id) { return Find(BoostChips::ChipName(id)); }
    // The chip's ring: how much of its time is left, and the seconds in its middle.
    static float RingOf(Node* chip) { return Named(chip, "Time left")->image->fillAmount; }
    static std::string SecondsOf(Node* chip) { return TextOf(Named(chip, "Seconds")); }
    Node* Timer() { return Find(FieldControls::TimerName); }
    std::string TimerText() { return TextOf(Kid(Timer(), "Text")); }
    Node* Price(int type) { return Find(FieldControls::PriceName(type)); }
    Node* Lock(int type) { return Find(FieldControls::LockName(type)); }
    std::string PriceText(int type) { return TextOf(Kid(Price(type), "Text")); }
};

// Every boost that has a chip. The chips' nodes exist while hidden too, so code that walks this
// list must test Shown and not rely on a null.
const char* const BoostIds[] = {"neon",  "sale",   "speed", "motor",
                                "burst", "shield", "guard", "pancha"};

TEST_F(HudTest, TheTimerShowsTenthsAndReads120WhileTheAlleyIsFull) {
    Start();
    struct Case {
        float autoIn;
        const char* shown;
    };
    // Tenths round half to even; a late dispenser never shows less than nothing.
    for (const Case c :
         {Case{4, "4,0 s"}, Case{2.25f, "2,2 s"}, Case{0.25f, "0,2 s"}, Case{-3, "0,0 s"}}) {
        // 2.25 and 0.25 are exact in binary, so they are true ties: rounding half up would give
        // 2,3 and 0,3 instead of 2,2 and 0,2.
        S().autoIn = c.autoIn;
        game->Refresh();
        EXPECT_EQ(TimerText(), c.shown) << "autoIn " << c.autoIn;
        EXPECT_TRUE(Shows(Kid(Timer(), FieldControls::TimerIconName), "ui16/stopwatch"));
    }

    // The count goes up only after a box was placed, so the loop stops at the first refusal. The
    // bound of 200 ends it should the alley never fill.
    for (int i = 0; i < 200 && game->Model()->Dispense(-1);) ++i;
    ASSERT_EQ(S().boxes.size(), 120u);
    Frame(0.016f);
    EXPECT_EQ(TimerText(), "120");
    EXPECT_TRUE(Shows(Kid(Timer(), FieldControls::TimerIconName), "ui16/nav-box")) << "a box where the stopwatch stood";
    // Nothing rewrites the text while the alley stays full.
    Kid(Timer(), "Text")->text->value = "stale";
    // A rewrite would put 120 back over the marker. Comparing with 120 alone could not tell a
    // skipped write from a repeated one.
    Frame(0.016f);
    EXPECT_EQ(TimerText(), "stale");

    // One box fewer than the limit is enough to bring the countdown back. Only the ending is
    // compared, as the reading depends on where the dispenser's count stands.
    S().boxes.RemoveAt(0);
    Frame(0.016f);
    EXPECT_NE(TimerText(), "stale");
    EXPECT_NE(TimerText(), "120");
    EXPECT_EQ(TimerText().substr(TimerText().size() - 2), " s");
    EXPECT_TRUE(Shows(Kid(Timer(), FieldControls::TimerIconName), "ui16/stopwatch"));
}

TEST_F(HudTest, ANewGameOffersTheFirstTwoHousesAndLocksTheRest) {
    Start();
    // Price and lock exclude each other on a new game: house 1 has a price and no lock, house 2 a
    // lock and no price. The tap area is there on both kinds.
    for (int i = 0; i < CatClasses; ++i) {
        EXPECT_EQ(Shown(Price(i)), i < 2) << "price chip " << i;
        EXPECT_EQ(Shown(Lock(i)), i >= 2) << "lock " << i;
        EXPECT_TRUE(Shown(Find(FieldControls::BuyName(i)))) << "house " << i;
        if (i < 2) {
            EXPECT_EQ(PriceText(i), Format::Number(game->Model()->CatCost(i)));
        }
    }
    // The last thing in the field, over every world image.
    Node* field = Layer("Living patio");
    EXPECT_EQ(field->Child(field->ChildCount() - 1)->name, FieldControls::LayerName);
}

TEST_F(HudTest, ATapOnAHouseRecruitsUntilItIsFull) {
    Start();
    // Enough fish that cost never refuses a cat. The loop that fills the house below ends only
    // when every slot is taken, so a refused recruit would keep it running forever.
    S().fish = 1e9;
    Node* area = Find(FieldControls::BuyName(1));
    ASSERT_NE(area, nullptr);
    // Read before the tap, because the new cat changes the price of the next one.
    const double cost = game->Model()->CatCost(1);
    auto recorder = std::make_unique<RecordingVibrator>();
    // The effects take ownership of the recorder, so this plain pointer is how the test still
    // reads its calls. It is valid only while the effects keep that vibrator.
    RecordingVibrator* vibrator = recorder.get();
    game->Effects().UseVibrator(std::move(recorder));
    TapOn(area);
    EXPECT_EQ(game->Model()->Population(1), 1);
    EXPECT_EQ(vibrator->calls.size(), 2 * CallsPerBuzz) << "the click's buzz and the new cat's";
    EXPECT_DOUBLE_EQ(S().fish, 1e9 - cost);
    Frame(0.016f);
    EXPECT_EQ(PriceText(1), Format::Number(game->Model()->CatCost(1)))
        << "the price follows the next cat's cost";
    EXPECT_FALSE(Shown(Lock(2))) << "owning a class opens the next house";

    // The lock chip takes no taps: they reach the house under it.
    Frame(0.016f);
    // Owning class 1 opened house 2 only, so house 3 is still locked here.
    TapOn(Lock(3));
    EXPECT_EQ(game->Model()->Population(3), 0) << "a locked class recruits nothing";
    EXPECT_EQ(sounds, std::vector<std::string>{"click"});

    while (game->Model()->Population(1) < game->Model()->Slots(1)) game->Model()->Recruit(1);
    Frame(0.016f);
    // A full house has nothing to sell and is not locked either, so it shows neither chip.
    EXPECT_FALSE(Shown(Price(1)));
    EXPECT_FALSE(Shown(Lock(1)));
    const double fish = S().fish;
    const int cats = game->Model()->Population(1);
    // Drops the buzzes of the earlier taps, so that the count below is that of this one tap.
    vibrator->calls.clear();
    TapOn(area);
    EXPECT_EQ(vibrator->calls.size(), CallsPerBuzz) << "only the click's buzz";
    EXPECT_EQ(game->Model()->Population(1), cats);
    EXPECT_EQ(S().fish, fish);
    EXPECT_EQ(sounds, std::vector<std::string>{"click"}) << "only the kit's click";
}

TEST_F(HudTest, TheSaleChipWaitsWhileNeonRunsThenPopsIn) {
    Start();
    // Both end times lie ahead, so the sale is running as well. Its chip is missing because neon
    // runs, not because the sale is over.
    S().saleUntil = S().time + 60;
    S().neonUntil = S().time + 10;
    Frame(0.016f);
    EXPECT_TRUE(Shown(ChipOf("neon")));
    EXPECT_FALSE(Shown(ChipOf("sale")));

    // Neon is over by the next frame, while the sale still has nearly all of its 60 seconds.
    S().neonUntil = S().time;
    Frame(0.016f);
    EXPECT_FALSE(Shown(ChipOf("neon")));
    ASSERT_TRUE(Shown(ChipOf("sale")));
    EXPECT_LT(ChipOf("sale")->scale.x, 1) << "it pops in";
}

// Chips come in rows of three under the HUD, a shorter row centred, and never over the corner
// buttons beside them: the neighbourhood's frame and the wheel.
TEST_F(HudTest, BoostChipsFillRowsOfThreeClearOfTheCornerButtons) {
    Start();
    // Neon is left out on purpose: it would hide the sale's chip and leave six to lay out instead
    // of seven.
    const double t = S().time;
    S().speedUntil = t + 40;
    S().motorUntil = t + 50;
    S().burstUntil = t + 60;
    S().guardUntil = t + 70;
    S().saleUntil = t + 80;
    S().shieldUntil = t + 90;
    S().panchaUntil = t + 100;
    // A pop-in takes 0.3 s and its first frame stands at zero, so the 19 frames after it give
    // 0.304 s, just enough for every chip to reach its resting size.
    for (int i = 0; i < 20; ++i) Frame(0.016f);  // popped in
    game->Canvas()->LayOut();
    // The shown chips' centres, grouped into rows from the top.
    std::map<int, std::vector<float>> rows;
    for (const char* id : BoostIds) {
        const Node* chip = ChipOf(id);
        ASSERT_NE(chip, nullptr) << id;
        if (!Shown(chip)) continue;
        const Host::Vec2 c = chip->ScreenCenter();
        // Rounding puts centres that differ by a fraction of a pixel in one row, for example 209.8
        // and 210.2 both under 210. The map sorts by y, which the row count below needs to go from
        // top to bottom.
        rows[static_cast<int>(std::lround(c.y))].push_back(c.x);
    }
    ASSERT_EQ(rows.size(), 3u) << "seven chips make rows of three, three and one";
    const float middle = static_cast<float>(app->GetRenderer().Width()) / 2;
    std::size_t row = 0;
    for (const auto& [y, xs] : rows) {
        // The increment can stand inside the check because the macro evaluates its arguments once.
        // Rows 1 and 2 must hold three chips, row 3 one.
        EXPECT_EQ(xs.size(), ++row < 3 ? 3u : 1u) << "row at y " << y;
        float sum = 0;
        for (float x : xs) sum += x;
        // The mean of evenly spaced centres is the middle of the row, so one check serves full
        // rows and the single chip alike.
        EXPECT_NEAR(sum / static_cast<float>(xs.size()), middle, 6) << "row at y " << y;
    }
    const Host::RectF frame = Find("Shortcut events")->ScreenBounds();
    const Host::RectF wheel = Find("Shortcut wheel")->ScreenBounds();
    for (const char* id : {"speed", "motor", "burst", "guard", "sale", "shield", "pancha"}) {
        const Node* root = ChipOf(id);
        ASSERT_TRUE(Shown(root)) << id;
        const Host::RectF chip = root->ScreenBounds();
        // Only the horizontal edges are compared, so every row must stay between the two buttons,
        // even one that lies above or below them.
        EXPECT_GE(chip.x, frame.x + frame.w) << id << " covers the neighbourhood's frame";
        EXPECT_LE(chip.x + chip.w, wheel.x) << id << " covers the wheel";
    }
    // For a look: three rows of chips under the HUD.
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/chips.png"));
    EXPECT_FALSE(Shown(ChipOf("neon")));
}

TEST_F(HudTest, ABoostRunningAtStartShowsAtOnceAndLaterOnesPopIn) {
    // A stored game with the boost running: the screen is built while it runs.
    GameTest::Start();
    S().speedUntil = S().time + 30;
    // The pause has to come before the reset: it leaves the state stored for the next game to
    // load. The wall clock does not move in between, so the chip still reads 30 seconds.
    game->Pause(*app);
    game.reset();
    game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
    Start();
    Node* speed = ChipOf("speed");
    ASSERT_TRUE(Shown(speed));
    const float rest = speed->scale.x;  // shown at once, at its resting size
    EXPECT_EQ(SecondsOf(speed), "30");
    EXPECT_NEAR(RingOf(speed), 1, 1e-3f);
    Frame(0.016f);
    EXPECT_EQ(speed->scale.x, rest);

    S().motorUntil = S().time + 20;
    Frame(0.016f);
    Node* motor = ChipOf("motor");
    EXPECT_NEAR(motor->scale.x, 0.7f * rest, 1e-3f) << "its first frame, at f = 0";
    // Four steps of 0.05 s make 0.2 of the 0.3 s. Three more reach 0.35 s, past the end, where the
    // scale must equal the resting size exactly.
    for (int i = 0; i < 4; ++i) Frame(0.05f);  // f = 2/3: it overshoots
    EXPECT_GT(motor->scale.x, rest);
    for (int i = 0; i < 3; ++i) Frame(0.05f);
    EXPECT_EQ(motor->scale.x, rest);

    // Extending a running boost raises the span a full ring stands for; shortening it again
    // never lowers it: half the span left shows half a ring.
    S().motorUntil = S().time + 130;
    Frame(0.016f);
    EXPECT_NEAR(RingOf(motor), 1, 1e-3f);
    // Minutes round up: 130 s is a little over two minutes and shows as 3m.
    EXPECT_EQ(SecondsOf(motor), "3m");
    S().motorUntil = S().time + 65;
    Frame(0.016f);
    // About 64.98 of 130 s are left after the frame, a ratio of 0.4999, within the tolerance.
    EXPECT_NEAR(RingOf(motor), 0.5f, 1e-3f);

    S().reducedMotion = true;
    S().burstUntil = S().time + 20;
    Frame(0.016f);
    EXPECT_EQ(ChipOf("burst")->scale.x, rest) << "reduced motion: no pop";
}

TEST_F(HudTest, TheGoalBarShowsTheTrueValuesAndAFillOfAtLeastItsHeight) {
    Start();
    const double target = game->Model()->Target();
    Node* bar = Find("Goal bar");
    ASSERT_NE(bar, nullptr);
    Node* fill = Kid(bar, "Goal fill");
    struct Case {
        double sold;
        bool shown;
        float width;  // layout units
    };
    // The full bar is 560 units wide. Half the target gives 280, twice the target stays at 560, a
    // fill that would be narrower than 36 is drawn 36 wide, and nothing sold hides it.
    for (const Case c : {Case{0, false, 0}, Case{1, true, 36}, Case{target / 2, true, 280},
                         Case{target * 2, true, 560}}) {
        S().sold = c.sold;
        Refresh();
        EXPECT_EQ(Shown(fill), c.shown) << "sold " << c.sold;
        if (c.shown) {
            EXPECT_NEAR(fill->size.x, c.width * game->Widgets().Scale(), 1e-3f)
                << "sold " << c.sold;
        }
        EXPECT_EQ(TextOf(Kid(bar, "Goal")),
                  Format::Number(c.sold) + " / " + Format::Number(target));
    }
    EXPECT_EQ(TextOf(Kid(bar, "Multiplier")), "×1") << "the first market's multiplier";
}

TEST_F(HudTest, TheBalancesAndTheCornerBadgesFollowTheState) {
    Start();
    // The fraction is cut, not rounded, or the pill would read 1.235.
    S().fish = 1234.9;
    S().gems = 7;
    S().wheelReward = -1;
    S().wheelAt = S().time - 1;
    Refresh();
    EXPECT_EQ(TextOf(Kid(Find("Fish pill"), "Text")), "1.234");
    EXPECT_EQ(TextOf(Kid(Find("Gem pill"), "Text")), "7");
    Node* countdown = Find("Wheel countdown");
    EXPECT_EQ(TextOf(countdown), "GRATIS");
    EXPECT_FALSE(Shown(Find("Rival dot"))) << "no rivals about";

    struct Case {
        int reward;
        double wheelIn;
        const char* shown;
    };
    // A spin result still waiting keeps the countdown up, even once the wheel is due.
    S().wheelClaimAt = S().time + 1e6;  // the result stays waiting
    // 90 seconds are still told in seconds, while 7200 and 18000 become 2h and 5h. In the last
    // case the wheel is due, yet the waiting result keeps the text from turning to GRATIS.
    for (const Case c :
         {Case{-1, 90, "90"}, Case{-1, 7200, "2h"}, Case{2, 3600 * 5, "5h"}, Case{2, -30, "-30"}}) {
        S().wheelReward = c.reward;
        S().wheelAt = S().time + c.wheelIn;
        Refresh();
        EXPECT_EQ(TextOf(countdown), c.shown) << c.reward << " " << c.wheelIn;
    }
}

TEST_F(HudTest, TheShortcutsOpenTheirMenusAndHideWhileOneIsOpen) {
    Start();
    struct Case {
        Node* target;
        const char* menu;
    };
    // The nodes are looked up once and tapped after menus have opened and closed, which works
    // because neither rebuilds the screen.
    const Case cases[] = {
        {Find("Fish pill"), "market"},
        {Find("Gem pill"), "outfits"},
        {Find("Gem plus"), "outfits"},
        {Find("Settings"), "settings"},
        {Find("Goal bar"), "market"},
        {Find("Shortcut events"), "events"},
        {Find("Shortcut events plate"), "events"},
        {Find("Shortcut wheel"), "wheel"},
    };
    for (const Case& c : cases) {
        TapOn(c.target);
        EXPECT_EQ(game->OpenMenu(), c.menu);
        // The interface layer is checked after a frame when a menu opens, but right after the call
        // when it closes.
        Frame(0.016f);
        EXPECT_FALSE(Shown(Layer("Patio interface"))) << c.menu;
        EXPECT_TRUE(Shown(Layer("HUD"))) << c.menu;
        game->Open("");
        EXPECT_TRUE(Shown(Layer("Patio interface"))) << "closing refreshes at once";
    }
}

TEST_F(HudTest, ARebuiltScreenRemakesTheFieldControlsAndTheChips) {
    Start();
    S().shieldUntil = S().time + 50;
    game->Open("help");
    Frame(0.016f);
    // Kept only to compare its address with the new layer's; it is not read through after the
    // resize.
    const Node* oldControls = Find(FieldControls::LayerName);
    game->Resize(*app, 780, 1400);  // the rebuild draws the alley once
    for (const char* id : BoostIds)
        EXPECT_NE(Named(Layer("Patio interface"), BoostChips::ChipName(id)), nullptr) << id;
    Node* controls = Named(Layer("Living patio"), FieldControls::LayerName);
    ASSERT_NE(controls, nullptr);
    EXPECT_NE(controls, oldControls);
    EXPECT_EQ(controls->Parent(), Layer("Living patio"));
    EXPECT_EQ(TextOf(Kid(Named(controls, FieldControls::PriceName(0)), "Text")),
              Format::Number(game->Model()->CatCost(0)));
    EXPECT_EQ(game->OpenMenu(), "help") << "the open menu comes back over the new screen";
    game->Open("");
    Frame(0.016f);
    Node* shield = Named(Layer("Patio interface"), BoostChips::ChipName("shield"));
    EXPECT_TRUE(Shown(shield));
    const float first = shield->scale.x;
    // Half a second is longer than a whole pop-in, so any animation would have changed the scale
    // by then.
    for (int i = 0; i < 10; ++i) Frame(0.05f);
    EXPECT_EQ(shield->scale.x, first) << "already running: no pop-in";
    // The new HUD follows the state.
    S().fish = 4321;
    Refresh();
    EXPECT_EQ(TextOf(Kid(Named(Layer("HUD"), "Fish pill"), "Text")), "4.321");
}

}  // namespace
}  // namespace Zorvello
