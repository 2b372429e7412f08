// Thousands of damaged documents: every one loads or is refused without a crash or a hang, and
// every state that loads is one the simulation can run on once the model is built over it, and
// does run on: some after a catch-up of up to 30 days, all for 100 ticks. What the run leaves is
// saved and loaded again with nothing to repair.

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "fake_save_storage.h"
#include "model/model.h"
#include "model/purro_save.h"
#include "model/save_document.h"
#include "support/busy_alley.h"
#include "support/state_checks.h"

using namespace Zorvello;
using Json = nlohmann::json;

namespace {

class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    void MutateTree(Json& doc) {
        int edits = 1 + Below(3);
        for (int i = 0; i < edits; ++i) Mutate(doc, 0);
    }

    std::string MutateText(std::string text) {
        switch (Below(5)) {
            case 0:
                // The cut falls before the last character at the latest, so something is always
                // lost; a cut at 0 leaves an empty document.
                return text.substr(0, Below(static_cast<int>(text.size())));
            case 1:
                // The bound is drawn again before every pass. The first pass always runs, and
                // there are at most 8.
                for (int i = 0; i < 1 + Below(8); ++i)
                    text[Pos(text)] = static_cast<char>(Below(256));
                return text;
            case 2: {
                static const std::string chars = "{}[],:\"0123456789-+eE.ntruflas\\ ";
                for (int i = 0; i < 1 + Below(8); ++i)
                    text.insert(
                        Pos(text), 1,
                        chars[static_cast<std::size_t>(Below(static_cast<int>(chars.size())))]);
                return text;
            }
            case 3: {
                // A value gives way to brackets nested up to 1000 deep. The old text is dropped
                // only up to the next comma or closing brace, so with a depth of 2, "x":[1,2]
                // becomes "x":[[]],2]. The undamaged document has a closing brace after every
                // colon, so that search finds a place to resume.
                int depth = 1 + Below(1000);
                std::size_t at = text.find(':', Pos(text));
                if (at == std::string::npos) return text;
                return text.substr(0, at + 1) + std::string(depth, '[') + std::string(depth, ']') +
                       text.substr(text.find_first_of(",}", at));
            }
            default: {
                static const char* numbers[] = {
                    "1e999", "-1e999", "18446744073709551616",    "NaN",
                    "-0",    "1e-999", "99999999999999999999999", "0x10"};
                // The search can start inside a number, and the digits before that point stay: 120
                // hit at its 2 and given -0 reads 1-0.
                std::size_t at = text.find_first_of("0123456789", Pos(text));
                if (at == std::string::npos) return text;
                std::size_t end = text.find_first_not_of("0123456789.e-+", at);
                return text.substr(0, at) + numbers[Below(8)] + text.substr(end);
            }
        }
    }

private:
    // Zero for an empty range, without a draw: the distribution must not be given an upper bound
    // below its lower one.
    int Below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::size_t Pos(const std::string& s) {
        return static_cast<std::size_t>(Below(static_cast<int>(s.size())));
    }

    Json Value() {
        // Huge and tiny floats, in every field a mutation reaches.
        static const double extremes[] = {1e308,  -1e308,  5e18,   -5e18,   1e16,  1e12,
                                          3.4e38, -3.4e38, 1e-300, -1e-300, 1e-45, 4.9e-324};
        if (Below(4) == 0) return extremes[Below(12)];
        switch (Below(24)) {
            case 0:
                return nullptr;
            case 1:
                return true;
            case 2:
                return false;
            case 3:
                return 0;
            case 4:
                return -1;
            case 5:
                return 1;
            case 6:
                return 5;
            case 7:
                return 20;
            case 8:
                return 2147483647;
            case 9:
                return 2147483648LL;
            case 10:
                return -2147483649LL;
            case 11:
                return 4294967296LL;
            case 12:
                return std::numeric_limits<std::int64_t>::min();
            case 13:
                return std::numeric_limits<std::uint64_t>::max();
            case 14:
                return 1e300;
            case 15:
                return 3.5e38;
            case 16:
                return -0.0;
            case 17:
                return "";
            case 18:
                return "item-3";
            case 19:
                return Json::array();
            case 20:
                return Json::object();
            case 21:
                return Json(std::vector<int>(static_cast<std::size_t>(Below(100)), 7));
            case 22: {
                Json deep = Json::array();
                for (int i = 0; i < Below(40); ++i) deep = Json::array({deep});
                return deep;
            }
            default:
                return Json{{"id", Below(300)}, {"units", Below(3) - 1}};
        }
    }

