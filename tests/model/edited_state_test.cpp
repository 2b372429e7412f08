// The simulation keeps working structures beside the public state (the piles by id and place,
// what an opening knows of the album). The state may be edited between ticks by anyone, through
// the lists' access or the model's lookups; a model that has been ticking must then go on exactly
// as a model given the edited state afresh.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "model/junk_grid.h"
#include "support/mid_game.h"
#include "support/played_states.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

const ContentCatalog& Shipped() {
    static const ContentCatalog catalog = ShippedCatalog(PURRO_CATALOG_FILE);
    return catalog;
}

struct Edit {
    const char* name;
    std::function<void(PurroModel&)> apply;
};

void PrintTo(const Edit& e, std::ostream* os) {
    *os << e.name;
}

void TwentySeconds(PurroModel& m) {
    for (int t = 0; t < 200; ++t) m.Tick(0.1f);
}

// After `run` (twenty seconds of ticks), `warm` is where a model given its state and catalog
// afresh would be.
void ExpectGoesOnAsFresh(PurroModel& warm,
                         const std::function<void(PurroModel&)>& run = TwentySeconds) {
    PurroModel fresh(Shipped());
    fresh.S = warm.S;
    fresh.Catalog = warm.Catalog;
    run(warm);
    run(fresh);
    EXPECT_EQ(Digest(warm.S), Digest(fresh.S));
}

class EditedState : public ::testing::TestWithParam<Edit> {};

TEST_P(EditedState, TicksOnAsAFreshModelWould) {
    // Six hours in: hundreds of piles, so the piles' grid is in use.
    PurroModel warm(Shipped(), PlayedState(PURRO_STATES_DIR, "alley-6h"));
    for (int t = 0; t < 40; ++t) warm.Tick(0.1f);
    ASSERT_GE(warm.S.junk.size(), JunkGrid::Worthwhile);
    GetParam().apply(warm);

    ExpectGoesOnAsFresh(warm);
}

// The boxes' index is kept from tick to tick too; in a busy alley many cats are breaking boxes,
// and a box a cat aims at gets another id through FindBox.
TEST(EditedBoxes, ChangedThroughFindBox) {
    PurroModel warm = MidGameAlley(Shipped());
    for (int t = 0; t < 40; ++t) warm.Tick(0.1f);
    int renamed = 0;
    for (std::size_t i = 0; i < warm.S.helpers.size(); ++i) {
        Id target = warm.S.helpers[i].target;
        if (Box* b = target >= 0 ? warm.FindBox(target) : nullptr) {
            b->id = ++warm.S.sequence;
            ++renamed;
        }
    }
    ASSERT_GE(renamed, 3);

    ExpectGoesOnAsFresh(warm);
}

// Between ticks the player taps boxes, which breaks some and starts the others' pauses, and drops
// boxes from the can: the tick's loop over the boxes that wait must see each of them.
TEST(EditedBoxes, TappedAndDroppedBetweenTicks) {
    PurroModel warm = MidGameAlley(Shipped());
    for (int t = 0; t < 40; ++t) warm.Tick(0.1f);
    auto play = [](PurroModel& m) {
        int broken = 0;
        for (int t = 0; t < 200; ++t) {
            const RecordList<Box>& boxes = m.S.boxes;
            if (t % 3 == 0 && !boxes.empty()) {
                const Box& b = boxes[static_cast<std::size_t>(t * 7) % boxes.size()];
                bool closed = b.state == BoxClosed;
                if (m.Hit(b.id, t % 2 == 0 ? 1.0f : 1000.0f, -1) && closed)
                    broken += b.state == BoxBroken ? 1 : 0;
            }
            if (t % 10 == 0) m.DispenseFromCan();
            m.Tick(0.1f);
        }
        EXPECT_GE(broken, 10);
    };

    ExpectGoesOnAsFresh(warm, play);
}

