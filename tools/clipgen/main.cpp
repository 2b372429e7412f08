// Renders one studio mark and writes it as an Ogg Theora clip:
//   purro-clipgen <mark> <out.ogv> [--preview <dir>]
// --preview also writes every 15th frame as a PNG for looking at.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "marks.h"
#include "theora_writer.h"

namespace fs = std::filesystem;
using namespace Zorvello::Clips;

namespace {

constexpr int Quality = 40;  // 0..63; sharp edges on flat colours at about 40 KB a second

// Draws and encodes the whole clip on one reused surface, so a mark's draw function has to repaint
// the full frame. An empty preview path turns the PNGs off.
std::vector<uint8_t> Encode(const Mark& mark, const fs::path& preview) {
    uint32_t serial = 2166136261u;  // FNV-1a of the name: a fixed stream serial
    for (char c : mark.name) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
    // The mask clears the top bit, so the serial is a non-negative int.
    TheoraWriter writer(Width, Height, Fps, Quality, static_cast<int>(serial & 0x7FFFFFFF));

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
    cairo_t* cr = cairo_create(surface);
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 3.0 s at 30 frames a second
    // gives 90.
    const int frames = static_cast<int>(mark.duration * Fps + 0.5);
    for (int n = 0; n < frames; ++n) {
        mark.draw(cr, static_cast<double>(n) / Fps);
        // Cairo must finish pending drawing before its pixels are read directly.
        cairo_surface_flush(surface);
        writer.AddFrame(cairo_image_surface_get_data(surface),
                        cairo_image_surface_get_stride(surface), n == frames - 1);
        // A clip of 90 frames gives six PNGs, for frames 0 to 75, half a second apart.
        if (!preview.empty() && n % 15 == 0) {
            fs::create_directories(preview);
            fs::path png = preview / (std::string(mark.name) + "-" + std::to_string(n) + ".png");
            cairo_surface_write_to_png(surface, png.c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    // Bytes returns a reference into the writer, so the result is copied out before the writer is
    // destroyed.
    return writer.Bytes();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--preview")) {
        std::fprintf(stderr, "usage: %s <mark> <out.ogv> [--preview <dir>]\n", argv[0]);
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const Mark* mark = nullptr;
    for (const Mark& m : Marks)
        if (m.name == argv[1]) mark = &m;
    if (!mark) {
        std::fprintf(stderr, "clipgen: no mark named %s\n", argv[1]);
        return 2;
    }
    const fs::path out = argv[2];
    std::vector<uint8_t> bytes;
    // Both the encoder's own errors and a preview directory that cannot be created arrive here as
    // exceptions.
    try {
        bytes = Encode(*mark, argc == 5 ? argv[4] : "");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clipgen: %s: %s\n", argv[1], e.what());
        return 1;
    }

    std::error_code error;
    // The error is ignored on purpose: a bare file name has an empty parent path, which is no
    // obstacle to writing. A real problem shows up when the stream is tested below.
    fs::create_directories(out.parent_path(), error);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One test covers a failed open as well as a failed write, since either leaves the stream in a
    // failed state.
    if (!file) {
        std::fprintf(stderr, "clipgen: cannot write %s\n", out.c_str());
        return 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    // Printing data() with %s works because the names in Marks are string literals, which end in a
    // null.
    std::printf("clipgen: %s, %d frames %dx%d, %zu KB, %.0f ms\n", mark->name.data(),
                static_cast<int>(mark->duration * Fps + 0.5), Width, Height, bytes.size() / 1024,
                ms);
    return 0;
}
