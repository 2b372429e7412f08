/*
 * Shows one packaged clip as a layer of canvas nodes and turns the way it finishes into the
 * caller's callbacks. Show loads the clip and builds the layer, then Frame advances the player,
 * picture and countdown. The player's callbacks only raise ended_ or failed_, which Frame reads
 * once Update has returned, so the clip is not unloaded from inside its own callback. Reaching the
 * end, failing and closing early all lead to Finish, and a non-null layer_ is what marks a video
 * as running.
 */
#include "media/clip_videos.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host/log.h"

namespace Zorvello {
namespace {

// The kit's ink and cream, for a video layer that cannot reach the kit.
constexpr Host::Color Ink{58 / 255.0f, 42 / 255.0f, 28 / 255.0f, 1};
constexpr Host::Color Cream{246 / 255.0f, 231 / 255.0f, 200 / 255.0f, 1};
// A clip that neither ends nor fails within this long after its length is taken as ended.
constexpr double EndSlack = 1.5;

}  // namespace

ClipVideos::ClipVideos(Host::Renderer& renderer, const Host::Resources& resources)
    : renderer_(renderer), resources_(resources), canvas_(renderer, resources), player_(renderer) {
    canvas_.Root().name = "Video canvas";
    // Opened only to see whether the clip exists. The answer is kept, so Ready needs no resource
    // access.
    packaged_ = resources.OpenVideoClip(ClipPath) != nullptr;
    player_.onEnd = [this] { ended_ = true; };
    player_.onError = [this](const std::string& message) {
        Host::LogWarning("PURRO_VIDEO clip error: " + message);
        failed_ = true;
    };
}

ClipVideos::~ClipVideos() {
    player_.Unload();
    closeTexture_.reset();
    if (picture_) picture_->image->sprite.reset();
}

bool ClipVideos::Ready(const std::string&) {
    return packaged_ && !Playing();
}

void ClipVideos::Show(const std::string& placement, std::function<void()> earned,
                      std::function<void()> closed) {
    // Here and when the clip cannot be prepared, `closed` runs before Show returns, so callers
    // must have their own state set up before calling.
    if (Playing()) {
        // One video at a time: a second request is turned away at once, unrewarded.
        if (closed) closed();
        return;
    }
    earned_ = std::move(earned);
    closed_ = std::move(closed);
    // Reset before Prepare, which can raise failed_ at once through onError.
    ended_ = failed_ = false;
    // Negative means the clock has not started. The first Frame sets it, so time spent loading is
    // not taken off the countdown.
    startAt_ = -1;
    shown_.reset();
    if (player_.Load(resources_, ClipPath)) player_.Prepare();
    // Covers both a missing clip and one that cannot be decoded. No layer exists yet, so Finish
    // has only the player and the callbacks to settle.
    if (!player_.IsPrepared()) {
        Host::LogWarning("PURRO_VIDEO cannot play " + std::string(ClipPath) + " for " + placement);
        Finish(false);
        return;
    }
    Host::LogInfo("PURRO_VIDEO " + placement + " " + std::to_string(player_.FrameCount()) +
                  " frames");
    Build();
}

void ClipVideos::Build() {
    layer_ = canvas_.Root().AddChild("Video");
    layer_->Stretch();

    // Dark under the clip, and a pointer target over the whole screen: nothing of the game
    // below is tapped while the video plays.
    Host::Node* backdrop = layer_->AddChild("Video backdrop");
    backdrop->Stretch();
    backdrop->GetImage().color = {0.04f, 0.03f, 0.02f, 1};
    backdrop->raycast = true;
    backdrop->GetHandlers().down = [](const Host::PointerEvent&) {};

    // Sized to the screen, centred, in Frame.
    picture_ = layer_->AddChild("Video clip");
    picture_->anchorMin = picture_->anchorMax = picture_->pivot = {0.5f, 0.5f};
    picture_->GetImage();
    // Invisible until Frame has a texture for it, and then sprite and full alpha are set together.
    picture_->image->color = {1, 1, 1, 0};

    countdown_ = layer_->AddChild("Video countdown");
    countdown_->SetRect(14, 14, 230, 34);
    countdown_->GetImage().color = {Ink.r, Ink.g, Ink.b, 0.8f};
    // Frame looks this node up by the name "Text" to write the seconds, so the two names must
    // match.
    Host::Node* label = countdown_->AddChild("Text");
    label->Stretch();
    Host::Text& text = label->GetText();
    text.size = 15;
    text.color = Cream;
    text.alignment = Host::Align::MiddleCenter;
    text.wrap = false;

    // The sheet's own close button; a cross on a dark square without it.
    Host::Node* close = layer_->AddChild("Video close");
    close->anchorMin = close->anchorMax = {1, 0};
    close->pivot = {1, 0};
    close->position = {-14, 12};
    close->size = {46, 46};
    close->raycast = true;
    close->GetPress().click = [this] { Close(); };
    // Kept from one video to the next; a failed load is tried again the next time the layer is
    // built.
    if (!closeTexture_)
        closeTexture_ = renderer_.LoadTexture(resources_, "Purro/Textures/" + std::string(CloseKey));
    if (closeTexture_) {
        close->GetImage().sprite = Host::Sprite::Whole(closeTexture_);
        close->image->preserveAspect = true;
        return;
    }
    close->GetImage().color = {Ink.r, Ink.g, Ink.b, 0.8f};
    Host::Node* cross = close->AddChild("Text");
    cross->Stretch();
    Host::Text& mark = cross->GetText();
    mark.value = "✕";
    mark.size = 22;
    mark.color = Cream;
    mark.alignment = Host::Align::MiddleCenter;
    mark.wrap = false;
}

int ClipVideos::SecondsLeft() const {
    if (!Playing()) return 0;
    const double elapsed = startAt_ < 0 ? 0 : now_ - startAt_;
    // Rounds up: a 4 s clip shows 2 after 2.3 s. The small subtraction keeps a remainder a hair
    // above 2 from showing as 3, and the lower bound holds 0 once the length has passed.
    return std::max(0, static_cast<int>(std::ceil(player_.Length() - elapsed - 1e-6)));
}

void ClipVideos::Frame(double now) {
    now_ = now;
    if (!Playing() && !settle_) return;
    // Cleared before the work below, because a Finish during this frame sets it again for the next
    // one.
    settle_ = false;
    if (Playing()) {
        if (startAt_ < 0 && player_.IsPrepared()) {
            startAt_ = now;
            player_.Play(now);
        }
        player_.Update(now);
        // Failure must be tested first: a failed player reports length 0, so the time test below
        // would pass after 1.5 s and grant the reward. For a healthy 4 s clip that test passes
        // only after 5.5 s.
        if (failed_) {
            Finish(false);
        } else if (ended_ || now - startAt_ > player_.Length() + EndSlack) {
            Finish(true);
        }
    }
    // Asked again because Finish may have just removed the layer, or a callback inside it may have
    // started another video.
    if (Playing()) {
        const Host::TexturePtr& texture = player_.GetTexture();
        // New frames arrive in the same texture, so the sprite is rebuilt only when the texture
        // object itself changes.
        if (texture && texture != shown_) {
            shown_ = texture;
            picture_->image->sprite = Host::Sprite::Whole(texture);
            picture_->image->color = {1, 1, 1, 1};
        }
        if (shown_) {
            // The whole clip, as large as the screen allows.
            const Host::Vec2 screen = canvas_.Size();
            const float aspect = static_cast<float>(shown_->Width()) /
                                 static_cast<float>(std::max(1, shown_->Height()));
            // On a 1000 by 500 screen a 640 by 480 clip has aspect 1.333, so the width is
            // min(1000, 666.7) and the height comes out at 500.
            const float w = std::min(screen.x, screen.y * aspect);
            picture_->size = {w, w / aspect};
        }
        const int left = SecondsLeft();
        countdown_->Find("Text")->text->value =
            left > 0 ? "Recompensa en " + std::to_string(left) + " s" : "¡Recompensa!";
    }
    canvas_.Frame(now);
}

void ClipVideos::Pointer(const Host::PointerInput& input) {
    canvas_.Pointer(input);
}

void ClipVideos::Close() {
    if (!Playing()) return;
    // Logged before Finish, after which SecondsLeft returns 0.
    Host::LogInfo("PURRO_VIDEO closed with " + std::to_string(SecondsLeft()) + " s left");
    Finish(false);
}

void ClipVideos::Finish(bool earned) {
    player_.Stop();
    player_.Unload();
    shown_.reset();
    // Lets go of the video texture now, without waiting for the destroyed node to be freed.
    if (picture_) picture_->image->sprite.reset();
    if (layer_) layer_->Destroy();
    // The picture and countdown are children of the layer, so all three pointers go together. This
    // also makes Playing false before the callbacks run, which lets them call Show.
    layer_ = picture_ = countdown_ = nullptr;
    settle_ = true;
    if (earned) Host::LogInfo("PURRO_VIDEO watched to the end");
    // Taken first: a callback may start the next video.
    std::function<void()> reward = std::exchange(earned_, nullptr);
    std::function<void()> closed = std::exchange(closed_, nullptr);
    if (earned && reward) reward();
    if (closed) closed();
}

}  // namespace Zorvello
