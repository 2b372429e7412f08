#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>

#include "host/log.h"
#include "host/pixels.h"
#include "host/version.h"

namespace Zorvello {
namespace {

using Host::Affine;
using Host::Border;
using Host::Color;
using Host::RectF;
using Host::Rgba;
using Host::Vec2;

constexpr Rgba Ink{58, 42, 28, 255};
constexpr Rgba Paper{246, 231, 200, 255};
constexpr Rgba Teal{47, 127, 115, 255};
constexpr Rgba Mustard{233, 178, 63, 255};
constexpr Rgba Clear{0, 0, 0, 0};
constexpr Color Background{0.11f, 0.36f, 0.33f, 1};
constexpr float PanelBorder = 32;

// Distance outside a rounded square of half-size `half` and corner radius `radius` (negative
// inside).
float RoundedDistance(float x, float y, float half, float radius) {
    const float qx = std::fabs(x) - (half - radius), qy = std::fabs(y) - (half - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

Rgba PanelPixel(float x, float y) {
    const float d = RoundedDistance(x - 48, y - 48, 47, 26);
    if (d > 0) return Clear;
    if (d > -6) return Ink;
    return y < 22 ? Teal : Paper;  // a header band shows that the top edge keeps its height
}

Rgba RingPixel(float x, float y) {
    const float d = std::hypot(x - 48, y - 48);
    const float a = std::clamp(std::min(47.5f - d, d - 34.5f) + 0.5f, 0.0f, 1.0f);
    return {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))};
}

Rgba ArrowPixel(float x, float y) {
    // A shaft and a head pointing right; an outline of ink around a mustard fill.
    auto inside = [](float px, float py, float grow) {
        const bool shaft = px > 4 - grow && px < 52 && std::fabs(py - 24) < 8 + grow;
        const bool head =
            px >= 48 - grow && px < 78 + grow && std::fabs(py - 24) < (78 + grow - px) * 0.75f;
        return shaft || head;
    };
    if (inside(x, y, -4)) return y < 20 ? Rgba{250, 214, 120, 255} : Mustard;
    if (inside(x, y, 0)) return Ink;
    return Clear;
}

Host::TexturePtr Make(Host::App& app, int w, int h, Rgba (*shade)(float, float), const char* name) {
    const auto pixels = Host::PaintPixels(w, h, shade);
    return app.GetRenderer().CreateTexture(w, h, pixels.data(), name);
}

RectF Whole(const Host::TexturePtr& t) {
    return {0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height())};
}

void Panel(Host::Renderer& r, const Host::TexturePtr& t, const Affine& xf, RectF rect,
           float multiplier) {
    // Borders shrink together when the panel is smaller than both of them.
    float side = PanelBorder / multiplier;
    side = std::min({side, rect.w / 2, rect.h / 2});
    const Border px{PanelBorder, PanelBorder, PanelBorder, PanelBorder};
    r.DrawSliced(t.get(), Whole(t), px, {side, side, side, side}, xf, rect, {1, 1, 1, 1});
}

void Dot(Host::Renderer& r, const Host::TexturePtr& ring, const Affine& canvas, Vec2 at) {
    r.DrawImage(ring.get(), Whole(ring), canvas, {at.x - 5, at.y - 5, 10, 10},
                {0.73f, 0.28f, 0.23f, 1});
}

}  // namespace

void DemoScene::Start(Host::App& app) {
    panel_ = Make(app, 96, 96, PanelPixel, "demo/panel");
    ring_ = Make(app, 96, 96, RingPixel, "demo/ring");
    arrow_ = Make(app, 80, 48, ArrowPixel, "demo/arrow");
    Host::LogInfo("PURRO_DEMO renderer demonstration scene");

    canvas_ = std::make_unique<Host::Canvas>(app.GetRenderer(), app.GetResources());
    Host::Node* safe = canvas_->Root().AddChild("Safe area");
    canvas_->FitToSafeArea(*safe);
    Host::Node* caption = safe->AddChild("Caption");
    caption->SetRect(16, 308, 358, 34);
    Host::Text& title = caption->GetText();
    title.value = std::string("Purro ") + Host::AppVersion() + ": toca el marco de abajo";
    title.size = 17;
    title.alignment = Host::Align::MiddleCenter;
    title.outline = true;
    title.outlineColor = {0.23f, 0.16f, 0.11f, 1};
    title.outlineOffset = {1.2f, -1.2f};
    // The striped frame counts its taps; a wheel or a drag elsewhere does nothing.
    Host::Node* frame = safe->AddChild("Frame");
    frame->SetRect(16, 600, 358, 220);
    frame->pivot = {0.5f, 0.5f};  // a press shrinks it about its centre
    frame->position = {16 + 179, 600 + 110};
    frame->raycast = true;
    Host::Node* count = frame->AddChild("Count");
    count->SetRect(0, 0, 358, 220);
    Host::Text& counter = count->GetText();
    counter.value = "Toques: 0";
    counter.size = 30;
    counter.alignment = Host::Align::MiddleCenter;
    counter.color = {0.23f, 0.16f, 0.11f, 1};
    frame->GetPress().click = [this, &counter] {
        counter.value = "Toques: " + std::to_string(++taps_);
    };
}

