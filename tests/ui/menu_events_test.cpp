/*
 * Builds the events menu from a prepared game state and checks its four cards: rivals, truce,
 * guard and wheel. Tests set rivals, end times, gems or the spin time through `S()`, build or
 * refresh the menu, then look up nodes by name and compare their place, text and sprite. Taps go
 * the other way, from a node to the state. `Refresh()` updates the nodes in place until the number
 * of present rivals changes; then the menu is built anew and `panel` must be taken again. Video
 * rewards arrive through callbacks that the tests call by hand.
 */
#include <gtest/gtest.h>

#include "menu_support.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// Cards are looked up in `panel` at each call, so they follow it when a test builds the menu
// again. Portraits and pips are found by the rival's id, which lets a copy of a rival serve for
// lookups while the one in the state changes.
class EventsMenuTest : public MenuTest {
protected:
    Rival& AddRival(int state = RivalLoitering) {
        Rival r;
        // A fresh id for each rival keeps the node names apart, since portraits and pips are named
        // after it.
        r.id = ++S().sequence;
        r.state = state;
        r.x = 160;
        r.y = 250;
        return S().rivals.Add(r);
    }
    float BuildEvents() { return Build("events"); }
    Node* RivalsCard() { return Kid(panel, "Rivals card"); }
    Node* TruceCard() { return Kid(panel, "Truce card"); }
    Node* GuardCard() { return Kid(panel, "Guard card"); }
    Node* WheelCard() { return Kid(panel, "Wheel card"); }
    Node* Portrait(const Rival& r) { return Kid(RivalsCard(), NodeName("Rival", r.id)); }
    Node* Pip(const Rival& r, int p) {
        // The rival's id goes into the name before the pip's number, so equal pips of two rivals
        // stay distinct.
        return Kid(RivalsCard(), NodeName(NodeName("Rival", r.id) + " hit", p));
    }
    // The portraits of the rivals still in the alley, in the model's order.
    std::vector<Node*> Portraits() {
        std::vector<Node*> found;
        // A portrait missing from the menu goes in as null, so the list's length follows the state
        // and not the nodes. `ExpectRect` then reports the null.
        for (const Rival& r : S().rivals)
            if (r.state != RivalFleeing) found.push_back(Portrait(r));
        return found;
    }
    void ExpectRect(const Node* n, float x, float y, float w, float h, const std::string& what) {
        // A fatal assertion in a helper ends only the helper: a missing node is reported once and
        // the calling test carries on.
        ASSERT_NE(n, nullptr) << what;
        const Host::RectF r = Layout(n);
        EXPECT_NEAR(r.x, x, 0.01) << what;
        EXPECT_NEAR(r.y, y, 0.01) << what;
        EXPECT_NEAR(r.w, w, 0.01) << what;
        EXPECT_NEAR(r.h, h, 0.01) << what;
    }
};

