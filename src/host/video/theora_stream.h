// Reads an Ogg file whose first stream is Theora through SDL_RWops, one frame at a time (pages of
// any other stream are skipped), and finds the frame count from its last page before playing.
#pragma once

#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <string>

#include "host/resources.h"

namespace Zorvello::Host {

class TheoraStream {
public:
    explicit TheoraStream(RWopsPtr rw);
    ~TheoraStream();
    TheoraStream(const TheoraStream&) = delete;
    TheoraStream& operator=(const TheoraStream&) = delete;

    // Reads the three headers and decodes frame 0. False, with Error() set, when the file is not
    // a Theora stream this reader can show.
    bool Open();
    // Decodes the next frame; false at the end of the stream or on an error (Error() set).
    bool Next();

    const std::string& Error() const { return error_; }
    int Width() const { return static_cast<int>(info_.pic_width); }
    int Height() const { return static_cast<int>(info_.pic_height); }
    double Fps() const;
    // From the last page's granule position; 0 when the end could not be read.
    int FrameCount() const { return frameCount_; }
    // Index of the frame Planes() holds.
    int Index() const { return index_; }

    // The decoded picture, cropped to the visible region (4:2:0).
    struct Planes {
        const unsigned char* y;
        const unsigned char* u;
        const unsigned char* v;
        int yPitch, uPitch, vPitch;
    };
    Planes Picture() const;

private:
    bool ReadMore();
    // The next packet of the stream; false at the end of the file.
    bool Packet(ogg_packet& packet);
    bool Decode(ogg_packet& packet);
    void FindFrameCount();
    bool Fail(std::string message);

    RWopsPtr rw_;
    ogg_sync_state sync_{};
    ogg_stream_state stream_{};
    bool streamOpen_ = false;
    th_info info_{};
    th_comment comment_{};
    th_setup_info* setup_ = nullptr;
    th_dec_ctx* decoder_ = nullptr;
    th_ycbcr_buffer buffer_{};
    int index_ = -1;
    int frameCount_ = 0;
    std::string error_;
};

}  // namespace Zorvello::Host
