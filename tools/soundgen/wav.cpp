/*
 * Turns a float buffer into a complete WAV image in memory, then writes it only if the file
 * differs.
 */
#include "wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace Zorvello::Synth {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    // Low half first, matching the little-endian order WAV requires.
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Buffer& buffer) {
    const uint32_t data = static_cast<uint32_t>(buffer.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 header bytes less 8, plus the
    // samples.
    Put32(out, 36 + data);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);         // PCM
    Put16(out, 1);         // mono
    Put32(out, Rate);      // sample rate
    Put32(out, Rate * 2);  // byte rate
    Put16(out, 2);         // block align
    Put16(out, 16);        // bits per sample
    PutTag(out, "data");
    Put32(out, data);
    for (float v : buffer) {
        // Clamping first keeps the result within 16 bits. Full scale is symmetric, from -32767 to
        // 32767.
        long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // Negative samples keep their two's-complement bits: -1 is stored as FF FF.
        Put16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(s))));
    }
    return out;
}

bool WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    {
        // The inner scope closes this stream before the same path is opened for writing. A file
        // that cannot be opened counts as different.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
            if (old == bytes) return true;
        }
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace Zorvello::Synth