TEST_F(EventsMenuTest, TheRivalsCardGrowsByRowsOfTwoPresentRivals) {
    struct Case {
        int present;
        int fleeing;
        float rows;  // S
    };
    // Two rivals share a row of 160 and an empty alley still takes one row, so 0 and 1 give 160
    // while 3 and 4 give 320. Rivals in flight are added to show that they get no place.
    for (const Case& c : {Case{0, 0, 160}, Case{1, 1, 160}, Case{3, 1, 320}, Case{4, 0, 320}}) {
        S().rivals.clear();
        for (int i = 0; i < c.present; ++i) AddRival();
        for (int i = 0; i < c.fleeing; ++i) AddRival(RivalFleeing);
        // The height of the rivals card, from which the cards below are placed: 340 with one row
        // puts the truce card at 364, and 500 with two rows puts it at 524.
        const float a = c.rows + 180;
        const std::string what = std::to_string(c.present) + " present rivals";

        const float height = BuildEvents();
        EXPECT_TRUE(
            RowsFollowAndFit({Row(RivalsCard(), "Rivals card"), Row(TruceCard(), "Truce card"),
                              Row(GuardCard(), "Guard card"), Row(WheelCard(), "Wheel card")},
                             height))
            << what;
        ExpectRect(RivalsCard(), 25, 8, 790, a, what);
        const std::vector<Node*> portraits = Portraits();
        ASSERT_EQ(portraits.size(), static_cast<std::size_t>(c.present)) << what;
        for (int i = 0; i < c.present; ++i) {
            // Even positions go left and odd ones right, with a new row after each pair: the third
            // rival (i = 2) sits at x 28, y 176.
            ExpectRect(portraits[static_cast<std::size_t>(i)], i % 2 == 0 ? 28 : 423,
                       16 + 160 * static_cast<float>(i / 2), 140, 140, what);
        }
        for (const Rival& r : S().rivals) {
            EXPECT_EQ(Portrait(r) != nullptr, r.state != RivalFleeing) << what;
            for (int p = 0; p < 5; ++p)
                EXPECT_EQ(Pip(r, p) != nullptr, r.state != RivalFleeing) << what << " pip " << p;
        }
        EXPECT_EQ(Kid(RivalsCard(), "ui16/shield-big") != nullptr, c.present == 0) << what;
        const Node* divider = Kid(RivalsCard(), "Divider");
        // The divider separates the two columns, so it appears only once a second rival fills the
        // right one, and it grows with the rows.
        EXPECT_EQ(divider != nullptr, c.present > 1) << what;
        if (divider) ExpectRect(divider, 420, 20, 3, c.rows - 20, what);
        // The counter sits 6 lower when the alley is empty and the shield takes the portraits'
        // place: 170 instead of 164.
        const float b = c.present > 0 ? c.rows + 4 : c.rows + 10;
        ExpectRect(Kid(RivalsCard(), "ui16/counter-pill"), 330, b, 182, 64, what);
        ExpectRect(TruceCard(), 25, a + 24, 790, 284, what);
        ExpectRect(GuardCard(), 20, a + 324, 802, 330, what);
        ExpectRect(WheelCard(), 25, a + 670, 790, 193, what);

        const Node* calm = Kid(RivalsCard(), "Calm");
        EXPECT_EQ(calm != nullptr, c.present == 0) << what;
        if (calm) {
            EXPECT_EQ(TextOf(calm), "El callejón está tranquilo");
        }
        EXPECT_EQ(TextOf(Kid(RivalsCard(), "Rival count")), std::to_string(c.present) + " / 5")
            << what;
        EXPECT_EQ(TextOf(Kid(RivalsCard(), "Rival hint")), "Toca cada rival 5 veces");
    }
}

TEST_F(EventsMenuTest, TapsOnAPortraitEmptyItsPipsAndTheLastOneRebuildsTheMenuWithoutIt) {
    // A copy is enough, as only its id is used to find nodes; the hits are counted on the rival in
    // the state.
    const Rival rival = AddRival();
    Open("events");
    Node* portrait = Portrait(rival);
    for (int tap = 1; tap <= 4; ++tap) {
        S().time += 0.2;  // taps on a rival count a little apart
        TapOn(portrait);
        Refresh();
        for (int p = 0; p < 5; ++p) {
            // Pips empty from the last to the first: after tap 1 pips 0 to 3 are still full, after
            // tap 4 only pip 0 is. `portrait` stays usable throughout because the number of
            // present rivals has not changed.
            EXPECT_TRUE(Shows(Pip(rival, p), p < 5 - tap ? "ui16/pip-hit" : "ui16/pip-empty"))
                << "tap " << tap << " pip " << p;
        }
    }
    // The hint about hiding needs at least one cat to hide, so one is added if the state has none.
    if (S().helpers.empty()) S().helpers.Add(Helper{});
    S().helpers[0].hidden = true;
    Refresh();
    EXPECT_EQ(TextOf(Kid(RivalsCard(), "Rival hint")), "Tus gatos se esconden");

    S().time += 0.2;
    TapOn(portrait);
    // The fifth hit makes the rival flee but leaves it in the list, so the menu has to judge by
    // state and not by the list's length.
    EXPECT_EQ(S().rivals[0].state, RivalFleeing);
    Refresh();  // the count of present rivals dropped: the menu is built again
    EXPECT_EQ(game->OpenMenu(), "events");
    panel = MenuContent();
    EXPECT_EQ(Portrait(rival), nullptr);
    EXPECT_EQ(TextOf(Kid(RivalsCard(), "Calm")), "El callejón está tranquilo");
}

