/*
 * Converts a finished cairo image into straight-alpha bytes and hands them to libpng row by row.
 * WritePng makes the complete pixel copy before it opens the file, so the surface is no longer
 * needed once writing starts. Failures to open the file, to set up libpng or to write all end as
 * exceptions that carry the path.
 */
#include "png_out.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Zorvello::Art {

namespace {

// Cairo keeps premultiplied native-endian ARGB; PNG wants straight RGBA bytes.
std::vector<unsigned char> StraightRgba(cairo_surface_t* s, int w, int h) {
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    std::vector<unsigned char> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Input rows are stride bytes apart, which can exceed w * 4, while the output is packed
        // without gaps.
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* o = out.data() + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, o += 4) {
            uint32_t p = row[x];
            unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Alpha 0 would divide by zero, and alpha 255 leaves the colour as it is. Adding a / 2
            // rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128.
            if (a != 0 && a != 255) {
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            o[0] = static_cast<unsigned char>(a ? r : 0);
            o[1] = static_cast<unsigned char>(a ? g : 0);
            o[2] = static_cast<unsigned char>(a ? b : 0);
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

}  // namespace

void WritePng(cairo_surface_t* surface, const std::string& path) {
    int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    std::vector<unsigned char> rgba = StraightRgba(surface, w, h);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("cannot start libpng for " + path);
    }
    // With no error handler installed, libpng jumps back here on failure. The pixel vector and the
    // file are created before this point, so the throw still releases both.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed writing " + path);
    }
    png_init_io(png, file.get());
    png_set_compression_level(png, 2);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y) png_write_row(png, rgba.data() + static_cast<size_t>(y) * w * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

}  // namespace Zorvello::Art
