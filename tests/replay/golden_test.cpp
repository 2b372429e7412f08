// Golden replays: short recorded games whose end states are kept beside them. A change to any
// rule that moves one fails here with the first field that differs. When the change is meant,
// record them again: cmake --build build --target replay-goldens

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "model/save_document.h"
#include "replay/replay.h"
#include "support/mid_game.h"

namespace Zorvello::Replay {
namespace {

// Plays each kept recording on a model and compares the save document it ends in with the one kept
// beside it. The recording is parsed first to learn whether it starts from a save, then RunToEnd
// plays its text and leaves the end state in the model. A separate table pins down the wording of
// FirstDifference. A file that cannot be opened fails the test, but reading goes on with empty
// text.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Golden(const std::string& name) {
    return std::string(PURRO_GOLDEN_DIR) + "/" + name;
}

// The name is the stem of the files: "mid-game" leads to mid-game.replay, mid-game.end.json and,
// when the header says it starts from a save, mid-game.start.json.
struct Case {
    std::string name;
    std::string what;  // what the recording must hold, so a re-recording keeps it worth having
};

// googletest finds this by its argument type and prints the case's name in place of the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class GoldenReplay : public ::testing::TestWithParam<Case> {};

TEST_P(GoldenReplay, EndsInTheKeptState) {
    const Case& c = GetParam();
    const std::string text = ReadFile(Golden(c.name + ".replay"));
    ParseResult parsed = Parse(text);
    ASSERT_TRUE(parsed.script) << parsed.errors.at(0);
    const Script& script = *parsed.script;

    std::optional<GameState> start;
    if (script.header.fromSave) {
        ParsedSave save = ParseSaveDocument(ReadFile(Golden(c.name + ".start.json")));
        ASSERT_TRUE(save.state) << save.error;
        start = std::move(save.state);
    }
    PurroModel m(testing::ShippedCatalog(PURRO_CATALOG_FILE), std::move(start));
    const RunResult result = RunToEnd(text, m);

    const std::string expected = ReadFile(Golden(c.name + ".end.json"));
    const std::string difference = FirstDifference(expected, SaveDocument(m.S));
    EXPECT_EQ(difference, "") << c.name << ": the end state moved (kept != now); if the rules "
                              << "changed on purpose: cmake --build build --target replay-goldens";
    EXPECT_TRUE(result.Ok()) << ::testing::PrintToString(Describe(result));

    // Holds first words only: "Hit 17" gives "Hit", and a text without a space is kept whole
    // because find returns npos. Refused operations count too.
    std::set<std::string> held;
    for (const Entry& e : script.entries) {
        const std::string op = FormatOperation(e.op);
        held.insert(op.substr(0, op.find(' ')));
    }
    std::istringstream wanted(c.what);
    for (std::string name; wanted >> name;)
        EXPECT_TRUE(held.count(name)) << c.name << " holds no " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Games, GoldenReplay,
    ::testing::Values(Case{"new-game", "DispenseFromCan Hit Recruit Upgrade Spin"},
                      Case{"mid-game", "CatchUp Hit Repel Recruit Expand Upgrade"},
                      Case{"market-move", "ChangeMarket Hit Upgrade"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // googletest takes only letters, digits and underscores in these names, so "new-game"
        // becomes "new_game".
        std::string name;
        for (char ch : info.param.name) name += ch == '-' ? '_' : ch;
        return name;
    });

// The first text is the kept one: a field found only there is "missing", one found only in the
// second is "not expected". Arrays of unequal length are told by their counts, and text that is
// not JSON is compared as a whole.
TEST(ReplayDifference, NamesTheFirstFieldThatDiffersInDocumentOrder) {
    struct Row {
        std::string a, b, difference;
    };
    const std::vector<Row> rows{
        {R"({"fish":1,"helpers":[{"x":1.5}]})", R"({"fish":1,"helpers":[{"x":1.5}]})", ""},
        {R"({"time":1,"fish":2})", R"({"time":3,"fish":4})", "time: 1 != 3"},
        {R"({"helpers":[{"id":1,"x":1.5}]})", R"({"helpers":[{"id":1,"x":2.5}]})",
         "helpers[0].x: 1.5 != 2.5"},
        {R"({"album":["a"]})", R"({"album":["a","b"]})", "album: 1 entries != 2"},
        {R"({"a":1,"b":2})", R"({"a":1})", "b: missing"},
        {R"({"a":1})", R"({"a":1,"c":2})", "c: not expected"},
        {"no json", "{}", "the document: the texts differ"},
    };
    for (const Row& r : rows) EXPECT_EQ(FirstDifference(r.a, r.b), r.difference) << r.a;
}

}  // namespace
}  // namespace Zorvello::Replay