TEST_F(EventsMenuTest, GemButtonsAreCentredWithoutVideosAndSitAboveTheVideoButtonWithThem) {
    NoVideos();
    BuildEvents();
    // A lone button is centred in its card's height: (284 - 103) / 2 = 90.5 for the truce and
    // 113.5 for the guard.
    ExpectRect(Kid(TruceCard(), "Truce gems"), 505, (284 - 103) / 2.0f, 265, 103, "truce");
    ExpectRect(Kid(GuardCard(), "Guard gems"), 514, (330 - 103) / 2.0f, 265, 103, "guard");
    EXPECT_EQ(Kid(TruceCard(), "Truce video"), nullptr);
    EXPECT_EQ(Kid(GuardCard(), "Guard video"), nullptr);
    EXPECT_EQ(Texts(Kid(TruceCard(), "Truce gems")), (std::vector<std::string>{"1 h", "20"}));
    EXPECT_EQ(Texts(Kid(GuardCard(), "Guard gems")), (std::vector<std::string>{"1 h", "30"}));

    Videos();
    BuildEvents();
    // With videos the gem button moves up and the video button follows 15 below it: 29 + 103 + 15
    // = 147, and for the guard 36 + 103 + 15 = 154.
    ExpectRect(Kid(TruceCard(), "Truce gems"), 505, 29, 265, 103, "truce");
    ExpectRect(Kid(TruceCard(), "Truce video"), 505, 147, 265, 110, "truce video");
    ExpectRect(Kid(GuardCard(), "Guard gems"), 514, 36, 265, 103, "guard");
    ExpectRect(Kid(GuardCard(), "Guard video"), 514, 154, 265, 110, "guard video");
    EXPECT_EQ(Texts(Kid(GuardCard(), "Guard video")),
              std::vector<std::string>{"15 min\nVer video"});
}

TEST_F(EventsMenuTest, AProtectionCardShowsItsCountdownAndWhetherTheGemsSuffice) {
    struct Case {
        double left;  // seconds of truce (and guard) still to run
        int gems;
        float fill;
    };
    // The ring shows the share of one hour, capped at full: 1800 s gives 0.5 and 5400 s gives 1.
    // An end time now or in the past counts as not running, while half a second left still does.
    // The gem counts lie on and just below the prices: 19 and 20 for the truce, 29 and 30 for the
    // guard.
    for (const Case& c : {Case{0, 35, 0}, Case{-5, 19, 0}, Case{1800, 20, 0.5f}, Case{5400, 29, 1},
                          Case{0.5, 30, 0.5f / 3600}}) {
        S().shieldUntil = S().time + c.left;
        S().guardUntil = S().time + c.left;
        S().gems = c.gems;
        BuildEvents();
        const bool active = c.left > 0;
        for (const bool guard : {false, true}) {
            const std::string what = (guard ? "guard, " : "truce, ") + std::to_string(c.left);
            Node* card = guard ? GuardCard() : TruceCard();
            EXPECT_TRUE(Shows(card, active ? "ui16/card-active" : "ui16/card")) << what;
            EXPECT_EQ(Shown(Kid(card, "ui16/badge")), active) << what;
            Node* ring = Kid(card, "Ring");
            EXPECT_EQ(Shown(ring), active) << what;
            if (active) {
                EXPECT_NEAR(ring->Find("Ring fill")->image->fillAmount, c.fill, 1e-6) << what;
                EXPECT_EQ(ring->Find("Ring time")->text->value,
                          Format::Short(static_cast<float>(c.left)));
            }
            const int price = guard ? 30 : 20;
            EXPECT_TRUE(Shows(Kid(card, guard ? "Guard gems" : "Truce gems"),
                              c.gems < price ? "ui16/btn-grey" : "ui16/btn-gem"))
                << what << ", " << c.gems << " gems";
        }
    }
}

