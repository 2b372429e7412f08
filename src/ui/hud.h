#pragma once

// The HUD: the fish and gem pills, the settings button and the market's goal bar with its
// multiplier, over the veil while a menu is open; and over the alley, hidden while a menu is
// open, the corner shortcuts (the neighbourhood with its rival counter, the daily wheel with its
// countdown), the banner while rivals keep every cat hidden, and the boost chips. It refreshes by
// polling the model. Its buttons are named "Fish pill", "Gem pill", "Gem plus", "Settings",
// "Goal bar", "Shortcut events", "Shortcut events plate", "Shortcut wheel", "Shortcut wheel
// plate" and "Hiding banner".

#include <functional>

#include "presentation/screen.h"
#include "ui/chips.h"

namespace Zorvello {
namespace Host {
class Canvas;
}

class Hud final : public Screen {
public:
    // The balance shown for fish or gems, which lags behind the model while coins fly to it.
    using Balance = std::function<double(bool gem)>;

    Hud(const ScreenContext& context, Host::Canvas& canvas, Balance balance);

    // The pills, the settings button and the goal bar, into the HUD's layer.
    void Build(Node* parent) override;
    // The corner shortcuts, the hiding banner and the boost chips, into the patio's layer.
    void BuildCorners(Node* patio);
    void Refresh() override;
    // The boost chips' rows, rings and pop-ins.
    void Animate() override { chips_.Animate(); }

private:
    void FitBadge();

    Host::Canvas& canvas_;
    Balance balance_;
    BoostChips chips_;
    Node* fishText_ = nullptr;
    Node* gemText_ = nullptr;
    Node* fill_ = nullptr;
    Node* goal_ = nullptr;
    Node* badge_ = nullptr;
    Node* mult_ = nullptr;
    Node* patio_ = nullptr;
    Node* rivalDot_ = nullptr;
    Node* rivals_ = nullptr;
    Node* wheelIn_ = nullptr;
    Node* banner_ = nullptr;
};

}  // namespace Zorvello
