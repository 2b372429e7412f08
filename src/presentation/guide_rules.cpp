/*
 * Chooses the hint to show from the game state, records which steps the player has completed, and
 * turns that record into JSON text and back. Next only reads the model and the progress; Learn
 * changes the progress it is handed, so the following call to Next can move on. FromOldGame and
 * Parse produce a starting Progress, and Document writes one out. A Step's number indexes both the
 * done flags and StepNames, so the enum and the names must keep the same order.
 */
#include "presentation/guide_rules.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "model/queries.h"

namespace Zorvello::Guide {

bool Progress::All() const {
    return std::all_of(done.begin(), done.end(), [](bool d) { return d; });
}

namespace {

// Where the can stands and how tall it is drawn (the alley view's drawing).
constexpr Point CanTop{160, 215};

// Takes the first rival in list order that is not fleeing; with none, or only fleeing ones, there
// is no hint.
std::optional<Hint> RivalHint(const GameState& s) {
    for (const Rival& r : s.rivals) {
        if (r.state != RivalFleeing)
            return Hint{Step::Rival, {r.x, r.y - 14}, "¡Un rival! Tócalo para echarlo"};
    }
    return std::nullopt;
}

// An empty result means the step has nothing to act on yet, not that it is done; Next passes that
// on unchanged.
std::optional<Hint> StepHint(const PurroModel& model, Step step) {
    const GameState& s = model.S;
    switch (step) {
        case Step::Can:
            return Hint{step, CanTop, "Toca el bote para sacar una caja"};
        case Step::Box:
            for (const Box& b : s.boxes) {
                if (b.state == BoxClosed)
                    return Hint{step, {b.x, b.y - PurroModel::BoxSize(b) * 0.45f},
                                "Toca la caja hasta romperla"};
            }
            return std::nullopt;
        case Step::Junk: {
            // A pile no cat has claimed first: one in a cat's paws moves off.
            const JunkPile* pile = nullptr;
            for (const JunkPile& j : s.junk) {
                if (j.units <= 0) continue;
                // The first pile with units is kept until an unowned one replaces an owned one.
                // Owners 2, -1, -1 give the second pile; owners 2, 3 give the first, so a claimed
                // pile still gets a hint when there is no other.
                if (!pile || (pile->owner >= 0 && j.owner < 0)) pile = &j;
            }
            if (!pile) return std::nullopt;
            return Hint{step, {pile->x, pile->y}, "Toca la chatarra para venderla"};
        }
        case Step::Recruit: {
            // Class 0 must be open, with a free slot and enough fish: 3 cats in 3 slots give no
            // hint, while fish equal to the cost is enough.
            if (!ClassOpen(model, 0) || model.Population(0) >= model.Slots(0) ||
                s.fish < model.CatCost(0))
                return std::nullopt;
            const Point home = PurroModel::Home(0);
            return Hint{step, {home.x, home.y - 30}, "Toca su casa para reclutar un gato"};
        }
        case Step::Rival:
            return RivalHint(s);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Hint> Next(const PurroModel& model, const Progress& progress) {
    if (!progress.Done(Step::Rival)) {
        if (std::optional<Hint> rival = RivalHint(model.S)) return rival;
    }
    for (int i = 0; i < Steps; ++i) {
        const auto step = static_cast<Step>(i);
        if (step == Step::Rival || progress.Done(step)) continue;
        // Returns even when the hint is empty. With Can done, Box not done and no closed box,
        // nothing shows although junk may be lying about.
        return StepHint(model, step);
    }
    return std::nullopt;
}

bool Learn(Progress& progress, const Operation& op, bool accepted, const GameState& s) {
    if (!accepted) return false;
    std::optional<Step> step;
    switch (op.kind) {
        case OpKind::DispenseFromCan:
            step = Step::Can;
            break;
        case OpKind::Hit:
            if (op.actor < 0) step = Step::Box;  // the player's own tap, not a cat's blow
            break;
        case OpKind::SellJunk:
        case OpKind::SellCarton:
            step = Step::Junk;
            break;
        case OpKind::Recruit:
            step = Step::Recruit;
            break;
        case OpKind::Repel:
            // Looks at the rival after the operation: a tap that leaves it in another state
            // completes nothing.
            for (const Rival& r : s.rivals) {
                if (r.id == op.id && r.state == RivalFleeing) step = Step::Rival;
            }
            break;
        default:
            break;
    }
    if (!step || progress.Done(*step)) return false;
    progress.done[static_cast<std::size_t>(*step)] = true;
    return true;
}

Progress FromOldGame(const GameState& s) {
    Progress p;
    if (s.sold > 0) p.done.fill(true);
    return p;
}

// Writes the names in Step order, whatever order they were learned in; no progress gives an empty
// list.
std::string Document(const Progress& progress) {
    nlohmann::json done = nlohmann::json::array();
    for (int i = 0; i < Steps; ++i) {
        if (progress.done[static_cast<std::size_t>(i)])
            done.push_back(StepNames[static_cast<std::size_t>(i)]);
    }
    return nlohmann::json{{"done", done}}.dump();
}

std::optional<Progress> Parse(std::string_view text) {
    // The false turns exceptions off: malformed text yields a discarded value, which fails the
    // object test below.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    const auto list = doc.find("done");
    if (list == doc.end() || !list->is_array()) return std::nullopt;
    Progress p;
    for (const nlohmann::json& name : *list) {
        if (!name.is_string()) continue;
        // The position in StepNames is the step's index; a repeated name just sets the same flag
        // again.
        const auto it = std::find(StepNames.begin(), StepNames.end(), name.get<std::string>());
        if (it != StepNames.end()) p.done[static_cast<std::size_t>(it - StepNames.begin())] = true;
    }
    return p;
}

}  // namespace Zorvello::Guide
