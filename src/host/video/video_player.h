// Plays a packaged Ogg Theora clip into a texture, without sound. Load, then Prepare (headers,
// length and the first frame), then Play; Update once per displayed frame shows the frame due at
// that time, skipping late frames, and reports the end. Frames are counted from the start time,
// never by adding up frame durations, so a clip ends on the right frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/renderer.h"
#include "host/resources.h"
#include "host/texture.h"

namespace Zorvello::Host {

class TheoraStream;

class VideoPlayer {
public:
    explicit VideoPlayer(Renderer& renderer);
    ~VideoPlayer();
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Called when playback passes the last frame's time.
    std::function<void()> onEnd;
    // Called with a message when the clip cannot be read or decoded.
    std::function<void(const std::string&)> onError;

    // "Purro/Intro/<name>" (an .ogv). False, with the resource reader's log line, when absent;
    // a clip loaded before is dropped either way.
    bool Load(const Resources& resources, std::string_view path);
    bool HasClip() const { return clip_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Drops the clip and its texture.
    void Unload();

    // Reads the headers, the frame count and the first frame into the texture.
    void Prepare();
    bool IsPrepared() const { return prepared_; }
    bool IsPlaying() const { return playing_; }
    bool Failed() const { return failed_; }

    // Starts (or restarts the clock of) a prepared clip at real time `now`.
    void Play(double now);
    // Ends playback, keeping the last frame in the texture; the clip must be loaded again to
    // play once more.
    void Stop();
    // Shows the frame due at `now` while playing.
    void Update(double now);

    // Index of the frame in the texture; -1 before the first.
    int Frame() const;
    int FrameCount() const;
    double FrameRate() const;
    // FrameCount / FrameRate seconds; 0 until prepared.
    double Length() const;
    // A 4:2:0 texture of the clip's visible size, converted as BT.601; null until prepared.
    const TexturePtr& GetTexture() const { return texture_; }

private:
    void Fail(const std::string& message);
    bool Upload();

    Renderer& renderer_;
    std::string path_;
    std::unique_ptr<TheoraStream> clip_;
    TexturePtr texture_;
    bool prepared_ = false;
    bool playing_ = false;
    bool failed_ = false;
    double startAt_ = 0;
};

}  // namespace Zorvello::Host
