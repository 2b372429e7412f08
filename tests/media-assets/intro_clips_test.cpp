// Both intro clips are complete Ogg Theora streams that decode frame by frame, and what decodes
// is the mark as drawn: right way up, in the right colours, on the intro's background colour.
#include <gtest/gtest.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "marks.h"
#include "reel.h"

namespace fs = std::filesystem;
using namespace Zorvello::Clips;

namespace Zorvello::Clips {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of Mark.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Mark& mark, std::ostream* os) {
    *os << mark.name;
}
}  // namespace Zorvello::Clips

namespace {

struct Rgb8 {
    int r, g, b;
};

// BT.601 studio range, as the game's player converts.
Rgb8 ToRgb(int y, int cb, int cr) {
    // Luma 16 with both chroma values at 128 gives black, and luma 235 gives 1.164 * 219 = 254.9,
    // rounded to 255. Luma above that overshoots (255 gives 278), hence the clamp.
    double Y = 1.164 * (y - 16), U = cb - 128, V = cr - 128;
    auto c = [](double v) { return static_cast<int>(std::clamp(std::lround(v), 0l, 255l)); };
    return {c(Y + 1.596 * V), c(Y - 0.392 * U - 0.813 * V), c(Y + 2.017 * U)};
}

// The length is held twice: frames counts what really decoded, while lastFrameByGranule is what
// the container claims, as an index from 0. It stays -1 when no position was read, and sample
// stays empty when the stream ends before the wanted frame.
struct Decoded {
    th_info info{};
    int headers = 0;
    int frames = 0;
    bool endOfStream = false;
    int64_t lastFrameByGranule = -1;
    std::vector<Rgb8> sample;  // the picture of frame `sampleAt`, row by row from the top
};

// Hands the whole file to the Ogg layer at once, cuts it into pages and the pages into packets.
// Packets feed the header parser until the first video packet, which creates the decoder; from
// then on each goes to the decoder.
Decoded Decode(const fs::path& path, int sampleAt) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Decoded out;
    th_info_init(&out.info);
    th_comment comment;
    th_comment_init(&comment);
    th_setup_info* setup = nullptr;
    th_dec_ctx* decoder = nullptr;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    // The buffer belongs to sync, and the copied bytes count only once their number is reported
    // here.
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool streamOpen = false;
    ogg_page page;
    int result;
    // Zero means that more data is needed, and as the whole file is already in, that is the end. A
    // negative result means bytes were skipped to find the next page.
    while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
        if (result < 0) continue;  // skipped bytes; no page this time
        if (!streamOpen) {
            // A stream is tied to one serial number, known only once the first page has been read.
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streamOpen = true;
        }
        ogg_stream_pagein(&stream, &page);
        // A page on which no packet ends has position -1. Header pages are passed over because
        // th_granule_frame needs the decoder, which does not exist yet.
        if (ogg_page_granulepos(&page) >= 0 && decoder)
            out.lastFrameByGranule = th_granule_frame(decoder, ogg_page_granulepos(&page));
        // Each page overwrites the flag, so after the loop it tells whether the last page read was
        // marked as the end.
        out.endOfStream = ogg_page_eos(&page) != 0;
        ogg_packet packet;
        while (ogg_stream_packetout(&stream, &packet) > 0) {
            if (!decoder) {
                int header = th_decode_headerin(&out.info, &comment, &setup, &packet);
                if (header > 0) {
                    ++out.headers;
                    continue;
                }
                decoder = th_decode_alloc(&out.info, setup);
                // Allocation gives null when the headers were incomplete. The result then has no
                // frames, and the caller's checks fail.
                if (!decoder) break;
                // header == 0: this was the first video packet; it is decoded below.
            }
            ogg_int64_t granule = 0;
            // A negative result is a packet that could not be decoded, and it is not counted. A
            // repeated frame gives a positive result and does count.
            if (th_decode_packetin(decoder, &packet, &granule) < 0) continue;
            if (out.frames == sampleAt) {
                // The planes point into the decoder's own memory, which the next packet may
                // change, so the picture is copied out now.
                th_ycbcr_buffer planes;
                th_decode_ycbcr_out(decoder, planes);
                const th_info& i = out.info;
                for (uint32_t row = 0; row < i.pic_height; ++row) {
                    for (uint32_t col = 0; col < i.pic_width; ++col) {
                        // The coded frame is padded to multiples of 16, so a picture 540 rows high
                        // needs at least 544. The offsets skip the padding, which would otherwise
                        // shift the picture.
                        uint32_t y = i.pic_y + row, x = i.pic_x + col;
                        // Chroma is read at half the resolution both ways: the pixel at column
                        // 101, row 7 takes its colour from column 50, row 3. Each plane has its
                        // own stride.
                        out.sample.push_back(
                            ToRgb(planes[0].data[y * planes[0].stride + x],
                                  planes[1].data[y / 2 * planes[1].stride + x / 2],
                                  planes[2].data[y / 2 * planes[2].stride + x / 2]));
                    }
                }
            }
            ++out.frames;
        }
    }
    if (decoder) th_decode_free(decoder);
    th_setup_free(setup);
    th_comment_clear(&comment);
    // With no page found the stream was never initialised, so it must not be cleared.
    if (streamOpen) ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return out;
}

