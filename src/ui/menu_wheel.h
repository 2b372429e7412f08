#pragma once

// The daily wheel's menu (menu_wheel.cpp), with what its tests look at.

#include <array>
#include <string>

#include "presentation/screen.h"

namespace Zorvello {

class WheelMenu final : public Menu {
public:
    // The legend's text of prize `prize` (the sector, the model's prize index) lasting `seconds`,
    // as the model's WheelPrizeLength says; a prize of no length is named alone.
    static std::string PrizeText(int prize, double seconds);

    // What the toast says once prize `prize` is granted; `lastReward` is the model's name of the
    // reward just given (an outfit's name when the prize was a new outfit).
    static std::string Toast(int prize, const std::string& lastReward, double seconds);

    using Menu::Menu;
    float Build(Node* c, const std::string& argument) override;
    // Turns the disc towards the prize and shows the toast for its time.
    void Animate() override;
    void Close() override;

    // The disc's angle where the running spin ends (degrees), and the prize of the spin started
    // here that has not been announced yet (-1: none).
    float SpinTarget() const { return to_; }
    int PendingPrize() const { return spinReward_; }
    double ToastUntil() const { return toastUntil_; }

private:
    void StartSpin();

    Host::NodeHandle disc_;
    float from_ = 0;
    float to_ = 0;
    double start_ = -100;  // game time the spin began
    int spinReward_ = -1;
    Host::NodeHandle toast_;
    double toastUntil_ = -100;
};

}  // namespace Zorvello