void DemoScene::Pointer(Host::App&, const Host::PointerInput& input) {
    if (canvas_) canvas_->Pointer(input);
}

void DemoScene::Frame(Host::App& app, const Host::FrameTime& time) {
    Host::Renderer& r = app.GetRenderer();
    r.Clear(Background);
    if (panel_ && ring_ && arrow_) DrawRenderer(r, time);
    canvas_->Frame(time.realTime);
}

void DemoScene::DrawRenderer(Host::Renderer& r, const Host::FrameTime& time) {
    // The scene is laid out in units of a 390-wide canvas, like the game's screens.
    const float unit = static_cast<float>(r.Width()) / 390.0f;
    const Affine canvas = Affine::Scale({unit, unit});
    const float t = static_cast<float>(time.realTime);

    // 9-slices: the same 96-pixel panel at very different sizes keeps its corners.
    Panel(r, panel_, canvas, {16, 16, 210, 170}, 1);
    Panel(r, panel_, canvas, {238, 16, 136, 76}, 2);
    Panel(r, panel_, canvas, {238, 104, 84, 82}, 1.5f);
    Panel(r, panel_, canvas, {332, 104, 42, 42}, 1);
    Panel(r, panel_, canvas, {332, 154, 42, 32}, 3);

    // Radial fills from the top, counter-clockwise: a quarter, 65 % and a running countdown.
    const float amounts[3] = {0.25f, 0.65f, 1 - std::fmod(t / 4, 1.0f)};
    const Color colours[3] = {
        {0.91f, 0.70f, 0.25f, 1}, {0.73f, 0.28f, 0.23f, 1}, {0.96f, 0.91f, 0.78f, 1}};
    for (int i = 0; i < 3; ++i) {
        const RectF at{24 + 122.0f * i, 206, 100, 100};
        r.DrawImage(ring_.get(), Whole(ring_), canvas, at, {0.23f, 0.16f, 0.11f, 0.35f});
        r.DrawRadial(ring_.get(), Whole(ring_), amounts[i], canvas, at, colours[i]);
        r.DrawRadial(nullptr, {}, amounts[i], canvas, {at.x + 30, at.y + 30, 40, 40},
                     {colours[i].r, colours[i].g, colours[i].b, 0.5f});
    }

    // Sprites turned about their pivot (the shaft's tail), mirrored and squashed per axis.
    const Vec2 pivot{10, 24};
    struct Turn {
        Vec2 at;
        float speed;
        Vec2 scale;
        Color tint;
    };
    const Turn turns[3] = {{{90, 420}, 40, {1, 1}, {1, 1, 1, 1}},
                           {{300, 420}, -40, {-1, 1}, {1, 1, 1, 1}},
                           {{195, 520}, 25, {1.5f, 0.6f}, {0.75f, 0.9f, 1, 0.75f}}};
    for (const Turn& s : turns) {
        const Affine xf = canvas * Affine::Place(s.at, pivot, s.speed * t, s.scale);
        r.DrawImage(arrow_.get(), Whole(arrow_), xf, Whole(arrow_), s.tint);
        Dot(r, ring_, canvas, s.at);
    }

    // Nested clips: stripes stop at the frame's inner edge, and a second clip intersects it.
    Panel(r, panel_, canvas, {16, 600, 358, 220}, 2);
    const RectF inner{30, 630, 330, 176};
    r.PushClip({inner.x * unit, inner.y * unit, inner.w * unit, inner.h * unit});
    for (int i = -6; i < 14; ++i) {
        const float x = 30 + 36.0f * i + std::fmod(t * 20, 36.0f);
        const Affine stripe = canvas * Affine::Place({x, 718}, {6, 150}, 30, {1, 1});
        r.FillRect(stripe, {0, 0, 12, 300}, {0.18f, 0.5f, 0.45f, 0.8f});
    }
    r.PushClip({200 * unit, 560 * unit, 200 * unit, 140 * unit});
    r.FillRect(canvas, {0, 540, 390, 200}, {0.91f, 0.70f, 0.25f, 0.7f});
    r.PopClip();
    r.PopClip();
}

}  // namespace Zorvello
