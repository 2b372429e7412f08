#include <gtest/gtest.h>

#include "model/queries.h"
#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "shop_menu_support.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class UpgradesMenuTest : public ShopMenuTest {
protected:
    Node* Card(int n) { return Nth(c, UpgradeCardName(n)); }
    Node* Buy(int n) { return Nth(Card(n), UpgradeButtonName(n)); }
    std::string Title(int n) { return TextOf(Nth(Card(n), "Title")); }
    std::string Now(int n) { return TextOf(Nth(Card(n), "Now")); }
    std::string Next(int n) { return TextOf(Nth(Card(n), "Next")); }
    // Counts lit pips by sprite, each match adding one, so the result lies between 0 and 10
    // whatever the level is.
    int LitPips(int n) {
        int lit = 0;
        for (int i = 0; i < 10; ++i) lit += Shows(Nth(Card(n), NodeName("Pip", i)), "ui16/pip-on");
        return lit;
    }
};

TEST_F(UpgradesMenuTest, TheFirstMarketListsFiveTracksThenOneLockedCard) {
    const float height = Build("upgrades");
    EXPECT_EQ(game->MenuSheet().MenuRefreshes(), 5u);
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(Shows(Card(n), "ui16/card")) << n;
        EXPECT_NE(Buy(n), nullptr) << n;
    }
    // Claws, the first track of the second market, waits locked; the tracks after it are hidden.
    Node* locked = Card(TrackClaws);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Shows(locked, "ui16/card-locked"));
    EXPECT_EQ(Buy(TrackClaws), nullptr);
    for (int n = TrackTwinBoxes; n < UpgradeTracks; ++n) EXPECT_EQ(Card(n), nullptr) << n;
    EXPECT_EQ(TextOf(Nth(locked, "Title")), "Garras");
    EXPECT_EQ(TextOf(Nth(locked, "Opens in")), "Se abre en el mercado 2");
    EXPECT_EQ(Nth(locked, "ui16/up-claws")->image->color.a, Palette::Silhouette.a);
    EXPECT_EQ(Title(4), "Reproducción");
    // The cards follow each other, and the footer the locked card.
    std::vector<MenuRow> rows;
    for (int n = 0; n <= TrackClaws; ++n) rows.push_back(Row(Card(n), UpgradeCardName(n)));
    rows.push_back(Row(Nth(c, "ui16/finger"), "Hold hint"));
    EXPECT_TRUE(RowsFollowAndFit(rows, height));
    EXPECT_EQ(TextOf(Nth(c, "Hold hint")), "Mantén pulsado para comprar varias");
}

TEST_F(UpgradesMenuTest, WithEveryTrackOpenTheFooterFollowsTheNinthCard) {
    s->market = 4;
    const float height = Build("upgrades");
    EXPECT_EQ(game->MenuSheet().MenuRefreshes(), 9u);
    for (int n = 0; n < UpgradeTracks; ++n) EXPECT_TRUE(Shows(Card(n), "ui16/card")) << n;
    EXPECT_EQ(Title(8), "Golpe crítico");
    std::vector<MenuRow> rows;
    for (int n = 0; n < UpgradeTracks; ++n) rows.push_back(Row(Card(n), UpgradeCardName(n)));
    rows.push_back(Row(Nth(c, "ui16/finger"), "Hold hint"));
    EXPECT_TRUE(RowsFollowAndFit(rows, height));
}

TEST_F(UpgradesMenuTest, EffectTextsPerTrack) {
    struct Case {
        int track, level;
        std::string now, next;
    };
    // The second text is the effect one level further on. Track 4 stops growing at its cap: level
    // 24 gives 48% and then 50%, while level 25 asks for level 26 and still gets 50%. A track
    // number past the last one gives "0" rather than failing.
    const Case cases[] = {
        {0, 0, "1,0×", "1,1×"}, {0, 5, "1,5×", "1,6×"},   {1, 2, "+20%", "+30%"},
        {2, 0, "1", "2"},       {3, 0, "4,0 s", "3,5 s"}, {3, 10, "1,6 s", "1,5 s"},
        {4, 24, "48%", "50%"},  {4, 25, "50%", "50%"},    {5, 1, "+25%", "+50%"},
        {6, 3, "15%", "20%"},   {7, 2, "+40%", "+60%"},   {8, 4, "8%", "10%"},
        {9, 1, "0", "0"},  // no such track
    };
    for (const Case& t : cases) {
        EXPECT_EQ(UpgradeEffectText(t.track, t.level), t.now) << t.track << " at " << t.level;
        EXPECT_EQ(UpgradeEffectText(t.track, t.level + 1), t.next) << t.track << " at " << t.level;
    }
}

