#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

JunkPile& AddPile(GameState& s, int id, float x, float y, int weight = 1, int units = 1,
                  int type = 0) {
    JunkPile p;
    p.id = id;
    p.box = 0;
    p.type = type;
    p.weight = weight;
    p.units = units;
    p.item = "c0";
    p.value = 5;
    p.x = x;
    p.y = y;
    return s.junk.Add(p);
}

// Sound events with the game time at which they were raised.
struct TimedSfx {
    std::vector<std::pair<std::string, double>> events;
    void Attach(PurroModel& m) {
        m.Sfx = [this, &m](std::string_view name, int) {
            events.emplace_back(std::string(name), m.S.time);
        };
    }
    std::vector<double> Times(const std::string& name) const {
        std::vector<double> t;
        for (const auto& e : events)
            if (e.first == name) t.push_back(e.second);
        return t;
    }
};

}  // namespace

TEST(Work, ReleaseTargetFreesBothSides) {
    PurroModel m = BlankModel();
    Helper& a = m.AddHelper(0);
    Helper& b = m.AddHelper(0);
    Helper& idle = m.AddHelper(0);
    Box& box = AddBox(m.S, 10, 9, 0);
    box.owner = a.id;
    a.target = 10;
    b.target = 10;
    b.cargo.push_back(Cargo{"bent_nail", 1, 0, 2, false});
    idle.cargo.push_back(Cargo{"", 1, 0, 0, true});  // idle with cargo, phase 0: untouched
    m.ReleaseTarget(10);
    EXPECT_EQ(a.target, -1);
    EXPECT_EQ(a.phase, PhaseWorking);
    EXPECT_EQ(b.target, -1);
    EXPECT_EQ(b.phase, PhaseDelivering);
    EXPECT_EQ(box.owner, -1);
    EXPECT_EQ(idle.phase, PhaseWorking);
    m.ReleaseTarget(-1);
    m.ReleaseTarget(999);
    EXPECT_EQ(idle.phase, PhaseWorking);
}

TEST(Work, SpeedFollowsTrackZeroAndTheBoost) {
    PurroModel m = BlankModel();
    m.S.time = 10;
    EXPECT_EQ(m.Speed(), 1.0f);
    m.S.upgrades[0] = 5;
    EXPECT_EQ(m.Speed(), 1.5f);
    m.S.speedUntil = 11;
    EXPECT_EQ(m.Speed(), 1.5f * 1.5f);
    m.S.speedUntil = 10;  // over when equal
    EXPECT_EQ(m.Speed(), 1.5f);
}

