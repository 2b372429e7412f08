/*
 * Plays named sound events through a fixed ring of voices. The constructor groups the folder's
 * clips by event; Play either queues a delayed request or starts a random variant at once, and
 * Update moves the clock and plays what has come due. Gaps and delays are measured on the time
 * last given to Update, so they pass only while it is being called.
 */
#include "media/audio.h"

#include <algorithm>
#include <limits>

#include "host/log.h"
#include "media/sound_events.h"

namespace Zorvello {
namespace {

std::map<std::string, PurroAudio::Sound, std::less<>> BuildEvents() {
    std::map<std::string, PurroAudio::Sound, std::less<>> events;
    for (const SoundEvent& e : SoundEvents) {
        events.emplace(std::string(e.name), PurroAudio::Sound{e.volume, e.gap, e.spread});
    }
    return events;
}

// A clip is named by its event, an underscore and a variant label; event names may hold
// underscores themselves. A name without one is taken as an event with a single clip.
std::string_view EventOf(std::string_view clip) {
    // "meow_soft_2" belongs to "meow_soft", while "meow" stands for itself.
    const std::size_t cut = clip.rfind('_');
    return cut == std::string_view::npos ? clip : clip.substr(0, cut);
}

}  // namespace

const std::map<std::string, PurroAudio::Sound, std::less<>> PurroAudio::Events = BuildEvents();

PurroAudio::PurroAudio(const Host::Resources& resources, std::unique_ptr<Host::AudioDevice> device,
                       Host::Random& random)
    : device_(device ? std::move(device) : Host::AudioDevice::Headless()), random_(random) {
    for (int i = 0; i < VoiceCount; ++i) voices_.push_back(device_->AddVoice());
    // The folder lists its clips sorted by name, so each group is sorted too.
    for (const Host::SoundClip& file : resources.SoundClips(Folder)) {
        if (Host::ClipPtr clip = Host::AudioClip::FromWav(file.name, file.bytes)) {
            clips_[std::string(EventOf(file.name))].push_back(std::move(clip));
        }
    }
    for (const auto& [name, sound] : Events) {
        // Minus infinity lets the first play pass any gap, and seeding every event here lets Play
        // use its lookup without a check.
        last_.emplace(name, -std::numeric_limits<double>::infinity());
        if (!clips_.contains(name)) Host::LogError("Missing sound: " + name);
    }
}

void PurroAudio::Play(std::string_view name, float scale, float delay) {
    if (delay > 0) {
        pending_.push_back({now_ + delay, std::string(name), scale});
        return;
    }
    // Checked only once the sound is due, so switching sound off also silences requests already
    // queued.
    if (!Enabled || !Enabled()) return;
    const auto event = Events.find(name);
    const auto group = clips_.find(name);
    if (event == Events.end() || group == clips_.end() || group->second.empty()) return;
    double& last = last_.find(name)->second;
    // With a gap of 0.1, plays at 1.00 and 1.05 give one sound; the dropped one leaves last alone,
    // so 1.12 plays.
    if (now_ - last < event->second.gap) return;
    last = now_;
    const int voice = voices_[static_cast<std::size_t>(next_)];
    next_ = (next_ + 1) % VoiceCount;
    const float spread = event->second.spread;
    device_->SetPitch(voice, 1.0f + random_.Range(-spread, spread));
    const std::vector<Host::ClipPtr>& variants = group->second;
    const Host::ClipPtr& clip =
        variants[static_cast<std::size_t>(random_.Range(0, static_cast<int>(variants.size())))];
    device_->PlayOneShot(voice, clip, std::clamp(scale, 0.0f, 1.0f) * event->second.volume);
    if (Played) Played(name);
}

void PurroAudio::Update(double now) {
    now_ = now;
    // Walking backwards keeps the indices still to be visited valid after an erase.
    for (std::size_t i = pending_.size(); i-- > 0;) {
        if (pending_[i].due > now) continue;
        // Moved out and erased before playing, since Play can reach the Played callback, which may
        // queue more.
        Pending due = std::move(pending_[i]);
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        Play(due.name, due.scale, 0);
    }
}

}  // namespace Zorvello
