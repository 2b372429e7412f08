/*
 * Decodes the video of an Ogg Theora clip one frame at a time. Bytes pass from the file through
 * sync_ into pages, from pages through stream_ into packets, and from packets through decoder_
 * into the planes of buffer_. Open must succeed first: it reads the headers, starts the decoder
 * and decodes the first frame. Next then advances by one frame, and Picture gives pointers into
 * the current one.
 */
#include "host/video/theora_stream.h"

#include <algorithm>

namespace Zorvello::Host {
namespace {

constexpr long ReadChunk = 16384;
// The last page of a clip lies within this many bytes of its end.
constexpr Sint64 TailBytes = 65536;

}  // namespace

TheoraStream::TheoraStream(RWopsPtr rw) : rw_(std::move(rw)) {
    ogg_sync_init(&sync_);
    th_info_init(&info_);
    th_comment_init(&comment_);
}

TheoraStream::~TheoraStream() {
    if (decoder_) th_decode_free(decoder_);
    th_setup_free(setup_);
    th_comment_clear(&comment_);
    th_info_clear(&info_);
    if (streamOpen_) ogg_stream_clear(&stream_);
    ogg_sync_clear(&sync_);
}

// Keeps the first message, as later failures tend to follow from it, and returns false so callers
// can return the call itself.
bool TheoraStream::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
    return false;
}

double TheoraStream::Fps() const {
    return info_.fps_denominator ? static_cast<double>(info_.fps_numerator) / info_.fps_denominator
                                 : 0.0;
}

bool TheoraStream::ReadMore() {
    if (!rw_) return false;
    char* buffer = ogg_sync_buffer(&sync_, ReadChunk);
    const std::size_t got = SDL_RWread(rw_.get(), buffer, 1, ReadChunk);
    if (got == 0) return false;
    ogg_sync_wrote(&sync_, static_cast<long>(got));
    return true;
}

// Tries the cheapest source first: a packet already in the stream, then a buffered page, then more
// of the file. False means the input ran out. The first page fixes the stream to follow, so the
// video's page must come first.
bool TheoraStream::Packet(ogg_packet& packet) {
    for (;;) {
        if (streamOpen_ && ogg_stream_packetout(&stream_, &packet) > 0) return true;
        ogg_page page;
        const int result = ogg_sync_pageout(&sync_, &page);
        if (result < 0) continue;  // bytes skipped; the page is not set
        if (result == 0) {
            if (!ReadMore()) return false;
            continue;
        }
        if (!streamOpen_) {
            ogg_stream_init(&stream_, ogg_page_serialno(&page));
            streamOpen_ = true;
        }
        // Pages of any other stream (sound, say) are refused here and so skipped.
        ogg_stream_pagein(&stream_, &page);
    }
}

bool TheoraStream::Decode(ogg_packet& packet) {
    ogg_int64_t granule = 0;
    const int result = th_decode_packetin(decoder_, &packet, &granule);
    // A duplicate frame repeats the previous picture but still takes its time.
    if (result != 0 && result != TH_DUPFRAME) return Fail("bad video packet");
    // After a duplicate frame buffer_ keeps the earlier picture, while index_ still advances.
    if (result == 0) th_decode_ycbcr_out(decoder_, buffer_);
    ++index_;
    return true;
}

bool TheoraStream::Open() {
    if (!rw_) return Fail("no clip");
    ogg_packet packet;
    for (;;) {
        if (!Packet(packet)) return Fail("not a Theora clip (headers incomplete)");
        const int header = th_decode_headerin(&info_, &comment_, &setup_, &packet);
        if (header > 0) continue;
        if (header < 0) return Fail("not a Theora clip");
        break;  // 0: the first video packet, which is frame 0 and decoded below
    }
    // Picture halves the offsets of the chroma planes in both directions, which holds only for
    // 4:2:0.
    if (info_.pixel_fmt != TH_PF_420) return Fail("only 4:2:0 clips are supported");
    if (info_.pic_width == 0 || info_.pic_height == 0 || info_.fps_denominator == 0)
        return Fail("clip has no picture");
    decoder_ = th_decode_alloc(&info_, setup_);
    if (!decoder_) return Fail("cannot start the decoder");
    // The packet still points into stream_'s memory, so nothing may feed or drain stream_ before
    // it is decoded. The frame count uses a sync state of its own for that reason.
    FindFrameCount();
    return Decode(packet);
}

// Reads the end of the file for the last granule position of this stream. It needs the decoder to
// turn that into a frame index, counted from 0, so index 299 means 300 frames. If the size or
// position is unknown, frameCount_ is left as it was.
void TheoraStream::FindFrameCount() {
    const Sint64 resume = SDL_RWtell(rw_.get());
    const Sint64 size = SDL_RWsize(rw_.get());
    if (resume < 0 || size <= 0) return;
    if (SDL_RWseek(rw_.get(), std::max<Sint64>(0, size - TailBytes), RW_SEEK_SET) < 0) return;
    ogg_sync_state tail;
    ogg_sync_init(&tail);
    const long want = static_cast<long>(std::min(size, TailBytes));
    char* buffer = ogg_sync_buffer(&tail, want);
    const std::size_t got = SDL_RWread(rw_.get(), buffer, 1, static_cast<std::size_t>(want));
    ogg_sync_wrote(&tail, static_cast<long>(got));
    ogg_int64_t last = -1;
    ogg_page page;
    int result;
    while ((result = ogg_sync_pageout(&tail, &page)) != 0) {
        // Reading usually starts in the middle of a page; a negative result only reports bytes
        // skipped to reach the next one.
        if (result < 0) continue;
        if (ogg_page_serialno(&page) == stream_.serialno && ogg_page_granulepos(&page) >= 0)
            last = ogg_page_granulepos(&page);
    }
    ogg_sync_clear(&tail);
    // sync_ already holds the bytes before this position, so ReadMore must go on exactly here.
    SDL_RWseek(rw_.get(), resume, RW_SEEK_SET);
    if (last >= 0) frameCount_ = static_cast<int>(th_granule_frame(decoder_, last) + 1);
}

// False means either the end of the clip or a failure; only a failure sets error_, and after one
// no more frames are decoded.
bool TheoraStream::Next() {
    if (!decoder_ || !error_.empty()) return false;
    ogg_packet packet;
    if (!Packet(packet)) return false;
    return Decode(packet);
}

// The coded frame can be larger than the visible picture, so each pointer skips to its corner.
// With an offset of 8, 4 the luma starts 4 rows down and 8 bytes in, the chroma 2 rows and 4
// bytes. Nothing is copied: the decoder owns the pixels, so use them before calling Next.
TheoraStream::Planes TheoraStream::Picture() const {
    const int x = static_cast<int>(info_.pic_x), y = static_cast<int>(info_.pic_y);
    auto at = [](const th_img_plane& p, int px, int py) { return p.data + py * p.stride + px; };
    return {at(buffer_[0], x, y),
            at(buffer_[1], x / 2, y / 2),
            at(buffer_[2], x / 2, y / 2),
            buffer_[0].stride,
            buffer_[1].stride,
            buffer_[2].stride};
}

}  // namespace Zorvello::Host
