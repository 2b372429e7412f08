/*
 * Builds a game state from a fixture, writes it with SaveDocument, and feeds the text, whole or
 * altered, to ParseSaveDocument. Three outcomes are told apart: a state, with any clamped numbers
 * listed in repairs; no state and a reason in error, for damaged input; no state and an empty
 * error, for a document that is merely passed over, where refused holds the reason. Alterations go
 * through Edited where a JSON value can carry them, and through direct text replacement where it
 * cannot. The tests share no state, so each can run alone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/save_document.h"
#include "support/busy_alley.h"
#include "support/edited_document.h"

using namespace Zorvello;
using Zorvello::testing::BusyAlley;
using Zorvello::testing::Edited;
using OrderedJson = nlohmann::ordered_json;

namespace {

// The round trip below compares whole documents, which only proves something for fields the
// fixture sets away from their defaults: this shows it does, for every field of every record.
TEST(SaveDocumentRead, TheBusyAlleySetsEveryFieldAwayFromItsDefault) {
    OrderedJson busy = OrderedJson::parse(SaveDocument(BusyAlley()));
    // One record of each kind, and one cargo entry, is added so that the written document has an
    // element [0] holding that record's defaults.
    GameState plain;
    plain.helpers.Add().cargo.emplace_back();
    plain.boxes.Add();
    plain.junk.Add();
    plain.rivals.Add();
    OrderedJson defaults = OrderedJson::parse(SaveDocument(plain));
    for (auto& [key, value] : defaults.items()) {
        // Both documents carry the same version, so it could never differ.
        if (key == "version") continue;
        // Lists are compared whole here, so a different number of records is enough to pass. The
        // per-record check below is what covers their fields.
        EXPECT_NE(busy[key], value) << key;
    }
    // A field passes if at least one record differs from the default; the others may keep it.
    auto everyFieldVaries = [](const OrderedJson& records, const OrderedJson& fallback,
                               const char* kind) {
        for (auto& [key, value] : fallback.items()) {
            bool varies = false;
            // Indexing a const JSON object needs the key to exist, so every record must write all
            // the fields that the default record writes.
            for (const OrderedJson& r : records) varies = varies || r[key] != value;
            EXPECT_TRUE(varies) << kind << "." << key;
        }
    };
    everyFieldVaries(busy["helpers"], defaults["helpers"][0], "helper");
    everyFieldVaries(busy["boxes"], defaults["boxes"][0], "box");
    everyFieldVaries(busy["junk"], defaults["junk"][0], "junk");
    everyFieldVaries(busy["rivals"], defaults["rivals"][0], "rival");
    // Cargo of all helpers is pooled, so a helper with none, or with default values, does no harm
    // as long as another one varies.
    OrderedJson cargo = OrderedJson::array();
    for (const OrderedJson& h : busy["helpers"])
        for (const OrderedJson& c : h["cargo"]) cargo.push_back(c);
    everyFieldVaries(cargo, defaults["helpers"][0]["cargo"][0], "cargo");
}

// Picks values that a careless number format would lose: extremes, subnormals, negative zeros and
// neighbours that differ in the last bit.
TEST(SaveDocumentRead, EveryFieldReadsBackBitIdentical) {
    GameState s = BusyAlley();
    s.rng = 0xFFFFFFFFu;
    s.savedUtc = std::numeric_limits<std::int64_t>::min();
    // The sum is 0.30000000000000004, not 0.3, so it survives only if all 17 significant digits
    // are written.
    s.fish = 0.1 + 0.2;
    s.time = std::numeric_limits<double>::max();
    s.sold = std::numeric_limits<double>::denorm_min();
    s.panchaCredit = -0.0f;
    s.autoIn = std::numeric_limits<float>::max();
    s.panchaX = std::numeric_limits<float>::denorm_min();
    // A float has no 16777217 (2^24 + 1); the literal rounds to 16777216, and that is the value
    // that has to come back.
    s.panchaY = 16777217.0f;
    // The float right after 0.1f: writing too few digits would turn it back into 0.1f.
    s.helpers[0].x = std::nextafter(0.1f, 1.0f);
    s.boxes[0].hitAt = -0.0;
    s.junk[0].value = 1e-300;
    s.rivals[0].tx = -std::numeric_limits<float>::min();
    std::string doc = SaveDocument(s);

    ParsedSave p = ParseSaveDocument(doc);
    ASSERT_TRUE(p.state) << p.error;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both documents. Equal text alone
    // is not enough: a digit lost in writing would be missing from both, hence the bit checks
    // below.
    EXPECT_TRUE(SaveDocument(*p.state) == doc);
    const GameState& r = *p.state;
    EXPECT_EQ(r.rng, 0xFFFFFFFFu);
    EXPECT_EQ(r.savedUtc, s.savedUtc);
    // Compares the raw bits, since == treats -0.0 and 0.0 as equal. The integer type follows the
    // size of the argument, 32 bits for a float and 64 for a double, because bit_cast needs equal
    // sizes.
    auto bits = [](auto v) {
        return std::bit_cast<std::conditional_t<sizeof(v) == 4, std::uint32_t, std::uint64_t>>(v);
    };
    EXPECT_EQ(bits(r.fish), bits(s.fish));
    EXPECT_EQ(bits(r.time), bits(s.time));
    EXPECT_EQ(bits(r.sold), bits(s.sold));
    EXPECT_EQ(bits(r.panchaCredit), bits(-0.0f));
    EXPECT_EQ(bits(r.autoIn), bits(s.autoIn));
    EXPECT_EQ(bits(r.panchaX), bits(s.panchaX));
    EXPECT_EQ(bits(r.panchaY), bits(s.panchaY));
    EXPECT_EQ(bits(r.helpers[0].x), bits(s.helpers[0].x));
    EXPECT_EQ(bits(r.boxes[0].hitAt), bits(-0.0));
    EXPECT_EQ(bits(r.junk[0].value), bits(1e-300));
    EXPECT_EQ(bits(r.rivals[0].tx), bits(s.rivals[0].tx));
    EXPECT_EQ(r.lastReward, s.lastReward);
    EXPECT_EQ(r.helpers[0].cargo.size(), s.helpers[0].cargo.size());
}

// A number that was not finite is written as null; like an absent field it keeps the default.
TEST(SaveDocumentRead, AbsentAndNullFieldsKeepTheRecordDefaults) {
    // The version, helpers, classes, equipped and materialValues are present because a document
    // without them is passed over. The classes and materialValues given here equal the defaults,
    // so the expected state need not set them.
    const char* doc = R"({"version":14,"sequence":9,"helpers":[{"id":1,"target":null,"x":null}],
        "classes":[true,false,false,false,false],"equipped":[null,null,null,null,null],
        "materialValues":[0,0,0,0,0,0],"boxes":[{"id":3,"pile":2,"size":1}],"junk":[{"id":4}],
        "rivals":[{"id":5,"hits":null}],"time":null,"album":[null,"a"]})";
    ParsedSave p = ParseSaveDocument(doc);
    ASSERT_TRUE(p.state) << p.error;
    GameState expected;
    expected.sequence = 9;
    expected.helpers.Add().id = 1;
    Box& b = expected.boxes.Add();
    b.id = 3, b.pile = 2, b.size = 1;
    expected.junk.Add().id = 4;
    expected.rivals.Add().id = 5;
    // A null inside a list keeps its place as an empty string; it is not dropped, so "a" stays at
    // index 1.
    expected.album = {"", "a"};
    EXPECT_EQ(SaveDocument(*p.state), SaveDocument(expected));

    // NaN and infinity have no JSON form and are written as null, so both fields come back as
    // their default, 0.
    GameState nan = BusyAlley();
    nan.time = std::nan("");
    nan.helpers[0].x = std::numeric_limits<float>::infinity();
    ParsedSave q = ParseSaveDocument(SaveDocument(nan));
    ASSERT_TRUE(q.state) << q.error;
    EXPECT_EQ(q.state->time, 0);
    EXPECT_EQ(q.state->helpers[0].x, 0);
}

// Short fixed-length arrays keep the defaults of their missing entries; extra entries are dropped.
TEST(SaveDocumentRead, FixedLengthArraysAreFilledOrCutToTheirLength) {
    std::string doc = SaveDocument(GameState());
    // Seven of nine entries: the last two stay 0.
    doc = Edited(doc, "/upgrades", {1, 2, 3, 4, 5, 6, 7});
    doc = Edited(doc, "/houseLevels", {4});
    // An explicit empty array, since empty braces would make a null instead.
    doc = Edited(doc, "/purchases", OrderedJson::array());
    doc = Edited(doc, "/materials", {false, true});
    // Seven entries for five places: the last two are dropped.
    doc = Edited(doc, "/sizes", {true, true, true, true, true, true, true});
    // Given at its full length, because materialValues is not filled up: with five entries the
    // document would be passed over.
    doc = Edited(doc, "/materialValues", {1, 2, 3, 4, 5, 6});
    doc = Edited(doc, "/helpers", OrderedJson::array());
    ParsedSave p = ParseSaveDocument(doc);
    ASSERT_TRUE(p.state) << p.error;
    EXPECT_EQ(p.state->upgrades, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 0, 0}));
    EXPECT_EQ(p.state->houseLevels, (std::array<int, 5>{4, 0, 0, 0, 0}));
    EXPECT_EQ(p.state->purchases, (std::array<int, 5>{}));
    EXPECT_EQ(p.state->materials, (std::array<bool, 6>{false, true, false, false, false, false}));
    EXPECT_EQ(p.state->sizes, (std::array<bool, 5>{true, true, true, true, true}));
    EXPECT_EQ(p.state->materialValues, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

// Not a save this game can use, but nothing damaged either: passed over without a word.
TEST(SaveDocumentRead, OtherVersionsAndDocumentsWithoutTheRequiredPartsArePassedOverWithTheReason) {
    std::string doc = SaveDocument(BusyAlley());
    OrderedJson j = OrderedJson::parse(doc);
    // Works on a copy, so each case lacks only the one key it names.
    auto without = [&](const char* key) {
        OrderedJson k = j;
        k.erase(key);
        return k.dump();
    };
    // These parts are checked more strictly than other fields: a wrong type or length in them
    // passes the document over with an empty error, where elsewhere a wrong type sets error and a
    // wrong length is filled or cut.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"version 13", Edited(doc, "/version", 13)},
        {"version as text", Edited(doc, "/version", "14")},
        {"no version", without("version")},
        {"no helpers", without("helpers")},
        {"null helpers", Edited(doc, "/helpers", nullptr)},
        {"4 classes", Edited(doc, "/classes", {true, true, true, true})},
        {"classes not a list", Edited(doc, "/classes", 5)},
        {"6 outfits worn", Edited(doc, "/equipped", {"", "", "", "", "", ""})},
        {"5 material values", Edited(doc, "/materialValues", {0, 0, 0, 0, 0})},
        {"no material values", without("materialValues")},
        {"null document", "null"},
    };
    for (const auto& [name, text] : cases) {
        ParsedSave p = ParseSaveDocument(text);
        EXPECT_FALSE(p.state) << name;
        EXPECT_EQ(p.error, "") << name;
        // Only the bare null document gives no reason at all.
        EXPECT_EQ(p.refused.empty(), text == "null") << name << ": " << p.refused;
    }
}

// A field of the wrong JSON type is refused; a value of the right type is the validation's to
// repair (see the repair tests).
TEST(SaveDocumentRead, FieldsOfTheWrongTypeAreRefusedWithTheReason) {
    std::string doc = SaveDocument(Zorvello::testing::SmallBusyAlley());
    struct Case {
        const char* pointer;
        OrderedJson value;
        const char* reason;
    };
    // Pointer indexes count from zero and reappear in the message: /helpers/4/x is reported as
    // helpers[4].x. A type of 1.0 is refused although it is whole, because JSON keeps it as a
    // floating-point number.
    const std::vector<Case> cases = {
        {"/fish", "12", "fish: expected a number"},
        {"/sound", 1, "sound: expected true or false"},
        {"/lastReward", 7, "lastReward: expected a string"},
        {"/upgrades", "high", "upgrades: expected an array"},
        {"/album/2", false, "album[2]: expected a string"},
        {"/helpers", OrderedJson::object(), "helpers: expected an array"},
        {"/helpers/4", 5, "helpers[4]: expected an object"},
        {"/helpers/4/type", 1.0, "helpers[4].type: expected an integer"},
        {"/helpers/4/x", "left", "helpers[4].x: expected a number"},
        {"/boxes/1/id", 2.5, "boxes[1].id: expected an integer"},
    };
    for (const Case& c : cases) {
        ParsedSave p = ParseSaveDocument(Edited(doc, c.pointer, c.value));
        EXPECT_FALSE(p.state) << c.pointer;
        // rfind with position 0 matches only at the start, so the message must begin with the
        // reason but may go on after it.
        EXPECT_EQ(p.error.rfind(c.reason, 0), 0u) << c.pointer << ": " << p.error;
    }
}

// A number its field's type cannot hold is clamped to the type and noted; the rest is kept.
TEST(SaveDocumentRead, NumbersTooLargeForTheirFieldAreClampedAndNoted) {
    std::string doc = SaveDocument(Zorvello::testing::SmallBusyAlley());
    // An empty note marks a value that must be refused rather than clamped. The number 4294967296
    // is 2^32, which plain truncation to 32 bits would quietly turn into 0.
    const struct {
        const char* pointer;
        OrderedJson value;
        const char* note;
    } cases[] = {
        {"/rng", -1, "rng: rng -1 is out of range; set to 0"},
        {"/rng", 4294967296LL, "rng: rng 4294967296 is out of range; set to 4294967295"},
        {"/savedUtc", 18446744073709551615ULL,
         "savedUtc: savedUtc 18446744073709551615 is no time"},
        {"/gems", 1e3, ""},  // a float where an integer belongs is a wrong type, not a clamp
        {"/houseLevels/1", 4294967296LL, "houseLevels[]: houseLevels[1] 4294967296 is out"},
        {"/autoIn", 1e39, "autoIn: autoIn 1e+39 is too large for its field; clamped"},
        {"/helpers/0/cargo/1/units", -5000000000LL, "helpers[].cargo[].units: helpers[0]"},
    };
    for (const auto& c : cases) {
        ParsedSave p = ParseSaveDocument(Edited(doc, c.pointer, c.value));
        if (!*c.note) {
            EXPECT_FALSE(p.state) << c.pointer;
            continue;
        }
        ASSERT_TRUE(p.state) << c.pointer << ": " << p.error;
        // Exactly one repair: the clamp must not cause notes about other fields.
        ASSERT_EQ(p.repairs.size(), 1u) << c.pointer;
        EXPECT_EQ(p.repairs[0].rfind(c.note, 0), 0u) << p.repairs[0];
    }
}

// A number no 64-bit integer or no double holds costs only its field: clamped and noted, the rest
// kept. A save stamp that is no time means no time away.
TEST(SaveDocumentRead, NumbersBeyondEveryIntegerOrDoubleAreClampedInTheirField) {
    const std::string doc = SaveDocument(Zorvello::testing::SmallBusyAlley());
    // Replaces the number in the text itself, because a JSON value cannot hold 1e400 or an integer
    // past 64 bits to write it out again.
    auto with = [&](const char* key, const std::string& number) {
        std::string text = doc;
        // The 3 covers two quotes and the colon: for gems, 4 + 3 skips the seven characters of
        // "gems": and lands on the number. This needs compact text without a space after the
        // colon, and the first match must be the top-level field.
        std::size_t at = text.find(std::string("\"") + key + "\":") + std::strlen(key) + 3;
        // The old value ends at the next comma or closing brace, so this works only for plain
        // numbers, not for strings or lists.
        text.replace(at, text.find_first_of(",}", at) - at, number);
        return text;
    };
    const struct {
        const char* key;
        const char* number;
        const char* note;
        double value;  // as read
    } cases[] = {
        {"gems", "18446744073709551616",
         "gems: gems 1.8446744073709552e+19 is out of range; set to 2147483647", 2147483647},
        {"gems", "-1e400",
         "gems: gems a number below any double is out of range; set to -2147483648", -2147483648.0},
        {"fish", "1e400",
         "fish: fish a number above any double is too large for its field; clamped",
         1.7976931348623157e308},
        {"fish", "123456789012345678901234567890e9999", "fish: fish a number above any double",
         1.7976931348623157e308},
        {"autoIn", "-1e400", "autoIn: autoIn a number below any double is too large",
         -3.4028234663852886e38},
        {"savedUtc", "1e308", "savedUtc: savedUtc 1e+308 is no time; taken as unknown",
         9223372036854775807.0},
        {"savedUtc", "-1e400", "savedUtc: savedUtc a number below any double is no time",
         9223372036854775807.0},
        {"savedUtc", "18446744073709551616", "savedUtc: savedUtc 1.8446744073709552e+19 is no time",
         9223372036854775807.0},
    };
    for (const auto& c : cases) {
        // Several cases share a key, so the number is part of the label too.
        SCOPED_TRACE(std::string(c.key) + " " + c.number);
        ParsedSave p = ParseSaveDocument(with(c.key, c.number));
        ASSERT_TRUE(p.state) << p.error;
        ASSERT_EQ(p.repairs.size(), 1u);
        EXPECT_EQ(p.repairs[0].rfind(c.note, 0), 0u) << p.repairs[0];
        const GameState& s = *p.state;
        const std::string key = c.key;
        // Everything is widened to double to fit one column. The largest 64-bit integer rounds to
        // 2^63 there, as does the expected literal, so the savedUtc cases match but cannot tell it
        // from its close neighbours.
        double read = key == "gems"     ? s.gems
                      : key == "fish"   ? s.fish
                      : key == "autoIn" ? static_cast<double>(s.autoIn)
                                        : static_cast<double>(s.savedUtc);
        EXPECT_EQ(read, c.value);
        EXPECT_EQ(s.album, ParseSaveDocument(doc).state->album) << "the rest is kept";
    }
    // Inside a string such a number is only text.
    std::string inText = doc;
    // The 13 is the length of "lastReward": with quotes and colon. The insertion makes "1e400" the
    // reward and leaves the old value under a new key x, which must not be noted either.
    inText.replace(inText.find("\"lastReward\":") + 13, 0, "\"1e400\",\"x\":");
    ParsedSave p = ParseSaveDocument(inText);
    ASSERT_TRUE(p.state) << p.error;
    EXPECT_TRUE(p.repairs.empty());
}

TEST(SaveDocumentRead, AFileLargerThanAnySaveIsRefusedBeforeParsing) {
    // Blanks alone would fail as a parse error, so getting the size message shows that the length
    // was checked first.
    std::string huge(MaxSaveDocumentBytes + 1, ' ');
    ParsedSave p = ParseSaveDocument(huge);
    EXPECT_FALSE(p.state);
    EXPECT_EQ(p.error, "larger than any save the game writes");
}

TEST(SaveDocumentRead, BrokenTextIsRefusedWithTheReason) {
    std::string doc = SaveDocument(BusyAlley());
    std::string deep = doc;
    // The 7 counts the quotes around gorro, so the whole string gives way to 100000 nested arrays.
    deep.replace(deep.find("\"gorro\""), 7, std::string(100000, '[') + std::string(100000, ']'));
    // The list [1,2] is valid JSON but not an object, and counts as an error, unlike the null
    // document above, which is passed over.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {doc.substr(0, doc.size() / 3), "parse error"},
        {"", "parse error"},
        {"[1,2]", "not a save document"},
        {deep, "nested too deeply"},
    };
    for (const auto& [text, reason] : cases) {
        ParsedSave p = ParseSaveDocument(text);
        EXPECT_FALSE(p.state);
        EXPECT_NE(p.error.find(reason), std::string::npos) << p.error;
    }
}

}  // namespace
