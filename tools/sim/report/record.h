#pragma once

// What a report keeps of one player's run: the game sampled over time, the market moves, every
// purchase with its estimated payback, and how the cats spent the time the game was on screen.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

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

struct MarketMove {
    double time = 0;
    int market = 0;
};

struct Purchase {
    double time = 0;
    int market = 0;
    std::string item;
    double price = 0;
    double income = 0;  // fish per second when it was bought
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
    std::vector<MarketMove> moves;
    std::vector<Purchase> purchases;
    std::array<double, ActivityCount> catSeconds{};  // cat-seconds, sampled on screen
    double watched = 0;  // game seconds ticked on screen
    double away = 0;     // game seconds caught up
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
    double Income(const PurroModel& model) const;
    void Paid(double amount);
    void Bought();
    void LookAtCats(const PurroModel& model, double weight);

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
    std::size_t marketFirst_ = 0;  // the first sample of the current market
    int market_ = 0;
    // Walking shows only between two ticks: the cats' positions are kept on one tick and
    // compared on the next, every tenth tick.
    std::vector<std::pair<decltype(Helper::id), Point>> seen_;
    long long tick_ = 0;
    double rivalSeconds_ = 0, onScreen_ = 0;  // since the last sample
};

}  // namespace Zorvello::sim
