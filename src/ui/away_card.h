#pragma once

// "Mientras no estabas": the card over the alley that greets a player coming back after a minute
// or more, with what the catch-up did and, when the cats stopped, why and what would have kept
// them at work. It owns its nodes; the game builds it, animates it and closes it.

#include <functional>
#include <string>
#include <vector>

#include "host/ui/node.h"
#include "model/catchup_report.h"
#include "presentation/kit.h"

namespace Zorvello {

class AwayCard {
public:
    // A shorter absence is not worth a card.
    static constexpr double ShortestAbsence = 60;
    static bool Worth(const CatchUpReport& r) { return r.away >= ShortestAbsence; }

    // The card's lines, in order: the time away, the fish, the album, then why the cats stopped
    // and what would have kept them going (only when they stopped).
    struct Lines {
        std::string away, fish, album, stopped, advice;
    };
    static Lines Describe(const CatchUpReport& r);

    // Builds the card covering `parent`; `openEvents` and `close` run on its buttons.
    AwayCard(Kit& kit, Host::Node* parent, const CatchUpReport& report, double shownAt,
             std::function<void()> openEvents, std::function<void()> close);
    ~AwayCard();
    AwayCard(const AwayCard&) = delete;
    AwayCard& operator=(const AwayCard&) = delete;

    // The rise: the panel slides up into place over a fifth of a second; at once in reduced
    // motion.
    void Animate(double realTime, bool reducedMotion);
    const CatchUpReport& Report() const { return report_; }

    static constexpr const char* Name = "Away card";

private:
    CatchUpReport report_;
    double shownAt_;
    Host::NodeHandle root_;
    Host::NodeHandle panel_;
    float restY_ = 0;
};

}  // namespace Zorvello
