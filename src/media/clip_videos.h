// The game's own rewarded videos: a packaged clip of the cats played over the whole screen, with
// a countdown to the reward and a close button. The reward is earned when the clip ends; closing
// it early earns nothing. Needs no advertising network, so it serves every build that has the
// clip (desktop and browser alike).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/app.h"
#include "host/ui/canvas.h"
#include "host/video/video_player.h"
#include "media/ads.h"

namespace Zorvello {

class ClipVideos : public IRewardedProvider {
public:
    static constexpr std::string_view ClipPath = "Purro/Intro/gatos";
    static constexpr std::string_view CloseKey = "ui16/close";
    // Drawn above the game's layer and the intro's.
    static constexpr int Order = 2000;

    ClipVideos(Host::Renderer& renderer, const Host::Resources& resources);
    ~ClipVideos() override;
    ClipVideos(const ClipVideos&) = delete;
    ClipVideos& operator=(const ClipVideos&) = delete;

    // Ready while the clip is packaged and no video is on screen.
    bool Ready(const std::string& placement) override;
    void Show(const std::string& placement, std::function<void()> earned,
              std::function<void()> closed) override;

    // A video is on screen: it takes every pointer and the back key, which closes it.
    bool Playing() const { return layer_ != nullptr; }
    // The per-frame step at real time `now`, then the video's layer is drawn over the frame.
    void Frame(double now);
    void Pointer(const Host::PointerInput& input);
    // Closes the video early: no reward.
    void Close();

    // The whole seconds left until the reward, as the countdown shows them.
    int SecondsLeft() const;
    Host::Canvas& Layer() { return canvas_; }

private:
    void Build();
    // Puts the video away, then tells the caller: `earned` first when it ran to its end.
    void Finish(bool earned);

    Host::Renderer& renderer_;
    const Host::Resources& resources_;
    Host::Canvas canvas_;
    Host::TexturePtr closeTexture_;
    Host::VideoPlayer player_;
    bool packaged_ = false;
    std::function<void()> earned_, closed_;
    Host::Node* layer_ = nullptr;
    Host::Node* picture_ = nullptr;
    Host::Node* countdown_ = nullptr;
    Host::TexturePtr shown_;
    double now_ = 0;
    double startAt_ = -1;
    bool ended_ = false;
    bool failed_ = false;
    // One more frame after a video, to free its nodes; none at all between videos.
    bool settle_ = false;
};

}  // namespace Zorvello
