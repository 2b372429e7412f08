/*
 * Exercises the reading of the ads config and the adapter that offers rewarded videos, with a test
 * provider in place of a real one. The adapter takes the config text and a log sink when built and
 * a provider through Attach; Show then passes the provider a placement with earned and closed
 * callbacks. The provider keeps these in its shown list, so the tests can fire them twice, late or
 * in the wrong order. What they guard is that one video grants at most once and that only its own
 * close frees the way for the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "media/ads.h"
#include "model/model.h"
#include "support/test_videos.h"

using namespace Zorvello;

namespace {

const std::string Enabled = R"({"enabled": true})";

// The sink captures this object's address, so a Log must stay in place for as long as its sink may
// be called. Each line is copied, as a string_view need not outlive the call.
struct Log {
    std::vector<std::string> lines;
    std::function<void(std::string_view)> Sink() {
        return [this](std::string_view line) { lines.emplace_back(line); };
    }
};

}  // namespace

TEST(AdsConfig, TheShippedConfigOffersVideosWithTheOtherDefaults) {
    std::ifstream file(PURRO_ADS_CONFIG_FILE);
    ASSERT_TRUE(file) << "not packaged: " << PURRO_ADS_CONFIG_FILE;
    std::stringstream text;
    text << file.rdbuf();
    AdsConfigRead read = ParseAdsConfig(text.str());
    EXPECT_EQ(read.error, "");
    // An empty document leaves videos off, so the packaged file has to turn them on itself.
    EXPECT_TRUE(read.config.enabled) << "the game's own clip serves them";
    EXPECT_TRUE(read.config.testMode);
    EXPECT_EQ(read.config.androidAppId, "");
    EXPECT_EQ(read.config.rewardedWheelId, "");
}

TEST(AdsConfig, ReadsWhatIsGivenAndRejectsAWrongDocumentWhole) {
    // The expected values hold for failed reads too: one wrong field discards the good ones, so
    // "enabled": true beside a bad "testMode" still comes back as false. Unknown keys are ignored,
    // and null counts as not given.
    const struct {
        const char* text;
        bool ok, enabled, testMode;
        const char* wheelId;
    } cases[] = {
        {R"({"enabled": true, "rewardedWheelId": "w-1", "later": 3})", true, true, true, "w-1"},
        {R"({"testMode": false, "androidAppId": null})", true, false, false, ""},
        {R"({})", true, false, true, ""},
        {R"({"enabled": true, "testMode": "no"})", false, false, true, ""},
        {R"({"enabled": 1})", false, false, true, ""},
        {R"({"enabled": true, "rewardedBoostId": 7})", false, false, true, ""},
        {R"([{"enabled": true}])", false, false, true, ""},
        {R"({"enabled": true,)", false, false, true, ""},
        {"", false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AdsConfigRead read = ParseAdsConfig(c.text);
        EXPECT_EQ(read.error.empty(), c.ok) << read.error;
        EXPECT_EQ(read.config.enabled, c.enabled);
        EXPECT_EQ(read.config.testMode, c.testMode);
        EXPECT_EQ(read.config.rewardedWheelId, c.wheelId);
    }
}

TEST(PurroAds, AMissingOrBadConfigIsLoggedAndLeavesVideosOff) {
    Log missing, bad, good;
    // No value means that there is no config file, which is reported differently from a file with
    // wrong contents. Either way exactly one line is logged.
    PurroAds none(std::nullopt, missing.Sink());
    PurroAds broken(std::string(R"({"enabled": "yes"})"), bad.Sink());
    PurroAds fine(Enabled, good.Sink());
    ASSERT_EQ(missing.lines.size(), 1u);
    EXPECT_NE(missing.lines[0].find("Missing ads config Purro/ads-config"), std::string::npos);
    ASSERT_EQ(bad.lines.size(), 1u);
    EXPECT_NE(bad.lines[0].find("\"enabled\" must be true or false"), std::string::npos);
    EXPECT_TRUE(good.lines.empty());
    EXPECT_FALSE(none.Config.enabled);
    EXPECT_FALSE(broken.Config.enabled);
    EXPECT_TRUE(fine.Config.enabled);
    PurroAds quiet(std::nullopt, {});  // no log bound: still the defaults, no crash
    EXPECT_FALSE(quiet.Config.enabled);
}

TEST(PurroAds, RefusesWithoutConfigProviderOrReadiness) {
    // Each row takes away one condition and keeps the others, so a refusal can come only from the
    // one named in why.
    const struct {
        const char* why;
        std::string config;
        bool attach;
        std::string placement;
    } cases[] = {
        {"videos disabled", R"({"enabled": false})", true, "wheel"},
        {"no provider", Enabled, false, "wheel"},
        {"provider not ready for it", Enabled, true, "shop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PurroAds ads(c.config, {});
        auto provider = std::make_shared<TestVideos>();
        if (c.attach) ads.Attach(provider);
        int grants = 0;
        EXPECT_FALSE(ads.Ready(c.placement));
        EXPECT_FALSE(ads.Show(c.placement, [&] { ++grants; }));
        // A refused Show must not reach the provider, as a video could then play with nobody to
        // receive its callbacks.
        EXPECT_TRUE(provider->shown.empty());
        EXPECT_FALSE(ads.Showing());
        EXPECT_EQ(grants, 0);
    }
}

TEST(PurroAds, TheFirstEarnedGrantsOnceAndOnlyClosedAllowsTheNextVideo) {
    PurroModel m(ContentCatalog{}, GameState{});
    // With the clock at 100, one grant of 900 s ends at 1000, the value expected for both the
    // truce and the guard below.
    m.S.time = 100;
    PurroAds ads(Enabled, {});
    auto provider = std::make_shared<TestVideos>();
    ads.Attach(provider);

    ASSERT_TRUE(ads.Ready("truce"));
    ASSERT_TRUE(ads.Show("truce", [&] { m.AddTruce(PurroModel::ProtectionVideo); }));
    ASSERT_EQ(provider->shown.size(), 1u);
    EXPECT_EQ(provider->shown[0].placement, "truce");
    EXPECT_TRUE(ads.Showing());
    EXPECT_FALSE(ads.Ready("guard")) << "one video at a time";
    // The refused call must also leave the running video alone: its callbacks still work below.
    EXPECT_FALSE(ads.Show("guard", [] {}));

    provider->shown[0].earned();
    provider->shown[0].earned();
    EXPECT_EQ(m.S.shieldUntil, 1000) << "900 s once, not 1800";
    EXPECT_FALSE(ads.Ready("truce")) << "earned alone does not end the video";

    provider->shown[0].closed();
    EXPECT_FALSE(ads.Showing());
    ASSERT_TRUE(ads.Show("guard", [&] { m.AddGuard(PurroModel::ProtectionVideo); }));
    provider->shown[1].earned();
    EXPECT_EQ(m.S.guardUntil, 1000) << "a new video grants again";
    // Whether a video has been earned is remembered per video, so starting the second one must not
    // let the first grant again.
    provider->shown[0].earned();
    EXPECT_EQ(m.S.shieldUntil, 1000);
}

TEST(PurroAds, LateOrEarlyCallbacksTouchOnlyTheirOwnVideo) {
    PurroAds ads(Enabled, {});
    auto provider = std::make_shared<TestVideos>();
    ads.Attach(provider);
    int grants = 0;

    // A video that closes before it is watched: no grant, and the next one may start.
    provider->closeAtOnce = true;
    // The provider closes this video while Show is still running. Show still returns true, but the
    // adapter must not count the video as showing once the call is over.
    EXPECT_TRUE(ads.Show("boost", [&] { ++grants; }));
    EXPECT_FALSE(ads.Showing());
    EXPECT_EQ(grants, 0);

    provider->closeAtOnce = false;
    ASSERT_TRUE(ads.Show("wheel", [&] { ++grants; }));
    // Entry 0 is the boost video, already closed once, while the wheel video is entry 1. A close
    // that merely cleared a common flag would end the wrong one.
    provider->shown[0].closed();  // the old video's second close
    EXPECT_TRUE(ads.Showing()) << "it must not end the video now on screen";
    EXPECT_FALSE(ads.Ready("wheel"));

    // The player earns after closing: still owed, still once.
    provider->shown[1].closed();
    // Closing ends the showing but keeps the grant open, since a provider may report the reward
    // after the close.
    provider->shown[1].earned();
    provider->shown[1].earned();
    // The boost video gave nothing and the wheel video gave one grant for its two earned calls.
    EXPECT_EQ(grants, 1);
}

TEST(PurroAds, CallbacksAfterTheAdapterIsGoneDoNothing) {
    // The provider and the counter live outside the inner scope, so the stored callbacks can still
    // be called once the adapter is destroyed. They must then neither touch it nor pass on the
    // grant.
    auto provider = std::make_shared<TestVideos>();
    int grants = 0;
    {
        PurroAds ads(Enabled, {});
        ads.Attach(provider);
        ASSERT_TRUE(ads.Show("wheel", [&] { ++grants; }));
    }
    provider->shown[0].earned();
    provider->shown[0].closed();
    EXPECT_EQ(grants, 0);
}
