// Helpers for tests that draw into the headless renderer and read its pixels back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

#include "host/pixels.h"
#include "host/renderer.h"

namespace Zorvello::Host {

struct Pixel {
    int r, g, b, a;
    bool operator==(const Pixel&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Pixel& p) {
    return os << "(" << p.r << ", " << p.g << ", " << p.b << ", " << p.a << ")";
}

// The colours the drawing tests paint and look for.
inline constexpr Pixel Black{0, 0, 0, 255};
inline constexpr Pixel White{255, 255, 255, 255};
inline constexpr Pixel Red{255, 0, 0, 255};
inline constexpr Pixel Green{0, 255, 0, 255};
inline constexpr Pixel Blue{0, 0, 255, 255};
inline constexpr Pixel Yellow{255, 255, 0, 255};
inline constexpr Pixel Grey{128, 128, 128, 255};

// The renderer's current image, read once; At() indexes it.
class Shot {
public:
    explicit Shot(Renderer& renderer) : surface_(renderer.ReadPixels()) {}
    Pixel At(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }

private:
    SurfacePtr surface_;
};

// Channels within `tolerance` of each other (filtering may round a step either way).
inline bool Near(Pixel p, Pixel q, int tolerance = 2) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance && std::abs(p.a - q.a) <= tolerance;
}

inline std::unique_ptr<Renderer> HeadlessOrFail(int w, int h) {
    auto renderer = Renderer::Headless(w, h);
    EXPECT_TRUE(renderer);
    return renderer;
}

inline TexturePtr Paint(Renderer& r, int w, int h, const std::function<Rgba(float, float)>& f) {
    const auto pixels = PaintPixels(w, h, f);
    return r.CreateTexture(w, h, pixels.data(), "test");
}

}  // namespace Zorvello::Host
