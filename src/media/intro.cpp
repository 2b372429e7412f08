/*
 * Runs a short sequence of parts, two video clips and then a title card, as a state machine
 * stepped once per displayed frame. Build lays out the nodes and enters the first part through
 * Next, which alone advances part_. After that Frame stores the time, updates the players, steps
 * the current part, fits the layer to the screen and draws. Player callbacks and taps only change
 * flags or times, which the following step acts on. The methods share now_, so partAt_ and
 * titleAt_ must come from the same clock as the time passed to Frame.
 */
#include "media/intro.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "host/log.h"

namespace Zorvello {
namespace {

// The intro is laid out on a 1080-unit-wide reference, scaled to the screen's width.
constexpr float ReferenceWidth = 1080;
constexpr float EdgeHeight = 110;

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

const char* Flag(bool b) {
    return b ? "true" : "false";
}

// The factor f is not limited here; the callers cap it at 1 so that no channel overshoots its
// target.
Host::Color Blend(Host::Color a, Host::Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
            a.a + (b.a - a.a) * f};
}

// A white strip 1 pixel wide and 64 high, opaque at its bottom row and clear at its top, along a
// smoothstep.
Host::TexturePtr MakeRamp(Host::Renderer& renderer) {
    std::vector<std::uint8_t> rgba(64 * 4, 255);
    for (int i = 0; i < 64; ++i) {
        // Dividing by 63 makes t reach exactly 0 and 1: i = 0 writes alpha 255 into row 63, and i
        // = 63 writes alpha 0 into row 0.
        const float t = static_cast<float>(i) / 63;
        const float s = 3 * t * t - 2 * t * t * t;
        rgba[static_cast<std::size_t>(4 * (63 - i) + 3)] =
            static_cast<std::uint8_t>(std::lround((1 - s) * 255));
    }
    return renderer.CreateTexture(1, 64, rgba.data(), "intro/ramp");
}

}  // namespace

std::unique_ptr<PurroIntro> PurroIntro::Play(IntroGame* game, Host::App& app, double now) {
    app.SetTargetFps(60);
    Host::RequestPortrait();
    Playing = true;
    // The handlers set in Build capture `this`, so the object lives on the heap and must keep its
    // address. The constructor is private, which rules out make_unique.
    std::unique_ptr<PurroIntro> intro(new PurroIntro(game, app, now));
    intro->Build();
    return intro;
}

PurroIntro::PurroIntro(IntroGame* game, Host::App& app, double now)
    : game_(game),
      renderer_(app.GetRenderer()),
      resources_(app.GetResources()),
      canvas_(renderer_, resources_),
      now_(now),
      partAt_(now) {}

// The intro may be dropped before it is done, so Playing is cleared here as well. The null checks
// cover nodes already destroyed by TitleFrame. The sprites let go of their textures before ramp_
// is released.
PurroIntro::~PurroIntro() {
    Playing = false;
    for (auto& player : players_) {
        if (player) player->Stop();
    }
    if (screen_) screen_->image->sprite.reset();
    for (Host::Node* edge : edges_) {
        if (edge) edge->image->sprite.reset();
    }
    ramp_.reset();
}

void PurroIntro::Build() {
    canvas_.Root().name = "Intro canvas";
    layer_ = canvas_.Root().AddChild("Intro");

    background_ = layer_->AddChild("Background");
    background_->Stretch();
    background_->GetImage().color = Clips[0].color;
    background_->raycast = true;
    background_->GetHandlers().down = [this](const Host::PointerEvent&) { Tap(); };

    screen_ = layer_->AddChild("Clip");
    screen_->anchorMin = {0, 0.5f};
    screen_->anchorMax = {1, 0.5f};
    screen_->pivot = {0.5f, 0.5f};
    // The height is that of a 16:9 picture of which only the middle 0.6 of the width is shown:
    // 1080 * 9 / 16 / 0.6 = 1012.5 units. It must change together with the sprite rectangle in
    // ClipFrame, or the picture is stretched.
    screen_->size = {0, ReferenceWidth * 9 / 16 / Crop};
    screen_->GetImage();
    screen_->active = false;

    ramp_ = MakeRamp(renderer_);
    Host::SpritePtr ramp = ramp_ ? Host::Sprite::Whole(ramp_) : nullptr;
    for (int i = 0; i < 2; ++i) {
        // The bottom strip as the ramp is, the top one flipped: the clip fades into the
        // background at both edges.
        const bool top = i == 1;
        Host::Node* edge = screen_->AddChild(top ? "Top edge" : "Bottom edge");
        // Y runs downwards here: anchor 0 is the clip's top and 1 its bottom, and the half-height
        // offset keeps each strip inside the clip.
        edge->anchorMin = {0, top ? 0.0f : 1.0f};
        edge->anchorMax = {1, top ? 0.0f : 1.0f};
        edge->pivot = {0.5f, 0.5f};
        edge->position = {0, top ? EdgeHeight / 2 : -EdgeHeight / 2};
        edge->size = {0, EdgeHeight};
        if (top) edge->scale = {1, -1};
        edge->GetImage().sprite = ramp;
        edge->image->color = Clips[0].color;
        edges_[static_cast<std::size_t>(i)] = edge;
    }

    logo_ = layer_->AddChild("Logo");
    logo_->anchorMin = logo_->anchorMax = logo_->pivot = {0.5f, 0.5f};
    logo_->size = {960, 640};
    logo_->GetImage().preserveAspect = true;
    if (Host::TexturePtr texture =
            renderer_.LoadTexture(resources_, "Purro/Textures/" + std::string(Logo))) {
        logo_->image->sprite = Host::Sprite::Whole(std::move(texture));
    } else {
        Host::LogError("Missing artwork: " + std::string(Logo));
    }
    logo_->active = false;

    for (int i = 0; i < 2; ++i) {
        auto player = std::make_unique<Host::VideoPlayer>(renderer_);
        // The callbacks only set flags, because Next stops the players and must not run from
        // inside a player's own callback. ClipFrame reads the flags after the updates.
        player->onEnd = [this] { ended_ = true; };
        player->onError = [this, i](const std::string& message) {
            Host::LogWarning("PURRO_INTRO clip error: " + message);
            // The other player's failure ends its own part when that part begins.
            if (i == part_) skip_ = true;
        };
        players_[static_cast<std::size_t>(i)] = std::move(player);
    }
    Next();
}

