// What the pace report keeps of the time away and of the income purchases are judged by, and
// how its charts keep labels apart.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/work_support.h"
#include "players/player.h"
#include "report/canvas.h"
#include "report/record.h"
#include "report/tables.h"

namespace Zorvello::sim {
namespace {

PurroModel ReportAlley() { return PurroModel(testing::RarityCatalog()); }

// Passes the run on to the recorder and measures, around each catch-up, the fish it sold.
class SoldAway final : public Watcher {
public:
    explicit SoldAway(Recorder& recorder) : recorder_(recorder) {}
    void Acted(const PurroModel& m, double away) override {
        before_ = m.S.sold;
        recorder_.Acted(m, away);
    }
    void Ticked(const PurroModel& m, float dt) override { recorder_.Ticked(m, dt); }
    void Returned(const PurroModel& m, double away) override {
        sold += m.S.sold - before_;
        ++returns;
        recorder_.Returned(m, away);
    }
    double sold = 0;
    int returns = 0;

private:
    Recorder& recorder_;
    double before_ = 0;
};

// The rows of away.csv as fields; the header first.
std::vector<std::vector<std::string>> AwayRows(const std::vector<RunRecord>& runs) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(AwayTable(runs));
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string>& row = rows.emplace_back();
        std::istringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
        if (!line.empty() && line.back() == ',') row.emplace_back();
    }
    return rows;
}

// One row per absence, whose fish add up to what the catch-ups sold, whether the cats hid
// (casual's half hours, idle's day) or a truce kept them at work to the end.
TEST(AwayTable, RowsAddUpToTheFishTheCatchUpsEarned) {
    struct Case {
        const char* player;
        double hours;
        bool truce;
    };
    for (const Case& c : {Case{"casual", 3, false}, Case{"idle", 25, false},
                          Case{"idle", 6, true}}) {
        SCOPED_TRACE(c.player + std::string(c.truce ? " with a truce" : ""));
        PurroModel m = ReportAlley();
        if (c.truce) m.AddTruce(8 * 3600);
        std::vector<RunRecord> runs(1);
        runs[0].player = c.player;
        Recorder recorder(m, runs[0], nullptr);
        SoldAway watcher(recorder);
        auto player = MakePlayer(c.player);
        Play(m, player.get(), c.hours * 3600, 0.1f, &watcher);
        recorder.Finish(m);

        const auto rows = AwayRows(runs);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(watcher.returns) + 1);
        const std::vector<std::string>& head = rows[0];
        auto column = [&](const char* name) {
            for (std::size_t i = 0; i < head.size(); ++i)
                if (head[i] == name) return i;
            ADD_FAILURE() << "no column " << name;
            return std::size_t{0};
        };
        const std::size_t fish = column("fish"), from = column("hidden_from_s"),
                          truce = column("truce");
        double sum = 0;
        for (std::size_t r = 1; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), head.size());
            sum += std::stod(rows[r][fish]);
            // A truce over the whole absence keeps a cat out to the end.
            EXPECT_EQ(rows[r][truce], c.truce ? "1" : "0");
            EXPECT_EQ(rows[r][from].empty(), c.truce);
        }
        EXPECT_GT(watcher.sold, 0);
        // Each row's amount is rounded to a whole fish.
        EXPECT_NEAR(sum, watcher.sold, 0.5 * static_cast<double>(rows.size()));
    }
}

// A purchase on return is judged by what the game earned on screen, not diluted by the
// half hour away; the span reaches back two minutes of open play.
TEST(Recorder, JudgesIncomeByOpenPlay) {
    PurroModel m = ReportAlley();
    RunRecord run;
    Recorder recorder(m, run, nullptr);
    auto openFor = [&](int seconds, double perSecond) {
        for (int i = 0; i < seconds; ++i) {
            recorder.Acted(m, 0);
            m.S.time += 1;
            m.S.sold += perSecond;
            recorder.Ticked(m, 1.0f);
        }
    };
    auto buy = [&] {
        m.S.fish = 1e9;
        EXPECT_TRUE(m.Recruit(0));
        return run.purchases.back().income;
    };
    openFor(60, 10);
    recorder.Acted(m, 1740);
    m.S.time += 1740;
    m.S.sold += 500;  // what the catch-up sold
    recorder.Returned(m, 1740);
    EXPECT_DOUBLE_EQ(buy(), 10);
    openFor(200, 20);
    EXPECT_NEAR(buy(), 20, 1.0) << "the last two minutes on screen, within a mark";
    recorder.Finish(m);
}

TEST(Labels, PlacedApart) {
    struct Case {
        const char* what;
        std::vector<Box> boxes;
        int rows;
        std::vector<Box> placed;
        std::vector<Box> keepClear = {};
    };
    const std::vector<Case> cases{
        {"apart already", {{0, 0, 10, 5}, {20, 0, 10, 5}}, 2, {{0, 0, 10, 5}, {20, 0, 10, 5}}},
        {"a second row", {{0, 0, 10, 5}, {4, 0, 10, 5}}, 2, {{0, 0, 10, 5}, {4, 6, 10, 5}}},
        {"rows full: to the right",
         {{0, 0, 10, 5}, {4, 0, 10, 5}, {6, 0, 10, 5}},
         2,
         {{0, 0, 10, 5}, {4, 6, 10, 5}, {10, 0, 10, 5}}},
        {"one row", {{0, 0, 10, 5}, {4, 0, 10, 5}}, 1, {{0, 0, 10, 5}, {10, 0, 10, 5}}},
        {"clear of a mark, then of the label moved past it",
         {{0, 0, 10, 5}, {12, 0, 10, 5}},
         1,
         {{20, 0, 10, 5}, {30, 0, 10, 5}},
         {{8, 0, 12, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Box> placed = PlaceApart(c.boxes, 6, c.rows, c.keepClear);
        ASSERT_EQ(placed.size(), c.placed.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            EXPECT_EQ(placed[i].x, c.placed[i].x) << i;
            EXPECT_EQ(placed[i].y, c.placed[i].y) << i;
        }
    }
}

}  // namespace
}  // namespace Zorvello::sim
