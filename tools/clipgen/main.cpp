// Renders one clip and writes it as Ogg Theora:
//   purro-clipgen <mark> <out.ogv> [--preview <dir>]              a studio mark of the intro
//   purro-clipgen gatos <out.ogv> --textures <dir> [--preview <dir>]   the rewarded video, drawn
//                                                                  from the generated textures
// --preview also writes every 15th frame as a PNG for looking at.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "marks.h"
#include "reel.h"
#include "theora_writer.h"

namespace fs = std::filesystem;
using namespace Zorvello::Clips;

namespace {

// 0..63: sharp edges on flat colours at about 40 KB a second for the marks; the rewarded video
// is four times as long and is fetched with the first page in the browser, so it gives up a
// little sharpness for size.
constexpr int MarkQuality = 40;
constexpr int ReelQuality = 28;

struct Clip {
    std::string_view name;
    int width, height;
    double duration;
    int quality;
    void (*draw)(cairo_t* cr, double t);
};

std::vector<uint8_t> Encode(const Clip& clip, const fs::path& preview) {
    uint32_t serial = 2166136261u;  // FNV-1a of the name: a fixed stream serial
    for (char c : clip.name) serial = (serial ^ static_cast<unsigned char>(c)) * 16777619u;
    TheoraWriter writer(clip.width, clip.height, Fps, clip.quality,
                        static_cast<int>(serial & 0x7FFFFFFF));

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, clip.width, clip.height);
    cairo_t* cr = cairo_create(surface);
    const int frames = static_cast<int>(clip.duration * Fps + 0.5);
    for (int n = 0; n < frames; ++n) {
        clip.draw(cr, static_cast<double>(n) / Fps);
        cairo_surface_flush(surface);
        writer.AddFrame(cairo_image_surface_get_data(surface),
                        cairo_image_surface_get_stride(surface), n == frames - 1);
        if (!preview.empty() && n % 15 == 0) {
            fs::create_directories(preview);
            fs::path png = preview / (std::string(clip.name) + "-" + std::to_string(n) + ".png");
            cairo_surface_write_to_png(surface, png.c_str());
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return writer.Bytes();
}

int Usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <mark> <out.ogv> [--preview <dir>]\n"
                 "       %s %s <out.ogv> --textures <dir> [--preview <dir>]\n",
                 program, program, ReelName.data());
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc % 2 == 0) return Usage(argv[0]);
    fs::path preview;
    std::string textures;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--preview") {
            preview = argv[i + 1];
        } else if (option == "--textures") {
            textures = argv[i + 1];
        } else {
            return Usage(argv[0]);
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const std::string name = argv[1];
    Clip clip{};
    if (name == ReelName) {
        if (textures.empty()) return Usage(argv[0]);
        if (const std::string missing = LoadReelTextures(textures); !missing.empty()) {
            std::fprintf(stderr, "clipgen: %s: cannot read %s\n", argv[1], missing.c_str());
            return 1;
        }
        clip = {ReelName, ReelWidth, ReelHeight, ReelDuration, ReelQuality, DrawReel};
    } else {
        for (const Mark& m : Marks)
            if (m.name == name) clip = {m.name, Width, Height, m.duration, MarkQuality, m.draw};
        if (!clip.draw) {
            std::fprintf(stderr, "clipgen: no clip named %s\n", argv[1]);
            return 2;
        }
    }
    const fs::path out = argv[2];
    std::vector<uint8_t> bytes;
    try {
        bytes = Encode(clip, preview);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clipgen: %s: %s\n", argv[1], e.what());
        return 1;
    }

    std::error_code error;
    fs::create_directories(out.parent_path(), error);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::fprintf(stderr, "clipgen: cannot write %s\n", out.c_str());
        return 1;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("clipgen: %s, %d frames %dx%d, %zu KB, %.0f ms\n", clip.name.data(),
                static_cast<int>(clip.duration * Fps + 0.5), clip.width, clip.height,
                bytes.size() / 1024, ms);
    return 0;
}
