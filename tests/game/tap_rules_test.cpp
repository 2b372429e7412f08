// What one tap on the alley is for: rivals first, then the houses, the can, junk and boxes, with
// the tie-breaks between things that overlap.

#include "presentation/tap_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/test_support.h"

namespace Zorvello::Alley {
namespace {

using testing::AddBox;
using testing::BlankModel;

class TapTest : public ::testing::Test {
protected:
    TapChoice At(float x, float y) { return ChooseTap(m, {x, y}, 1); }
    Rival& AddRival(int id, float x, float y, int state = RivalLoitering) {
        Rival& r = m.S.rivals.Add();
        r.id = id;
        r.x = x;
        r.y = y;
        r.state = state;
        return r;
    }
    JunkPile& AddPile(int id, float x, float y) {
        JunkPile& j = m.S.junk.Add();
        j.id = id;
        j.x = x;
        j.y = y;
        j.units = 1;
        return j;
    }
    PurroModel m = BlankModel();
};

TEST_F(TapTest, ARivalIsTappedAroundItsChest) {
    AddRival(5, 100, 300);
    EXPECT_EQ(At(100, 270), (TapChoice{TapKind::Repel, 5}));  // 4 from (100, 274)
    EXPECT_EQ(At(140, 274), TapChoice{});                     // 40 to its side
}

TEST_F(TapTest, TheNewestRivalWinsAndFleeingOnesAreIgnored) {
    AddRival(5, 100, 300);
    Rival& newer = AddRival(6, 110, 300);
    EXPECT_EQ(At(105, 274).id, 6);
    newer.state = RivalFleeing;
    EXPECT_EQ(At(105, 274).id, 5);
    m.S.rivals.clear();
    AddRival(7, 100, 420, RivalFleeing);
    // The tap goes on to the houses below.
    EXPECT_EQ(At(100, 394), (TapChoice{TapKind::Recruit, 1}));
}

TEST_F(TapTest, TheHouseRowRoundsHalvesToTheEvenHouse) {
    const std::pair<float, int> cases[] = {{70, 0},  {130, 2}, {10, 0},
                                           {310, 4}, {100, 1}, {-50, 0}};
    for (auto [x, type] : cases)
        EXPECT_EQ(At(x, 400), (TapChoice{TapKind::Recruit, type})) << "x " << x;
    EXPECT_EQ(At(70, 377).kind, TapKind::Nothing);
    // Each house takes the taps over the place the model gives it.
    for (int type = 0; type < CatClasses; ++type)
        EXPECT_EQ(At(PurroModel::Home(type).x, 400), (TapChoice{TapKind::Recruit, type}));
}

TEST_F(TapTest, TheCanUnlessABoxStandsInFrontOfIt) {
    EXPECT_EQ(At(160, 200).kind, TapKind::Can);
    // A box behind the can (sort 260) does not take the tap.
    Box& behind = AddBox(m.S, 1, 1, 0, 0, 1, 160, 260);
    ASSERT_EQ(m.BoxAt({160, 250}, 1, 0), &behind);
    EXPECT_EQ(At(160, 250).kind, TapKind::Can);
    // One in front of it (sort 280) is hit instead.
    AddBox(m.S, 2, 2, 0, 0, 1, 160, 280);
    ASSERT_EQ(m.BoxAt({160, 265}, 1, 0)->id, 2);
    EXPECT_EQ(At(160, 265), (TapChoice{TapKind::Hit, 2}));
    EXPECT_EQ(At(100, 200).kind, TapKind::Nothing);  // beside the can
}

TEST_F(TapTest, JunkSellsUnlessAClosedBoxLiesInFrontOfIt) {
    AddPile(30, 100, 300);
    EXPECT_EQ(At(100, 290), (TapChoice{TapKind::SellJunk, 30}));
    // A box whose sort is the pile's y + 1 covers it.
    AddBox(m.S, 3, 3, 0, 0, 1, 100, 301);
    ASSERT_EQ(m.BoxAt({100, 290}, 1, 0)->id, 3);
    EXPECT_EQ(At(100, 290), (TapChoice{TapKind::Hit, 3}));
    m.S.boxes.clear();
    AddBox(m.S, 4, 3, 0, 0, 1, 100, 300);  // sort 300: behind the pile
    EXPECT_EQ(At(100, 290), (TapChoice{TapKind::SellJunk, 30}));
}

TEST_F(TapTest, TheFrontMostPileInReachIsSoldFirstAndTiesKeepListOrder) {
    AddPile(30, 100, 300);
    AddPile(31, 104, 306);
    AddPile(32, 96, 306);
    EXPECT_EQ(At(100, 300).id, 31);
    EXPECT_EQ(At(100, 318).kind, TapKind::SellJunk);  // 12 from the front piles
    EXPECT_EQ(At(100, 330).kind, TapKind::Nothing);   // 24 away
}

TEST_F(TapTest, ABoxKeeps14UnitsOfSlackWhenNoJunkIsNear) {
    Box& b = AddBox(m.S, 5, 1, 0, 0, 1, 100, 300);
    const float edge = b.x + 0.49f * PurroModel::BoxSize(b);
    EXPECT_EQ(At(edge + 10, b.y - 5), (TapChoice{TapKind::Hit, 5}));
    EXPECT_EQ(At(edge + 20, b.y - 5).kind, TapKind::Nothing);
}

TEST_F(TapTest, AnOpenCartonIsSoldRatherThanHit) {
    Box& b = AddBox(m.S, 5, 1, 0, 0, 1, 100, 300);
    b.state = BoxOpen;
    EXPECT_EQ(At(100, 295), (TapChoice{TapKind::SellCarton, 5}));
    // A pile behind the carton leads to the carton.
    AddPile(30, 100, 290);
    EXPECT_EQ(At(100, 295), (TapChoice{TapKind::SellCarton, 5}));
}

TEST_F(TapTest, APointOutsideTheNumbersDoesNothing) {
    EXPECT_EQ(At(std::nanf(""), 400).kind, TapKind::Nothing);
    EXPECT_EQ(At(100, std::numeric_limits<float>::infinity()).kind, TapKind::Nothing);
}

}  // namespace
}  // namespace Zorvello::Alley
