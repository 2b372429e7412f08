#include "host/png_decode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace Zorvello::Host {
namespace {

// libpng reports errors by longjmp: nothing with a destructor lives across the setjmp below,
// and the message is kept here rather than in a std::string.
struct Reading {
    SDL_RWops* rw;
    char message[160];
};

void Read(png_structp png, png_bytep out, png_size_t count) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    if (SDL_RWread(reading->rw, out, 1, count) != count) png_error(png, "the file ends early");
}

void Fail(png_structp png, png_const_charp message) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    SDL_strlcpy(reading->message, message, sizeof reading->message);
    png_longjmp(png, 1);
}

void Ignore(png_structp, png_const_charp) {}

// The decoding proper, apart so that its locals are all plain.
bool Decode(png_structp png, png_infop info, Reading& reading, int width, int height,
            std::uint8_t* pixels, int pitch) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    if (static_cast<int>(png_get_image_width(png, info)) != width ||
        static_cast<int>(png_get_image_height(png, info)) != height) {
        SDL_strlcpy(reading.message, "its size is not the one its header gave",
                    sizeof reading.message);
        return false;
    }
    const int type = png_get_color_type(png, info);
    if (png_get_bit_depth(png, info) == 16) png_set_strip_16(png);
    // Palettes, grey below 8 bits and a transparent colour become 8-bit channels with alpha.
    png_set_expand(png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
#if SDL_BYTEORDER == SDL_BIG_ENDIAN
    png_set_swap_alpha(png);  // A, R, G, B in memory
#else
    png_set_bgr(png);  // B, G, R, A in memory
#endif
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
        SDL_strlcpy(reading.message, "it does not decode to four bytes a pixel",
                    sizeof reading.message);
        return false;
    }
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y)
            png_read_row(png, pixels + static_cast<std::size_t>(y) * pitch, nullptr);
    }
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(SDL_RWops* rw, int width, int height, std::uint8_t* pixels, int pitch,
               std::string& error) {
    Reading reading{rw, "out of memory"};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, Fail, Ignore);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = reading.message;
        return false;
    }
    png_set_read_fn(png, &reading, Read);
#ifdef PNG_IGNORE_ADLER32
    // Each chunk's CRC already covers the compressed bytes, so a damaged file is still refused;
    // the second checksum over the decompressed stream cost a tenth of the decoding.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    const bool decoded = Decode(png, info, reading, width, height, pixels, pitch);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!decoded) error = reading.message;
    return decoded;
}

std::uint64_t PngFingerprint(SDL_RWops* rw) {
    // The file ends with that CRC, then the end chunk's 12 bytes.
    const Sint64 size = SDL_RWsize(rw);
    unsigned char tail[4];
    const bool read = size >= 16 && SDL_RWseek(rw, size - 16, RW_SEEK_SET) >= 0 &&
                      SDL_RWread(rw, tail, 1, sizeof tail) == sizeof tail;
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    if (!read) return 0;
    const std::uint32_t crc = std::uint32_t{tail[0]} << 24 | std::uint32_t{tail[1]} << 16 |
                              std::uint32_t{tail[2]} << 8 | std::uint32_t{tail[3]};
    return static_cast<std::uint64_t>(size) << 32 | crc;
}

}  // namespace Zorvello::Host