class IntroClips : public ::testing::TestWithParam<Mark> {};

TEST_P(IntroClips, DecodeToTheMarkAsDrawn) {
    const Mark& mark = GetParam();
    fs::path path =
        fs::path(PURRO_ASSETS_DIR) / "Purro" / "Intro" / (std::string(mark.name) + ".ogv");
    ASSERT_TRUE(fs::exists(path)) << path;
    const int expected = static_cast<int>(std::lround(mark.duration * Fps));
    // Multiplying first keeps the integer division exact enough: 60 frames give 300 / 6 = 50,
    // whereas 5 / 6 on its own would be 0.
    const int sampleAt = expected * 5 / 6;  // the mark complete, before it fades
    Decoded clip = Decode(path, sampleAt);

    // A Theora stream opens with three headers: identification, comment and setup.
    ASSERT_EQ(clip.headers, 3);
    EXPECT_EQ(clip.info.pic_width, 960u);
    EXPECT_EQ(clip.info.pic_height, 540u);
    EXPECT_EQ(clip.info.frame_width % 16, 0u);
    EXPECT_EQ(clip.info.frame_height % 16, 0u);
    // Cross-multiplied, so that an unreduced rate such as 60/2 equals 30/1 without any rounding.
    EXPECT_EQ(clip.info.fps_numerator, static_cast<uint32_t>(Fps) * clip.info.fps_denominator);
    EXPECT_EQ(clip.frames, expected);
    EXPECT_TRUE(clip.endOfStream) << "the last page must end the stream";
    EXPECT_EQ(clip.lastFrameByGranule + 1, expected) << "length read from the last page";

    // The loops below index the sample by Width and Height, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(clip.sample.size(), static_cast<size_t>(Width * Height));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* cr = cairo_create(surface);
    // Draws the reference at the time of the sampled frame; the cast keeps the fraction of a
    // second.
    mark.draw(cr, static_cast<double>(sampleAt) / Fps);
    // Cairo may hold back drawing until it is flushed, so this comes before the pixels are read.
    cairo_surface_flush(surface);
    const uint8_t* drawn = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    double error = 0.0;
    for (int row = 0; row < Height; ++row) {
        for (int col = 0; col < Width; ++col) {
            // An RGB24 pixel is a 32-bit word with blue in its lowest byte, so on a little-endian
            // machine the bytes run blue, green, red. Rows are stepped by the stride, which may
            // exceed four bytes per pixel.
            const uint8_t* p = drawn + row * stride + 4 * col;
            const Rgb8& d = clip.sample[static_cast<size_t>(row * Width + col)];
            error += std::abs(d.r - p[2]) + std::abs(d.g - p[1]) + std::abs(d.b - p[0]);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // The limit is on the mean because lossy compression can move single pixels near edges much
    // further.
    EXPECT_LT(error / (3.0 * Width * Height), 3.0) << "mean error per channel out of 255";

    // The clip's edges are the intro's background colour, so the fade strips hide the seam.
    for (size_t at : {size_t{0}, static_cast<size_t>(Width - 1), clip.sample.size() - 1}) {
        // The indices are the top left, top right and bottom right corners.
        const Rgb8& c = clip.sample[at];
        EXPECT_NEAR(c.r, mark.background.r * 255.0, 3.0);
        EXPECT_NEAR(c.g, mark.background.g * 255.0, 3.0);
        EXPECT_NEAR(c.b, mark.background.b * 255.0, 3.0);
    }
}

// The rewarded video: a complete portrait stream of its full length, with the cats' alley in it
// (the paving's grey at the bottom, not a blank frame).
TEST(RewardClip, IsACompletePortraitStreamOfItsLength) {
    fs::path path =
        fs::path(PURRO_ASSETS_DIR) / "Purro" / "Intro" / (std::string(ReelName) + ".ogv");
    ASSERT_TRUE(fs::exists(path)) << path;
    const int expected = static_cast<int>(std::lround(ReelDuration * Fps));
    Decoded clip = Decode(path, expected / 2);
    ASSERT_EQ(clip.headers, 3);
    EXPECT_EQ(clip.info.pic_width, static_cast<uint32_t>(ReelWidth));
    EXPECT_EQ(clip.info.pic_height, static_cast<uint32_t>(ReelHeight));
    EXPECT_EQ(clip.frames, expected);
    EXPECT_TRUE(clip.endOfStream);
    EXPECT_EQ(clip.lastFrameByGranule + 1, expected);
    ASSERT_EQ(clip.sample.size(), static_cast<size_t>(ReelWidth * ReelHeight));
    // A point 40 rows above the bottom and 20 columns in from the left.
    const Rgb8& floor = clip.sample[static_cast<size_t>((ReelHeight - 40) * ReelWidth + 20)];
    EXPECT_GT(floor.r, 40);
    EXPECT_LT(std::abs(floor.r - floor.b), 40) << "grey paving";
}

// The mark's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Packaged, IntroClips, ::testing::ValuesIn(Marks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