void PurroIntro::Load(int n) {
    // Next asks for part_ + 1 even during the last clip; this check turns that request into
    // nothing.
    if (n < 0 || n >= static_cast<int>(Clips.size())) return;
    Host::VideoPlayer& player = *players_[static_cast<std::size_t>(n)];
    const std::string_view path = Clips[static_cast<std::size_t>(n)].path;
    if (!player.Load(resources_, path)) {
        Host::LogWarning("PURRO_INTRO missing clip " + std::string(path));
        return;
    }
    player.Prepare();
}

// Leaves the current part and enters the following one, or the title card after the last clip. The
// first call, from Build, finds part_ at -1 and so has nothing to stop.
void PurroIntro::Next() {
    if (part_ >= 0 && part_ < static_cast<int>(Clips.size())) {
        Host::VideoPlayer& player = *players_[static_cast<std::size_t>(part_)];
        Host::LogInfo("PURRO_INTRO end " + std::to_string(part_) + " frame " +
                      std::to_string(player.Frame()) + "/" + std::to_string(player.FrameCount()) +
                      " ended " + Flag(ended_) + " skip " + Flag(skip_) + " after " +
                      Seconds(now_ - partAt_) + " s");
        player.Stop();
    }
    ++part_;
    partAt_ = now_;
    ended_ = skip_ = false;
    screen_->active = false;
    // The blend starts from the colour on screen, not the old clip's final one, so a skip in the
    // middle of a blend causes no jump.
    fromColor_ = background_->image->color;

    if (part_ < static_cast<int>(Clips.size())) {
        if (part_ == 0) Load(0);
        Host::VideoPlayer& player = *players_[static_cast<std::size_t>(part_)];
        if (!player.HasClip()) return Next();
        // A failure while this clip was still preparing was ignored by onError, as it was not yet
        // the current part; it is picked up here.
        skip_ = player.Failed();
        Load(part_ + 1);  // the next clip prepares while this one plays
        Host::LogInfo("PURRO_INTRO clip " +
                      std::string(Clips[static_cast<std::size_t>(part_)].path));
        return;
    }

    for (auto& player : players_) {
        player->Stop();
        player->Unload();
    }
    screen_->image->sprite.reset();
    shown_.reset();
    for (Host::Node* edge : edges_) edge->active = false;
    titleAt_ = now_;
    logo_->active = logo_->image->sprite != nullptr;
    Host::LogInfo("PURRO_INTRO title");
}

void PurroIntro::Frame(double now) {
    now_ = now;
    if (!done_) {
        for (auto& player : players_) player->Update(now);
        Step();
    }
    if (layer_) {
        const Host::Vec2 size = canvas_.Size();
        // On a screen 1440 by 2960 the scale is 1.333, and the layer becomes 1080 by 2220 units.
        // Working it out every frame follows a change of size.
        const float scale = size.x / ReferenceWidth;
        layer_->size = {ReferenceWidth, size.y / scale};
        layer_->scale = {scale, scale};
    }
    canvas_.Frame(now);
}

void PurroIntro::Pointer(const Host::PointerInput& input) {
    canvas_.Pointer(input);
}

