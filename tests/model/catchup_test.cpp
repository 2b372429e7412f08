#include <gtest/gtest.h>

#include "model/save_document.h"
#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

ContentCatalog SmallCatalog() {
    ContentCatalog c;
    const char* rarities[] = {"common", "uncommon", "rare", "epic"};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; i < 3; ++i)
            c.items.push_back(
                {std::string(rarities[r]) + std::to_string(i), "x", rarities[r], 2.0 * (r + 1)});
    return c;
}

// A new game with a few working cats, left to run for a minute.
PurroModel MinuteOldAlley() {
    PurroModel m(SmallCatalog());
    m.S.fish = 1e6;
    for (int i = 0; i < 2; ++i) m.Recruit(0);
    m.Recruit(1);
    for (int i = 0; i < 600; ++i) m.Tick(0.1f);
    return m;
}

}  // namespace

TEST(CatchUp, NothingToCatchUp) {
    PurroModel m = MinuteOldAlley();
    std::string before = SaveDocument(m.S);
    m.CatchUp(0);
    m.CatchUp(-50);
    EXPECT_EQ(SaveDocument(m.S), before);
}

TEST(CatchUp, CapsAtThirtyDaysAndStaysSilent) {
    PurroModel m = MinuteOldAlley();
    int sfx = 0, struck = 0, currency = 0, changed = 0;
    m.Sfx = [&](std::string_view, int) { ++sfx; };
    m.Struck = [&](const Box&, bool) { ++struck; };
    m.Currency = [&](double, Point, bool, bool) { ++currency; };
    m.Changed = [&] { ++changed; };
    double start = m.S.time;
    m.CatchUp(40 * 86400.0);
    // Float steps land on the end to within rounding.
    EXPECT_NEAR(m.S.time - start, 2592000, 1e-6);
    EXPECT_EQ(sfx + struck + currency, 0);
    ASSERT_TRUE(m.Sfx && m.Struck && m.Currency && m.Changed);
    m.Earn(1, {});
    EXPECT_EQ(currency, 1);
}

TEST(CatchUp, AnIdleAlleySkipsToTheNextDrop) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.time = 1000;
    m.S.autoIn = 4;
    m.S.nextRival = 1100;
    m.S.nextPancha = 2000;
    ASSERT_TRUE(m.Settled());
    EXPECT_EQ(m.NextEvent(2000), 1004);
    m.CatchUpQuiet(4.05);
    EXPECT_NEAR(m.S.time, 1004.05, 1e-6);  // 3.95 s skipped, then one tick of 0.1f
    EXPECT_EQ(m.S.boxes.size(), 1u) << "the drop came in the tick after the skip";
    EXPECT_FALSE(m.Settled());
}

// The jump threshold is a tenth of a second of game time, not its nearest float: a drop due in
// 0.1f s (a hair over 0.1) is still jumped to, and it comes with the tick that lands on the end.
TEST(CatchUp, AnEventJustOverATenthAwayIsJumpedTo) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.time = 1000;
    m.S.autoIn = 0.1f;
    m.S.nextRival = 1100;
    m.S.nextPancha = 2000;
    ASSERT_TRUE(m.Settled());
    ASSERT_GT(m.NextEvent(2000) - m.S.time, 0.1);
    m.CatchUpQuiet(0.15);
    ASSERT_EQ(m.S.boxes.size(), 1u);
    EXPECT_NEAR(m.S.boxes[0].born, 1000.15, 1e-6) << "skipped 0.05 s, then one tick of 0.1 s";
}

TEST(CatchUp, ATruceIsExtrapolatedInOneEarn) {
    PurroModel m = MinuteOldAlley();
    double start = m.S.time;
    m.S.shieldUntil = start + 3600;
    std::vector<std::pair<double, double>> earnings;  // (time, amount)
    m.Currency = [&](double amount, Point, bool earn, bool) {
        if (earn) earnings.emplace_back(m.S.time, amount);
    };
    m.CatchUpQuiet(3600);
    EXPECT_NEAR(m.S.time, start + 3600, 1e-6);
    ASSERT_GE(earnings.size(), 2u);
    // 900 s of busy ticking (settled passes do not count), then one jump to the truce's end.
    const auto& last = earnings.back();
    EXPECT_GE(last.first, start + 900);
    EXPECT_LT(last.first, start + 1800);
    double largestBefore = 0;
    for (std::size_t i = 0; i + 1 < earnings.size(); ++i)
        largestBefore = std::max(largestBefore, earnings[i].second);
    EXPECT_GT(last.second, 10 * largestBefore) << "the rest of the hour at the measured rate";

    // Without protection the same alley ticks up to the pass limit, and the rest is skipped.
    PurroModel open = MinuteOldAlley();
    double t0 = open.S.time;
    open.CatchUpQuiet(86400);
    EXPECT_NEAR(open.S.time - t0, 86400, 1e-6);
}

