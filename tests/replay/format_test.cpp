// The replay text: what the writer writes reads back the same, and every line that is not what
// the writer writes is reported with its line number.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay.h"

namespace Zorvello::Replay {
namespace {

// Checks the replay text in both directions. The first test builds entries in memory, writes them
// with FormatEntry between a header and an end line, and compares what Parse gives back. The
// others hand Parse texts made by hand: one with comments and mixed line ends, a table of faults
// with the message expected for each, and texts with several bad lines. Header supplies three
// lines, so line numbers after it start at 4.
constexpr std::string_view Digest =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

std::string Header() {
    return "purro-replay 1\nstart save " + std::string(Digest) + "\ndt 0.1\n";
}

// Leaves the operation's arguments at their defaults for the caller to set. Operations are later
// compared whole, so an argument left alone here must also come back from Parse as its default.
Entry Make(std::int64_t tick, OpKind kind, bool accepted = true) {
    Entry e;
    e.tick = tick;
    e.op.kind = kind;
    e.accepted = accepted;
    return e;
}

TEST(ReplayFormat, EveryOperationReadsBackAsWritten) {
    std::vector<Entry> entries;
    // Takes the entry by value, so the setter changes the copy that is then stored. The order of
    // these calls matters: entries 2, 5 and the last are checked by position further down.
    auto add = [&](Entry e, auto&& set) {
        set(e.op);
        entries.push_back(e);
    };
    auto none = [](Operation&) {};
    add(Make(0, OpKind::CatchUp), [](Operation& o) { o.seconds = 3600.25; });
    add(Make(0, OpKind::DispenseFromCan), none);
    // With power and actor left alone the line holds the id only, "3 Hit 17"; the next hit sets
    // both and needs the longer form.
    add(Make(3, OpKind::Hit), [](Operation& o) { o.id = 17; });
    add(Make(3, OpKind::Hit), [](Operation& o) {
        o.id = 5000000000;  // ids are 64-bit
        o.power = 2.5f;
        o.actor = 12;
    });
    add(Make(4, OpKind::SellJunk), [](Operation& o) {
        o.id = 40;
        o.arg = 3;
    });
    add(Make(4, OpKind::SellCarton, false), [](Operation& o) { o.id = 41; });
    add(Make(5, OpKind::Repel), [](Operation& o) { o.id = 9; });
    for (OpKind kind : {OpKind::Recruit, OpKind::Expand, OpKind::Upgrade, OpKind::UnlockMaterial,
                        OpKind::UnlockSize, OpKind::SelectSize, OpKind::UpgradeMaterialValue,
                        OpKind::TakeOffOutfit})
        add(Make(6, kind), [](Operation& o) { o.arg = 2; });
    // A minus sign is accepted in a whole number, while the "+1" among the faults below is not.
    add(Make(6, OpKind::Recruit, false), [](Operation& o) { o.arg = -1; });
    for (OpKind kind : {OpKind::ChangeMarket, OpKind::BuyTruce, OpKind::BuyGuard})
        add(Make(7, kind, false), none);
    add(Make(8, OpKind::Spin), [](Operation& o) { o.flag = true; });
    add(Make(8, OpKind::Spin), [](Operation& o) { o.flag = false; });
    // The inner quotes would close the id early unless the writer marks them and the reader undoes
    // it.
    add(Make(9, OpKind::BuyOutfit), [](Operation& o) {
        o.text = "gorro \"rojo\" ñ";  // any id the catalog may hold
        o.arg = 4;
    });
    for (int grant = 0; grant < VideoGrants; ++grant)
        add(Make(10, OpKind::GrantVideo), [grant](Operation& o) { o.arg = grant; });
    for (int setting = 0; setting < Settings; ++setting)
        add(Make(11, OpKind::SetSetting), [setting](Operation& o) {
            o.arg = setting;
            o.flag = setting != 1;
        });
    // Catch-ups over no time: the model takes them (and does nothing), so a log of its calls may.
    add(Make(11, OpKind::CatchUp), [](Operation& o) { o.seconds = 0; });
    add(Make(11, OpKind::CatchUp), [](Operation& o) { o.seconds = -50; });
    // The digits 0.016666668 are enough to name this float, but read straight as a double they
    // give a slightly different number. Operations must compare equal, so the reader has to come
    // back to the float's value.
    add(Make(12, OpKind::Tick), [](Operation& o) { o.seconds = static_cast<double>(1.0f / 60); });

    std::string text = Header();
    for (const Entry& e : entries) text += FormatEntry(e) + "\n";
    text += "end 20 " + std::string(Digest) + "\n";
    ParseResult parsed = Parse(text);
    ASSERT_TRUE(parsed.script) << text << (parsed.errors.empty() ? "" : parsed.errors[0]);
    const Script& s = *parsed.script;
    EXPECT_TRUE(s.header.fromSave);
    EXPECT_EQ(s.header.startDigest, Digest);
    EXPECT_EQ(s.header.dt, 0.1f);
    EXPECT_EQ(s.header.line, 2);
    ASSERT_TRUE(s.end);
    EXPECT_EQ(s.end->ticks, 20);
    EXPECT_EQ(s.end->digest, Digest);
    EXPECT_EQ(s.end->line, static_cast<int>(entries.size()) + 4);
    ASSERT_EQ(s.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(FormatEntry(entries[i]));
        EXPECT_EQ(s.entries[i].tick, entries[i].tick);
        EXPECT_EQ(s.entries[i].op, entries[i].op);
        EXPECT_EQ(s.entries[i].accepted, entries[i].accepted);
        EXPECT_EQ(s.entries[i].line, static_cast<int>(i) + 4);
    }
    // The lines say what the model was asked, by its own names.
    EXPECT_EQ(FormatEntry(entries[2]), "3 Hit 17");
    EXPECT_EQ(FormatEntry(entries[5]), "4 SellCarton 41 refused");
    EXPECT_EQ(FormatOperation(entries.back().op), "dt 0.016666668");
}

TEST(ReplayFormat, CommentsBlankLinesAndWindowsLineEndsAreAllowedAndNoEndMeansCutShort) {
    ParseResult parsed = Parse("# a recording\r\npurro-replay 1\r\n\r\nstart new " +
                               std::string(Digest) + "\ndt 0.05\n  # taps\n2 Recruit 0\n");
    ASSERT_TRUE(parsed.script) << parsed.errors.at(0);
    EXPECT_FALSE(parsed.script->header.fromSave);
    EXPECT_EQ(parsed.script->header.dt, 0.05f);
    EXPECT_FALSE(parsed.script->end);
    ASSERT_EQ(parsed.script->entries.size(), 1u);
    EXPECT_EQ(parsed.script->entries[0].line, 7);
}

TEST(ReplayFormat, LinesThatDoNotParseAreReportedWithTheirNumber) {
    // Ten characters over the limit. Its number would also be too large for Recruit, so the
    // expected message shows that the length is reported first.
    const std::string longLine = "5 Recruit " + std::string(MostLineLength, '1');
    struct Case {
        std::string text;  // the whole file
        // Only the beginning of the first message, so a row may stop before the wording ends.
        std::string error;
    };
    const std::string h = Header();
    const std::vector<Case> cases{
        {"", "line 1: the file ends before the first line 'purro-replay 1'"},
        {"purro-replay 2\nstart new " + std::string(Digest) + "\ndt 0.1\n",
         "line 1: format version 2 is not the one this program reads (1)"},
        {"purrito 1\n", "line 1: not a replay"},
        {"purro-replay 1\nstart old " + std::string(Digest) + "\ndt 0.1\n",
         "line 2: expected 'start"},
        {"purro-replay 1\nstart new abc\ndt 0.1\n", "line 2: expected 'start"},
        {"purro-replay 1\nstart new " + std::string(Digest) + "\ndt 0.5\n", "line 3: expected 'dt"},
        {"purro-replay 1\nstart new " + std::string(Digest) + "\n",
         "line 2: the file ends before the dt line"},
        {h + "5 Meow 1\n", "line 4: unknown operation 'Meow'"},
        {h + "5 Recruit\n", "line 4: Recruit takes 1 argument, not 0"},
        {h + "5 Recruit 1 2\n", "line 4: Recruit takes 1 argument, not 2"},
        {h + "5 Recruit 1.5\n", "line 4: Recruit: expected a whole number, not '1.5'"},
        {h + "5 Recruit +1\n", "line 4: Recruit: expected a whole number"},
        {h + "5 Recruit 99999999999\n", "line 4: Recruit: expected a whole number"},
        {h + "5 Hit 3 1\n", "line 4: Hit takes a box id, or a box id, a power and an actor"},
        {h + "5 Hit 3 nan -1\n", "line 4: Hit: expected a power"},
        {h + "5 Spin 2\n", "line 4: Spin: expected 0 or 1, not '2'"},
        {h + "5 BuyOutfit gorro 1\n", "line 4: BuyOutfit: expected a quoted outfit id"},
        {h + "5 BuyOutfit \"gorro 1\n", "line 4: a quoted text is not closed"},
        {h + "5 BuyOutfit \"a\\x\" 1\n", "line 4: BuyOutfit: expected a quoted outfit id"},
        {h + "5 GrantVideo wheel\n", "line 4: GrantVideo: expected truce, guard or boost"},
        {h + "5 SetSetting volume 1\n",
         "line 4: SetSetting: expected sound, haptics or reducedMotion"},
        {h + "5 dt 0\n", "line 4: dt: expected seconds above 0 and at most 0.1"},
        {h + "5 dt 0.1 refused\n", "line 4: only a player's operation can be refused"},
        {h + "5 CatchUp 1000000001\n", "line 4: CatchUp: expected seconds, at most 1000000000"},
        {h + "5 CatchUp inf\n", "line 4: CatchUp: expected seconds"},
        {h + "5 CatchUp -inf\n", "line 4: CatchUp: expected seconds"},
        {h + "5 CatchUp nan\n", "line 4: CatchUp: expected seconds"},
        {h + "-1 Recruit 0\n", "line 4: expected a tick from 0 to 100000000"},
        {h + "100000001 Recruit 0\n", "line 4: expected a tick from 0"},
        {h + "x Recruit 0\n", "line 4: expected a tick"},
        {h + "9 Recruit 0\n5 Recruit 0\n", "line 5: tick 5 comes after tick 9"},
        {h + "9\n", "line 4: an operation must follow the tick"},
        {h + longLine + "\n", "line 4: longer than 1024 characters"},
        {h + "end 5\n", "line 4: expected 'end TICKS DIGEST'"},
        {h + "9 Recruit 0\nend 5 " + std::string(Digest) + "\n",
         "line 5: the end at tick 5 comes before tick 9"},
        {h + "end 5 " + std::string(Digest) + "\n6 Recruit 0\n",
         "line 5: nothing may follow the end line"},
    };
    for (const Case& c : cases) {
        // The header takes 98 characters, so 200 show the faulty line without printing the
        // overlong one whole.
        SCOPED_TRACE(c.text.substr(0, 200));
        ParseResult parsed = Parse(c.text);
        EXPECT_FALSE(parsed.script);
        ASSERT_FALSE(parsed.errors.empty());
        EXPECT_EQ(parsed.errors[0].substr(0, c.error.size()), c.error) << parsed.errors[0];
    }
}

TEST(ReplayFormat, EveryBadLineIsReportedUpToABound) {
    std::string text = Header() + "1 Recruit x\n2 Recruit 0\n3 Hop\n";
    ParseResult parsed = Parse(text);
    ASSERT_EQ(parsed.errors.size(), 2u);
    EXPECT_EQ(parsed.errors[0].substr(0, 7), "line 4:");
    EXPECT_EQ(parsed.errors[1].substr(0, 7), "line 6:");

    text = Header();
    for (int i = 0; i < 30; ++i) text += "1 Hop\n";
    parsed = Parse(text);
    // Thirty bad lines give MostErrors messages and one closing line that counts the rest; with 10
    // left over, the bound is 20 and the list holds 21.
    ASSERT_EQ(parsed.errors.size(), MostErrors + 1);
    EXPECT_EQ(parsed.errors.back(), "and 10 more lines that do not parse");
}

}  // namespace
}  // namespace Zorvello::Replay
