#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "synth.h"

namespace Zorvello::Synth {

// A mono 16-bit PCM WAV file image of the buffer (samples clamped to [-1, 1]).
std::vector<uint8_t> EncodeWav(const Buffer& buffer);

// Writes the bytes unless the file already holds exactly them, so an unchanged clip keeps its
// time stamp. Returns false when the file cannot be written.
bool WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace Zorvello::Synth
