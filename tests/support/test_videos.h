// Stands in for a video service: ready for the placements it is told, and it keeps the callbacks
// of every video it was asked to show, so the test decides what the player does.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "media/ads.h"

namespace Zorvello {

class TestVideos : public IRewardedProvider {
public:
    std::vector<std::string> readyFor{"wheel", "boost", "truce", "guard"};
    struct Shown {
        std::string placement;
        std::function<void()> earned, closed;
    };
    std::vector<Shown> shown;
    bool closeAtOnce = false;  // a video that fails to load

    bool Ready(const std::string& placement) override {
        return std::find(readyFor.begin(), readyFor.end(), placement) != readyFor.end();
    }
    void Show(const std::string& placement, std::function<void()> earned,
              std::function<void()> closed) override {
        shown.push_back({placement, std::move(earned), closed});
        if (closeAtOnce) closed();
    }
};

}  // namespace Zorvello
