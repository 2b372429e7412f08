/*
 * Drives a Theora stream by the caller's clock and copies the picture that is due into a single
 * streaming texture. Three flags gate the steps: Prepare needs a loaded clip that has not failed,
 * Play needs prepared_, and Update does nothing without playing_. Errors from opening, decoding
 * and uploading all go through Fail, and the method that hit one returns straight after it.
 */
#include "host/video/video_player.h"

#include <algorithm>
#include <cmath>

#include "host/video/theora_stream.h"

namespace Zorvello::Host {

VideoPlayer::VideoPlayer(Renderer& renderer) : renderer_(renderer) {}

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::Load(const Resources& resources, std::string_view path) {
    Unload();
    RWopsPtr rw = resources.OpenVideoClip(path);
    if (!rw) return false;
    path_ = path;
    clip_ = std::make_unique<TheoraStream>(std::move(rw));
    return true;
}

void VideoPlayer::Unload() {
    clip_.reset();
    texture_.reset();
    path_.clear();
    // failed_ is cleared only here, so after an error Prepare stays a no-op until the clip is
    // loaded again.
    prepared_ = playing_ = failed_ = false;
}

void VideoPlayer::Fail(const std::string& message) {
    prepared_ = playing_ = false;
    failed_ = true;
    if (onError) onError(message);
}

void VideoPlayer::Prepare() {
    if (!clip_ || prepared_ || failed_) return;
    if (!clip_->Open()) return Fail(path_ + ": " + clip_->Error());
    if (!texture_ || texture_->Width() != clip_->Width() || texture_->Height() != clip_->Height()) {
        // SDL's automatic choice would take BT.709 for pictures above 576 lines; the clips are
        // encoded as BT.601.
        SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_BT601);
        SDL_Texture* sdl =
            SDL_CreateTexture(renderer_.Sdl(), SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING,
                              clip_->Width(), clip_->Height());
        if (!sdl) return Fail(path_ + ": cannot create the texture: " + SDL_GetError());
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        texture_ = std::make_shared<Texture>(sdl, clip_->Width(), clip_->Height(), path_);
    }
    // Upload has already reported its own error through Fail, so this only has to leave prepared_
    // false.
    if (!Upload()) return;
    prepared_ = true;
}

bool VideoPlayer::Upload() {
    const TheoraStream::Planes p = clip_->Picture();
    if (SDL_UpdateYUVTexture(texture_->Sdl(), nullptr, p.y, p.yPitch, p.u, p.uPitch, p.v,
                             p.vPitch) != 0) {
        Fail(path_ + ": cannot show a frame: " + SDL_GetError());
        return false;
    }
    // The same texture with another picture: the next frame is drawn even if nothing moved.
    renderer_.Invalidate();
    return true;
}

void VideoPlayer::Play(double now) {
    if (!prepared_) return;
    playing_ = true;
    // Only the clock restarts. Update never steps backwards, so a second Play in mid-clip holds
    // the current picture until the new clock catches up with it.
    startAt_ = now;
}

void VideoPlayer::Stop() {
    playing_ = prepared_ = false;
}

void VideoPlayer::Update(double now) {
    if (!playing_) return;
    const int count = clip_->FrameCount();
    // A tiny epsilon keeps a frame boundary that lands exactly on `now` from rounding down.
    const auto due = static_cast<long long>(std::floor((now - startAt_) * clip_->Fps() + 1e-6));
    // With 100 frames at 25 fps, 3.97 s gives frame 99; at 4.0 s due is 100, target stays 99 and
    // the end test below passes. Without a positive count the target has no upper bound, and the
    // end shows when Next returns false.
    const long long target = count > 0 ? std::min<long long>(due, count - 1) : due;
    bool changed = false;
    bool streamEnded = false;
    while (clip_->Index() < target) {
        if (!clip_->Next()) {
            streamEnded = true;
            break;
        }
        changed = true;
    }
    // Next can return false for a decoding error too, so this comes before the end test; otherwise
    // a broken clip would be reported as finished.
    if (!clip_->Error().empty()) return Fail(path_ + ": " + clip_->Error());
    if (changed && !Upload()) return;
    // The last frame stays up for its whole duration before the end is reported.
    if ((count > 0 && due >= count) || (streamEnded && due > clip_->Index())) {
        // Cleared before the callback, so the next Update cannot report the same end again.
        playing_ = false;
        if (onEnd) onEnd();
    }
}

int VideoPlayer::Frame() const {
    return clip_ && prepared_ ? clip_->Index() : -1;
}

int VideoPlayer::FrameCount() const {
    return clip_ && prepared_ ? clip_->FrameCount() : 0;
}

double VideoPlayer::FrameRate() const {
    return clip_ && prepared_ ? clip_->Fps() : 0.0;
}

double VideoPlayer::Length() const {
    // FrameRate is 0 while unprepared, also after Stop, which the test below turns into length 0.
    const double fps = FrameRate();
    return fps > 0 ? FrameCount() / fps : 0.0;
}

}  // namespace Zorvello::Host
