/*
 * Pins the model's random sequence to exact values, then checks the id lookups, the unit count and
 * the RecordList that holds the state's records. Random steps the 32-bit S.rng and returns the new
 * state scaled by 2^-32, so a state fixes its draw completely. The list tests hold references
 * across appends and removals, which other code may do only while the record itself stays in the
 * list.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

TEST(Random, FirstThreeDrawsOfANewState) {
    PurroModel m = BlankModel();
    ASSERT_EQ(m.S.rng, 2410u);
    const struct {
        std::uint32_t state;
        float value;
    } expected[] = {{730442177u, 0.17006932f}, {3756554284u, 0.87464094f}, {4150957467u, 0.96647012f}};
    for (const auto& e : expected) {
        float r = m.Random();
        EXPECT_EQ(m.S.rng, e.state);
        EXPECT_NEAR(r, e.value, 5e-9);
        // The conversion to float is where rounding happens; scaling by a power of two is exact.
        EXPECT_EQ(r, static_cast<float>(e.state) * 0x1p-32f);
    }
}

TEST(Random, TopStatesRoundToExactlyOne) {
    // Just below 2^32 floats lie 256 apart. 0xFFFFFF7F rounds down to 0xFFFFFF00, while 0xFFFFFF80
    // is exactly halfway and goes up to 2^32. A draw can therefore be 1, and an index made from it
    // needs a clamp.
    const struct {
        std::uint32_t next;
        float value;
    } cases[] = {{0xFFFFFF7Fu, 0.99999994f}, {0xFFFFFF80u, 1.0f}, {0xFFFFFFC0u, 1.0f}, {0xFFFFFFFFu, 1.0f}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.rng = StateBefore(c.next);
        EXPECT_EQ(m.Random(), c.value) << std::hex << c.next;
        EXPECT_EQ(m.S.rng, c.next);
    }
}

TEST(Lookups, FindAndUnits) {
    PurroModel m = BlankModel();
    AddBox(m.S, 3, 2, 0);
    JunkPile j;
    j.id = 4;
    j.units = 2;
    m.S.junk.Add(j);
    EXPECT_NE(m.FindBox(3), nullptr);
    EXPECT_EQ(m.FindBox(4), nullptr);  // a junk pile's id is not a box
    EXPECT_NE(m.FindJunk(4), nullptr);
    EXPECT_EQ(m.FindJunk(3), nullptr);
    EXPECT_EQ(PurroModel::Units({}), 0);
    EXPECT_EQ(PurroModel::Units({Cargo{"", 1, 0, 0, true}, Cargo{"bent_nail", 3, 2, 4.0, false}}), 4);
}

TEST(RecordList, ReferencesSurviveAppendsAndRemovals) {
    GameState s;
    Box& first = AddBox(s, 1, 1, 0);
    Box& second = AddBox(s, 2, 1, 1);
    for (int i = 0; i < 200; ++i) AddBox(s, 10 + i, 9, 0);
    EXPECT_EQ(first.id, 1);
    s.boxes.RemoveAt(0);
    EXPECT_EQ(second.id, 2);
    // The index moves down by one but the record keeps its address. The reference named first is
    // dead from here on.
    EXPECT_EQ(&s.boxes[0], &second);
    GameState copy = s;  // deep copy
    copy.boxes[0].id = 99;
    EXPECT_EQ(second.id, 2);
}

// Removed records are reused; what they held before never shows through.
TEST(RecordList, ReusedRecordsHoldOnlyWhatIsAddedNow) {
    RecordList<JunkPile> list;
    JunkPile old;
    old.id = 1;
    old.item = "a_rather_long_item_name_kept_on_the_heap";
    old.units = 7;
    old.owner = 4;
    list.Add(old);
    list.Add(old);
    list.RemoveAt(0);
    list.RemoveIf([](const JunkPile&) { return true; });
    EXPECT_TRUE(list.empty());

    JunkPile& added = list.Add();
    EXPECT_EQ(added.id, 0);
    EXPECT_EQ(added.item, "");
    EXPECT_EQ(added.units, 0);
    // An owner of -1 means nobody, so a reused record must return to that and not to 0.
    EXPECT_EQ(added.owner, -1);
    JunkPile fresh;
    fresh.id = 2;
    fresh.item = "nail";
    EXPECT_EQ(list.Add(fresh).item, "nail");

    // A copy over a list with records to spare is the other list, record for record.
    RecordList<JunkPile> other;
    for (int i = 0; i < 3; ++i) other.Add(old).id = 10 + i;
    list.clear();
    list.Add(fresh);
    // The list holds one live record here, so the copy has to overwrite it and bring in two more.
    list = other;
    ASSERT_EQ(list.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].id, other[i].id);
        EXPECT_EQ(list[i].item, old.item);
        EXPECT_NE(&list[i], &other[i]);
    }
}
