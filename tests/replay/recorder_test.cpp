// Recording through the model's reports and running the recording again: the reports name every
// operation once, and a recording replays into the state it was made in, or says where it went
// otherwise.

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "model/save_document.h"
#include "replay/replay.h"
#include "support/mid_game.h"

namespace Zorvello::Replay {
namespace {

ContentCatalog Catalog() {
    return testing::ShippedCatalog(PURRO_CATALOG_FILE);
}

// A new game with plenty to spend, the market's goal met and a rival due at once.
GameState RichStart() {
    PurroModel m(Catalog());
    m.S.fish = 1e9;
    m.S.gems = 500;
    m.S.sold = 2e6;
    m.S.nextRival = 1;
    return m.S;
}

// A few minutes of play that makes every operation a player can make, some of them refused,
// with catch-up and ticks of another length between them.
void Play(PurroModel& m) {
    auto ticks = [&](int n) {
        for (int i = 0; i < n; ++i) m.Tick(0.1f);
    };
    m.DispenseFromCan();
    ticks(5);
    for (int i = 0; i < 30 && !m.S.boxes.empty(); ++i) {
        m.Hit(m.S.boxes.front().id, 1, -1);
        ticks(1);
    }
    ticks(40);
    m.Recruit(0);
    m.Recruit(1);
    m.Expand(0);
    m.Upgrade(0);
    m.UnlockMaterial(1);
    m.UnlockSize(1);
    m.SelectSize(1);
    m.SelectSize(4);  // locked: refused
    m.UpgradeMaterialValue(0);
    m.Recruit(7);  // no such class: refused
    for (int i = 0; i < 100 && m.S.junk.empty(); ++i) ticks(1);
    if (!m.S.junk.empty()) m.SellJunk(m.S.junk.front().id, 1);
    for (const Box& b : m.S.boxes) {
        if (b.state == BoxOpen) {
            m.SellCarton(b.id);
            break;
        }
    }
    m.SellCarton(-1);  // refused
    for (int i = 0; i < 300 && m.S.rivals.empty(); ++i) ticks(1);
    if (!m.S.rivals.empty()) m.Repel(m.S.rivals.front().id);
    m.BuyGuard();
    m.Spin(false);
    ticks(25);
    m.Spin(true);
    ticks(25);
    const std::string outfit = m.Catalog.outfits.at(0).id;
    m.BuyOutfit(outfit, 0);
    m.BuyOutfit(outfit, 1);  // owned: worn for free
    m.TakeOffOutfit(1);
    m.TakeOffOutfit(1);  // wears nothing: refused
    for (int grant = 0; grant < VideoGrants; ++grant) m.GrantVideo(grant);
    m.SetSetting(SettingSound, false);
    m.SetSetting(SettingReducedMotion, true);
    for (int i = 0; i < 3; ++i) m.Tick(1.0f / 60);
    m.Tick(0);  // does nothing: not a tick
    ticks(2);
    m.CatchUp(120);
    m.BuyTruce();
    m.ChangeMarket();
    ticks(20);
}

struct Recording {
    std::string text;
    GameState end;
};

Recording Record(const GameState& start) {
    PurroModel m(Catalog(), start);
    std::ostringstream out;
    Recorder recorder(out);
    recorder.Begin(m, true, 0.1f);
    Play(m);
    recorder.End();
    return {out.str(), m.S};
}

Script Read(const std::string& text) {
    ParseResult parsed = Parse(text);
    EXPECT_TRUE(parsed.script) << (parsed.errors.empty() ? "" : parsed.errors[0]);
    return parsed.script ? *parsed.script : Script{};
}

TEST(ReplayRecorder, OnlyTheCallFromOutsideIsReportedNotWhatItDoesInside) {
    PurroModel m(Catalog());
    m.S.gems = 100;
    std::vector<std::pair<OpKind, bool>> reports;
    m.Played = [&](const Operation& op, bool accepted) { reports.emplace_back(op.kind, accepted); };
    int drops = 0;
    m.Sfx = [&](std::string_view name, int) { drops += name == "box_land"; };

    EXPECT_TRUE(m.BuyTruce());  // pays, then adds a truce
    m.S.burstUntil = m.S.time + 5;
    m.S.autoIn = 0;
    m.Tick(0.1f);                // a burst drops boxes from the can inside the tick
    m.CatchUp(60);               // ticks inside
    EXPECT_FALSE(m.Recruit(1));  // no fish
    EXPECT_GT(drops, 0);
    const std::vector<std::pair<OpKind, bool>> expected{{OpKind::BuyTruce, true},
                                                        {OpKind::Tick, true},
                                                        {OpKind::CatchUp, true},
                                                        {OpKind::Recruit, false}};
    EXPECT_EQ(reports, expected);
}

TEST(ReplayRecorder, ARecordingOfEveryOperationReplaysIntoTheSameState) {
    const GameState start = RichStart();
    const Recording rec = Record(start);
    const Script script = Read(rec.text);

    std::set<OpKind> kinds;
    bool refused = false;
    for (const Entry& e : script.entries) {
        kinds.insert(e.op.kind);
        refused = refused || !e.accepted;
    }
    EXPECT_EQ(kinds.size(), 22u) << rec.text;  // every kind there is
    EXPECT_TRUE(refused);
    EXPECT_EQ(rec.end.market, 1) << "the recording should cross a market move";

    PurroModel again(Catalog(), start);
    const RunResult result = RunScript(script, again);
    EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(Describe(result, script));
    EXPECT_EQ(result.ticks, *script.endTicks);
    EXPECT_EQ(SaveDocument(again.S), SaveDocument(rec.end));
}

TEST(ReplayRecorder, ARunThatGoesOtherwiseSaysWhereAndAWrongStartRunsNothing) {
    const GameState start = RichStart();
    const Recording rec = Record(start);

    // The recording claims the refused recruit of a seventh class was accepted.
    std::string text = rec.text;
    const std::size_t at = text.find(" Recruit 7 refused");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 18, " Recruit 7");
    const int line = static_cast<int>(std::count(text.begin(), text.begin() + at, '\n')) + 1;
    Script script = Read(text);
    PurroModel m(Catalog(), start);
    RunResult result = RunScript(script, m);
    EXPECT_FALSE(result.Ok());
    ASSERT_EQ(result.divergenceCount, 1u);
    EXPECT_EQ(result.divergences[0].entry.line, line);
    const std::vector<std::string> said = Describe(result, script);
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said[0].find("line " + std::to_string(line) + ": tick "), std::string::npos);
    EXPECT_NE(said[0].find("Recruit 7 was accepted when recorded, refused now"), std::string::npos);
    EXPECT_EQ(result.endMatches, true) << "a refusal changes nothing";

    // Another end state.
    script = Read(rec.text);
    script.endDigest = std::string(64, 'a');
    PurroModel other(Catalog(), start);
    result = RunScript(script, other);
    EXPECT_EQ(result.endMatches, false);
    EXPECT_NE(Describe(result, script).back().find("the end state differs"), std::string::npos);

    // Another start: nothing runs.
    PurroModel fresh(Catalog());
    const double time = fresh.S.time;
    result = RunScript(script, fresh);
    EXPECT_FALSE(result.startMatches);
    EXPECT_EQ(result.ticks, 0);
    EXPECT_EQ(fresh.S.time, time);
    EXPECT_NE(Describe(result, script)[0].find("starts from a saved game"), std::string::npos);
}

TEST(ReplayRecorder, ARecordingCutShortRunsUpToItsLastEntry) {
    const GameState start = RichStart();
    const Recording rec = Record(start);
    std::string text = rec.text.substr(0, rec.text.rfind("end "));
    Script script = Read(text);
    ASSERT_FALSE(script.endTicks);
    PurroModel m(Catalog(), start);
    const RunResult result = RunScript(script, m);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.ticks, script.entries.back().tick);
    EXPECT_FALSE(result.endMatches);
}

}  // namespace
}  // namespace Zorvello::Replay
