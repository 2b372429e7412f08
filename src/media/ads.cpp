/*
 * Shows rewarded videos one at a time through an attached provider. Show asks Ready, marks the
 * screen as taken and hands over two callbacks: the first pays the reward, the second frees the
 * screen.
 */
#include "media/ads.h"

#include <utility>

namespace Zorvello {

PurroAds::PurroAds(const std::optional<std::string>& document,
                   const std::function<void(std::string_view)>& warn) {
    std::string problem;
    if (!document) {
        problem = "Missing ads config " + std::string(ConfigPath);
    } else {
        AdsConfigRead read = ParseAdsConfig(*document);
        Config = read.config;
        if (!read.error.empty())
            problem = "Bad ads config " + std::string(ConfigPath) + ": " + read.error;
    }
    if (!problem.empty() && warn) warn(problem + "; rewarded videos are off");
}

void PurroAds::Attach(std::shared_ptr<IRewardedProvider> implementation) {
    provider = std::move(implementation);
}

bool PurroAds::Ready(const std::string& placement) const {
    return Config.enabled && !Showing() && provider && provider->Ready(placement);
}

bool PurroAds::Show(const std::string& placement, std::function<void()> grant) {
    if (!Ready(placement)) return false;
    auto video = std::make_shared<Video>();
    video->grant = std::move(grant);
    // Marked before the provider is called, so a callback fired inside its Show already finds this
    // video in place.
    screen_->showing = video;
    std::weak_ptr<Screen> screen = screen_;

    auto earned = [screen, video] {
        // Closing does not cancel the reward: an earned that follows closed still pays, once,
        // while the adapter lives.
        if (screen.expired() || video->earned) return;
        video->earned = true;
        if (video->grant) video->grant();
    };
    auto closed = [screen, video] {
        std::shared_ptr<Screen> s = screen.lock();
        // A late closed from an earlier video must not clear the one now showing.
        if (s && s->showing == video) s->showing.reset();
    };
    // Held here too: the provider may drop its callbacks, or this adapter, while it calls them.
    std::shared_ptr<IRewardedProvider> shown = provider;
    shown->Show(placement, earned, closed);
    return true;
}

}  // namespace Zorvello
