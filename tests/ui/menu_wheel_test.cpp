/*
 * Drives the wheel menu in a running game and compares three things: the model's wheel state, the
 * menu's own record of the spin, and the nodes the player sees. A test sets the game state first,
 * builds the menu or opens it in the sheet, taps through the canvas, then runs frames or refresh
 * actions before reading the result. The model's wheelReward holds the prize from the tap until it
 * is granted and is negative otherwise, while the menu's PendingPrize lasts until the prize has
 * been announced. Video settings and upgrades are set before a build, because the checks read what
 * that build made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "menu_support.h"
#include "model/queries.h"
#include "model/tables.h"
#include "presentation/format.h"
#include "ui/menu_wheel.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// The accessors search the current panel by name at each call, so they stay valid after a rebuild.
// A node pointer kept in a test does not: it dies with the panel that held it.
class WheelMenuTest : public MenuTest {
protected:
    float BuildWheel() { return Build("wheel"); }
    // The cast is unchecked and holds only for the name "wheel". MenuFor hands back the same menu
    // object across closing and opening, which is how a pending prize survives without nodes.
    WheelMenu& Wheel() { return static_cast<WheelMenu&>(game->MenuSheet().MenuFor("wheel")); }
    Node* SpinButton() { return Kid(panel, "Spin"); }
    Node* ExtraButton() { return Kid(panel, "Extra spin"); }
    std::string Badge() { return TextOf(Kid(Kid(SpinButton(), "ui16/badge"), "Next spin")); }
    Node* ToastBox() { return Kid(panel, "Wheel toast"); }
    std::string Toast() { return TextOf(Kid(ToastBox(), "Text")); }
    Node* Legend(int i) { return Kid(panel, NodeName("Legend", i)); }
    // Game frames: the model ticks, the disc turns, the refresh actions run every 0.2 s.
    void Play(float seconds) {
        // Runs whole frames of 0.05 s, so it can pass the asked time by up to a frame.
        for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
    }
};

TEST_F(WheelMenuTest, TheExtraSpinButtonAndItsRoomExistOnlyWithVideos) {
    // The buttons, then the legend two chips a row, each row below the one before.
    const auto rows = [this](bool videos) {
        // Only the even chips stand for their rows, 0, 2, 4 and 6; the odd ones are checked
        // against their left neighbour further down.
        std::vector<MenuRow> rows{Row(SpinButton(), "Spin")};
        if (videos) rows.push_back(Row(ExtraButton(), "Extra spin"));
        for (int i = 0; i < 8; i += 2) rows.push_back(Row(Legend(i), NodeName("Legend", i)));
        return rows;
    };
    NoVideos();
    float height = BuildWheel();
    EXPECT_EQ(ExtraButton(), nullptr);
    EXPECT_TRUE(RowsFollowAndFit(rows(false), height));

    Videos();
    height = BuildWheel();
    ASSERT_NE(ExtraButton(), nullptr);
    EXPECT_EQ(Texts(ExtraButton()), std::vector<std::string>{"Giro extra"});
    EXPECT_TRUE(RowsFollowAndFit(rows(true), height));
    EXPECT_EQ(Legend(8), nullptr);
    for (int i = 0; i < 8; ++i) {
        ASSERT_NE(Legend(i), nullptr) << i;
        EXPECT_TRUE(Shows(Legend(i), "ui16/legend-chip"));
        if (i % 2 == 0) continue;
        // The second chip of a row beside the first, at its height.
        const Host::RectF left = Layout(Legend(i - 1)), right = Layout(Legend(i));
        EXPECT_EQ(right.y, left.y) << i;
        EXPECT_GE(right.x, left.x + left.w) << i;
    }
    // Texts looks only at direct children, so the labels inside the buttons and the toast stay out
    // and the list holds the legend alone.
    const std::vector<std::string> legend = Texts(panel);
    EXPECT_EQ(legend.front(), "Velocidad ×1.5 · 10 min");
    EXPECT_EQ(legend.back(), "Pancha barre · 2 min");
    const Node* disc = Kid(Kid(panel, "Wheel"), "Disc");
    EXPECT_EQ(Texts(disc), (std::vector<std::string>{"×1.5", "×2", "×3", "Sin\nrivales",
                                                     "Guardiana", "Traje", "×2", "Barre"}));
}

TEST_F(WheelMenuTest, AFreeSpinTurnsTheDiscToThePrizeAndAnnouncesItOnceGranted) {
    S().wheelAt = S().time;  // due now
    BuildWheel();
    EXPECT_EQ(Badge(), "GRATIS");
    EXPECT_TRUE(Shows(SpinButton(), "ui16/btn-terracotta"));

    TapOn(SpinButton());
    const int prize = S().wheelReward;
    ASSERT_GE(prize, 0) << "the model picked a prize";
    EXPECT_EQ(Wheel().PendingPrize(), prize);
    // Five full turns, then 45 degrees for each of the eight prizes: prize 3 aims at 1935. The
    // disc may stop up to 14 degrees to either side, which is less than half a sector (22.5), so
    // it still points at the right prize.
    EXPECT_NEAR(Wheel().SpinTarget(), 1800 + 45 * prize, 14.0001);
    // The badge and the button's sprite are written by the refresh actions, so these must run
    // before the two are read.
    Refresh();
    EXPECT_EQ(Badge(), "…");
    EXPECT_TRUE(Shows(SpinButton(), "ui16/btn-grey"));

    // A second tap during the spin does nothing.
    const float target = Wheel().SpinTarget();
    const double next = S().wheelAt;
    TapOn(SpinButton());
    EXPECT_FLOAT_EQ(Wheel().SpinTarget(), target);
    EXPECT_EQ(S().wheelReward, prize);
    EXPECT_DOUBLE_EQ(S().wheelAt, next);

    Play(1);
    Node* disc = Kid(Kid(panel, "Wheel"), "Disc");
    EXPECT_GT(disc->rotation, 0);
    EXPECT_LT(disc->rotation, target) << "half way through a 2 s spin";
    EXPECT_FALSE(Shown(ToastBox()));
    // With the second already played this makes about 2.6 s, past the grant but still inside the
    // toast's 3 s.
    Play(1.6f);  // the model grants the prize about 2 s after the spin
    ASSERT_LT(S().wheelReward, 0);
    EXPECT_FLOAT_EQ(disc->rotation, target);
    EXPECT_EQ(Wheel().PendingPrize(), -1);
    EXPECT_TRUE(Shown(ToastBox()));
    // Prize 5 is the outfit. The toast names it when lastReward holds something other than the
    // generic label; otherwise it reads like the legend.
    const std::string expected =
        prize == 5 && S().lastReward != PurroModel::WheelRewards[5]
            ? "Traje nuevo: " + S().lastReward
            : WheelMenu::PrizeText(prize, WheelPrizeLength(*game->Model(), prize));
    EXPECT_EQ(Toast(), expected);
    Refresh();
    EXPECT_EQ(Badge(), Format::Duration(S().wheelAt - S().time));
    Play(3.1f);
    EXPECT_FALSE(Shown(ToastBox())) << "the toast shows for 3 s of game time";
}

TEST_F(WheelMenuTest, TheToastNamesAWonOutfitOrTheLegend) {
    struct Case {
        int prize;
        std::string lastReward;
        double seconds;
        std::string toast;
    };
    // For prize 5 the generic label and an empty name both give the plain "Traje nuevo". For the
    // other prizes lastReward is ignored, as the "x" shows, and the seconds are spelled out: 144
    // becomes 2 min 24 s.
    const std::string outfitPrize(PurroModel::WheelRewards[5]);
    for (const Case& c : {Case{5, "Gorro de pirata", 0, "Traje nuevo: Gorro de pirata"},
                          Case{5, outfitPrize, 0, "Traje nuevo"}, Case{5, "", 0, "Traje nuevo"},
                          Case{3, "Sin rivales", 1800, "Sin rivales · 30 min"},
                          Case{0, "x", 600, "Velocidad ×1.5 · 10 min"},
                          Case{7, "x", 144, "Pancha barre · 2 min 24 s"}}) {
        EXPECT_EQ(WheelMenu::Toast(c.prize, c.lastReward, c.seconds), c.toast)
            << c.prize << " " << c.lastReward;
    }
}

// The legend says how long each prize lasts as the model grants it: longer with "Bonos largos".
TEST_F(WheelMenuTest, TheLegendShowsHowLongEachPrizeLastsNow) {
    BuildWheel();
    EXPECT_EQ(Texts(panel),
              (std::vector<std::string>{"Velocidad ×1.5 · 10 min", "Peces ×2 · 10 min",
                                        "Lluvia de cajas ×3 · 5 s", "Sin rivales · 30 min",
                                        "Pancha guardiana · 30 min", "Traje nuevo",
                                        "Suministro ×2 · 10 min", "Pancha barre · 2 min"}));
    // One level makes the boosts last a fifth longer: 10 min becomes 12, 5 s becomes 6, and 120 s
    // becomes 144. The two prizes of 30 min keep their length.
    S().upgrades[TrackLongBoosts] = 1;
    BuildWheel();
    EXPECT_EQ(Texts(panel),
              (std::vector<std::string>{"Velocidad ×1.5 · 12 min", "Peces ×2 · 12 min",
                                        "Lluvia de cajas ×3 · 6 s", "Sin rivales · 30 min",
                                        "Pancha guardiana · 30 min", "Traje nuevo",
                                        "Suministro ×2 · 12 min", "Pancha barre · 2 min 24 s"}));
    // Ties the texts to the model's own lengths, rounded to whole seconds. It relies on the legend
    // being in prize order, and skips the outfit, which has no duration.
    for (int prize = 0; prize < 8; ++prize) {
        if (prize == PurroModel::WheelOutfit) continue;
        EXPECT_NE(Texts(panel)[static_cast<std::size_t>(prize)].find(
                      Format::Elapsed(std::round(WheelPrizeLength(*game->Model(), prize)))),
                  std::string::npos)
            << prize;
    }
}

TEST_F(WheelMenuTest, WithReducedMotionTheDiscStandsAtItsFinalAngleAtOnce) {
    S().reducedMotion = true;
    BuildWheel();
    TapOn(SpinButton());
    ASSERT_GE(S().wheelReward, 0);
    Frame(0.016f);
    EXPECT_FLOAT_EQ(Kid(Kid(panel, "Wheel"), "Disc")->rotation, Wheel().SpinTarget());
    EXPECT_GE(Wheel().PendingPrize(), 0) << "the toast still waits for the grant";
}

TEST_F(WheelMenuTest, AnExtraSpinForAVideoLeavesTheFreeSpinCountdownAndSavesAtOnce) {
    Videos();
    S().wheelAt = S().time + 5000;
    BuildWheel();
    const std::string countdown = Badge();
    EXPECT_EQ(countdown, Format::Duration(5000.0));
    TapOn(SpinButton());
    EXPECT_LT(S().wheelReward, 0) << "the free spin is not due";

    TapOn(ExtraButton());
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0].placement, "wheel");
    videos->shown[0].earned();
    const int prize = S().wheelReward;
    ASSERT_GE(prize, 0);
    EXPECT_EQ(Wheel().PendingPrize(), prize);
    // No frame has run since wheelAt was set, so the exact comparison holds.
    EXPECT_DOUBLE_EQ(S().wheelAt, S().time + 5000);
    // Read back from the save file with no frame in between, so the prize was written during the
    // earned callback itself.
    EXPECT_EQ(SavedState().wheelReward, prize);
    const float target = Wheel().SpinTarget();
    // A provider that reports the same video twice must not yield a second prize or restart the
    // spin.
    videos->shown[0].earned();
    EXPECT_EQ(S().wheelReward, prize);
    EXPECT_FLOAT_EQ(Wheel().SpinTarget(), target);
}

TEST_F(WheelMenuTest, AnExtraSpinVideoNotReadyWhenBuiltIgnoresTaps) {
    // A provider is attached, so the button exists, but the "wheel" placement has no loaded video.
    Videos({"boost"});
    BuildWheel();
    TapOn(ExtraButton());
    EXPECT_TRUE(videos->shown.empty());
}

TEST_F(WheelMenuTest, AMenuClosedDuringTheSpinAnnouncesThePrizeWhenTheWheelOpensAgain) {
    Open("wheel");
    TapOn(SpinButton());
    const int prize = S().wheelReward;
    ASSERT_GE(prize, 0);
    const float target = Wheel().SpinTarget();
    game->Open("");
    Play(1);
    Open("wheel");  // reopened during the spin: the same animation goes on
    EXPECT_FLOAT_EQ(Wheel().SpinTarget(), target);
    game->Open("");
    Play(2);
    ASSERT_LT(S().wheelReward, 0);
    EXPECT_EQ(Wheel().PendingPrize(), prize) << "not announced while the wheel is closed";

    // Opening after the grant puts the disc back to rest and hands the prize to the toast, which
    // the next frame shows.
    Open("wheel");
    EXPECT_FLOAT_EQ(Wheel().SpinTarget(), 0) << "at rest again";
    EXPECT_EQ(Wheel().PendingPrize(), -1);
    Frame(0.016f);
    EXPECT_TRUE(Shown(ToastBox()));
}

}  // namespace
}  // namespace Zorvello
