#pragma once

// Checks that claims are two-sided: every owner is a cat that targets the thing, every target
// names a thing its cat owns, no two cats aim at one thing and a delivering cat holds no claim.

#include <string>
#include <vector>

#include "model/model.h"

namespace Zorvello::testing {

// Finds the first way in which the claims of a state are not two-sided. The table indexed by
// id is kept between calls, since the check runs after every step of a long run.
class ClaimCheck {
public:
    std::string Fault(const GameState& s) {
        std::size_t n = static_cast<std::size_t>(s.sequence) + 1;
        if (slots_.size() < n) slots_.resize(n);
        std::string fault = Scan(s);
        for (const JunkPile& j : s.junk) slots_[Index(j.id)] = Slot{};
        for (const Box& b : s.boxes) slots_[Index(b.id)] = Slot{};
        for (const Helper& h : s.helpers) {
            slots_[Index(h.id)] = Slot{};
            if (h.target >= 0 && h.target < static_cast<int>(n)) slots_[Index(h.target)] = Slot{};
        }
        return fault;
    }

private:
    static constexpr int None = -2;
    struct Slot {
        int owner = None;  // None: no pile or box has this id
        bool broken = false;
        int aimedBy = None;
        const Helper* cat = nullptr;
    };
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }

    std::string Scan(const GameState& s) {
        for (const Helper& h : s.helpers) slots_[Index(h.id)].cat = &h;
        for (const JunkPile& j : s.junk) slots_[Index(j.id)].owner = j.owner;
        for (const Box& b : s.boxes) {
            slots_[Index(b.id)].owner = b.owner;
            slots_[Index(b.id)].broken = b.state == BoxBroken;
        }
        // Every owner is a cat that targets the thing.
        for (const JunkPile& j : s.junk)
            if (std::string f = OwnerFault(j.id, j.owner, s); !f.empty()) return "pile " + f;
        for (const Box& b : s.boxes)
            if (std::string f = OwnerFault(b.id, b.owner, s); !f.empty()) return "box " + f;
        // Every target names a thing that the cat owns, and no two cats aim at one thing.
        for (const Helper& h : s.helpers) {
            if (h.target < 0) continue;
            auto cat = [&] { return "cat " + std::to_string(h.id); };
            if (h.phase == PhaseDelivering) return cat() + " delivers holding a claim";
            if (h.target > s.sequence || slots_[Index(h.target)].owner == None)
                return cat() + " aims at " + std::to_string(h.target) + ", which is gone";
            Slot& thing = slots_[Index(h.target)];
            if (thing.aimedBy != None)
                return cat() + " and cat " + std::to_string(thing.aimedBy) + " aim at " +
                       std::to_string(h.target);
            thing.aimedBy = h.id;
            // A tap broke the box this cat had claimed: a broken box cannot be claimed by
            // anyone, and it is this cat's carton again once it opens.
            if (thing.owner != h.id && !(thing.owner == -1 && thing.broken))
                return cat() + " aims at " + std::to_string(h.target) + " owned by " +
                       std::to_string(thing.owner);
        }
        return "";
    }

    std::string OwnerFault(int id, int owner, const GameState& s) {
        if (owner < 0) return "";
        const Helper* cat = owner > s.sequence ? nullptr : slots_[Index(owner)].cat;
        if (cat && cat->target == id) return "";
        return std::to_string(id) + " owned by " + std::to_string(owner) +
               (cat ? ", which targets " + std::to_string(cat->target) : ", no such cat");
    }

    std::vector<Slot> slots_;
};

}  // namespace Zorvello::testing