// A level that changes what a track does never reads as no change: where the usual precision
// rounds both sides alike, both get more decimals; every other card reads as before.
TEST_F(UpgradesMenuTest, ALevelThatChangesTheEffectNeverReadsAsNone) {
    struct Case {
        int track, level;
        std::string now, next;
    };
    const Case cases[] = {
        {3, 10, "1,6 s", "1,5 s"},    {3, 12, "1,43 s", "1,36 s"}, {3, 19, "1,04 s", "1,00 s"},
        {3, 29, "0,75 s", "0,73 s"},  {3, 33, "0,67 s", "0,66 s"}, {0, 5, "1,5×", "1,6×"},
        {4, 25, "50%", "50%"},  // the cap: no change to tell
    };
    for (const Case& t : cases) {
        const UpgradeEffectTexts texts = UpgradeEffectStep(t.track, t.level);
        EXPECT_EQ(texts.now, t.now) << t.track << " at " << t.level;
        EXPECT_EQ(texts.next, t.next) << t.track << " at " << t.level;
    }

    // Every track, every level up to its cap (or eighty): which steps needed more decimals.
    std::vector<std::pair<int, int>> finer;
    for (int track = 0; track < UpgradeTracks; ++track) {
        const int cap = PurroModel::UpgradeCap[static_cast<std::size_t>(track)];
        for (int level = 0; level < (cap > 0 ? cap : 80); ++level) {
            const UpgradeEffectTexts texts = UpgradeEffectStep(track, level);
            const std::string now = UpgradeEffectText(track, level);
            const std::string next = UpgradeEffectText(track, level + 1);
            if (now != next) {
                EXPECT_EQ(texts.now, now) << track << " at " << level;
                EXPECT_EQ(texts.next, next) << track << " at " << level;
                continue;
            }
            finer.emplace_back(track, level);
            EXPECT_NE(texts.now, texts.next) << track << " at " << level;
        }
    }
    ASSERT_GE(finer.size(), 10u);
    for (const auto& [track, level] : finer) EXPECT_EQ(track, 3) << "level " << level;
    EXPECT_EQ(finer.front(), std::make_pair(3, 12));

    // The card shows the step.
    s->upgrades[3] = 29;
    Build("upgrades");
    EXPECT_EQ(Now(3), "0,75 s");
    EXPECT_EQ(Next(3), "0,73 s");
}

// What a card says now and after the next level is what the model says the track does, for every
// track at every level up to its cap (or forty levels for the uncapped ones).
TEST_F(UpgradesMenuTest, EveryCardShowsTheModelsEffectBeforeAndAfterTheNextLevel) {
    s->market = 4;
    s->fish = 0;
    Build("upgrades");
    // The number a card shows: no sign, unit or "×", a decimal comma.
    const auto value = [](std::string text) {
        std::string digits;
        for (const char ch : text) {
            if ((ch >= '0' && ch <= '9') || ch == ',') digits += ch == ',' ? '.' : ch;
        }
        return std::stod(digits);
    };
    for (int track = 0; track < UpgradeTracks; ++track) {
        const int cap = PurroModel::UpgradeCap[static_cast<std::size_t>(track)];
        for (int level = 0; level <= (cap > 0 ? cap : 40); ++level) {
            s->upgrades[static_cast<std::size_t>(track)] = level;
            Refresh();
            EXPECT_NEAR(value(Now(track)), UpgradeEffect(track, level), 0.05)
                << Now(track) << ": track " << track << " at " << level;
            if (cap > 0 && level == cap) {
                EXPECT_EQ(Next(track), "MAX") << track;
            } else {
                EXPECT_NEAR(value(Next(track)), UpgradeEffect(track, level + 1), 0.05)
                    << Next(track) << ": track " << track << " at " << level;
            }
        }
    }
}

TEST_F(UpgradesMenuTest, PipsAndTitleFollowTheLevelInRoundsOfTen) {
    Build("upgrades");
    struct Case {
        int level, lit;
        std::string title;
    };
    // A full round keeps its ten pips: level 10 lights all of them, and level 11 starts again with
    // one. The title leaves the level out at 0 and 3 and carries it at 10 and 11.
    const Case cases[] = {{0, 0, "Velocidad"},
                          {3, 3, "Velocidad"},
                          {10, 10, "Velocidad · 10"},
                          {11, 1, "Velocidad · 11"}};
    for (const Case& t : cases) {
        s->upgrades[0] = t.level;
        Refresh();
        EXPECT_EQ(LitPips(0), t.lit) << t.level;
        EXPECT_EQ(Title(0), t.title);
        EXPECT_EQ(Now(0), UpgradeEffectText(0, t.level));
    }
}