void PurroIntro::Step() {
    ++frames_;
    // The first frame has been drawn by now, so the intro is already up when the game is built. A
    // game that already has a model is neither held nor built again.
    if (frames_ == 2) {
        built_ = true;
        if (game_ && !game_->HasModel()) {
            game_->SetHeld(true);
            game_->Initialize(true);
        }
        if (game_) game_->SetLayerOrder(-1);
        // Building the game may take a while; no part loses its time to it.
        partAt_ = now_;
        if (titleAt_ >= 0) titleAt_ = now_;
    }
    if (frames_ == 4) {
        if (const std::optional<int> order = game_ ? game_->LayerOrder() : std::nullopt) {
            Host::LogInfo("PURRO_INTRO draw order game " + std::to_string(*order) + ", intro " +
                          std::to_string(Order) +
                          (*order < Order ? " (intro on top)" : " (INTRO HIDDEN)"));
        }
    }
    if (part_ < static_cast<int>(Clips.size())) {
        ClipFrame(now_ - partAt_);
    } else {
        TitleFrame();
    }
}

void PurroIntro::ClipFrame(double t) {
    const Clip& clip = Clips[static_cast<std::size_t>(part_)];
    const Host::Color color =
        Blend(fromColor_, clip.color, static_cast<float>(std::min(1.0, t / ColorBlend)));
    background_->image->color = color;
    for (Host::Node* edge : edges_) edge->image->color = color;

    if (skip_) return Next();
    Host::VideoPlayer& player = *players_[static_cast<std::size_t>(part_)];
    if (player.IsPrepared()) {
        // Without the ended_ test a finished clip would be started again.
        if (!player.IsPlaying() && !ended_) {
            player.Play(now_);
            Host::LogInfo("PURRO_INTRO play " + std::to_string(part_) + " at " + Seconds(t) + " s");
        }
        const Host::TexturePtr& texture = player.GetTexture();
        // The picture waits until the background has reached the clip's colour, since the edge
        // strips fade into that colour.
        if (player.Frame() > 0 && texture && t >= ColorBlend) {
            if (texture != shown_) {
                shown_ = texture;
                auto sprite = std::make_shared<Host::Sprite>();
                const float w = static_cast<float>(texture->Width());
                sprite->rect = {w * (1 - Crop) / 2, 0, w * Crop,
                                static_cast<float>(texture->Height())};
                sprite->texture = texture;
                screen_->image->sprite = std::move(sprite);
                Host::LogInfo("PURRO_INTRO showing " + std::to_string(part_) + " frame " +
                              std::to_string(player.Frame()) + " texture " +
                              std::to_string(texture->Width()) + "x" +
                              std::to_string(texture->Height()) + " at " + Seconds(t) + " s");
            }
            screen_->active = true;
        }
        // The time limit covers a player that never reports its end: a 4 s clip is left after 4 +
        // 3 + 1.5 = 8.5 s at the latest.
        if (ended_ || t > player.Length() + PrepareTimeout + EndSlack) Next();
    } else if (t > PrepareTimeout) {
        Host::LogWarning("PURRO_INTRO clip not ready, skipped");
        Next();
    }
}

// The card fades in until 0.45 s, holds until 1.95 s and fades out until 2.45 s, all measured from
// titleAt_.
void PurroIntro::TitleFrame() {
    const double tau = now_ - titleAt_;
    const auto p = static_cast<float>(std::clamp(tau / TitleIn, 0.0, 1.0));
    const auto fade =
        static_cast<float>(std::clamp((tau - TitleIn - TitleHold) / TitleOut, 0.0, 1.0));
    float scale = 1;
    if (!(game_ && game_->ReducedMotion())) {
        const float q = p - 1;
        // The sine starts from zero at the moment the card is fully in, so the 1.5% swing begins
        // without a jump.
        const float breathe =
            1 + 0.015f * std::sin(3 * static_cast<float>(tau - TitleIn)) * (p >= 1 ? 1.0f : 0.0f);
        // The cubic takes the scale from 0.6 at p = 0, past its goal to about 1.02 near p = 0.64,
        // and back to 1 at p = 1.
        scale = breathe * (0.6f + 0.4f * (1 + 2.2f * q * q * q + 1.2f * q * q));
    }
    logo_->scale = {scale, scale};
    Host::Color back = Blend(fromColor_, Dim, p);
    back.a *= 1 - fade;
    background_->image->color = back;
    logo_->image->color = {1, 1, 1, p * (1 - fade)};
    if (fade > 0 && game_) game_->SetHeld(false);
    // Waiting for built_ keeps the card from finishing before the step that builds the game.
    if (fade >= 1 && built_) {
        Playing = false;
        if (game_) game_->SetHeld(false);
        Host::LogInfo("PURRO_INTRO done");
        layer_->Destroy();
        // Frame and the destructor test these pointers, so they must be cleared once the nodes are
        // gone.
        layer_ = background_ = logo_ = screen_ = nullptr;
        edges_ = {};
        done_ = true;
    }
}

void PurroIntro::Tap() {
    if (done_) return;
    if (part_ < static_cast<int>(Clips.size())) {
        // As this is a flag, several taps within one frame skip just one clip.
        skip_ = true;
    } else if (now_ - titleAt_ < TitleIn + TitleHold) {
        // Moves the start back so that the card stands at 1.95 s, where the fade-out begins. Taps
        // during the fade are ignored, so they cannot restart it.
        titleAt_ = now_ - (TitleIn + TitleHold);
    }
}

}  // namespace Zorvello
