#pragma once

// The adapter between the game and a rewarded-video provider plugged in from outside.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "media/ads_config.h"

namespace Zorvello {

// What a video service offers. `Show` reports through its callbacks, on the main thread:
// `earned` when the player has watched enough for the reward, `closed` when the video is gone.
class IRewardedProvider {
public:
    virtual ~IRewardedProvider() = default;
    virtual bool Ready(const std::string& placement) = 0;
    virtual void Show(const std::string& placement, std::function<void()> earned,
                      std::function<void()> closed) = 0;
};

class PurroAds {
public:
    static constexpr std::string_view ConfigPath = "Purro/ads-config";
    // The four places that offer a video.
    static constexpr std::string_view Wheel = "wheel";
    static constexpr std::string_view Boost = "boost";
    static constexpr std::string_view Truce = "truce";
    static constexpr std::string_view Guard = "guard";

    // `document` is the packaged config's text, or nothing when the resource is missing. A
    // missing or bad config is reported through `warn` and the defaults apply: no videos.
    PurroAds(const std::optional<std::string>& document,
             const std::function<void(std::string_view)>& warn);

    AdsConfig Config;

    void Attach(std::shared_ptr<IRewardedProvider> implementation);
    bool Ready(const std::string& placement) const;
    // Starts a video; `grant` runs on its first `earned` only. False, and nothing starts, unless
    // Ready(placement).
    bool Show(const std::string& placement, std::function<void()> grant);
    // A video is on screen: from Show until the provider's `closed`.
    bool Showing() const { return screen_->showing != nullptr; }

private:
    struct Video {
        std::function<void()> grant;
        bool earned = false;
    };
    // Shared with the callbacks given to the provider, which may call them late (after the
    // video closed, or after the adapter is gone): they then find it gone or not theirs.
    struct Screen {
        std::shared_ptr<Video> showing;
    };

    std::shared_ptr<IRewardedProvider> provider;
    std::shared_ptr<Screen> screen_ = std::make_shared<Screen>();
};

}  // namespace Zorvello
