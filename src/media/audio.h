// The sound bank: plays the game's effects by event name, on eight voices shared round robin,
// with each event's volume, shortest gap between plays, pitch spread and a random variant.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/audio/audio_device.h"
#include "host/random.h"
#include "host/resources.h"

namespace Zorvello {

class PurroAudio {
public:
    struct Sound {
        float volume;
        float gap;     // seconds; a play asked for sooner is dropped
        float spread;  // pitch is 1 plus a uniform offset in [-spread, +spread]
    };
    // The game's whole sound vocabulary.
    static const std::map<std::string, Sound, std::less<>> Events;
    static constexpr int VoiceCount = 8;
    static constexpr std::string_view Folder = "Purro/Audio";

    // Set-up: creates the voices on `device` and loads every clip of the folder, logging each
    // event that has none. Variants and pitches are drawn from `random`.
    PurroAudio(const Host::Resources& resources, std::unique_ptr<Host::AudioDevice> device,
               Host::Random& random = Host::Jitter());

    // Whether sounds may play; the owner replaces it.
    std::function<bool()> Enabled = [] { return true; };
    // Told of every play that starts, by event name; none by default.
    std::function<void(std::string_view name)> Played;

    // The number of event names with at least one clip.
    int Loaded() const { return static_cast<int>(clips_.size()); }

    // Plays `name` at `scale` (clamped to 0..1) now, or after `delay` seconds.
    void Play(std::string_view name, float scale = 1, float delay = 0);
    // Once per displayed frame, first thing, with the unscaled real time: what "now" means for
    // the frame's plays, and the delayed plays that are due start here.
    void Update(double now);

    Host::AudioDevice& Device() { return *device_; }

private:
    struct Pending {
        double due;
        std::string name;
        float scale;
    };

    std::unique_ptr<Host::AudioDevice> device_;
    Host::Random& random_;
    std::map<std::string, std::vector<Host::ClipPtr>, std::less<>> clips_;
    // Every event has an entry from the start (never played: -infinity), so a play allocates
    // nothing.
    std::map<std::string, double, std::less<>> last_;
    std::vector<Pending> pending_;
    std::vector<int> voices_;
    int next_ = 0;
    double now_ = 0;
};

}  // namespace Zorvello
