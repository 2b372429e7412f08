/*
 * Pins down the state a model starts with when it is given no saved game, and the layout of the
 * document that state is saved to. The first test replays the random draws of the first box by
 * hand on a blank model, so any added, dropped or reordered draw breaks it. The second parses the
 * saved text and checks key order and exact values.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "model/save_document.h"
#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

TEST(NewGame, OneCatOneBoxAndTheDrawsOfTheFirstDrop) {
    PurroModel m{ContentCatalog{}};
    ASSERT_EQ(m.S.helpers.size(), 1u);
    const Helper& cat = m.S.helpers[0];
    EXPECT_EQ(cat.id, 1);
    EXPECT_EQ(cat.type, 0);
    EXPECT_EQ(cat.x, 40);
    EXPECT_EQ(cat.y, 430);
    EXPECT_EQ(m.S.classes, (std::array<bool, 5>{true, false, false, false, false}));
    ASSERT_EQ(m.S.boxes.size(), 1u);
    const Box& box = m.S.boxes[0];
    // Ids come from one counter: the cat took 1, the pile 2 and the box 3, where sequence stops.
    EXPECT_EQ(box.pile, 2);
    EXPECT_EQ(box.id, 3);
    EXPECT_EQ(m.S.sequence, 3);
    EXPECT_EQ(box.size, 1);
    EXPECT_EQ(box.slot, 0);
    EXPECT_EQ(box.state, BoxClosed);

    // The first drop: ChooseBox (1 draw), no open pile, then spot attempts of 2 draws each; the
    // first candidate outside the can zone is taken since no box exists yet.
    PurroModel replay = BlankModel();
    int draws = 1;
    EXPECT_EQ(replay.Random(), 0.17006932f);  // below 0.95: cardboard
    EXPECT_EQ(box.type, 0);
    for (;;) {
        // y is drawn before x because the side margin depends on it: 51 at y = 157 narrowing to 28
        // at y = 366, so x spans 51 to 269 at the top and 28 to 292 at the bottom.
        float y = 157.0f + 209.0f * replay.Random();
        float mg = 51.0f - 23.0f * (y - 157.0f) / 209.0f;
        float x = mg + replay.Random() * (320.0f - 2.0f * mg);
        draws += 2;
        if (!(y < 281.0f && 96.0f < x && x < 224.0f)) {
            EXPECT_EQ(box.anchorX, x);
            EXPECT_EQ(box.anchorY, y);
            break;
        }
    }
    // Equal generator states show that the new game made no draw beyond those replayed here.
    EXPECT_EQ(m.S.rng, replay.S.rng) << "after " << draws << " draws";
}

TEST(NewGame, SaveDocumentKeepsTableOrderAndReadsBack) {
    PurroModel m{ContentCatalog{}};
    m.S.lastReward = "Bonos \"largos\" ñ";
    m.S.boxes[0].wait = 0.1f;
    m.S.fish = 1.0 / 3.0;
    std::string doc = SaveDocument(m.S);
    EXPECT_EQ(doc.find('\n'), std::string::npos);
    // ordered_json keeps the keys as written; plain json would sort them and hide a change of
    // order.
    auto j = nlohmann::ordered_json::parse(doc);
    std::vector<std::string> keys;
    for (auto& [k, v] : j.items()) keys.push_back(k);
    // Adding a saved field changes this count and shifts the positions checked below for keys
    // after it.
    ASSERT_EQ(keys.size(), 51u);
    EXPECT_EQ(keys.front(), "version");
    EXPECT_EQ(keys[6], "rng");
    EXPECT_EQ(keys[30], "savedUtc");
    EXPECT_EQ(keys[41], "helpers");
    EXPECT_EQ(keys.back(), "shopSmileUntil");
    EXPECT_EQ(j["rng"].get<std::uint32_t>(), m.S.rng);
    EXPECT_EQ(j["fish"].get<double>(), m.S.fish);
    EXPECT_EQ(j["lastReward"].get<std::string>(), m.S.lastReward);
    // A float is read back as a double and narrowed, and must land on the very same float.
    EXPECT_EQ(static_cast<float>(j["boxes"][0]["wait"].get<double>()), 0.1f);
    EXPECT_EQ(static_cast<float>(j["boxes"][0]["anchorY"].get<double>()), m.S.boxes[0].anchorY);
    EXPECT_EQ(j["helpers"][0]["cargo"].size(), 0u);
    EXPECT_EQ(j["upgrades"].size(), 9u);
    EXPECT_EQ(j["equipped"].size(), 5u);
    std::vector<std::string> helperKeys;
    for (auto& [k, v] : j["helpers"][0].items()) helperKeys.push_back(k);
    EXPECT_EQ(helperKeys, (std::vector<std::string>{"id", "type", "target", "phase", "x", "y", "wait",
                                                    "birthCooldown", "hitUntil", "liftUntil",
                                                    "fightUntil", "hidden", "cargo"}));
}
