// Recording through the model's reports and running the recording again: the reports name every
// operation once, and a recording replays into the state it was made in, or says where it went
// otherwise.

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <set>
#include <sstream>
#include <streambuf>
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
    const RunResult result = RunToEnd(rec.text, again);
    EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(Describe(result));
    ASSERT_TRUE(script.end);
    EXPECT_EQ(result.ticks, script.end->ticks);
    EXPECT_EQ(SaveDocument(again.S), SaveDocument(rec.end));
}

// The number of the line of `text` that holds the character at `at`, counted from 1.
int LineOf(const std::string& text, std::size_t at) {
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) +
           1;
}

TEST(ReplayRecorder, CatchUpsOverNoTimeRunAndChangeNothing) {
    const GameState start = RichStart();
    const Recording rec = Record(start);
    // Between two entries of one tick, so no tick of the recording moves.
    std::string text = rec.text;
    const std::size_t at = text.find(" Recruit 7 refused\n");
    ASSERT_NE(at, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', at) + 1;
    const std::string tick = text.substr(lineStart, at - lineStart);
    text.insert(lineStart, tick + " CatchUp 0\n" + tick + " CatchUp -50\n");

    PurroModel m(Catalog(), start);
    const RunResult result = RunToEnd(text, m);
    EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(Describe(result));
    EXPECT_EQ(result.endMatches, true);
    EXPECT_EQ(SaveDocument(m.S), SaveDocument(rec.end));
}

TEST(ReplayRecorder, EveryFailureNamesItsLineAndTickAndAWrongStartRunsNothing) {
    const GameState start = RichStart();
    const Recording rec = Record(start);
    const Script script = Read(rec.text);
    ASSERT_TRUE(script.end);
    const std::string endAt = "line " + std::to_string(script.end->line) + ": tick " +
                              std::to_string(script.end->ticks) + ": ";

    struct Case {
        std::string what;
        std::string from, to;  // the recording's text, changed once
        std::string said;      // the start of the first line the run says
        std::string then;      // the line after it, if any
        std::optional<bool> endMatches;
    };
    const std::size_t recruit = rec.text.find(" Recruit 7 refused");
    ASSERT_NE(recruit, std::string::npos);
    const std::size_t recruitStart = rec.text.rfind('\n', recruit) + 1;
    const std::string recruitAt = "line " + std::to_string(LineOf(rec.text, recruit)) +
                                  ": tick " +
                                  rec.text.substr(recruitStart, recruit - recruitStart) + ": ";
    const std::vector<Case> cases{
        {"an accepted refusal", " Recruit 7 refused", " Recruit 7",
         recruitAt + "Recruit 7 was accepted when recorded, refused now", "", true},
        {"another end state", script.end->digest, std::string(64, 'a'),
         endAt + "the end state differs from the recording's: digest " + StateDigest(rec.end) +
             ", recorded " + std::string(64, 'a'),
         "", false},
        // Nothing runs: no tick, and no end to compare.
        {"another start", script.header.startDigest, std::string(64, 'b'),
         "line 2: tick 0: the recording starts from a saved game with digest " +
             std::string(64, 'b'),
         "", std::nullopt},
        // Read in one pass, the entries before it run; the run says where it stopped.
        {"a line that does not parse", " Recruit 7 refused", " Recruit seven refused",
         "line " + std::to_string(LineOf(rec.text, recruit)) +
             ": Recruit: expected a whole number, not 'seven'",
         recruitAt + "the run stopped here, before this line", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = rec.text;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        PurroModel m(Catalog(), start);
        const double time = m.S.time;
        const RunResult result = RunToEnd(text, m);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.endMatches, c.endMatches);
        const std::vector<std::string> said = Describe(result);
        ASSERT_EQ(said.size(), c.then.empty() ? 1u : 2u) << ::testing::PrintToString(said);
        EXPECT_EQ(said[0].substr(0, c.said.size()), c.said) << said[0];
        if (!c.then.empty()) {
            EXPECT_EQ(said[1], c.then);
        }
        if (!result.startMatches) {
            EXPECT_EQ(result.ticks, 0);
            EXPECT_EQ(m.S.time, time);
        }
    }
}

TEST(ReplayRecorder, ARecordingCutShortRunsUpToItsLastEntry) {
    const GameState start = RichStart();
    const Recording rec = Record(start);
    std::string text = rec.text.substr(0, rec.text.rfind("end "));
    Script script = Read(text);
    ASSERT_FALSE(script.end);
    PurroModel m(Catalog(), start);
    const RunResult result = RunToEnd(text, m);
    EXPECT_TRUE(result.Ok());
    EXPECT_EQ(result.ticks, script.entries.back().tick);
    EXPECT_FALSE(result.endMatches);
}

// A replay made up line by line as it is read, each line forgotten once given out: a stream that
// cannot seek back, and that knows how far ahead of the run its reader has read.
class MadeUpReplay : public std::streambuf {
public:
    MadeUpReplay(std::string header, int entries) : line_(std::move(header)), entries_(entries) {
        Give();
    }
    int LinesGiven() const { return given_; }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        if (made_ >= entries_) return traits_type::eof();
        // Ten a tick, each a recruit of a class there is not, which the model refuses.
        line_ = std::to_string(made_ / 10) + " Recruit 99 refused\n";
        ++made_;
        Give();
        return traits_type::to_int_type(*gptr());
    }

private:
    void Give() {
        ++given_;
        setg(line_.data(), line_.data(), line_.data() + line_.size());
    }

    std::string line_;
    int entries_;
    int made_ = 0;
    int given_ = 0;
};

TEST(ReplayRecorder, TheRunReadsTheReplayAsItGoesAndHoldsNoneOfIt) {
    PurroModel m(Catalog());
    constexpr int Entries = 200'000;
    MadeUpReplay source("purro-replay 1\nstart new " + StateDigest(m.S) + "\ndt 0.1\n", Entries);
    std::istream in(&source);
    Reader reader(in);
    ASSERT_TRUE(reader.HeaderRead()) << reader.Errors().at(0);
    Runner runner(reader, m);
    std::int64_t ticks = 0;
    int mostAhead = 0;
    while (runner.ApplyDue()) {
        // Every entry of the ticks run so far has been read, and at most the next one more.
        const int due = static_cast<int>(std::min<std::int64_t>(10 * (ticks + 1), Entries));
        mostAhead = std::max(mostAhead, source.LinesGiven() - 1 - due);
        m.Tick(runner.Dt());
        runner.Ticked();
        ++ticks;
    }
    const RunResult result = runner.Finish();
    EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(Describe(result));
    EXPECT_EQ(ticks, Entries / 10 - 1);
    EXPECT_EQ(source.LinesGiven(), 1 + Entries);
    EXPECT_LE(mostAhead, 1);
}

}  // namespace
}  // namespace Zorvello::Replay
