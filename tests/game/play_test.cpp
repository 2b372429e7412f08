// A minute of play through the headless host: the player taps the can, boxes and junk through
// the field's pointer catcher, the cats work, fish come in, and the save in the data folder
// loads back into the same game. Screenshots of the alley are written on the way.

#include <gtest/gtest.h>

#include "field_taps.h"
#include "game_support.h"
#include "model/save_document.h"

namespace Zorvello {
namespace {

class PlayTest : public GameTest {
protected:
    void TapSomething(int turn) { Zorvello::TapSomething(*game, *app, turn); }
    void Shot(const std::string& name) {
        EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/" + name));
    }
};

TEST_F(PlayTest, AMinuteOfTappingTheAlleyEarnsFishAndTheSaveLoadsBackTheSameGame) {
    Start();
    Frame(0.016f);
    Shot("alley-start.png");
    const double fishAtStart = game->Model()->S.fish;
    int turn = 0;
    for (int frame = 0; game->Model()->S.time < 60; ++frame) {
        if (frame % 4 == 0) TapSomething(turn++);
        Frame(0.1f);
    }
    const GameState& s = game->Model()->S;
    EXPECT_GT(s.sold, 0);
    EXPECT_GT(s.fish, fishAtStart);
    EXPECT_FALSE(s.boxes.empty());
    Shot("alley-minute.png");

    // Quitting writes the save. A loaded game is the one written, with the claims of cats on
    // boxes and junk forgotten as every load does: the cats look for work afresh.
    game->Quit(*app);
    GameState before = game->Model()->S;
    before.savedUtc = utcNow;
    PurroModel expected(game->Model()->Catalog, before);
    game.reset();
    game = std::make_unique<PurroGame>(*app, [this] { return utcNow; });
    Start();
    EXPECT_EQ(SaveDocument(game->Model()->S), SaveDocument(expected.S));
    EXPECT_GT(game->Model()->S.fish, fishAtStart);

    // A rival fighting a cat while Pancha sweeps.
    game->Model()->TriggerPancha(30);
    ASSERT_TRUE(game->Model()->StartRival());
    Rival& r = game->Model()->S.rivals.back();
    Helper& cat = game->Model()->S.helpers[0];
    cat.fightUntil = game->Model()->S.time + 5;
    r.state = RivalFighting;
    r.x = cat.x + 30;
    r.y = cat.y;
    r.fightUntil = game->Model()->S.time + 5;
    game->Model()->S.panchaX = 90;
    game->Model()->S.panchaY = 330;
    game->AnimateAlley();
    game->Canvas()->Frame(realTime);
    Shot("alley-rival-pancha.png");
}

}  // namespace
}  // namespace Zorvello
