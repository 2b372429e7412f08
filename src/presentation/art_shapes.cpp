// The two round sprites drawn in code rather than loaded: a disc for dots and badges, and a ring
// that the countdown widget fills radially.

#include <algorithm>
#include <cmath>

#include "host/pixels.h"
#include "presentation/art.h"

namespace Zorvello {
namespace {

// White pixels whose alpha comes from the distance d of the pixel's centre from the middle.
template <typename Alpha>
Host::SpritePtr MakeRound(Host::Renderer& renderer, int size, const char* name, Alpha alpha) {
    const float centre = static_cast<float>(size) / 2;
    const auto pixels = Host::PaintPixels(size, size, [&](float x, float y) {
        const float a = std::clamp(alpha(std::hypot(x - centre, y - centre)), 0.0f, 1.0f);
        return Host::Rgba{255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
    });
    Host::TexturePtr texture = renderer.CreateTexture(size, size, pixels.data(), name);
    if (!texture) return nullptr;
    auto sprite = Host::Sprite::Whole(std::move(texture));
    sprite->pivot = {0.5f, 0.5f};
    return sprite;
}

}  // namespace

Host::SpritePtr PurroArt::Circle() {
    if (!circle_) circle_ = MakeRound(renderer_, 64, "circle", [](float d) { return 31.5f - d; });
    return circle_;
}

Host::SpritePtr PurroArt::Ring() {
    if (!ring_) {
        ring_ = MakeRound(renderer_, 96, "ring",
                          [](float d) { return std::min(47.5f - d, d - 34.5f) + 0.5f; });
    }
    return ring_;
}

}  // namespace Zorvello
