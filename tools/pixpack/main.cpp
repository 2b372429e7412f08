// purro-pixpack: packs the decoded pixels of every PNG under DIR beside it (<name>.px), for the
// game to restore at a start instead of decoding the PNG (src/host/pixel_pack.h).
//
//   purro-pixpack DIR

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/decode_pool.h"
#include "host/pixel_pack.h"
#include "host/png_decode.h"
#include "host/resources.h"

using namespace Zorvello::Host;
namespace fs = std::filesystem;

namespace {

// Packs one PNG; false with the reason in `error`.
bool Pack(const fs::path& png, std::string& error) {
    RWopsPtr rw(SDL_RWFromFile(png.string().c_str(), "rb"));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    std::uint32_t w = 0, h = 0;
    const auto most = static_cast<std::uint32_t>(Resources::MaxTextureSide);
    // Checked before the pixel buffer is sized, so a header can make it no larger than the texture
    // limit squared times 4 bytes.
    if (!Resources::PngSize(rw.get(), w, h) || w == 0 || h == 0 || w > most || h > most) {
        error = "no PNG header, or a size no texture has";
        return false;
    }
    const int width = static_cast<int>(w), height = static_cast<int>(h);
    const std::uint64_t fingerprint = PngFingerprint(rw.get());
    // Four bytes a pixel with no padding between rows: a 300 x 200 image takes 240000 bytes, with
    // a stride of 1200. The cast comes first so that the product is computed in size_t.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (!DecodePng(rw.get(), width, height, pixels.data(), width * 4, error)) return false;
    const std::vector<std::uint8_t> pack = PackPixels(width, height, fingerprint, pixels.data(), error);
    if (pack.empty()) return false;
    fs::path out = png;
    out.replace_extension(PixelPackExtension);
    std::ofstream(out, std::ios::binary)
        .write(reinterpret_cast<const char*>(pack.data()), static_cast<std::streamsize>(pack.size()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: purro-pixpack DIR\n");
        return 2;
    }
    std::vector<fs::path> pngs;
    std::error_code ec;
    // If DIR cannot be opened, the range is empty and ec is set, so the check after the loop
    // reports it.
    for (const auto& entry : fs::recursive_directory_iterator(argv[1], ec)) {
        // The match is case-sensitive: a name ending in .PNG is passed over.
        if (entry.is_regular_file() && entry.path().extension() == ".png") pngs.push_back(entry.path());
    }
    if (ec) {
        std::fprintf(stderr, "purro-pixpack: cannot list %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex print;
    auto worker = [&] {
        // The atomic increment hands each index to one worker, so the finished list needs no lock.
        // With 3 images and 2 workers, 0, 1 and 2 are packed, and the workers stop on drawing 3
        // and 4.
        for (std::size_t i; (i = next++) < pngs.size();) {
            std::string error;
            if (Pack(pngs[i], error)) continue;
            // A failed image does not stop the rest; it only turns the exit code to 1.
            failed = true;
            std::lock_guard lock(print);
            std::fprintf(stderr, "purro-pixpack: %s: %s\n", pngs[i].string().c_str(), error.c_str());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < DecodePool::UsableCores(); ++t) threads.emplace_back(worker);
    // The workers use main's locals by reference, so all must end before failed is read and those
    // locals go away.
    for (std::thread& t : threads) t.join();
    std::printf("purro-pixpack: %zu images packed\n", pngs.size());
    return failed ? 1 : 0;
}
