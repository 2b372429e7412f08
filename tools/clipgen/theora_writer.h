#pragma once
// Encodes RGB frames into an Ogg Theora stream held in memory (no audio).
#include <theora/theoraenc.h>

#include <cstdint>
#include <vector>

namespace Zorvello::Clips {

class TheoraWriter {
public:
    // `serial` names the Ogg stream; a fixed one keeps the file's bytes reproducible.
    TheoraWriter(int width, int height, int fps, int quality, int serial);
    ~TheoraWriter();
    TheoraWriter(const TheoraWriter&) = delete;
    TheoraWriter& operator=(const TheoraWriter&) = delete;

    // `bgrx` is a cairo ARGB32/RGB24 image of the picture size; the last frame ends the stream.
    void AddFrame(const uint8_t* bgrx, int stride, bool last);
    const std::vector<uint8_t>& Bytes() const { return bytes; }

private:
    void WritePages(bool flush);

    int width;
    int height;
    th_info info;
    th_enc_ctx* encoder = nullptr;
    ogg_stream_state stream;
    std::vector<uint8_t> y, cb, cr;
    std::vector<uint8_t> bytes;
};

}  // namespace Zorvello::Clips