TEST_F(EventsMenuTest, TheGemButtonBuysAnHourAndALackOfGemsChangesNothing) {
    S().gems = 45;
    S().shieldUntil = S().time + 3000;  // running: the hour is added to its end
    BuildEvents();
    TapOn(Kid(TruceCard(), "Truce gems"));
    EXPECT_EQ(S().gems, 25);
    // The purchase extends from the old end and not from now: 3000 s left plus 3600 makes 6600.
    // Counting from now would cost the player the time still running.
    EXPECT_DOUBLE_EQ(S().shieldUntil, S().time + 6600);
    Refresh();
    EXPECT_FLOAT_EQ(Kid(TruceCard(), "Ring")->Find("Ring fill")->image->fillAmount, 1)
        << "over an hour";

    TapOn(Kid(GuardCard(), "Guard gems"));  // 25 < 30
    EXPECT_EQ(S().gems, 25);
    // The refused purchase must leave the guard off as well as the gems untouched.
    EXPECT_LE(S().guardUntil, S().time);
    Refresh();
    EXPECT_TRUE(Shows(Kid(GuardCard(), "Guard gems"), "ui16/btn-grey"));
}

TEST_F(EventsMenuTest, AWatchedVideoGrantsFifteenMinutesOnceAndSavesAtOnce) {
    for (const bool guard : {false, true}) {
        Videos();
        BuildEvents();
        const double before = guard ? S().guardUntil : S().shieldUntil;
        // Showing the video grants nothing yet; the time is added by the `earned` callback alone.
        TapOn(guard ? Kid(GuardCard(), "Guard video") : Kid(TruceCard(), "Truce video"));
        ASSERT_EQ(videos->shown.size(), 1u);
        EXPECT_EQ(videos->shown[0].placement, guard ? "guard" : "truce");
        EXPECT_DOUBLE_EQ(guard ? S().guardUntil : S().shieldUntil, before) << "not before earned";

        videos->shown[0].earned();
        const double until = guard ? S().guardUntil : S().shieldUntil;
        // Fifteen minutes are added to a running protection's end, or to the present time if it
        // has already run out.
        EXPECT_DOUBLE_EQ(until, std::max(before, S().time) + 900);
        // The save is read before `closed()` is called, so the reward is stored even if the game
        // ends while the video is still on screen.
        const GameState saved = SavedState();
        EXPECT_DOUBLE_EQ(guard ? saved.guardUntil : saved.shieldUntil, until);
        videos->shown[0].earned();
        EXPECT_DOUBLE_EQ(guard ? S().guardUntil : S().shieldUntil, until) << "a second earned";
        videos->shown[0].closed();
    }
}

TEST_F(EventsMenuTest, AVideoThatIsNotReadyWhenTheMenuIsBuiltIgnoresTaps) {
    // Only the guard's video is ready here. The truce button is built all the same, but it must
    // not ask for a video.
    Videos({"guard"});
    BuildEvents();
    TapOn(Kid(TruceCard(), "Truce video"));
    EXPECT_TRUE(videos->shown.empty());
    videos->readyFor.push_back("truce");  // loaded later: the built button stays as it was
    TapOn(Kid(TruceCard(), "Truce video"));
    EXPECT_TRUE(videos->shown.empty());
    // Readiness is read when the menu is built, so a new build is what brings the button to life.
    BuildEvents();
    TapOn(Kid(TruceCard(), "Truce video"));
    EXPECT_EQ(videos->shown.size(), 1u);
}

TEST_F(EventsMenuTest, TheWheelCardSaysWhenTheNextFreeSpinIsDueAndOpensTheWheel) {
    struct Case {
        double dueIn;
        int pending;
        std::string text;
    };
    // "GRATIS" needs both a due time that has come and no reward waiting, which -1 stands for. In
    // the last case the spin is due but reward 2 is pending, so the card shows the formatted time
    // instead.
    for (const Case& c :
         {Case{0, -1, "GRATIS"}, Case{-10, -1, "GRATIS"}, Case{3700, -1, Format::Duration(3700.0)},
          Case{-10, 2, Format::Duration(-10.0)}}) {
        S().wheelAt = S().time + c.dueIn;
        S().wheelReward = c.pending;
        BuildEvents();
        EXPECT_EQ(Texts(WheelCard()), std::vector<std::string>{"Ruleta diaria"});
        EXPECT_EQ(TextOf(Kid(WheelCard(), "Next spin")), c.text) << c.dueIn;
    }
    TapOn(WheelCard());
    EXPECT_EQ(game->OpenMenu(), "wheel");
}

}  // namespace
}  // namespace Zorvello