TEST_F(UpgradesMenuTest, AMaxedTrackShowsMaxOnAGreyButtonThatIgnoresTaps) {
    // With this much fish the price cannot be what stops the purchase, so the cap alone is being
    // tested.
    s->fish = 1e12;
    s->upgrades[4] = PurroModel::UpgradeCap[4];
    Build("upgrades");
    Node* buy = Buy(4);
    EXPECT_TRUE(Shows(buy, "ui16/btn-grey"));
    EXPECT_FALSE(buy->press->interactable);
    EXPECT_FALSE(Nth(buy, "ui/fish")->active);
    EXPECT_EQ(Next(4), "MAX");
    Node* label = Nth(buy, "Text");
    EXPECT_EQ(TextOf(label), "MAX");
    EXPECT_EQ(label->text->alignment, Host::Align::MiddleCenter);
    // With the coin hidden the label starts at 20 and is centred; on a button that shows a price
    // it starts at 86, to the right of the coin.
    EXPECT_NEAR(BoxOf(label).x, 20, 0.01);
    Tap(buy);
    EXPECT_EQ(s->upgrades[4], PurroModel::UpgradeCap[4]);
    EXPECT_EQ(s->fish, 1e12);
    // An affordable open track beside it: terracotta, the price beside the coin.
    EXPECT_TRUE(Shows(Buy(0), "ui16/btn-terracotta"));
    EXPECT_EQ(TextOf(Nth(Buy(0), "Text")), Format::Number(game->Model()->UpgradeCost(0)));
    EXPECT_NEAR(BoxOf(Nth(Buy(0), "Text")).x, 86, 0.01);
}

TEST_F(UpgradesMenuTest, HoldingTheButtonBuysAgainAndAgainAndShowsEachPurchase) {
    s->fish = 1e9;
    Build("upgrades");
    Frame(0.02f);
    Node* buy = Buy(0);
    Node* label = Nth(buy, "Text");
    // The press position is taken from the node's screen rectangle, so the layout has to be up to
    // date first.
    game->Canvas()->LayOut();
    const Host::Vec2 at = buy->ScreenCenter();
    driver->Down(at);
    // Taken right after the press, before another frame runs, so the held times below count from
    // the press itself.
    const double downAt = realTime;
    int levels = 0;
    // Frames of 0.02 s each fire late by up to a frame; a sixth repeat is not due before 1.05 s.
    while (realTime - downAt < 1.04) {
        Frame(0.02f);
        const double held = realTime - downAt;
        const int now = s->upgrades[0];
        // The first repeat is due at 0.45 s. Checking only up to 0.43 s leaves a margin of one
        // 0.02 s frame.
        if (held < 0.43) {
            EXPECT_EQ(now, 0) << "before the first repeat, at " << held;
        }
        // Compared right after the frame that raised the level, so a label that caught up a frame
        // later would fail.
        if (now != levels) {
            // The purchase shows in the frame that made it.
            EXPECT_EQ(TextOf(label), Format::Number(game->Model()->UpgradeCost(0)));
            levels = now;
        }
    }
    // Repeats at 0.45 s and every 0.12 s after: five.
    EXPECT_EQ(s->upgrades[0], 5);
    // If the release also counted as a click, the level would go from 5 to 6.
    driver->Up(at);
    Frame(0.02f);
    EXPECT_EQ(s->upgrades[0], 5);  // no click on the release after a repeat
}

TEST_F(UpgradesMenuTest, AHeldButtonWithoutFishBuysNothing) {
    s->fish = 0;
    Build("upgrades");
    Frame(0.02f);
    Node* buy = Buy(0);
    EXPECT_TRUE(Shows(buy, "ui16/btn-grey"));
    game->Canvas()->LayOut();
    driver->Down(buy->ScreenCenter());
    // Fifty frames make one second, well past the first repeat at 0.45 s, so both the hold and the
    // release are covered.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    driver->Up(buy->ScreenCenter());
    EXPECT_EQ(s->upgrades[0], 0);
}

}  // namespace
}  // namespace Zorvello