    // Walks down a random path and edits the node it stops at.
    void Mutate(Json& node, int depth) {
        // An empty container counts as a leaf and is replaced, since there is no child to pick.
        bool container = (node.is_object() || node.is_array()) && !node.empty();
        // The root is always entered while it has fields, so the document is not swapped for a
        // single value. Further down, one container in three is replaced whole.
        if (container && (depth == 0 || Below(3) > 0)) {
            std::size_t i = static_cast<std::size_t>(Below(static_cast<int>(node.size())));
            if (node.is_array()) {
                if (Below(8) == 0) return (void)node.erase(i);
                if (Below(8) == 0) return Grow(node, i);
                return Mutate(node[i], depth + 1);
            }
            auto it = std::next(node.begin(), static_cast<std::ptrdiff_t>(i));
            if (Below(8) == 0) return (void)node.erase(it);
            return Mutate(*it, depth + 1);
        }
        node = Value();
    }
    void Grow(Json& list, std::size_t i) {
        // Taken by value because push_back may move the elements, which would leave a reference to
        // list[i] dangling. The copies repeat any id in the original, and up to 39 of them can
        // push a list past its limit.
        Json copy = list[i];
        for (int k = Below(40); k > 0; --k) list.push_back(copy);
    }

    std::mt19937 rng_;
};

// The run is long under the sanitizers, so it is cut in shards that run side by side. Every shard
// draws and loads the same documents in the same order (a document depends on all drawn before
// it); each runs the model over the rounds that fall to it.
constexpr int Shards = 2;

class SaveFuzz : public ::testing::TestWithParam<int> {};

TEST_P(SaveFuzz, DamagedDocumentsLoadOrAreRefusedAndWhatLoadsRuns) {
    const int shard = GetParam();
    const ContentCatalog catalog = Zorvello::testing::BusyCatalog();
    const std::string base = SaveDocument(Zorvello::testing::SmallBusyAlley());
    const Json tree = Json::parse(base);
    Mutator mutate(20261223);
    std::mt19937 lengths(7);
    std::uniform_real_distribution<double> absence(0, 2592000);
    int loaded = 0;
    for (int round = 0; round < 2000 && !HasFailure(); ++round) {
        std::string doc;
        if (round % 3 == 2) {
            doc = mutate.MutateText(base);
        } else {
            Json j = tree;
            mutate.MutateTree(j);
            doc = j.dump();
        }
        SCOPED_TRACE(::testing::Message() << "round " << round);
        Zorvello::testing::FakeSaveStorage storage;
        storage.files["/data/purro-v14.json"] = doc;
        std::optional<GameState> state = PurroSave(storage, "/data").Load();
        if (!state) continue;
        ++loaded;
        // Some come back after an absence of up to 30 days, as the game would run them; the
        // longest catch-ups cost the most, so only every eighth document gets one.
        const bool away = loaded % 8 == 0;
        const double seconds = away ? absence(lengths) : 0;
        if (round % Shards != shard) continue;
        PurroModel m(catalog, std::move(state));
        const std::size_t boxes = m.S.boxes.size();
        Zorvello::testing::ExpectRunnable(m.S, m.Catalog);
        if (away) m.CatchUp(seconds);
        for (int t = 0; t < 100; ++t) m.Tick(0.1f);
        EXPECT_GE(m.S.fish, 0);
        // The can drops none while the alley holds 120 or more; more may have been stored.
        EXPECT_LE(m.S.boxes.size(), std::max(boxes, static_cast<std::size_t>(MaxBoxes) + 1));
        // The game it has become is one the game would have written: it loads again as it is.
        ParsedSave again = ParseSaveDocument(SaveDocument(m.S));
        ASSERT_TRUE(again.state) << again.error << again.refused;
        EXPECT_TRUE(again.repairs.empty()) << again.repairs.front();
        PurroModel reloaded(catalog, std::move(again.state));
        EXPECT_TRUE(reloaded.Repairs.empty()) << reloaded.Repairs.front();
    }
    // Enough of them load for the repairs to be exercised, not only the refusals.
    EXPECT_GT(loaded, 300);
}

INSTANTIATE_TEST_SUITE_P(Shards, SaveFuzz, ::testing::Range(0, Shards));

}  // namespace
