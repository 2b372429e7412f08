// The sound bank: the game's effects by event name, heard only while the player's setting allows;
// the screens' own plays.

#include "controller/purro_game.h"

namespace Zorvello {

void PurroGame::MakeSound() {
    // Headless runs (tests, screenshots) mix into nothing rather than the machine's speakers.
    std::unique_ptr<Host::AudioDevice> device =
        app_.GetRenderer().IsHeadless() ? Host::AudioDevice::Headless() : Host::AudioDevice::Open();
    audio_ = std::make_unique<PurroAudio>(app_.GetResources(), std::move(device));
    audio_->Enabled = [this] { return model_ && model_->S.sound; };
}

void PurroGame::Play(std::string_view sound, float scale) {
    if (audio_) audio_->Play(sound, scale);
}

}  // namespace Zorvello
