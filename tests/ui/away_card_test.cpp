// The "Mientras no estabas" card and the hiding banner, through the headless host: what the
// player sees after time away, where its button leads, and the banner while rivals keep every
// cat hidden.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen_support.h"

namespace Zorvello {
namespace {

TEST(AwayCardLines, SayWhatTheCatchUpDid) {
    CatchUpReport r;
    r.away = 7200;
    r.fish = 1500;
    EXPECT_EQ(AwayCard::Describe(r).away, "Estuviste fuera 2 h 00 min");
    EXPECT_EQ(AwayCard::Describe(r).fish, "+" + Format::Number(1500.0));
    EXPECT_EQ(AwayCard::Describe(r).album, "Nada nuevo en el álbum");
    EXPECT_TRUE(AwayCard::Describe(r).stopped.empty()) << "the cats kept working";
    r.newAlbum = {"a"};
    EXPECT_EQ(AwayCard::Describe(r).album, "1 objeto nuevo en el álbum");
    r.newAlbum = {"a", "b", "c"};
    EXPECT_EQ(AwayCard::Describe(r).album, "3 objetos nuevos en el álbum");
    r.hiddenFrom = 240;
    EXPECT_EQ(AwayCard::Describe(r).stopped,
              "Los rivales asustaron a tus gatos a los 4 min");
    r.hiddenFrom = 123;
    EXPECT_EQ(AwayCard::Describe(r).stopped, "Los rivales asustaron a tus gatos a los 2 min 3 s");
    r.hiddenFrom = 0.5;
    EXPECT_EQ(AwayCard::Describe(r).stopped, "Los rivales asustaron a tus gatos nada más irte");
    r.truceEnded = 100;
    EXPECT_EQ(
        AwayCard::Describe(r).stopped.find(", al acabarse tu protección") != std::string::npos,
        true);
    EXPECT_FALSE(AwayCard::Describe(r).advice.empty());
    r.away = 2e9;  // a stamp from long ago
    EXPECT_EQ(AwayCard::Describe(r).away, "Estuviste fuera más de 30 días");
    // Up to the longest absence the catch-up plays, the card tells the time.
    r.away = PurroModel::LongestAbsence;
    EXPECT_EQ(AwayCard::Describe(r).away, "Estuviste fuera " + Format::Elapsed(r.away));
}

class AwayCardTest : public ScreenTest {
protected:
    void AwayFor(std::int64_t seconds) {
        game->Pause(*app);
        utcNow += seconds;
        game->Resume(*app);
        Frame(0.016f);
    }
};

TEST_F(AwayCardTest, AResumeAfterTimeAwayShowsWhatHappenedAndAShortOneDoesNot) {
    Start();
    AwayFor(30);
    EXPECT_FALSE(Find(AwayCard::Name)) << "half a minute away is not worth a card";

    AwayFor(3 * 3600);
    ASSERT_TRUE(Shown(Find(AwayCard::Name)));
    EXPECT_EQ(TextOf(Find("Away title")), "Mientras no estabas");
    EXPECT_EQ(TextOf(Find("Away time")), "Estuviste fuera 3 h 00 min");
    EXPECT_TRUE(game->Widgets().Art().Get("ui16/btn-teal") ==
                Find("Away close")->image->sprite)
        << "Seguir is a button in the primary colour, not a disabled grey one";
    EXPECT_EQ(TextOf(Find("Away fish")), "+" + Format::Number(game->Model()->LastCatchUp.fish));
    // A new game left alone: the rivals scare every cat away, and the card says so.
    ASSERT_TRUE(game->Model()->LastCatchUp.Stopped());
    EXPECT_EQ(TextOf(Find("Away reason")).rfind("Los rivales asustaron a tus gatos", 0), 0u);

    // Its button opens the neighbourhood, where a truce or Pancha's guard can be bought.
    TapOn(Find("Away events"));
    Frame(0.016f);
    EXPECT_FALSE(Find(AwayCard::Name));
    EXPECT_EQ(game->OpenMenu(), "events");
}

TEST_F(AwayCardTest, TheBackKeyOrItsButtonClosesTheCardAndAResizeKeepsIt) {
    Start();
    AwayFor(3600);
    ASSERT_TRUE(Shown(Find(AwayCard::Name)));
    game->Resize(*app, 390, 844);
    Frame(0.016f);
    EXPECT_TRUE(Shown(Find(AwayCard::Name))) << "a new screen size keeps the card";
    game->Back(*app);
    Frame(0.016f);
    EXPECT_FALSE(Find(AwayCard::Name));
    EXPECT_EQ(game->OpenMenu(), "") << "the back key closed the card, not opened the settings";

    AwayFor(3600);
    TapOn(Find("Away close"));
    Frame(0.016f);
    EXPECT_FALSE(Find(AwayCard::Name));
    EXPECT_EQ(game->OpenMenu(), "");
}

TEST_F(AwayCardTest, TheBannerShowsWhileEveryCatHidesAndGoesWhenTheRivalsLeave) {
    Start();
    Host::Node* banner = Find("Hiding banner");
    ASSERT_TRUE(banner);
    EXPECT_FALSE(Shown(banner));
    for (int i = 0; i < 3000 && !game->Model()->AllHiding(); ++i) {
        if (game->Model()->ActiveRivals() < 5 && i % 50 == 0) game->Model()->StartRival();
        Frame(0.1f);
    }
    ASSERT_TRUE(game->Model()->AllHiding());
    Refresh();
    EXPECT_TRUE(Shown(banner));
    EXPECT_EQ(TextOf(Kid(banner, "Text")), "¡Rivales! Tus gatos se esconden");
    // Centred, and clear of the shop's awning, which starts a twelfth down the stall's picture
    // (a clear margin above it).
    const Host::RectF at = banner->ScreenBounds();
    EXPECT_NEAR(at.x + at.w / 2, 390 / 2.0f, 1);
    const Host::Node* shop = Named(Layer("Living patio"), "shop");
    ASSERT_TRUE(shop);
    const Host::RectF stall = shop->ScreenBounds();
    EXPECT_LE(at.y + at.h, stall.y + stall.h / 12);
    TapOn(banner);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "events");
    game->Open("");

    // The player taps every rival away; the cats come out and the banner goes.
    for (int round = 0; round < 200 && game->Model()->ActiveRivals() > 0; ++round) {
        for (const Rival& r : game->Model()->S.rivals) {
            if (r.state != RivalFleeing) {
                game->Model()->Repel(r.id);
                break;
            }
        }
        Frame(0.3f);
    }
    for (int i = 0; i < 20; ++i) Frame(0.1f);
    Refresh();
    EXPECT_FALSE(game->Model()->AllHiding());
    EXPECT_FALSE(Shown(banner));
}

}  // namespace
}  // namespace Zorvello