TEST(CatchUp, SkipBringsMovingPartsToRest) {
    PurroModel m = BlankModel();
    m.S.time = 500;
    m.S.nextPancha = 450;
    Helper& idle = m.AddHelper(2);
    idle.x = 10;
    idle.y = 10;
    idle.wait = 3;
    Helper& hidden = m.AddHelper(0);
    hidden.hidden = true;
    hidden.target = 77;
    hidden.x = 200;
    Helper& busy = m.AddHelper(1);
    busy.target = 77;
    busy.x = 222;
    Rival gone;
    gone.id = 90;
    gone.state = RivalFleeing;
    m.S.rivals.Add(gone);
    Rival loiter;
    loiter.id = 91;
    loiter.state = RivalLoitering;
    loiter.tx = 33;
    loiter.ty = 250;
    m.S.rivals.Add(loiter);
    m.S.autoIn = 3;
    PurroModel probe = m;
    m.Skip(600);
    EXPECT_EQ(m.S.time, 1100);
    EXPECT_EQ(m.S.autoIn, 3 - 600.0f);
    EXPECT_EQ(idle.x, 160);
    EXPECT_EQ(idle.y, 430);
    EXPECT_EQ(idle.wait, 0);
    EXPECT_EQ(hidden.x, 40);
    EXPECT_EQ(busy.x, 222);
    ASSERT_EQ(m.S.rivals.size(), 1u);
    EXPECT_EQ(m.S.rivals[0].x, 33);
    EXPECT_EQ(m.S.rivals[0].y, 250);
    // nextPancha stepped past the new time by 180..300 s a step, one draw per step.
    double next = probe.S.nextPancha;
    while (next <= 1100) next += static_cast<double>(180.0f + probe.Random() * 120.0f);
    EXPECT_EQ(m.S.nextPancha, next);
    EXPECT_EQ(m.S.rng, probe.S.rng);
    EXPECT_GT(m.S.nextPancha, 1100);
    EXPECT_LE(m.S.nextPancha, 1400);
}

// What the report of a catch-up says about a day away, in the three situations a returning
// player meets: rivals chased the cats into hiding, a truce kept them at work, and an alley
// where nothing was left to do. The report must agree with what the state shows.
TEST(CatchUpReport, ADayAwayWithRivalsATruceOrNothingToDo) {
    const double day = 86400;
    {
        SCOPED_TRACE("rivals present");
        PurroModel m = MinuteOldAlley();
        const double sold = m.S.sold;
        const std::size_t album = m.S.album.size();
        m.CatchUp(day);
        const CatchUpReport& r = m.LastCatchUp;
        EXPECT_EQ(r.away, day);
        EXPECT_NEAR(r.simulated, day, 1e-6);
        EXPECT_EQ(r.fish, m.S.sold - sold);
        EXPECT_EQ(r.newAlbum.size(), m.S.album.size() - album);
        ASSERT_TRUE(r.Stopped()) << "the rivals scare every cat into hiding";
        EXPECT_LT(r.hiddenFrom, 3600);
        EXPECT_LE(r.worked, r.hiddenFrom + 1e-6);
        EXPECT_GE(r.hidden, r.simulated - r.hiddenFrom - 1e-6) << "hidden from then to the end";
        EXPECT_LE(r.worked + r.hidden, r.simulated + 1e-6);
        EXPECT_EQ(r.rivalsAtEnd, m.ActiveRivals());
        EXPECT_GT(r.rivalsAtEnd, 0);
        EXPECT_EQ(r.truceEnded, -1);
        for (const Helper& h : m.S.helpers) EXPECT_TRUE(h.hidden);
    }
    {
        SCOPED_TRACE("a truce for the whole day, then one that runs out");
        for (double truce : {day + 3600, 7200.0}) {
            PurroModel m = MinuteOldAlley();
            m.S.rivals.clear();
            m.AddTruce(static_cast<float>(truce));
            const double until = m.S.shieldUntil - m.S.time;
            m.CatchUp(day);
            const CatchUpReport& r = m.LastCatchUp;
            EXPECT_GT(r.fish, 0);
            EXPECT_GT(r.itemsSold, 0);
            EXPECT_GT(r.boxesBroken, 0);
            if (truce > day) {
                EXPECT_FALSE(r.Stopped()) << "protected cats work to the end";
                EXPECT_NEAR(r.worked, day, 10) << "all but the moment the cats come out";
                EXPECT_GT(r.extrapolated, day / 2) << "most of the day is earned at the rate";
                EXPECT_LT(r.hidden, 10);
                EXPECT_EQ(r.truceEnded, -1);
                EXPECT_EQ(r.rivalsAtEnd, 0);
            } else {
                EXPECT_NEAR(r.truceEnded, until, 1e-6) << "the truce ran out during the day";
                EXPECT_TRUE(r.Stopped());
                EXPECT_GE(r.hiddenFrom, r.truceEnded);
            }
        }
    }
    {
        SCOPED_TRACE("nothing to do");
        PurroModel m(SmallCatalog());
        m.S.boxes.clear();
        m.S.junk.clear();
        m.S.rivals.clear();
        m.AddTruce(static_cast<float>(day + 3600));
        m.S.upgrades[3] = 0;
        m.CatchUp(60);
        const CatchUpReport& r = m.LastCatchUp;
        EXPECT_NEAR(r.simulated, 60, 1e-6);
        EXPECT_FALSE(r.Stopped());
        EXPECT_EQ(r.hidden, 0);
        EXPECT_LT(r.worked, 60) << "the rest was jumped over";
        EXPECT_EQ(r.rivalsAtEnd, 0);
        EXPECT_EQ(r.boxesBroken > 0, r.fish > 0) << "fish come only from boxes the cat broke";
    }
}
