#include <algorithm>
#include <cmath>
#include <utility>

#include "model/model.h"

namespace Zorvello {

namespace {

constexpr float StepLength = 0.1f;
constexpr double JumpThreshold = 0.1;  // compared in game time, so not StepLength's float
constexpr int MostPasses = 60000;
// A pass's work grows with the records in the alley: past this many records times passes the
// catch-up gives up ticking sooner, so that even the largest valid save starts in a few tenths of
// a second. Every alley of up to 1,600 records (the played 6-hour alley has 800) still gets all
// its passes.
constexpr double MostRecordPasses = 1e8;
constexpr double Nothing = 1e-4;
constexpr double JumpMargin = 0.05;
constexpr double RateStart = 300;

// Silences the notifications that only make sense on screen, and restores them however the run
// ends.
class Silence {
public:
    explicit Silence(PurroModel& m)
        : m_(m),
          sfx_(std::exchange(m.Sfx, nullptr)),
          struck_(std::exchange(m.Struck, nullptr)),
          currency_(std::exchange(m.Currency, nullptr)) {}
    ~Silence() {
        m_.Sfx = std::move(sfx_);
        m_.Struck = std::move(struck_);
        m_.Currency = std::move(currency_);
    }
    Silence(const Silence&) = delete;
    Silence& operator=(const Silence&) = delete;

private:
    PurroModel& m_;
    decltype(PurroModel::Sfx) sfx_;
    decltype(PurroModel::Struck) struck_;
    decltype(PurroModel::Currency) currency_;
};

}  // namespace

void PurroModel::DoCatchUp(double elapsed) {
    Silence quiet(*this);
    CatchUpQuiet(elapsed);
}

// Ticks while something happens, jumps over rest, extrapolates long protected stretches, and
// gives up ticking after a number of passes that the alley's size may lower. LastCatchUp records
// what happened; gathering it reads the state and never changes it.
void PurroModel::CatchUpQuiet(double elapsed) {
    LastCatchUp = CatchUpReport{};
    CatchUpReport& report = LastCatchUp;
    report.away = elapsed;
    if (!(elapsed > 0)) return;  // also NaN: the clock gave nothing usable
    const double start = S.time;
    const double end =
        std::max(S.time, std::min(S.time + std::min(LongestAbsence, elapsed), LastGameTime));
    const double soldStart = S.sold, shieldStart = S.shieldUntil, guardStart = S.guardUntil;
    const std::size_t albumStart = S.album.size();
    double lastOut = 0;  // seconds into the absence at which some cat was last out
    auto anyOut = [&] { return !AllHiding(); };
    auto ticked = [&](double dt) {
        if (!anyOut()) {
            report.hidden += dt;
            return;
        }
        report.worked += dt;
        lastOut = S.time - start;
    };
    // Whatever way the run ends, the report and the openings' trust end with it.
    struct Running {
        PurroModel& m;
        ~Running() {
            m.tally_ = nullptr;
            m.catchingUp_ = m.openingsChecked_ = false;
        }
    } running{*this};
    tally_ = &report;
    catchingUp_ = true;
    double busy = 0;
    double mark = -1;
    double soldMark = 0;
    const double records =
        static_cast<double>(S.helpers.size() + S.boxes.size() + S.junk.size() + S.rivals.size());
    const int mostPasses = static_cast<int>(
        std::min(static_cast<double>(MostPasses), MostRecordPasses / std::max(1.0, records)));
    for (int passes = 0; end - S.time > Nothing && passes < mostPasses; ++passes) {
        if (Settled()) {
            double e = NextEvent(end);
            if (e - S.time > JumpThreshold) {
                if (!anyOut()) report.hidden += e - S.time - JumpMargin;
                Skip(e - S.time - JumpMargin);
            }
            float dt = static_cast<float>(std::min(static_cast<double>(StepLength), end - S.time));
            Tick(dt);
            ticked(static_cast<double>(dt));
        } else if (busy >= CatchUpBusy && (S.shieldUntil > S.time || S.guardUntil > S.time)) {
            double until = std::min(end, std::max(S.shieldUntil, S.guardUntil));
            if (mark >= 0 && busy > mark)
                Earn((S.sold - soldMark) / (busy - mark) * (until - S.time), Shop);
            report.worked += until - S.time;
            report.extrapolated += until - S.time;
            lastOut = until - start;
            Skip(until - S.time);
            busy = 0;
            mark = -1;
        } else {
            float dt = static_cast<float>(std::min(end - S.time, static_cast<double>(StepLength)));
            Tick(dt);
            ticked(static_cast<double>(dt));
            busy += static_cast<double>(dt);
            if (mark < 0 && busy >= RateStart) {
                mark = busy;
                soldMark = S.sold;
            }
        }
    }
    if (end - S.time > Nothing) {
        if (!anyOut()) report.hidden += end - S.time;
        Skip(end - S.time);
    }

    report.simulated = S.time - start;
    report.fish = S.sold - soldStart;
    report.newAlbum.assign(S.album.begin() + static_cast<std::ptrdiff_t>(albumStart), S.album.end());
    if (!anyOut()) report.hiddenFrom = lastOut;
    report.rivalsAtEnd = ActiveRivals();
    auto ended = [&](double until) {
        return until > start && until <= S.time ? until - start : -1.0;
    };
    report.truceEnded = ended(shieldStart);
    report.guardEnded = ended(guardStart);
}

bool PurroModel::AllHiding() const {
    // Fear hides the first cats of the list, so the last one is the likeliest to be out.
    for (std::size_t i = S.helpers.size(); i-- > 0;)
        if (!S.helpers[i].hidden) return false;
    return !S.helpers.empty();
}

bool PurroModel::Settled() const {
    if (S.wheelReward >= 0 || S.panchaGuarding) return false;
    bool activeRival = false;
    for (const Rival& r : S.rivals) activeRival = activeRival || r.state != RivalFleeing;
    if (Guard() && activeRival) return false;
    // The cats first: with anything about, the first cat out already says no.
    bool things = !S.boxes.empty() || !S.junk.empty();
    for (const Helper& h : S.helpers) {
        if (h.fightUntil > S.time) return false;
        if (!h.hidden && (things || !h.cargo.empty())) return false;
    }
    for (const Box& b : S.boxes)
        if (b.state == BoxBroken) return false;
    for (const Rival& r : S.rivals)
        if (r.state == RivalStalking || r.state == RivalFighting) return false;
    if (Pancha() && (!S.junk.empty() || AnyOpenBox())) return false;
    return true;
}

double PurroModel::NextEvent(double end) const {
    double next = end;
    if (CanDispense()) next = std::min(next, S.time + static_cast<double>(S.autoIn));
    int active = 0;
    for (const Rival& r : S.rivals) active += r.state != RivalFleeing ? 1 : 0;
    if (active <= 4) next = std::min(next, S.nextRival);
    bool anyVisible =
        std::any_of(S.helpers.begin(), S.helpers.end(), [](const Helper& h) { return !h.hidden; });
    if (anyVisible) {
        for (const Rival& r : S.rivals)
            if (r.state == RivalLoitering) next = std::min(next, r.nextCheck);
    }
    if (!S.junk.empty() || AnyOpenBox()) next = std::min(next, S.nextPancha);
    return next;
}

// Moves time on without ticking; skipped drops and sweeps are not made up.
void PurroModel::Skip(double span) {
    if (!(span > 0)) return;
    S.time += span;
    float s = static_cast<float>(std::min(span, 1000000.0));
    S.autoIn -= s;
    for (Helper& h : S.helpers) {
        h.wait = std::max(0.0f, h.wait - s);
        h.birthCooldown = std::max(0.0f, h.birthCooldown - s);
        if (h.hidden || (h.target < 0 && h.cargo.empty())) {
            Point home = Home(h.type);
            h.x = home.x;
            h.y = home.y;
        }
    }
    for (Box& b : S.boxes) b.wait = std::max(0.0f, b.wait - s);
    S.rivals.RemoveIf([](const Rival& r) { return r.state == RivalFleeing; });
    for (Rival& r : S.rivals) {
        r.x = r.tx;
        r.y = r.ty;
    }
    // A schedule absurdly far behind (only a damaged save has one) would loop for ages: start it
    // from now instead.
    if (S.time - S.nextPancha > 2 * LongestAbsence) S.nextPancha = S.time;
    while (S.nextPancha <= S.time) {
        float r = Random();
        double next = S.nextPancha + static_cast<double>(180.0f + r * 120.0f);
        // Where the interval no longer counts against the time's magnitude, step past it.
        S.nextPancha = next > S.nextPancha ? next : std::nextafter(S.time, S.time + 1e300);
    }
}

bool PurroModel::AnyOpenBox() const {
    return std::any_of(S.boxes.begin(), S.boxes.end(),
                       [](const Box& b) { return b.state == BoxOpen; });
}

}  // namespace Zorvello