TEST(Work, MoveStepsAlongTheLineAndSnapsOnArrival) {
    const struct {
        int type, speedLevel;
        Point from, to;
        float dt;
        Point expected;
        bool arrived;
    } cases[] = {
        {0, 0, {0, 0}, {100, 0}, 0.5f, {45, 0}, false},     // 90 per second
        {2, 0, {0, 0}, {60, 80}, 0.5f, {30, 40}, false},    // 100 per second, along the line
        {2, 0, {0, 0}, {30, 40}, 0.5f, {30, 40}, true},     // distance equal to the step
        {0, 5, {0, 0}, {0, 100}, 0.1f, {0, 13.5f}, false},  // speed factor 1.5
        {0, 0, {7, 7}, {7, 7}, 0.0f, {7, 7}, true},         // already there
        {0, 0, {0, 0}, {0.05f, 0}, 0.0f, {0, 0}, true},     // no step, but close enough
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.upgrades[0] = c.speedLevel;
        Helper& h = m.AddHelper(c.type);
        h.x = c.from.x;
        h.y = c.from.y;
        EXPECT_EQ(m.Move(h, c.to, c.dt), c.arrived) << c.type << " " << c.dt;
        EXPECT_NEAR(h.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(h.y, c.expected.y, 1e-4f);
    }
}

TEST(Work, HitCountsOnlyOnClosedBoxesWithPowerAndNoCooldownForCats) {
    const struct {
        const char* name;
        int id, state;
        float power, wait;
        int actor;
        bool counts;
    } cases[] = {
        {"tap", 50, BoxClosed, 1, 0, -1, true},
        {"cat", 50, BoxClosed, 1, 0, 7, true},
        {"tap during cooldown", 50, BoxClosed, 1, 0.1f, -1, true},
        {"cat during cooldown", 50, BoxClosed, 1, 0.1f, 7, false},
        {"broken box", 50, BoxBroken, 1, 0, -1, false},
        {"open box", 50, BoxOpen, 1, 0, 7, false},
        {"no power", 50, BoxClosed, 0, 0, -1, false},
        {"negative power", 50, BoxClosed, -3, 0, 7, false},
        {"no such box", 51, BoxClosed, 1, 0, -1, false},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 12;
        m.S.upgrades[8] = 1;  // a counted blow draws once for the critical roll
        m.S.rng = StateForDraw(0.9);
        Box& box = AddBox(m.S, 50, 49, 0, 3, 1);  // tin: strength 50
        box.state = c.state;
        box.wait = c.wait;
        SfxLog sfx;
        sfx.Attach(m);
        std::vector<std::pair<float, bool>> struck;  // strength seen, player flag
        m.Struck = [&](const Box& b, bool player) { struck.emplace_back(b.resistance, player); };
        std::uint32_t rng = m.S.rng;

        EXPECT_EQ(m.Hit(c.id, c.power, c.actor), c.counts) << c.name;
        if (c.counts) {
            EXPECT_EQ(box.resistance, 49.0f) << c.name;
            EXPECT_EQ(box.hitAt, 12.0) << c.name;
            ASSERT_EQ(struck.size(), 1u) << c.name;
            EXPECT_EQ(struck[0].first, 50.0f) << c.name;  // raised before the strength drops
            EXPECT_EQ(struck[0].second, c.actor < 0) << c.name;
            ASSERT_EQ(sfx.events.size(), 1u);
            EXPECT_EQ(sfx.events[0].first, c.actor < 0 ? "hit" : "cat_hit") << c.name;
            EXPECT_EQ(sfx.events[0].second, 3);
            EXPECT_FLOAT_EQ(box.wait, 0.14f) << c.name;
            EXPECT_EQ(DrawsBetween(rng, m.S.rng), 1) << c.name;
        } else {
            EXPECT_EQ(box.resistance, 50.0f) << c.name;
            EXPECT_EQ(box.hitAt, -100.0) << c.name;
            EXPECT_EQ(box.wait, c.wait) << c.name;
            EXPECT_TRUE(struck.empty()) << c.name;
            EXPECT_TRUE(sfx.events.empty()) << c.name;
            EXPECT_EQ(m.S.rng, rng) << c.name;
        }
    }
}

TEST(Work, CriticalHitsMultiplyThePowerByTen) {
    const struct {
        int level;
        double draw;
        float strengthLeft;
        int draws;
    } cases[] = {
        {0, 0.0, 49, 0},      // no roll without the upgrade
        {25, 0.49, 40, 1},    // below 0.02 x 25
        {25, 0.5, 49, 1},     // at the chance: no
        {1, 0.01, 40, 1},     // 0.02 x 1
        {1, 0.03125, 49, 1},  // above 0.02
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.upgrades[8] = c.level;
        m.S.rng = StateForDraw(c.draw);
        Box& box = AddBox(m.S, 50, 49, 0, 3, 1);
        std::uint32_t rng = m.S.rng;
        ASSERT_TRUE(m.Hit(50, 1, -1));
        EXPECT_EQ(box.resistance, c.strengthLeft) << c.level << " " << c.draw;
        EXPECT_EQ(DrawsBetween(rng, m.S.rng), c.draws);
    }
}

TEST(Work, TheBreakingBlowSetsTheBreakerAndTheOpeningDelay) {
    for (int actor : {-1, -7, 4}) {
        PurroModel m = BlankModel();
        m.S.upgrades[0] = 5;  // speed 1.5
        Box& box = AddBox(m.S, 50, 49, 0);
        ASSERT_TRUE(m.Hit(50, 1, actor));
        EXPECT_EQ(box.state, BoxClosed);
        box.wait = 0;
        ASSERT_TRUE(m.Hit(50, 10, actor));  // more than is left
        EXPECT_EQ(box.resistance, 0.0f);
        EXPECT_EQ(box.state, BoxBroken);
        EXPECT_EQ(box.owner, actor < 0 ? -1 : actor);
        EXPECT_FLOAT_EQ(box.wait, 0.3f);
        EXPECT_FALSE(m.Hit(50, 1, -1));  // broken boxes take no more hits
    }
}

TEST(Work, CatVersusTapDuringTheBoxCooldown) {
    PurroModel m = BlankModel();
    Box& box = AddBox(m.S, 50, 49, 0, 3, 1);
    const int cat = 7;
    ASSERT_TRUE(m.Hit(50, 1, -1));
    WorkStep(m, 0.05f);
    EXPECT_FALSE(m.Hit(50, 1, cat));
    EXPECT_EQ(box.resistance, 49.0f);
    EXPECT_TRUE(m.Hit(50, 1, -1));  // taps ignore the cooldown
    EXPECT_EQ(box.resistance, 48.0f);
    for (int i = 0; i < 3; ++i) WorkStep(m, 0.05f);  // 0.15 s: the new cooldown has run out
    EXPECT_TRUE(m.Hit(50, 1, cat));
    EXPECT_EQ(box.resistance, 47.0f);
}

TEST(Work, ClassZeroClaimsOnlyWhatItCanHandle) {
    enum Thing { Junk, Closed, Open };
    const struct {
        const char* name;
        Thing thing;
        int size;
        bool claims;
    } cases[] = {
        {"light junk", Junk, 1, true},      {"heavy junk", Junk, 3, false},
        {"small box", Closed, 1, true},     {"size-3 box", Closed, 3, false},
        {"size-50 box", Closed, 50, false}, {"size-3 carton", Open, 3, true},
        {"size-50 carton", Open, 50, true},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        Helper& cat = m.AddHelper(0);
        cat.x = 100;
        cat.y = 250;
        int id = 20;
        Id* owner = nullptr;
        if (c.thing == Junk) {
            owner = &AddPile(m.S, id, 100, 300, c.size).owner;
        } else {
            Box& b = AddBox(m.S, id, 19, 0, 0, c.size);
            b.state = c.thing == Open ? BoxOpen : BoxClosed;
            owner = &b.owner;
        }
        m.Work(cat, 0.1f);
        EXPECT_EQ(cat.target, c.claims ? id : -1) << c.name;
        EXPECT_EQ(*owner, c.claims ? cat.id : -1) << c.name;
        if (c.claims) {
            EXPECT_EQ(cat.y, 250.0f) << c.name;  // a claim does not move the cat yet
        } else {
            EXPECT_GT(cat.y, 250.0f) << c.name;  // nothing to do: it walks home
        }
    }

    // Heavy junk next to the cat is left for stronger cats; the big carton is carried.
    PurroModel m = BlankModel();
    Helper& cat = m.AddHelper(0);
    cat.x = 100;
    cat.y = 250;
    AddPile(m.S, 21, 100, 255, 8, 4);
    Box& carton = AddBox(m.S, 22, 19, 0, 2, 50);
    carton.state = BoxOpen;
    for (int i = 0; i < 100 && cat.cargo.empty(); ++i) WorkStep(m, 0.05f);
    ASSERT_EQ(cat.cargo.size(), 1u);
    EXPECT_TRUE(cat.cargo[0].carton);
    EXPECT_EQ(cat.cargo[0].type, 2);
    EXPECT_EQ(m.S.junk[0].owner, -1);
}

TEST(Work, SearchPrefersJunkThenCartonsThenBoxesAndNeverBreaksWhileCarrying) {
    enum Pick { None, J, O, C };
    const struct {
        const char* name;
        bool junk, open, closed;
        int bagLevel, carried;
        Pick expected;
        int phase;
    } cases[] = {
        {"junk beats a nearer carton", true, true, true, 0, 0, J, PhaseWorking},
        {"carton beats a nearer box", false, true, true, 0, 0, O, PhaseWorking},
        {"a box with an empty bag", false, false, true, 0, 0, C, PhaseWorking},
        {"more junk while there is room", true, true, true, 2, 1, J, PhaseWorking},
        {"a carton while there is room", false, true, true, 2, 1, O, PhaseWorking},
        {"no box while carrying", false, false, true, 2, 1, None, PhaseDelivering},
        {"a full bag delivers", true, true, true, 0, 1, None, PhaseDelivering},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.upgrades[2] = c.bagLevel;
        Helper& cat = m.AddHelper(2);
        cat.x = 100;
        cat.y = 200;
        if (c.carried) cat.cargo.push_back(Cargo{"c0", c.carried, 0, 1, false});
        if (c.junk) AddPile(m.S, 30, 100, 300);
        if (c.open) AddBox(m.S, 31, 39, 0, 0, 1, 100, 250).state = BoxOpen;
        if (c.closed) AddBox(m.S, 32, 38, 0, 0, 1, 100, 220);
        m.Work(cat, 0.1f);
        const int ids[] = {-1, 30, 31, 32};
        EXPECT_EQ(cat.target, ids[c.expected]) << c.name;
        EXPECT_EQ(cat.phase, c.phase) << c.name;
    }

    // Equal distances: the first in list order wins.
    PurroModel m = BlankModel();
    Helper& cat = m.AddHelper(0);
    cat.x = 100;
    cat.y = 200;
    AddPile(m.S, 40, 130, 240);
    AddPile(m.S, 41, 70, 240);
    m.Work(cat, 0.1f);
    EXPECT_EQ(cat.target, 40);
}

TEST(Work, TakingFromAPileFillsTheBagAndAFullBagGoesToDeliver) {
    const struct {
        int bagLevel, carried, pileUnits, taken;
        bool pileLeft;
        int phase;
    } cases[] = {
        {0, 0, 3, 1, true, PhaseDelivering},  // a one-unit bag is full after one item
        {2, 1, 5, 2, true, PhaseDelivering},
        {2, 0, 1, 1, false, PhaseWorking},  // the last unit: the pile goes, the bag has room
        {2, 0, 2, 2, false, PhaseWorking},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 3;
        m.S.upgrades[2] = c.bagLevel;
        Helper& cat = m.AddHelper(0);
        if (c.carried) cat.cargo.push_back(Cargo{"u0", c.carried, 1, 4, false});
        JunkPile& pile = AddPile(m.S, 30, 150, 300, 1, c.pileUnits, 2);
        cat.x = pile.x;
        cat.y = pile.y;
        cat.target = 30;
        pile.owner = cat.id;
        m.Work(cat, 0.1f);
        ASSERT_EQ(cat.cargo.size(), c.carried ? 2u : 1u);
        const Cargo& load = cat.cargo.back();
        EXPECT_EQ(load.units, c.taken);
        EXPECT_EQ(load.item, "c0");
        EXPECT_EQ(load.type, 2);
        EXPECT_EQ(load.value, 5.0);
        EXPECT_FALSE(load.carton);
        JunkPile* left = m.FindJunk(30);
        ASSERT_EQ(left != nullptr, c.pileLeft);
        if (left) {
            EXPECT_EQ(left->units, c.pileUnits - c.taken);
            EXPECT_EQ(left->owner, -1);
        }
        EXPECT_EQ(cat.target, -1);
        EXPECT_EQ(cat.phase, c.phase);
        EXPECT_FLOAT_EQ(cat.wait, 0.34f);
        EXPECT_DOUBLE_EQ(cat.liftUntil, 3.34);
    }

    // A carton fills a one-unit bag too, and the cat then walks to the shop and hands it in.
    PurroModel m = BlankModel();
    Helper& cat = m.AddHelper(0);
    Box& carton = AddBox(m.S, 30, 29, 0, 4, 8);
    carton.state = BoxOpen;
    carton.owner = cat.id;
    cat.target = 30;
    Point ground = PurroModel::BoxGround(carton);
    cat.x = ground.x - 19;
    cat.y = ground.y;
    m.Work(cat, 0.1f);
    EXPECT_TRUE(m.S.boxes.empty());
    ASSERT_EQ(cat.cargo.size(), 1u);
    EXPECT_TRUE(cat.cargo[0].carton);
    EXPECT_EQ(cat.cargo[0].units, 1);
    EXPECT_EQ(cat.cargo[0].type, 4);
    EXPECT_EQ(cat.phase, PhaseDelivering);
    for (int i = 0; i < 100 && cat.phase == PhaseDelivering; ++i) WorkStep(m, 0.05f);
    EXPECT_EQ(cat.x, PurroModel::Shop.x);
    EXPECT_EQ(cat.y, PurroModel::Shop.y);
    EXPECT_TRUE(cat.cargo.empty());
    EXPECT_EQ(m.S.fish, 1.0);
}

TEST(Work, CardboardBreaksOnTheSecondBlowAndTheCatTakesTheCartonAsItOpens) {
    for (int speedLevel : {0, 5}) {
        PurroModel m = BlankModel(RarityCatalog());
        m.S.upgrades[0] = speedLevel;
        Helper& cat = m.AddHelper(0);  // starts at its house and walks over
        AddBox(m.S, 50, 49, 0);        // cardboard, size 1: strength 2
        m.S.sequence = 60;
        TimedSfx sfx;
        sfx.Attach(m);
        const float dt = 0.02f;
        double took = -1;
        for (int i = 0; i < 500 && took < 0; ++i) {
            WorkStep(m, dt);
            if (!cat.cargo.empty()) took = m.S.time;
        }
        const double pause = 0.45 / static_cast<double>(m.Speed());
        std::vector<double> blows = sfx.Times("cat_hit");
        std::vector<double> opened = sfx.Times("box_open");
        ASSERT_EQ(blows.size(), 2u) << speedLevel;
        ASSERT_EQ(opened.size(), 1u) << speedLevel;
        EXPECT_GE(blows[1] - blows[0], pause - 1e-6) << speedLevel;
        EXPECT_LE(blows[1] - blows[0], pause + dt + 1e-6) << speedLevel;
        EXPECT_GE(opened[0] - blows[1], pause - 1e-6) << speedLevel;
        EXPECT_LE(opened[0] - blows[1], pause + dt + 1e-6) << speedLevel;
        EXPECT_EQ(took, opened[0]) << speedLevel;  // boxes open before the cats work
        ASSERT_EQ(cat.cargo.size(), 1u);
        EXPECT_TRUE(cat.cargo[0].carton);
        EXPECT_EQ(m.S.junk.size(), 1u);  // the item stays on the ground
        EXPECT_TRUE(m.S.boxes.empty());
    }
}

// An opened box is free for anyone: the cat still waiting at it races any idle cat that claims it
// now, whoever stands there first takes the carton, and the other finds its target gone.
TEST(Work, AnOpenedBoxIsARaceBetweenTheWaitingCatAndAClaimer) {
    const struct {
        const char* name;
        bool waiterAtTheBox;  // else it is still at its house
        bool waiterWins;
    } cases[] = {
        {"the claimer stands nearer and wins", false, false},
        {"the waiting cat stands at the box and wins", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PurroModel m = BlankModel();  // no items, so the box spills no junk to claim instead
        m.S.sequence = 60;
        // The claimer works first in the list, so in the opening step it claims before the
        // waiting cat moves.
        Helper& claimer = m.AddHelper(0);
        Helper& waiter = m.AddHelper(0);
        Box& box = AddBox(m.S, 50, 49, 0);
        const Point spot{PurroModel::BoxGround(box).x - 19, PurroModel::BoxGround(box).y};
        claimer.x = spot.x + (c.waiterAtTheBox ? 60 : 0);
        claimer.y = spot.y;
        if (c.waiterAtTheBox) {
            waiter.x = spot.x;
            waiter.y = spot.y;
        }
        waiter.target = box.id;
        box.owner = waiter.id;
        // A tap breaks it: the waiting cat keeps its target, and the box is nobody's.
        ASSERT_TRUE(m.Hit(50, 1, -1));
        ASSERT_TRUE(m.Hit(50, 1, -1));
        ASSERT_EQ(box.state, BoxBroken);
        EXPECT_EQ(box.owner, -1);
        claimer.target = -1;  // idle: the box was not open when it last looked

        bool opened = false, claimed = false;
        for (int i = 0; i < 200 && !m.S.boxes.empty(); ++i) {
            WorkStep(m, 0.02f, [&] {
                if (m.S.boxes.empty()) return;
                if (!opened && box.state == BoxOpen) {
                    opened = true;
                    EXPECT_EQ(box.owner, -1) << "opening hands the carton to nobody";
                    EXPECT_EQ(waiter.target, 50) << "the waiting cat keeps aiming at it";
                }
                claimed = claimed || box.owner == claimer.id;
            });
        }
        EXPECT_TRUE(opened);
        EXPECT_TRUE(claimed) << "the idle claimer claimed the open carton";
        ASSERT_TRUE(m.S.boxes.empty());
        Helper& winner = c.waiterWins ? waiter : claimer;
        Helper& loser = c.waiterWins ? claimer : waiter;
        ASSERT_EQ(winner.cargo.size(), 1u);
        EXPECT_TRUE(winner.cargo[0].carton);
        EXPECT_TRUE(loser.cargo.empty());
        // The loser drops the vanished target at its next step and, with an empty bag, searches
        // in that same step: nothing is left to find, so it heads home.
        WorkStep(m, 0.02f);
        EXPECT_EQ(loser.target, -1);
        EXPECT_EQ(loser.phase, PhaseWorking);
    }
}

TEST(Work, AVanishedTargetSendsACatWithCargoToDeliverAndAnEmptyOneSearching) {
    const struct {
        const char* name;
        int bagLevel, carried;
        bool pileNearby;
        int target, phase;
    } cases[] = {
        {"cargo and room left: it delivers without searching", 2, 1, true, -1, PhaseDelivering},
        {"cargo, nothing to take: it delivers", 2, 1, false, -1, PhaseDelivering},
        {"bag full: it delivers", 0, 1, true, -1, PhaseDelivering},
        {"empty bag: it claims in the same step", 0, 0, true, 30, PhaseWorking},
        {"empty bag, nothing to take: it stays idle", 0, 0, false, -1, PhaseWorking},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.upgrades[2] = c.bagLevel;
        Helper& cat = m.AddHelper(0);
        cat.x = 100;
        cat.y = 250;
        cat.target = 999;  // taken by someone else
        if (c.carried) cat.cargo.push_back(Cargo{"c0", c.carried, 0, 1, false});
        if (c.pileNearby) AddPile(m.S, 30, 100, 280);
        const Point before{cat.x, cat.y};
        m.Work(cat, 0.1f);
        EXPECT_EQ(cat.target, c.target) << c.name;
        EXPECT_EQ(cat.phase, c.phase) << c.name;
        if (c.carried) {
            EXPECT_EQ((Point{cat.x, cat.y}), before) << c.name << ": no step taken";
        }
        if (c.pileNearby) {
            EXPECT_EQ(m.S.junk[0].owner, c.target == 30 ? cat.id : -1) << c.name;
        }
    }
}

TEST(Work, FightsPausesAndHidingHoldTheCatBack) {
    PurroModel m = BlankModel();
    m.S.time = 5;
    Helper& cat = m.AddHelper(1);
    AddPile(m.S, 30, 100, 300);
    cat.x = 100;
    cat.y = 250;
    cat.wait = 0.375f;
    cat.birthCooldown = 4;

    cat.fightUntil = 6;  // fighting: only the timers run
    m.Work(cat, 0.125f);
    EXPECT_EQ(cat.wait, 0.25f);
    EXPECT_EQ(cat.birthCooldown, 3.875f);
    EXPECT_EQ(cat.target, -1);
    EXPECT_EQ(cat.y, 250.0f);

    cat.fightUntil = 5;  // over when equal; still pausing
    m.Work(cat, 0.125f);
    EXPECT_EQ(cat.target, -1);
    EXPECT_EQ(cat.y, 250.0f);
    m.Work(cat, 0.125f);  // the pause has run out
    EXPECT_EQ(cat.target, 30);

    // A hidden cat walks home with its full bag, even from the shop door, and delivers only
    // once it comes out again.
    m.ReleaseTarget(30);
    cat.cargo.push_back(Cargo{"c0", 1, 0, 1, false});
    cat.phase = PhaseDelivering;
    cat.hidden = true;
    cat.x = PurroModel::Shop.x;
    cat.y = PurroModel::Shop.y;
    m.Work(cat, 0.1f);
    EXPECT_GT(cat.y, PurroModel::Shop.y);
    EXPECT_EQ(cat.cargo.size(), 1u);
    cat.hidden = false;
    for (int i = 0; i < 20 && !cat.cargo.empty(); ++i) m.Work(cat, 0.1f);
    EXPECT_TRUE(cat.cargo.empty());
    EXPECT_EQ(m.S.fish, 1.0);
}

// Within one tick the cats' searches remember what a class found nothing of; a pile left with
// units by a cat later in the list is found again, and a weak class finding nothing does not hide
// what a stronger class may take.
TEST(Work, WhatAWeakCatFoundNothingOfStaysOpenToStrongerCatsAndToWhatIsLeftLater) {
    PurroModel m = BlankModel();
    Helper& first = m.AddHelper(0);   // finds nothing: the light pile is claimed, the other heavy
    Helper& strong = m.AddHelper(1);  // takes the heavy pile
    Helper& taker = m.AddHelper(0);   // fills a one-unit bag and leaves the light pile
    Helper& last = m.AddHelper(0);    // finds the light pile again
    JunkPile& light = AddPile(m.S, 30, 150, 300, 1, 3);
    AddPile(m.S, 31, 250, 300, 3, 1);
    taker.x = light.x;
    taker.y = light.y;
    taker.target = light.id;
    light.owner = taker.id;
    m.Tick(0.1f);
    EXPECT_EQ(first.target, -1);
    EXPECT_EQ(strong.target, 31);
    EXPECT_EQ(taker.phase, PhaseDelivering);
    EXPECT_EQ(last.target, 30);
    EXPECT_EQ(light.owner, last.id);
}
