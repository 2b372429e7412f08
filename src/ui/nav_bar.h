#pragma once

// The navigation bar: four tabs that open their menus (or close the open one), each with a red
// dot while something in it is affordable. Each tab is named "Tab <menu>" and its dot
// "Dot <menu>".

#include <array>
#include <string>

#include "presentation/screen.h"

namespace Zorvello {

class NavBar final : public Screen {
public:
    // The menus of the tabs, left to right.
    static const std::array<std::string, 4> Menus;

    using Screen::Screen;
    void Build(Node* parent) override;
    void Refresh() override;

private:
    std::array<Node*, 4> tabs_{};
    std::array<Node*, 4> dots_{};
};

}  // namespace Zorvello
