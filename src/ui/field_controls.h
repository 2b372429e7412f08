#pragma once

// The controls drawn over the alley: the dispenser's timer, and per cat house an invisible area
// that recruits a cat ("Buy class <n>"), its price chip ("Price class <n>") and, while the class
// is closed, a lock chip ("Lock class <n>"). They are made under the field on its first draw and
// redrawn after every draw of the alley, so they stay above its images.

#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "host/ui/node.h"
#include "presentation/screen.h"

namespace Zorvello {

class FieldControls final : public Screen {
public:
    using Screen::Screen;

    static std::string BuyName(int type) { return "Buy class " + std::to_string(type); }
    static std::string PriceName(int type) { return "Price class " + std::to_string(type); }
    static std::string LockName(int type) { return "Lock class " + std::to_string(type); }
    static constexpr const char* LayerName = "Touch controls";
    static constexpr const char* TimerName = "Dispenser timer";
    static constexpr const char* TimerIconName = "Timer icon";

    // Takes the field the layout has just made; the controls are made on its first draw.
    void Build(Node* field) override;
    // Brings the controls in line with the model, first making them if the field has none.
    void Draw();

private:
    void Make(Node* field);

    Host::NodeHandle field_;
    Host::NodeHandle layer_;
    Node* timerText_ = nullptr;
    std::int32_t timerShown_ = std::numeric_limits<std::int32_t>::min();
    std::array<Node*, CatClasses> priceChips_{};
    std::array<Node*, CatClasses> locks_{};
    std::array<Node*, CatClasses> priceTexts_{};
    std::array<double, CatClasses> priceShown_{};
};

}  // namespace Zorvello
