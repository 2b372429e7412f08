#pragma once

// Checks the claims the rules promise: every junk pile or box owned by a cat is that cat's
// target, and no delivering cat holds a claim. A cat may still aim at a carton that nobody or
// another cat owns (the race for an opened box), or at a thing that is gone until its next step.

#include <string>
#include <unordered_map>

#include "model/model.h"

namespace Zorvello::testing {

class ClaimCheck {
public:
    std::string Fault(const GameState& s) {
        cats_.clear();
        for (const Helper& h : s.helpers) cats_[h.id] = &h;
        for (const JunkPile& j : s.junk)
            if (std::string f = OwnerFault(j.id, j.owner); !f.empty()) return "pile " + f;
        for (const Box& b : s.boxes)
            if (std::string f = OwnerFault(b.id, b.owner); !f.empty()) return "box " + f;
        return "";
    }

private:
    std::string OwnerFault(std::int64_t id, std::int64_t owner) {
        if (owner < 0) return "";
        auto it = cats_.find(owner);
        const Helper* cat = it == cats_.end() ? nullptr : it->second;
        std::string what = std::to_string(id) + " owned by " + std::to_string(owner);
        if (!cat) return what + ", no such cat";
        if (cat->target != id) return what + ", which targets " + std::to_string(cat->target);
        if (cat->phase == PhaseDelivering) return what + ", which is delivering";
        return "";
    }

    std::unordered_map<std::int64_t, const Helper*> cats_;  // reused: the check runs every step
};

}  // namespace Zorvello::testing
