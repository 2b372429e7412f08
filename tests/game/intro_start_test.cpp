// Under the intro the game is held exactly until the title card starts to fade: no ticks and no
// saves before, the game running under the fading card after, and the intro's log ending there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_support.h"

namespace Zorvello {
namespace {

constexpr float Dt = 1.0f / 60;

std::vector<std::string> IntroLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.lines) {
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // the prefix.
        if (line.rfind("PURRO_INTRO", 0) == 0) lines.push_back(line);
    }
    return lines;
}

TEST_F(GameTest, TheIntroHoldsTheGameUntilTheTitleCardFades) {
    // Capturing begins before the start so that the intro's first lines are included.
    LogCapture log;
    game->Start(*app);
    ASSERT_TRUE(game->Intro());
    EXPECT_TRUE(PurroIntro::Playing);
    Frame(Dt);
    EXPECT_FALSE(game->Model());
    Frame(Dt);
    ASSERT_TRUE(game->Model()) << "built on the intro's second frame";
    EXPECT_TRUE(game->Held());
    EXPECT_EQ(game->LayerOrder(), -1);

    const double gameTime = game->Model()->S.time;
    // Back is pressed while the game is held and must have no effect: the menu is checked to be
    // closed after the release.
    game->Back(*app);
    // Two frames have already run. The limit of 1200, 20 s at this step, spans both loops, so an
    // intro that never ends fails the checks instead of hanging.
    int frames = 2;
    while (game->Held() && frames < 1200) {
        Frame(Dt);
        ++frames;
    }
    EXPECT_FALSE(game->Held());
    EXPECT_EQ(game->Model()->S.time, gameTime) << "no tick while held";
    EXPECT_FALSE(SaveExists()) << "no save while held";
    EXPECT_EQ(game->OpenMenu(), "");
    EXPECT_EQ(IntroLines(log).back(), "PURRO_INTRO title") << "released as the card fades";
    ASSERT_TRUE(game->Intro()) << "the card fades over the running game";
    // The hold is looked at once a frame, so the release may come up to one frame off 1.95 s.
    EXPECT_NEAR(realTime - game->Intro()->TitleAt(), 1.95, Dt + 1e-6);

    // One frame after the release is enough for the clock to move and the first save to be
    // written.
    Frame(Dt);
    EXPECT_GT(game->Model()->S.time, gameTime);
    EXPECT_TRUE(SaveExists());
    while (game->Intro() && frames < 1200) {
        Frame(Dt);
        ++frames;
    }
    EXPECT_FALSE(game->Intro());
    EXPECT_FALSE(PurroIntro::Playing);
    const std::vector<std::string> lines = IntroLines(log);
    EXPECT_EQ(lines.back(), "PURRO_INTRO done");
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "PURRO_INTRO draw order game -1, intro 1000 (intro on top)"),
              lines.end());
}

}  // namespace
}  // namespace Zorvello
