#pragma once

// The effects over the alley: hit stars over struck boxes (a layer "Hit stars" of 24 "Star"
// images under the field's controls), the coins ("Coin") that fly between the alley and the
// counters in their own layer over everything, the balances the counters show while coins are in
// the air, and the tap's vibration. Their timing and paths: effect_rules.h.

#include <array>
#include <memory>
#include <vector>

#include "host/vibrator.h"
#include "presentation/effect_rules.h"
#include "presentation/screen.h"

namespace Zorvello {

class AlleyView;

class Effects final : public Screen {
public:
    // The stars are drawn over `alley`'s field and the coins leave from and land on its points.
    Effects(const ScreenContext& context, const AlleyView& alley);

    // The coins fly in `layer`; those of the old layer went with it.
    void Build(Node* layer) override;
    // Once per frame, after the alley: the stars, then the coins.
    void Animate() override;

    // The model's notifications: a box struck by the player or a cat, money earned or spent.
    void Struck(const Box& b, bool player);
    void Currency(double amount, Point point, bool earn, bool gem);
    // The coins in the air belong to the market just left.
    void DropFlights() { flights_.clear(); }

    // The fish or gem balance as the counter shows it: behind the model's while coins fly.
    double DisplayBalance(bool gem) const;
    // The movements of money kept: in the air, or landed less than 1.6 s ago.
    std::size_t Flights() const { return flights_.size(); }

    // One short vibration, only with haptics on.
    void Buzz();
    // The phone's vibrator by default (none on the desktop); a test plugs in its own.
    void UseVibrator(std::unique_ptr<Host::VibratorBridge> vibrator) {
        vibrator_ = std::move(vibrator);
    }

private:
    static constexpr int StarPool = Alley::StarPool;

    void DrawStars();
    void DrawFlights();

    const AlleyView& alley_;
    std::array<Node*, StarPool> stars_{};
    std::array<double, StarPool> starAt_{};
    std::array<float, StarPool> starSpin_{};
    std::array<float, StarPool> starSize_{};
    std::array<Point, StarPool> starPos_{};
    int starNext_ = 0;
    Host::NodeHandle starLayer_;
    std::vector<Alley::Flight> flights_;
    Node* flightLayer_ = nullptr;
    std::vector<Node*> coins_;
    std::unique_ptr<Host::VibratorBridge> vibrator_ = Host::OpenVibrator();
};

}  // namespace Zorvello
