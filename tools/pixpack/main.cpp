// purro-pixpack: packs the decoded pixels of every PNG under DIR beside it (<name>.px), for the
// game to restore at a start instead of decoding the PNG (src/host/pixel_pack.h).
//
//   purro-pixpack DIR

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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
    std::ifstream in(png, std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    RWopsPtr rw(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())));
    unsigned char head[24];
    if (!rw || file.size() < sizeof head) {
        error = "too short for a PNG";
        return false;
    }
    std::copy_n(file.begin(), sizeof head, head);
    auto side = [&](int at) {
        return static_cast<int>(std::uint32_t{head[at]} << 24 | std::uint32_t{head[at + 1]} << 16 |
                                std::uint32_t{head[at + 2]} << 8 | std::uint32_t{head[at + 3]});
    };
    const int width = side(16), height = side(20);
    if (width <= 0 || height <= 0 || width > Resources::MaxTextureSide ||
        height > Resources::MaxTextureSide) {
        error = "no PNG header, or a size no texture has";
        return false;
    }
    const std::uint64_t fingerprint = PngFingerprint(rw.get());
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
    for (const auto& entry : fs::recursive_directory_iterator(argv[1], ec)) {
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
        for (std::size_t i; (i = next++) < pngs.size();) {
            std::string error;
            if (Pack(pngs[i], error)) continue;
            failed = true;
            std::lock_guard lock(print);
            std::fprintf(stderr, "purro-pixpack: %s: %s\n", pngs[i].string().c_str(), error.c_str());
        }
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < DecodePool::UsableCores(); ++t) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    std::printf("purro-pixpack: %zu images packed\n", pngs.size());
    return failed ? 1 : 0;
}
