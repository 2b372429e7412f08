// A minute of play through the headless host, recorded by the game: taps on the can, the boxes,
// the junk and a rival, a recruit on the field, a truce bought in the events menu and a switch in
// the settings, after an hour away. The simulator replays the recording from the same save into
// the same save document, and so does the game itself.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/replay_mode.h"
#include "field_taps.h"
#include "game_support.h"
#include "host/ui/driver.h"
#include "model/save_document.h"
#include "support/mid_game.h"
#include "ui/field_controls.h"

namespace Zorvello {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Save documents compared as played: the stamp of when each was written aside.
std::string Unstamped(const std::string& document) {
    ParsedSave parsed = ParseSaveDocument(document);
    EXPECT_TRUE(parsed.state) << parsed.error;
    if (!parsed.state) return document;
    parsed.state->savedUtc = 0;
    return SaveDocument(*parsed.state);
}

Host::Node* FindFirst(Host::Node* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->name == name && node->ActiveInTree()) return node;
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
        if (Host::Node* found = FindFirst(node->Child(i), name)) return found;
    return nullptr;
}

class GameReplayTest : public GameTest {
protected:
    // A rival in the alley first, else the can, a box or junk in turn.
    void Turn(int turn) {
        for (const Rival& r : game->Model()->S.rivals) {
            if (r.state != RivalFleeing) {
                TapField(*game, *app, {r.x, r.y - 10});
                return;
            }
        }
        TapSomething(*game, *app, turn);
    }
    void TapNode(Host::Node* node) {
        ASSERT_NE(node, nullptr);
        Host::UiDriver(*game->Canvas()).Tap(*node);
    }
    void Frame(float dt) {
        realTime += dt;
        game->Frame(*app, {dt, realTime});
    }
};

TEST_F(GameReplayTest, AMinuteRecordedByTheGameReplaysInTheSimulatorAndTheGameToTheSameSave) {
    // An hour-old save of a game ten minutes in, with fish to spend and gems for a truce.
    PurroModel earlier(testing::ShippedCatalog(PURRO_CATALOG_FILE));
    for (int i = 0; i < 6000; ++i) earlier.Tick(0.1f);
    earlier.S.fish += 5000;
    earlier.S.gems = 40;
    earlier.S.nextRival = earlier.S.time + 20;
    earlier.S.savedUtc = utcNow - 3600;
    const std::string start = SaveDocument(earlier.S);
    const std::string startFile = dataDir + "/../start.json";
    WriteFile(startFile, start);
    WriteFile(SavePath(), start);

    std::ostringstream recording;
    Replay::Recorder recorder(recording, true);
    RecordGame(*game, recorder, 0.1f);
    Start();
    ASSERT_TRUE(recorder.Recording());
    // The hour away greets the player with its card; the back key puts it away.
    ASSERT_TRUE(FindFirst(game->Root(), AwayCard::Name));
    game->Back(*app);
    Frame(0.1f);
    ASSERT_FALSE(FindFirst(game->Root(), AwayCard::Name));

    int turn = 0;
    const double begin = game->Model()->S.time;
    for (int frame = 0; game->Model()->S.time < begin + 60; ++frame) {
        if (frame % 4 == 0) Turn(turn++);
        if (frame == 100) TapNode(FindFirst(Layer("Living patio"), FieldControls::BuyName(0)));
        if (frame == 200) {
            game->Open("events");
            Frame(0.1f);
            TapNode(FindFirst(MenuContent(), "Truce gems"));
            game->Open("");
        }
        if (frame == 300) {
            game->Open("settings");
            Frame(0.1f);
            TapNode(FindFirst(MenuContent(), "Sound toggle"));
            game->Open("");
        }
        Frame(0.1f);
    }
    game->Quit(*app);
    recorder.End();
    const std::string played = ReadFile(SavePath());

    ParsedSave end = ParseSaveDocument(played);
    ASSERT_TRUE(end.state);
    EXPECT_FALSE(end.state->sound);
    EXPECT_GT(end.state->shieldUntil, end.state->time);

    Replay::ParseResult parsed = Replay::Parse(recording.str());
    ASSERT_TRUE(parsed.script) << parsed.errors.at(0);
    const Replay::Script& script = *parsed.script;
    std::set<std::string> held;
    for (const Replay::Entry& e : script.entries) {
        const std::string op = Replay::FormatOperation(e.op);
        held.insert(op.substr(0, op.find(' ')));
    }
    for (const char* name :
         {"CatchUp", "DispenseFromCan", "Hit", "Repel", "Recruit", "BuyTruce", "SetSetting"})
        EXPECT_TRUE(held.count(name)) << "the minute holds no " << name << "\n" << recording.str();
    EXPECT_TRUE(held.count("SellJunk") || held.count("SellCarton"));
    EXPECT_EQ(script.entries.front().op.kind, OpKind::CatchUp);
    EXPECT_EQ(script.entries.front().op.seconds, 3600);

    // The simulator, from the same save.
    const std::string folder = dataDir + "/..";
    WriteFile(folder + "/minute.replay", recording.str());
    const std::string command = std::string("'") + PURRO_SIM + "' --catalog '" +
                                PURRO_CATALOG_FILE + "' --replay '" + folder +
                                "/minute.replay' --load '" + startFile + "' --save '" + folder +
                                "/simulated.json' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string simulated = ReadFile(folder + "/simulated.json");
    EXPECT_EQ(Replay::FirstDifference(Unstamped(played), Unstamped(simulated)), "");
    EXPECT_EQ(Unstamped(simulated), Unstamped(played));

    // The game, from the same save, with the recording played into its screens.
    game.reset();
    WriteFile(SavePath(), start);
    std::istringstream replay(recording.str());
    Replay::Reader reader(replay);
    GameReplay player(reader);
    game = std::make_unique<PurroGame>(*app, player.Clock());
    player.Drive(*game);
    Start();
    for (int frame = 0; frame < 10000 && !player.Finished(); ++frame)
        player.Frame(*app, {0.1f, realTime += 0.1});
    ASSERT_TRUE(player.Finished());
    EXPECT_FALSE(player.Failed());
    EXPECT_EQ(Unstamped(SaveDocument(game->Model()->S)), Unstamped(played));
}

}  // namespace
}  // namespace Zorvello