// A catch-up takes what its first opening checked of the catalog and the album for the rest of it;
// the openings after it, in ticks or in the next catch-up, check them again.
TEST(EditedAfterCatchUp, AlbumAndCatalogAreCheckedAgain) {
    auto edit = [](PurroModel& m) {
        m.S.album.clear();
        for (std::size_t i = 0; i < m.Catalog.items.size(); ++i)
            m.Catalog.items[i].rarity = i % 2 == 0 ? "common" : "epic";
    };
    auto catchUp = [](PurroModel& m) {
        LeaveAlley(m, Away::NoRivals);  // no cat hides, so the alley never rests
        m.CatchUp(120);
        ASSERT_GT(m.LastCatchUp.boxesBroken, 1);
    };
    PurroModel warm(Shipped(), PlayedState(PURRO_STATES_DIR, "alley-6h"));
    catchUp(warm);
    edit(warm);
    ExpectGoesOnAsFresh(warm);
    catchUp(warm);
    edit(warm);
    ExpectGoesOnAsFresh(warm, catchUp);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditedState,
    ::testing::Values(
        Edit{"PilesMoved",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.junk.size(); i += 3) {
                     JunkPile& p = m.S.junk[i];
                     p.x = 320 - p.x;
                     p.y = 530 - p.y;
                 }
             }},
        Edit{"PilesLetGo",
             [](PurroModel& m) {
                 for (JunkPile& p : m.S.junk) p.owner = -1;
             }},
        Edit{"PilesLighterAndRenumbered",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.junk.size(); i += 2) {
                     m.S.junk[i].weight = 1;
                     m.S.junk[i].id = 5;  // ids out of order, some repeated
                 }
             }},
        Edit{"PilesRemovedAndAdded",
             [](PurroModel& m) {
                 m.S.junk.RemoveIf([](const JunkPile& p) { return p.id % 3 == 0; });
                 JunkPile p = m.S.junk.front();
                 p.id = ++m.S.sequence;
                 p.owner = -1;
                 p.x = 40;
                 p.y = 380;
                 m.S.junk.Add(p);
             }},
        Edit{"PileChangedThroughFindJunk",
             [](PurroModel& m) {
                 JunkPile* p = m.FindJunk(m.S.junk.back().id);
                 p->x = 30;
                 p->weight = 1;
                 p->units += 4;
             }},
        Edit{"CatsReclassed",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.helpers.size(); i += 4)
                     m.S.helpers[i].type = (m.S.helpers[i].type + 1) % CatClasses;
             }},
        Edit{"BoxesOpenedAndClosed",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.boxes.size(); i += 3)
                     m.S.boxes[i].state = m.S.boxes[i].state == BoxOpen ? BoxClosed : BoxOpen;
             }},
        Edit{"BoxesRenumbered",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.boxes.size(); i += 2)
                     m.S.boxes[i].id = m.S.boxes[i].id % 2 == 0 ? ++m.S.sequence : 3;
             }},
        // Most cats stand idle at home by now; these are sent away, paused and set fighting.
        Edit{"IdleCatsStirred",
             [](PurroModel& m) {
                 for (std::size_t i = 0; i < m.S.helpers.size(); ++i) {
                     Helper& h = m.S.helpers[i];
                     if (i % 3 == 0) h.x += 30;
                     if (i % 3 == 1) h.wait = 0.5f;
                     if (i % 5 == 0) h.birthCooldown = 2;
                     if (i % 7 == 0) h.fightUntil = m.S.time + 1;
                 }
             }},
        Edit{"AlbumForgotten", [](PurroModel& m) { m.S.album.clear(); }},
        Edit{"CatalogRenamed",
             [](PurroModel& m) {
                 for (JunkDef& item : m.Catalog.items) item.id += "_2";
             }},
        // Two items under one id fill one pile of an opening.
        Edit{"CatalogIdsShared",
             [](PurroModel& m) {
                 std::vector<JunkDef>& items = m.Catalog.items;
                 for (std::size_t i = 1; i < items.size(); i += 2) items[i].id = items[i - 1].id;
             }},
        Edit{"CatalogRaritiesChanged",
             [](PurroModel& m) {
                 std::vector<JunkDef>& items = m.Catalog.items;
                 for (std::size_t i = 0; i < items.size(); ++i)
                     items[i].rarity = i % 3 == 0 ? "epic" : i % 3 == 1 ? "rarer" : "common";
             }}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

}  // namespace
