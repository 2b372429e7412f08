/*
 * Checks the market menu: the progress towards the goal, the button that moves the market, and the
 * art, names and multipliers of the present and next market. Tests write the sales, market and
 * wheel prize into the state, then Build or Refresh and read the texts and sprites back. A move
 * needs the goal met, no wheel prize pending and two taps within three seconds. It then closes the
 * menu, swaps the backdrop and writes the save.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "model/queries.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "shop_menu_support.h"

namespace Zorvello {
namespace {

class MarketMenuTest : public ShopMenuTest {
protected:
    std::string Text(std::string_view name) { return TextOf(Nth(c, name)); }
    std::string Remaining() { return Text("Remaining"); }
    Node* Move() { return Nth(c, "Move market"); }
    std::string MoveLabel() { return TextOf(Nth(Move(), "Text")); }
    // Plays the time through in frames of a tenth of a second, so that timers run as they do in
    // the game, and refreshes the menu once at the end. The loop depends on Frame advancing
    // realTime, and may overshoot the end by part of a frame.
    void Wait(double seconds) {
        for (double end = realTime + seconds; realTime < end;) Frame(0.1f);
        Refresh();
    }
};

TEST_F(MarketMenuTest, BeforeTheGoalTheButtonIsGreyAndCountsDown) {
    // Build gives the height before the widget scale is applied; fill widths further down are
    // multiplied by that scale by hand.
    EXPECT_EQ(Build("market"), 1290);
    EXPECT_EQ(game->MenuSheet().MenuRefreshes(), 1u);
    const double target = game->Model()->Target();
    Node* fill = Nth(c, "ui16/progress-fill");
    EXPECT_FALSE(fill->active);  // nothing sold yet
    EXPECT_EQ(Text("Progress"), "0 / " + Format::Number(target));
    EXPECT_EQ(Remaining(), "Faltan " + Format::Number(target));
    EXPECT_TRUE(Shows(Move(), "ui16/btn-grey"));
    EXPECT_FALSE(Move()->press->interactable);
    EXPECT_EQ(MoveLabel(), "Mudar mercado");
    EXPECT_FALSE(Nth(Move(), "Text")->text->outline);

    struct Case {
        double sold;
        float width;
    };
    // The full bar is 726 wide, so half the goal gives 363. Three times the goal stays at 726 and
    // does not run out of its frame, while a single sale already shows 70.
    for (const Case& t : {Case{1, 70}, Case{target / 2, 363}, Case{target * 3, 726}}) {
        s->sold = t.sold;
        Refresh();
        EXPECT_TRUE(fill->active);
        EXPECT_FLOAT_EQ(fill->size.x, game->Widgets().Scale() * t.width) << t.sold;
    }
    // One short of the goal is the last value that must still refuse: the tap neither moves the
    // market nor asks for a second one.
    s->sold = target - 1;
    Refresh();
    EXPECT_EQ(Remaining(), "Faltan 1");
    Tap(Move());
    EXPECT_EQ(s->market, 0);
    EXPECT_FALSE(game->Asking("market"));
}

TEST_F(MarketMenuTest, APendingWheelResultKeepsTheButtonGrey) {
    s->sold = game->Model()->Target();
    // Zero or more is a prize still to be granted and -1 is none. A pending one holds the move
    // back even with the goal met, which is why nothing is missing and the button is grey all the
    // same.
    s->wheelReward = 2;
    Build("market");
    EXPECT_EQ(Remaining(), "Faltan 0");
    EXPECT_TRUE(Shows(Move(), "ui16/btn-grey"));
    EXPECT_FALSE(Move()->press->interactable);
    s->wheelReward = -1;
    Refresh();
    EXPECT_EQ(Remaining(), "¡Meta cumplida!");
    EXPECT_TRUE(Shows(Move(), "ui16/btn-terracotta"));
    EXPECT_TRUE(Nth(Move(), "Text")->text->outline);
}

TEST_F(MarketMenuTest, ASecondTapWithinThreeSecondsMovesTheMarket) {
    s->sold = game->Model()->Target();
    s->gems = 77;
    s->sound = false;  // opened silently, as the test's own sounds go on
    game->Open("market");
    s->sound = true;
    Build("market");
    EXPECT_EQ(Text("Gems kept"), "77");
    // Puts coins in flight, without which finding no flights after the move would prove nothing.
    game->Model()->Currency(500, {160, 40}, true, false);
    Tap(Move());
    // The first tap only arms the button: the label changes and the market stays.
    EXPECT_EQ(MoveLabel(), "¿Seguro? Toca otra vez");
    EXPECT_EQ(s->market, 0);

    Wait(1);
    EXPECT_EQ(MoveLabel(), "¿Seguro? Toca otra vez");
    Tap(Move());
    EXPECT_EQ(s->market, 1);
    EXPECT_EQ(s->gems, 77);
    EXPECT_TRUE(game->OpenMenu().empty());
    EXPECT_EQ(game->Effects().Flights(), 0u) << "the coins of the market left are dropped";
    EXPECT_EQ(Layer("Backdrop")->image->sprite, game->Art().Get("terrains/courtyard"));
    // Written at once, not at the next ten seconds.
    std::ifstream in(SavePath());
    ASSERT_TRUE(in) << SavePath();
    EXPECT_EQ(nlohmann::json::parse(in).at("market"), 1);
}

TEST_F(MarketMenuTest, ASecondTapAfterThreeSecondsOnlyAsksAgain) {
    s->sold = game->Model()->Target();
    Build("market");
    Tap(Move());
    EXPECT_EQ(MoveLabel(), "¿Seguro? Toca otra vez");
    // Just past the three seconds. The label falls back without a tap, and the next tap counts as
    // a first one again.
    Wait(3.2);
    EXPECT_EQ(MoveLabel(), "Mudar mercado");
    Tap(Move());
    EXPECT_EQ(s->market, 0);
    EXPECT_EQ(MoveLabel(), "¿Seguro? Toca otra vez");
}

TEST_F(MarketMenuTest, MarketsFromTheFifthOnShowTheFifthsArtAndName) {
    struct Case {
        int market;
        std::string now, next, shopNow, shopNext;
    };
    // Markets count from 0, so the fifth is number 4, and art and names stop there: market 3 leads
    // on to 4, while 4, 7 and 120 show 4 on both sides.
    const Case cases[] = {
        {0, "Callejón", "Patio", "shops/market-0", "shops/market-1"},
        {3, "Barrio jardín", "Mansión", "shops/market-3", "shops/market-4"},
        {4, "Mansión", "Mansión", "shops/market-4", "shops/market-4"},
        {7, "Mansión", "Mansión", "shops/market-4", "shops/market-4"},
        {119, "Mansión", "Mansión", "shops/market-4", "shops/market-4"},
        {120, "Mansión", "Mansión", "shops/market-4", "shops/market-4"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.market);
        s->market = t.market;
        Build("market");
        EXPECT_EQ(Text("Zone now"), t.now);
        EXPECT_EQ(Text("Zone next"), t.next);
        EXPECT_TRUE(Shows(Nth(c, "Shop now"), t.shopNow));
        EXPECT_NE(Nth(c, "Glow"), nullptr);
        EXPECT_TRUE(Shows(Nth(c, "Shop next"), t.shopNext));
        const PurroModel& model = *game->Model();
        EXPECT_EQ(Text("Multiplier now"), "×" + Format::Number(model.MarketMultiplier()));
        EXPECT_EQ(Text("Multiplier next"), "×" + Format::Number(NextMarketMultiplier(model)));
    }
    // The loop above takes its multipliers from the model, so it would follow a wrong formula;
    // these plain numbers pin it down. Market 1 gives ×4 and the next ×16, four times as much.
    s->market = 1;
    Build("market");
    EXPECT_EQ(Text("Multiplier now"), "×4");
    EXPECT_EQ(Text("Multiplier next"), "×16");
    // Past the cap the multiplier grows no more, and the menu does not promise it will.
    s->market = 120;
    Build("market");
    EXPECT_EQ(Text("Multiplier next"), Text("Multiplier now"));
}

}  // namespace
}  // namespace Zorvello
