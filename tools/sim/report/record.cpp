#include "report/record.h"

#include <algorithm>

#include "report/progress.h"

namespace Zorvello::sim {

namespace {
constexpr double MarkEvery = 5;  // seconds of open play between two marks of the income
constexpr long long LookEvery = 10;
constexpr long long ProgressEvery = 256;
}  // namespace

Recorder::Recorder(PurroModel& m, RunRecord& run, Progress* progress)
    : model_(m), run_(run), progress_(progress) {
    run_.start = m.S.time;
    run_.first = {m.S.time, m.S.market, m.Target()};
    market_ = m.S.market;
    soldSeen_ = m.S.sold;
    openMarks_.emplace_back(0, 0);
    m.Currency = [this](double amount, Point, bool earn, bool gem) {
        if (!earn && !gem) Paid(amount);
    };
    m.Sfx = [this](std::string_view name, int) {
        if (pending_.open && (name == "recruit" || name == "buy" || name == "unlock")) Bought();
    };
    Take(m);
}

Recorder::~Recorder() {
    model_.Currency = nullptr;
    model_.Sfx = nullptr;
}

Recorder::Counters Recorder::Count(const GameState& s) {
    return {s.purchases, s.houseLevels, s.upgrades, s.materials, s.materialValues, s.sizes};
}

// Adds a sample unless the last one has the same time and market. A skipped call leaves the rival
// seconds to count towards the next sample. The next regular sample is due SampleEvery after this
// one, so an extra sample pushes the schedule back.
void Recorder::Take(const PurroModel& m) {
    const GameState& s = m.S;
    // A market move shows as two samples at one time: the old market's and the new one's.
    if (!run_.samples.empty() && run_.samples.back().time == s.time &&
        run_.samples.back().market == s.market)
        return;
    Sample x;
    x.time = s.time;
    x.fish = s.fish;
    x.sold = s.sold;
    x.market = s.market;
    x.cats = s.helpers.size();
    x.boxes = s.boxes.size();
    x.junk = s.junk.size();
    x.album = s.album.size();
    for (const Helper& h : s.helpers)
        if (h.type >= 0 && h.type < CatClasses) ++x.classes[static_cast<std::size_t>(h.type)];
    // On screen the mean since the last sample, else the alley as it is.
    x.rivals = onScreen_ > 0 ? rivalSeconds_ / onScreen_ : m.ActiveRivals();
    rivalSeconds_ = onScreen_ = 0;
    run_.samples.push_back(x);
    nextSample_ = s.time + SampleEvery;
}

// The marks reach back at least IncomeSpan of open play where the market has had that much, so
// the first mark is where the span begins.
double Recorder::Income() const {
    const auto& [seconds, sold] = openMarks_.front();
    double span = openSeconds_ - seconds;
    return span >= 1 ? (openSold_ - sold) / span : 0;
}

// Sales since the last count that the game made on screen: a tick's, or a tap's between ticks.
void Recorder::CountSales(const PurroModel& m) {
    openSold_ += m.S.sold - soldSeen_;
    run_.soldOnScreen += m.S.sold - soldSeen_;
    soldSeen_ = m.S.sold;
}

void Recorder::Paid(double amount) {
    const PurroModel& m = model_;
    Pending& p = pending_;
    p.open = true;
    p.purchase = Purchase{};
    p.purchase.time = m.S.time;
    p.purchase.market = m.S.market;
    p.purchase.price = amount;
    p.purchase.income = Income();
    p.before = Count(m.S);
    p.candidates.clear();
    for (const Offer& o : Offers(m))
        if (o.price == amount) p.candidates.push_back({o, Gain(m, o)});
}

// Names what the pending payment bought from the counter that moved.
void Recorder::Bought() {
    Pending& p = pending_;
    p.open = false;
    const Counters now = Count(model_.S);
    const Counters& was = p.before;
    Goods goods = Goods::Cat;
    int index = -1;
    // Once index is set, the later searches do nothing, so the first counter that moved names the
    // purchase. Upgrades going from {2, 0} to {2, 1} give Goods::Upgrade with index 1.
    auto find = [&](Goods g, const auto& before, const auto& after) {
        for (std::size_t i = 0; index < 0 && i < before.size(); ++i) {
            if (before[i] != after[i]) {
                goods = g;
                index = static_cast<int>(i);
            }
        }
    };
    find(Goods::Cat, was.purchases, now.purchases);
    find(Goods::House, was.houses, now.houses);
    find(Goods::Upgrade, was.upgrades, now.upgrades);
    find(Goods::Material, was.materials, now.materials);
    find(Goods::MaterialValue, was.values, now.values);
    find(Goods::Size, was.sizes, now.sizes);
    if (index < 0) return;  // a payment that bought nothing the menus sell
    Purchase& bought = p.purchase;
    bought.item = OfferName(goods, index);
    for (const Candidate& c : p.candidates)
        if (c.offer.goods == goods && c.offer.index == index) bought.gain = c.gain;
    bought.payback = Payback(bought.price, bought.gain, bought.income);
    run_.purchases.push_back(std::move(bought));
}

void Recorder::Acted(const PurroModel& m, double away) {
    if (m.S.market != market_) {
        // The new market sells from nothing; what the turn sold before the move is lost to the
        // open-play income, a tap's worth.
        market_ = m.S.market;
        run_.moves.push_back({m.S.time, m.S.market, m.Target()});
        Take(m);
        soldSeen_ = m.S.sold;
        openSeconds_ = openSold_ = 0;
        openMarks_.assign(1, {0, 0});
    }
    CountSales(m);
    if (away > 0) {
        Take(m);  // the game as the player leaves it
        leaving_ = Absence{m.S.time, m.S.shieldUntil > m.S.time, m.S.guardUntil > m.S.time, {}};
    }
}

void Recorder::Ticked(const PurroModel& m, float dt) {
    ++run_.ticks;
    run_.watched += static_cast<double>(dt);
    CountSales(m);
    openSeconds_ += static_cast<double>(dt);
    if (openSeconds_ - openMarks_.back().first >= MarkEvery) {
        openMarks_.emplace_back(openSeconds_, openSold_);
        while (openMarks_.size() > 1 && openMarks_[1].first <= openSeconds_ - IncomeSpan)
            openMarks_.pop_front();
    }
    ++tick_;
    rivalSeconds_ += m.ActiveRivals() * static_cast<double>(dt);
    onScreen_ += static_cast<double>(dt);
    if (tick_ % LookEvery == LookEvery - 1) {
        seen_.clear();
        for (const Helper& h : m.S.helpers) seen_.emplace_back(h.id, Point{h.x, h.y});
    } else if (tick_ % LookEvery == 0 && !seen_.empty()) {
        LookAtCats(m, static_cast<double>(dt) * LookEvery);
        seen_.clear();
    }
    if (m.S.time >= nextSample_) Take(m);
    if (progress_ && run_.ticks % ProgressEvery == 0) progress_->Update(m.S.time, run_.ticks);
}

void Recorder::LookAtCats(const PurroModel& m, double weight) {
    std::size_t i = 0;
    for (const Helper& h : m.S.helpers) {
        // Cats are matched by their place in the list and then by id. If the list has shifted
        // since the last tick, a cat without a match is still counted when hidden, fighting or
        // idle, as those need no earlier position.
        const auto* before = i < seen_.size() && seen_[i].first == h.id ? &seen_[i] : nullptr;
        ++i;
        Activity a;
        if (h.hidden)
            a = Hide;
        else if (h.fightUntil > m.S.time)
            a = Fight;
        else if (h.target < 0 && h.cargo.empty() && h.phase == PhaseWorking)
            a = Idle;  // nothing to do, standing or going home
        else if (!before)
            continue;  // born this tick: no way to tell a walk yet
        else
            a = before->second == Point{h.x, h.y} ? Work : Walk;
        run_.catSeconds[a] += weight;
    }
}

void Recorder::Returned(const PurroModel& m, double away) {
    run_.away += away;
    leaving_.report = m.LastCatchUp;
    run_.absences.push_back(std::move(leaving_));
    soldSeen_ = m.S.sold;  // the catch-up's sales are the absence's
    rivalSeconds_ = onScreen_ = 0;
    seen_.clear();
    Take(m);
    if (progress_) progress_->Update(m.S.time, run_.ticks);
}

void Recorder::Finish(const PurroModel& m) {
    // A payment whose sound never came is still settled here from the counters, before the run's
    // last sample.
    if (pending_.open) Bought();
    Take(m);
}

}  // namespace Zorvello::sim
