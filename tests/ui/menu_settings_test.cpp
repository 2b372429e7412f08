// The settings and the help.

#include <gtest/gtest.h>

#include "host/version.h"
#include "menu_support.h"

namespace Zorvello {
namespace {

// Builds the settings or the help and finds each switch by its English role, which names both the
// card and the toggle inside it. The order of Roles is what the indices given to Switch refer to,
// so the cases below must keep to it.
class SettingsMenuTest : public MenuTest {
protected:
    float BuildSettings() { return Build("settings"); }
    float BuildHelp() { return Build("help"); }
    static constexpr const char* Roles[] = {"Sound", "Vibration", "Reduced motion"};
    Node* Switch(std::size_t i) {
        return Kid(Kid(panel, std::string(Roles[i]) + " card"), std::string(Roles[i]) + " toggle");
    }
};

TEST_F(SettingsMenuTest, EachSwitchFlipsItsSettingAndSavesAtOnce) {
    struct Case {
        std::size_t index;
        std::string label;
        // A pointer to member lets one loop read the same setting from the live state and from the
        // saved one.
        bool GameState::*field;
    };
    const Case cases[] = {{0, "Sonido", &GameState::sound},
                          {1, "Vibración", &GameState::haptics},
                          {2, "Movimiento reducido", &GameState::reducedMotion}};
    const float height = BuildSettings();
    // A switch's parent is its card, and it is the cards that make up the rows. The footer must
    // come last and still fit the height that Build returned.
    EXPECT_TRUE(RowsFollowAndFit(
        {Row(Switch(0)->Parent(), "Sound card"), Row(Switch(1)->Parent(), "Vibration card"),
         Row(Switch(2)->Parent(), "Reduced motion card"), Row(Kid(panel, "Open album"), "Album"),
         Row(Kid(panel, "Open outfits"), "Outfits"), Row(Kid(panel, "Open help"), "Help"),
         Row(Kid(panel, "Text"), "Footer")},
        height));
    for (const Case& c : cases) {
        ASSERT_NE(Switch(c.index), nullptr) << c.label;
        EXPECT_EQ(Texts(Switch(c.index)->Parent()), std::vector<std::string>{c.label});
        const bool initial = S().*c.field;
        EXPECT_TRUE(Shows(Switch(c.index), initial ? "ui16/btn-teal" : "ui16/btn-grey"));
        Node* knob = Kid(Switch(c.index), "Knob");
        // Positions are divided by the scale to compare in layout units: the knob sits at 92 when
        // on and at 6 when off.
        EXPECT_NEAR(knob->position.x / k(), initial ? 92 : 6, 0.01) << c.label;

        // Flips the setting and then flips it back, so both directions are tried whatever the
        // default is, and the next case starts from untouched settings.
        for (const bool expected : {!initial, initial}) {
            TapOn(Switch(c.index));
            EXPECT_EQ(S().*c.field, expected) << c.label;
            EXPECT_EQ(SavedState().*c.field, expected) << c.label << " is saved at once";
            // State and save are checked before this, as the tap alone must change them; the
            // sprite and the knob are checked after a refresh. The knob is the node found earlier,
            // so it has to be moved and not replaced.
            Refresh();
            EXPECT_TRUE(Shows(Switch(c.index), expected ? "ui16/btn-teal" : "ui16/btn-grey"));
            EXPECT_NEAR(knob->position.x / k(), expected ? 92 : 6, 0.01) << c.label;
        }
    }
}

TEST_F(SettingsMenuTest, TurningSoundOffSilencesTheSoundBankAtOnce) {
    BuildSettings();
    ASSERT_TRUE(game->Audio());
    EXPECT_TRUE(game->Audio()->Enabled());
    TapOn(Switch(0));
    // Read straight after the tap, with no refresh of the menu in between: the tap itself must
    // reach the sound bank.
    EXPECT_FALSE(game->Audio()->Enabled());
}

TEST_F(SettingsMenuTest, TheMenuButtonsOpenTheirMenusAndTheFooterNamesTheVersion) {
    const std::pair<std::string, std::string> buttons[] = {
        {"Álbum", "album"}, {"Trajes", "outfits"}, {"Cómo jugar", "help"}};
    for (std::size_t j = 0; j < 3; ++j) {
        // Opened anew each round, because the tap of the round before has led to another menu.
        Open("settings");
        Node* button = Kid(panel, "Open " + buttons[j].second);
        EXPECT_EQ(Texts(button), std::vector<std::string>{buttons[j].first});
        TapOn(button);
        EXPECT_EQ(game->OpenMenu(), buttons[j].second);
    }
    BuildSettings();
    // Texts lists only the text nodes directly under the given one. The labels of cards and
    // buttons are therefore absent here, and the footer is the single entry.
    EXPECT_EQ(Texts(panel),
              std::vector<std::string>{std::string("Binwhisk ") + Host::AppVersion() +
                                       " · El callejón sigue trabajando aunque cierres los menús"});
}

TEST_F(SettingsMenuTest, HelpOffersTheBoostVideoOnlyWhenVideosAreEnabled) {
    // Collects the cards anew at each call, since every build of the help makes its own nodes.
    const auto cards = [this] {
        std::vector<MenuRow> rows;
        for (const Node* card : Kids(panel, "ui16/card")) rows.push_back(Row(card, "Card"));
        return rows;
    };
    NoVideos();
    float height = BuildHelp();
    EXPECT_EQ(Kids(panel, "ui16/card").size(), 5u);
    EXPECT_EQ(Kid(panel, "Boost video"), nullptr);
    EXPECT_TRUE(RowsFollowAndFit(cards(), height));

    // Videos are enabled but none is ready, so the button is there and grey, and a tap shows
    // nothing. The next test has one ready.
    Videos({});
    height = BuildHelp();
    Node* boost = Kid(panel, "Boost video");
    ASSERT_NE(boost, nullptr);
    std::vector<MenuRow> rows = cards();
    rows.push_back(Row(boost, "Boost video"));
    EXPECT_TRUE(RowsFollowAndFit(rows, height)) << "the video's button after the cards";
    EXPECT_TRUE(Shows(boost, "ui16/btn-grey"));
    EXPECT_EQ(Texts(boost), std::vector<std::string>{"×2 peces · 30 s"});
    TapOn(boost);
    EXPECT_TRUE(videos->shown.empty()) << "not ready when the menu was built";
}

TEST_F(SettingsMenuTest, TheBoostVideoGrantsAFreshThirtySecondsOnceAndSavesAtOnce) {
    Videos();
    BuildHelp();
    TapOn(Kid(panel, "Boost video"));
    ASSERT_EQ(videos->shown.size(), 1u);
    EXPECT_EQ(videos->shown[0].placement, "boost");
    videos->shown[0].earned();
    EXPECT_DOUBLE_EQ(S().saleUntil, S().time + 30);
    // Both the grant and the save come with earned, before the video is closed, so a game ended
    // during the closing keeps its reward.
    EXPECT_DOUBLE_EQ(SavedState().saleUntil, S().saleUntil);
    videos->shown[0].earned();
    EXPECT_DOUBLE_EQ(S().saleUntil, S().time + 30) << "a second earned grants nothing";
    videos->shown[0].closed();

    // Twenty of the thirty seconds are left now. Adding up would give 50 from here, a restart
    // gives 30.
    S().time += 10;
    BuildHelp();
    TapOn(Kid(panel, "Boost video"));
    ASSERT_EQ(videos->shown.size(), 2u);
    videos->shown[1].earned();
    EXPECT_DOUBLE_EQ(S().saleUntil, S().time + 30) << "restarted, not added up";
}

TEST_F(SettingsMenuTest, TheSoundSwitchClicksOnlyWhenTheSoundIsOn) {
    Open("settings");
    // Counted where the mixer is asked to play, so a muted click counts as silent.
    int heard = 0;
    game->Audio()->Played = [&](std::string_view name) { heard += name == "click"; };
    ASSERT_NE(Switch(0), nullptr);
    ASSERT_TRUE(S().sound);
    // The new setting decides about the click: going off is silent and coming back on is heard.
    // The counter is not reset in between, so the 1 at the end is the total of both taps.
    TapOn(Switch(0));
    EXPECT_FALSE(S().sound);
    EXPECT_EQ(heard, 0) << "switching the sound off must not click";
    game->Audio()->Played = [&](std::string_view name) { heard += name == "click"; };
    TapOn(Switch(0));
    EXPECT_TRUE(S().sound);
    EXPECT_EQ(heard, 1) << "switching it on clicks";
}

}  // namespace
}  // namespace Zorvello
