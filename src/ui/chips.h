#pragma once

// The boost chips: one per kind of boost ("Chip <id>": neon, sale, speed, motor, burst, shield,
// guard, pancha), shown while it runs, in centred rows of up to three under the HUD, each
// counting its time down on a ring ("Time left", with the "Seconds" in its middle) and popping
// in when its boost starts.

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "presentation/screen.h"

namespace Zorvello {

class BoostChips final : public Screen {
public:
    using Color = Host::Color;
    using Screen::Screen;

    static std::string ChipName(std::string_view id) { return "Chip " + std::string(id); }

    // Makes the chips, hidden, into the patio's layer.
    void Build(Node* patio) override;
    // Shows the running boosts, places them in their rows, runs their rings and pop-ins.
    void Animate() override;

private:
    struct Chip {
        Node* root = nullptr;
        Node* ring = nullptr;
        Node* seconds = nullptr;
        double until = 0;  // game time the shown boost ends; 0 when idle
        double shownAt = -100;
        float total = 0;  // the span a full ring stands for
        bool seenOff = false;
    };
    // Views of string literals: the rows are built every frame, and a long key in a string
    // would be allocated every frame.
    struct BoostRow {
        std::string_view id;
        std::string_view icon;
        std::string_view effect;
        Color color;
        double until;
    };
    std::array<BoostRow, 8> Boosts() const;
    Chip MakeChip(Node* patio, const BoostRow& row);

    std::map<std::string, Chip, std::less<>> chips_;
};

}  // namespace Zorvello
