/*
 * Compares DecodePng with SDL_image, using PNG files that are encoded in memory with libpng so
 * that no fixture files are needed. EncodePng produces the bytes, ReferencePixels turns them into
 * the expected ARGB8888 buffer, and DecodeBytes runs the decoder under test on the same bytes. The
 * first test demands identical buffers for several colour types and depths. The second hands over
 * damaged bytes or a wrong size and demands both a false result and an error text.
 */
#include "host/png_decode.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/resources.h"

namespace Zorvello::Host {
namespace {

struct PngCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool interlaced;
};

// The io pointer is the vector that EncodePng passed to png_set_write_fn. libpng calls this many
// times for one file, so the bytes must be appended, never assigned.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A small PNG of the case's kind whose samples run through many values, alpha included.
std::vector<std::uint8_t> EncodePng(const PngCase& c, int width, int height) {
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendBytes, nullptr);
    png_set_IHDR(png, info, width, height, c.bitDepth, c.colorType,
                 c.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Sixteen entries although the samples are 8 bits wide, so the row filler has to keep palette
    // indices below 16. Entry 15, for example, is (240, 120, 75).
    if (c.colorType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette(16);
        for (int i = 0; i < 16; ++i)
            palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                          static_cast<png_byte>(i * 5)};
        png_set_PLTE(png, info, palette.data(), 16);
    }
    // IHDR and PLTE must be set before this call, which writes them out ahead of the pixel data.
    png_write_info(png, info);
    const int channels = png_get_channels(png, info);
    // Whole bytes only: a depth below 8 would give 0 here and an empty row. For 16-bit RGBA at
    // width 67 a row is 67 * 4 * 2 = 536 bytes.
    const int sampleBytes = c.bitDepth / 8;
    std::vector<png_byte> row(static_cast<std::size_t>(width) * channels * sampleBytes);
    // Seven passes for Adam7, otherwise one. libpng wants the full image again on every pass and
    // picks out the pixels it needs, so a row's content may depend on y but not on the pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            // Row 2, byte 20 gives 74 + 220 = 294, stored as 38, or as index 6 in a palette image.
            for (std::size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<png_byte>((y * 37 + static_cast<int>(i) * 11) %
                                               (c.colorType == PNG_COLOR_TYPE_PALETTE ? 16 : 256));
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

// What SDL_image makes of the file, in the layout the decoder writes.
std::vector<std::uint8_t> ReferencePixels(const std::vector<std::uint8_t>& file) {
    // The 1 lets SDL_image close the stream itself, on failure too.
    SDL_Surface* loaded = IMG_LoadTyped_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1, "PNG");
    // An empty result fails the caller's size check, which names the case.
    if (!loaded) return {};
    SurfacePtr image(loaded);
    SurfacePtr argb(SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(argb->w) * argb->h * 4);
    // Copied row by row because a surface's pitch may exceed width * 4, while the decoder is asked
    // for tightly packed rows.
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w * 4],
                    static_cast<const std::uint8_t*>(argb->pixels) +
                        static_cast<std::size_t>(y) * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    return pixels;
}

// Width and height are what the caller claims, not what the file says, which lets a test ask for
// the wrong size. The stream stays owned here; DecodePng gets only the raw pointer.
bool DecodeBytes(const std::vector<std::uint8_t>& file, int width, int height,
                 std::vector<std::uint8_t>& pixels, std::string& error) {
    pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    RWopsPtr rw(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    return DecodePng(rw.get(), width, height, pixels.data(), width * 4, error);
}

TEST(PngDecodeTest, DecodesEveryKindToTheSamePixelsAsSdlImage) {
    const PngCase cases[] = {
        {"rgba", PNG_COLOR_TYPE_RGBA, 8, false},
        {"rgb", PNG_COLOR_TYPE_RGB, 8, false},
        {"grey", PNG_COLOR_TYPE_GRAY, 8, false},
        {"grey and alpha", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 8, false},
        {"16-bit rgba", PNG_COLOR_TYPE_RGBA, 16, false},
        {"interlaced rgba", PNG_COLOR_TYPE_RGBA, 8, true},
    };
    // Wider than one 64-pixel word and odd-sized, so that no row ends on a boundary.
    constexpr int W = 67, H = 13;
    for (const PngCase& c : cases) {
        const std::vector<std::uint8_t> file = EncodePng(c, W, H);
        const std::vector<std::uint8_t> expected = ReferencePixels(file);
        // Stops here if SDL_image could not read the file, before two buffers of different size
        // are compared: 67 * 13 * 4 = 3484 bytes.
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(W) * H * 4) << c.name;
        std::vector<std::uint8_t> pixels;
        std::string error;
        ASSERT_TRUE(DecodeBytes(file, W, H, pixels, error)) << c.name << ": " << error;
        EXPECT_EQ(pixels, expected) << c.name;
    }
}

TEST(PngDecodeTest, RefusesDamagedFilesAndTheWrongSize) {
    const std::vector<std::uint8_t> good = EncodePng({"rgba", PNG_COLOR_TYPE_RGBA, 8, false}, 9, 7);
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // A byte of the compressed pixels changed: the chunk's CRC no longer matches.
    std::vector<std::uint8_t> flipped = good;
    const auto idat = std::search(flipped.begin(), flipped.end(), "IDAT", "IDAT" + 4);
    ASSERT_NE(idat, flipped.end());
    // The match starts at the chunk's type, so offset 4 is the first data byte and offset 8 the
    // fifth. Length and type stay intact.
    idat[8] ^= 0x5a;
    const std::vector<std::uint8_t> noPng = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    // The sizes are the ones asked of the decoder; the intact file is 9 x 7, so the last two cases
    // differ from it in one dimension each.
    struct Damage {
        const char* name;
        const std::vector<std::uint8_t>* file;
        int width, height;
    } damages[] = {
        {"cut short", &cut, 9, 7},       {"a changed byte", &flipped, 9, 7},
        {"no PNG", &noPng, 9, 7},        {"wider than expected", &good, 8, 7},
        {"shorter than expected", &good, 9, 8},
    };
    for (const Damage& d : damages) {
        std::vector<std::uint8_t> pixels;
        std::string error;
        EXPECT_FALSE(DecodeBytes(*d.file, d.width, d.height, pixels, error)) << d.name;
        EXPECT_FALSE(error.empty()) << d.name;
    }
}

}  // namespace
}  // namespace Zorvello::Host
