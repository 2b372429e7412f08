// A stored state with values the rules cannot run with loads, keeps everything else, is repaired
// by Validate with one warning per field, and then runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/save_document.h"
#include "support/busy_alley.h"
#include "support/edited_document.h"
#include "support/state_checks.h"

using namespace Zorvello;
using Zorvello::testing::BusyCatalog;
using Zorvello::testing::Edited;
using Zorvello::testing::SmallBusyAlley;
using Json = nlohmann::json;

namespace {

// Erasing a key that the document does not have changes nothing, so the key must be spelt as it is
// saved.
std::string Without(const std::string& doc, const char* key) {
    auto j = nlohmann::ordered_json::parse(doc);
    j.erase(key);
    return j.dump();
}

// Loads the document as the game does, checks that the only warnings name `field`, and runs a
// copy of it for 1,000 ticks. Returns the model as loaded and repaired.
PurroModel LoadRepairAndRun(const std::string& doc, const std::string& field) {
    ParsedSave parsed = ParseSaveDocument(doc);
    EXPECT_TRUE(parsed.state) << parsed.error << parsed.refused;
    if (!parsed.state) return PurroModel(BusyCatalog());
    PurroModel m(BusyCatalog(), std::move(parsed.state));
    std::vector<std::string> warnings = parsed.repairs;
    warnings.insert(warnings.end(), m.Repairs.begin(), m.Repairs.end());
    EXPECT_FALSE(warnings.empty()) << "no warning for " << field;
    EXPECT_EQ(warnings.front().rfind(field + ": ", 0), 0u) << warnings.front();
    // A game time put back to 0 leaves every timer too far ahead of it; nothing else spreads.
    if (field != "time") {
        for (const std::string& w : warnings)
            EXPECT_EQ(w.rfind(field + ": ", 0), 0u) << "a warning about another field: " << w;
    }
    Zorvello::testing::ExpectRunnable(m.S, m.Catalog);
    PurroModel run = m;
    const double start = run.S.time;
    for (int t = 0; t < 1000; ++t) run.Tick(0.1f);
    if (start < PurroModel::LastGameTime) {
        EXPECT_GT(run.S.time, start) << "the clock runs";
    }
    EXPECT_GE(run.S.fish, 0);
    EXPECT_LE(run.S.boxes.size(), std::max(m.S.boxes.size(), std::size_t{MaxBoxes + 1}));
    return m;
}

TEST(Repair, ValuesTheRulesCannotRunWithAreClampedAndNamed) {
    const std::string doc = SaveDocument(SmallBusyAlley());
    const GameState base = *ParseSaveDocument(doc).state;
    const struct {
        const char* pointer;
        Json value;
        const char* field;
    } cases[] = {
        {"/fish", -0.5, "fish"},
        {"/gems", -1, "gems"},
        {"/market", -1, "market"},
        {"/market", 1000001, "market"},
        {"/wheelReward", 12, "wheelReward"},
        {"/time", 5e18, "time"},
        {"/time", -1e308, "time"},
        {"/nextPancha", -1e308, "nextPancha"},
        {"/shieldUntil", 1e300, "shieldUntil"},
        {"/autoIn", 1e12, "autoIn"},
        {"/autoIn", 1e39, "autoIn"},
        {"/upgrades/3", -1, "upgrades"},
        {"/houseLevels/1", 2147483647, "houseLevels"},
        {"/helpers/4/type", 5, "helpers[].type"},
        {"/helpers/0/x", 1e30, "helpers[].x"},
        {"/helpers/0/wait", 1e30, "helpers[].wait"},
        {"/helpers/0/cargo/1/type", 6, "helpers[].cargo[].type"},
        {"/helpers/0/cargo/1/units", 2000000000, "helpers[].cargo[].units"},
        {"/boxes/2/type", 6, "boxes[].type"},
        {"/boxes/2/size", 4, "boxes[].size"},
        {"/boxes/2/state", 3, "boxes[].state"},
        {"/boxes/2/pile", 0, "boxes[].pile"},
        {"/junk/1/type", -1, "junk[].type"},
        {"/junk/1/weight", 2147483647, "junk[].weight"},
        {"/junk/2/units", 100000001, "junk[].units"},
        {"/rivals/0/spot", 5, "rivals[].spot"},
        {"/rivals/0/state", 5, "rivals[].state"},
        {"/rivals/1/hits", 6, "rivals[].hits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointer);
        PurroModel m = LoadRepairAndRun(Edited(doc, c.pointer, c.value), c.field);
        EXPECT_EQ(m.S.album, base.album) << "everything else is kept";
    }
}

namespace {

// What loading the model's state again would repair, reading and validating alike.
std::vector<std::string> RepairsOnReload(const PurroModel& m) {
    ParsedSave back = ParseSaveDocument(SaveDocument(m.S));
    EXPECT_TRUE(back.state) << back.error << back.refused;
    if (!back.state) return {"unreadable"};
    std::vector<std::string> repairs = back.repairs;
    PurroModel again(m.Catalog, std::move(back.state));
    repairs.insert(repairs.end(), again.Repairs.begin(), again.Repairs.end());
    return repairs;
}

}  // namespace

// The album and the outfits hold each id once and only a few the catalog lacks; a load names a
// catalog item or nothing; no text is longer than a few words. Each repair is named.
TEST(Repair, ListsOfIdsAndTextsKeepWhatTheRulesCouldHaveWritten) {
    GameState s = SmallBusyAlley();
    const std::vector<std::string> album = s.album;
    s.album.insert(s.album.begin() + 3, album[0]);                               // repeated
    for (int k = 0; k < 70; ++k) s.album.push_back("old-" + std::to_string(k));  // 64 are kept
    s.album.push_back(std::string(65, 'x'));
    s.outfits = {"gorro", "gorro", "old-hat"};
    s.helpers[0].cargo[1].item = "old-boot";
    s.lastReward = std::string(65, 'y');
    PurroModel m(BusyCatalog(), s);
    EXPECT_EQ(m.Repairs.size(), 4u) << "one line a field";
    std::vector<std::string> expectAlbum = album;
    for (int k = 0; k < 64; ++k) expectAlbum.push_back("old-" + std::to_string(k));
    EXPECT_EQ(m.S.album, expectAlbum);
    EXPECT_EQ(m.S.outfits, (std::vector<std::string>{"gorro", "old-hat"}));
    EXPECT_EQ(m.S.helpers[0].cargo[1].item, "");
    EXPECT_EQ(m.S.helpers[0].cargo[1].units, s.helpers[0].cargo[1].units) << "its worth is kept";
    EXPECT_EQ(m.S.lastReward, "");
    for (const char* field : {"album: ", "outfits: ", "helpers[].cargo[].item: ", "lastReward: "}) {
        bool named = false;
        for (const std::string& r : m.Repairs) named |= r.rfind(field, 0) == 0;
        EXPECT_TRUE(named) << field;
    }
    std::vector<std::string> repairs = RepairsOnReload(m);
    EXPECT_TRUE(repairs.empty()) << repairs.front();
}

TEST(Repair, IdsAreMadeUniqueAndTheSequenceLiesAboveThemAll) {
    const GameState base = SmallBusyAlley();
    const std::string doc = SaveDocument(base);
    {
        SCOPED_TRACE("a repeated id");
        const Id first = base.helpers[0].id;
        PurroModel m = LoadRepairAndRun(Edited(doc, "/helpers/4/id", first), "helpers[].id");
        EXPECT_EQ(m.S.helpers.size(), base.helpers.size()) << "no cat is lost";
    }
    {
        SCOPED_TRACE("no sequence");
        PurroModel m = LoadRepairAndRun(Without(doc, "sequence"), "sequence");
        EXPECT_GE(m.S.sequence, base.sequence);
    }
    {
        SCOPED_TRACE("an id above the sequence");
        PurroModel m =
            LoadRepairAndRun(Edited(doc, "/junk/1/id", base.sequence + 1000), "sequence");
        EXPECT_GE(m.S.sequence, base.sequence + 1000);
    }
}

// Boxes of `count` laid out in piles of `perPile`, all closed, after the alley's other records.
GameState WithBoxes(int count, int perPile) {
    GameState s = SmallBusyAlley();
    s.boxes.clear();
    Id pile = 0;
    for (int i = 0; i < count; ++i) {
        Box& b = s.boxes.Add();
        b.id = ++s.sequence;
        if (i % perPile == 0) pile = ++s.sequence;
        b.pile = pile;
        b.slot = i % perPile;
        b.size = 1;
        b.anchorX = 40.0f + static_cast<float>(i / perPile % 12) * 20.0f;
        b.anchorY = 200;
        b.resistance = 2;
    }
    return s;
}

// More boxes than a pile has places for: the later ones are dropped, the rest kept.
TEST(Repair, BoxesBeyondAPilesPlacesAreDropped) {
    PurroModel m = LoadRepairAndRun(SaveDocument(WithBoxes(25, 25)), "boxes[].pile");
    EXPECT_EQ(m.S.boxes.size(), static_cast<std::size_t>(PileCapacity));
}

// 120 is the can's limit, not a valid state's: a stored alley of more loads whole, and the can
// waits until fewer than 120 are left.
TEST(Repair, AnAlleyOfMoreThan120BoxesLoadsWholeAndTheCanWaits) {
    for (int count : {125, 145}) {
        SCOPED_TRACE(count);
        ParsedSave parsed = ParseSaveDocument(SaveDocument(WithBoxes(count, 10)));
        ASSERT_TRUE(parsed.state);
        PurroModel m(BusyCatalog(), std::move(parsed.state));
        EXPECT_TRUE(m.Repairs.empty()) << m.Repairs.front();
        EXPECT_EQ(m.S.boxes.size(), static_cast<std::size_t>(count));
        EXPECT_FALSE(m.CanDispense());
        EXPECT_FALSE(m.DispenseFromCan());
        const Id sequence = m.S.sequence;
        m.S.autoIn = 0.05f;  // the can's turn comes in the first tick
        m.Tick(0.1f);
        EXPECT_GE(m.S.boxes.size(), static_cast<std::size_t>(count) - 1) << "nothing dropped";
        for (const Box& b : m.S.boxes) EXPECT_LE(b.id, sequence) << "no box is new";
        while (m.S.boxes.size() >= static_cast<std::size_t>(MaxBoxes)) {
            const Box& b = m.S.boxes[m.S.boxes.size() - 1];
            m.S.boxes.RemoveIf([&](const Box& x) { return x.id == b.id; });
        }
        EXPECT_TRUE(m.DispenseFromCan()) << "below 120 the can drops again";
    }
}

// A game that has used up the old id space (2^30, and the int's 2^31) saves and loads as it is.
TEST(Repair, AGamePastTheOldIdLimitSavesAndLoadsUnchanged) {
    GameState s = SmallBusyAlley();
    // The counter and the helper ids move up by the same amount, so the ids stay distinct and the
    // counter stays above them. Id{1} makes the shift happen in the wide type, since an int cannot
    // hold 2^31.
    s.sequence += Id{1} << 31;
    for (Helper& h : s.helpers) h.id += Id{1} << 31;
    PurroModel first(BusyCatalog(), s);
    EXPECT_TRUE(first.Repairs.empty()) << first.Repairs.front();
    for (int t = 0; t < 3000; ++t) first.Tick(0.1f);
    EXPECT_GT(first.S.sequence, Id{1} << 31);
    std::string saved = SaveDocument(first.S);
    ParsedSave back = ParseSaveDocument(saved);
    ASSERT_TRUE(back.state) << back.error;
    EXPECT_TRUE(back.repairs.empty());
    PurroModel second(BusyCatalog(), std::move(back.state));
    EXPECT_TRUE(second.Repairs.empty());
    EXPECT_EQ(second.S.sequence, first.S.sequence);
    // The sizes are asserted first because the loop below indexes both lists.
    ASSERT_EQ(second.S.helpers.size(), first.S.helpers.size());
    for (std::size_t i = 0; i < first.S.helpers.size(); ++i)
        EXPECT_EQ(second.S.helpers[i].id, first.S.helpers[i].id);
}

}  // namespace

// States the rules grow into, at the edge of the bounds, load again with nothing to repair: the
// rules stop where the bounds are.
TEST(Repair, StatesThePlayReachesFromTheBoundsNeedNoRepair) {
    {
        SCOPED_TRACE("ids near 2^62, then near the sequence's own bound");
        for (Id base : {Id{1} << 62, std::numeric_limits<Id>::max() - (Id{1} << 41)}) {
            GameState s = SmallBusyAlley();
            const Id shift = base - s.sequence - 10;
            s.sequence += shift;
            for (Helper& h : s.helpers) h.id += shift;
            for (Box& b : s.boxes) b.id += shift, b.pile += shift;
            for (JunkPile& j : s.junk) j.id += shift, j.box += shift;
            for (Rival& r : s.rivals) r.id += shift;
            PurroModel m(BusyCatalog(), s);
            EXPECT_TRUE(m.Repairs.empty()) << m.Repairs.front();
            for (int t = 0; t < 3000; ++t) m.Tick(0.1f);
            EXPECT_GT(m.S.sequence, base);
            std::vector<std::string> repairs = RepairsOnReload(m);
            EXPECT_TRUE(repairs.empty()) << repairs.front();
        }
    }
    {
        SCOPED_TRACE("the longest catch-ups, again and again, past the last game time");
        PurroModel m(BusyCatalog());
        for (int i = 0; i < 4000; ++i) m.CatchUp(2592000);  // 1.04e10 s
        EXPECT_EQ(m.S.time, PurroModel::LastGameTime);
        m.Tick(0.1f);
        EXPECT_EQ(m.S.time, PurroModel::LastGameTime) << "the clock has stopped";
        std::vector<std::string> repairs = RepairsOnReload(m);
        EXPECT_TRUE(repairs.empty()) << repairs.front();
    }
    {
        SCOPED_TRACE("a box opening on a ground of the most piles");
        PurroModel m(BusyCatalog(), SmallBusyAlley());
        while (m.S.junk.size() < PurroModel::MostJunkPiles) {
            JunkPile& j = m.S.junk.Add(m.S.junk[0]);
            j.id = ++m.S.sequence;
            j.box = 0;
        }
        Box& b = m.S.boxes[0];
        b.size = 20;
        b.state = BoxBroken;
        const std::size_t album = m.S.album.size();
        m.Reveal(b);
        EXPECT_EQ(m.S.junk.size(), PurroModel::MostJunkPiles);
        EXPECT_GE(m.S.album.size(), album);
        std::vector<std::string> repairs = RepairsOnReload(m);
        EXPECT_TRUE(repairs.empty()) << repairs.front();
    }
    {
        SCOPED_TRACE("a truce and a guard stacked to a year, then the wheel's prizes");
        PurroModel m(BusyCatalog());
        m.S.time = 5000;
        m.S.gems = 1000000;
        while (m.S.shieldUntil < m.S.time + PurroModel::LongestProtection - 3600) m.BuyTruce();
        m.AddGuard(static_cast<float>(PurroModel::LongestProtection));
        for (int reward : {3, 4}) {
            m.S.wheelReward = reward;
            m.S.wheelClaimAt = m.S.time;
            m.ClaimWheel();
        }
        EXPECT_TRUE(m.BuyTruce());
        EXPECT_EQ(m.S.shieldUntil, m.S.time + PurroModel::LongestProtection);
        EXPECT_EQ(m.S.guardUntil, m.S.time + PurroModel::LongestProtection);
        std::vector<std::string> repairs = RepairsOnReload(m);
        EXPECT_TRUE(repairs.empty()) << repairs.front();
    }
}
