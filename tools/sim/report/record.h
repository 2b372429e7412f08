#pragma once

// What a report keeps of one player's run: the game sampled over time, the market moves, every
// purchase with its estimated payback, how the cats spent the time the game was on screen, and
// each absence as the game's catch-up reported it.

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "model/catchup_report.h"
#include "model/model.h"
#include "players/player.h"
#include "players/shop.h"

namespace Zorvello::sim {

class Progress;

struct Sample {
    double time = 0;
    double fish = 0;
    double sold = 0;
    int market = 0;
    std::size_t cats = 0, boxes = 0, junk = 0, album = 0;
    std::array<int, CatClasses> classes{};
    double rivals = 0;  // rivals in the alley that have not turned to flee
};

// Where the run stood in a market from `time` on: the one it began in, or one it moved to.
struct MarketMove {
    double time = 0;
    int market = 0;
    double goal = 0;  // the fish to sell in it before moving on
};

struct Absence {
    double left = 0;  // game time the player left
    bool truce = false, guard = false;  // running as the player left, so for part of the absence
    CatchUpReport report;  // what the catch-up on return said
};

struct Purchase {
    double time = 0;
    int market = 0;
    std::string item;
    double price = 0;
    double income = 0;  // fish per second on screen when it was bought
    double gain = 0;    // the estimated share it adds to the income
    double payback = 0; // seconds; infinite when the estimate gives nothing
};

enum Activity { Work, Walk, Idle, Hide, Fight, ActivityCount };
inline constexpr std::array<const char*, ActivityCount> ActivityNames{"work", "walk", "idle",
                                                                       "hide", "fight"};

struct RunRecord {
    std::string player;
    double start = 0;  // game time the run began at
    std::vector<Sample> samples;
    MarketMove first;  // the market the run began in
    std::vector<MarketMove> moves;
    std::vector<Purchase> purchases;
    std::vector<Absence> absences;
    std::array<double, ActivityCount> catSeconds{};  // cat-seconds, sampled on screen
    double watched = 0;  // game seconds ticked on screen
    double away = 0;     // game seconds caught up
    double soldOnScreen = 0;  // fish sold while the game was open
    long long ticks = 0;
    double wall = 0;  // seconds of real time the run took
    std::string summary;
};

// Watches one run and fills its record. It binds the model's Currency and Sfx notifications for
// as long as it lives, to see each purchase: Currency announces the price before the purchase
// changes anything, and the purchase's sound follows once it has.
class Recorder final : public Watcher {
public:
    static constexpr double SampleEvery = 60;
    // Income is judged over the last two minutes the game was open in the market: the rate the
    // player sees, not diluted by the hours away (two of the casual player's visits).
    static constexpr double IncomeSpan = 120;

    Recorder(PurroModel& model, RunRecord& run, Progress* progress);
    ~Recorder() override;
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void Acted(const PurroModel& model, double away) override;
    void Ticked(const PurroModel& model, float dt) override;
    void Returned(const PurroModel& model, double away) override;
    // The last sample, at the end of the run.
    void Finish(const PurroModel& model);

private:
    void Take(const PurroModel& model);
    double Income() const;
    void Paid(double amount);
    void Bought();
    void LookAtCats(const PurroModel& model, double weight);
    void CountSales(const PurroModel& model);

    struct Counters {
        std::array<int, CatClasses> purchases{}, houses{};
        std::array<int, UpgradeTracks> upgrades{};
        std::array<bool, MaterialCount> materials{};
        std::array<int, MaterialCount> values{};
        std::array<bool, SizeCount> sizes{};
    };
    static Counters Count(const GameState& s);

    struct Candidate {
        Offer offer;
        double gain;
    };
    struct Pending {
        bool open = false;
        Purchase purchase;
        Counters before;
        std::vector<Candidate> candidates;
    };

    PurroModel& model_;
    RunRecord& run_;
    Progress* progress_;
    Pending pending_;
    double nextSample_ = 0;
    int market_ = 0;
    Absence leaving_;  // filled as the player leaves, completed on return
    // Open play in the current market: seconds on screen and fish sold in them, counted on, and
    // those counts as they stood every few seconds, reaching back IncomeSpan.
    double openSeconds_ = 0, openSold_ = 0;
    double soldSeen_ = 0;  // fish sold when the on-screen sales were last counted
    std::deque<std::pair<double, double>> openMarks_;
    // Walking shows only between two ticks: the cats' positions are kept on one tick and
    // compared on the next, every tenth tick.
    std::vector<std::pair<decltype(Helper::id), Point>> seen_;
    long long tick_ = 0;
    double rivalSeconds_ = 0, onScreen_ = 0;  // since the last sample
};

}  // namespace Zorvello::sim
