/*
 * Converts RGB frames to 4:2:0 planes, encodes them with libtheora and gathers the Ogg pages in
 * memory. The constructor writes the headers, so they precede all video. AddFrame refills the
 * shared planes, submits them and passes the resulting packets to the Ogg stream, from which
 * WritePages appends finished pages to the byte buffer. Frames must come in display order, with
 * the last flag on the final one.
 */
#include "theora_writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Zorvello::Clips {

namespace {

uint8_t Clamp(float v) {
    // Rounds and limits before narrowing, because a value such as 256 would otherwise wrap to 0.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

TheoraWriter::TheoraWriter(int width, int height, int fps, int quality, int serial)
    : width(width), height(height) {
    th_info_init(&info);
    // Theora codes whole 16 x 16 blocks; the picture is cropped out of the coded frame.
    info.frame_width = static_cast<ogg_uint32_t>((width + 15) & ~15);
    // For a height of 540 this gives 544, four rows more than the picture; a width of 960 is
    // already a multiple of 16.
    info.frame_height = static_cast<ogg_uint32_t>((height + 15) & ~15);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = 0;
    info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = 1;
    info.aspect_denominator = 1;
    info.colorspace = TH_CS_ITU_REC_470BG;  // BT.601, as the player converts
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = quality;
    encoder = th_encode_alloc(&info);
    if (!encoder) throw std::runtime_error("theora encoder rejected the settings");
    ogg_stream_init(&stream, serial);

    // Luma 16 with chroma 128 is black in studio range. The chroma planes have half the width and
    // half the height, hence a quarter of the size.
    y.assign(info.frame_width * info.frame_height, 16);
    cb.assign(y.size() / 4, 128);
    cr.assign(y.size() / 4, 128);

    th_comment comment;
    th_comment_init(&comment);
    th_comment_add_tag(&comment, const_cast<char*>("ENCODER"), const_cast<char*>("purro-clipgen"));
    ogg_packet packet;
    // The first header must sit alone on the first page; the rest are flushed before any video.
    bool first = true;
    while (th_encode_flushheader(encoder, &comment, &packet) > 0) {
        ogg_stream_packetin(&stream, &packet);
        if (first) WritePages(true);
        first = false;
    }
    WritePages(true);
    th_comment_clear(&comment);
}

TheoraWriter::~TheoraWriter() {
    th_encode_free(encoder);
    ogg_stream_clear(&stream);
    th_info_clear(&info);
}

void TheoraWriter::AddFrame(const uint8_t* bgrx, int stride, bool last) {
    const int fw = static_cast<int>(info.frame_width);
    const int fh = static_cast<int>(info.frame_height);
    // BT.601 studio range; rows and columns past the picture repeat its edge.
    for (int row = 0; row < fh; ++row) {
        // With a height of 540, rows 540 to 543 all read row 539, which avoids a hard edge in the
        // last blocks.
        const uint8_t* src = bgrx + std::min(row, height - 1) * stride;
        for (int col = 0; col < fw; ++col) {
            const uint8_t* p = src + 4 * std::min(col, width - 1);
            float r = p[2], g = p[1], b = p[0];
            // The weights add up to 219, so black gives 16 and white 235.
            y[row * fw + col] = Clamp(16.0f + (65.481f * r + 128.553f * g + 24.966f * b) / 255.0f);
        }
    }
    for (int row = 0; row < fh / 2; ++row) {
        for (int col = 0; col < fw / 2; ++col) {
            // One chroma sample is the mean of a 2 x 2 block of pixels.
            float r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    int sy = std::min(2 * row + dy, height - 1);
                    int sx = std::min(2 * col + dx, width - 1);
                    const uint8_t* p = bgrx + sy * stride + 4 * sx;
                    r += p[2], g += p[1], b += p[0];
                }
            }
            r /= 4.0f, g /= 4.0f, b /= 4.0f;
            size_t at = static_cast<size_t>(row * (fw / 2) + col);
            // The weights cancel for grey, which gives 128; pure blue gives 240.
            cb[at] = Clamp(128.0f + (-37.797f * r - 74.203f * g + 112.0f * b) / 255.0f);
            cr[at] = Clamp(128.0f + (112.0f * r - 93.786f * g - 18.214f * b) / 255.0f);
        }
    }
    th_ycbcr_buffer planes;
    planes[0] = {fw, fh, fw, y.data()};
    planes[1] = {fw / 2, fh / 2, fw / 2, cb.data()};
    planes[2] = {fw / 2, fh / 2, fw / 2, cr.data()};
    if (th_encode_ycbcr_in(encoder, planes) != 0)
        throw std::runtime_error("theora refused a frame");
    ogg_packet packet;
    // The flag marks the final packet as the end of the stream. The packet's memory belongs to the
    // encoder, and packetin copies it.
    while (th_encode_packetout(encoder, last ? 1 : 0, &packet) > 0)
        ogg_stream_packetin(&stream, &packet);
    WritePages(last);
}

void TheoraWriter::WritePages(bool flush) {
    ogg_page page;
    // Pageout yields a page only once enough data has gathered, while flush forces out what is
    // left. The page points into the stream's buffers, so it is copied before the next call.
    while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
        bytes.insert(bytes.end(), page.header, page.header + page.header_len);
        bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    }
}

}  // namespace Zorvello::Clips
