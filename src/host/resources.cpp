/*
 * Turns resource names without extension into open streams, bytes, text, sound clips or decoded
 * surfaces. Open joins a name to the root and checks what stands there; ReadFile adds a size cap,
 * and text, fonts, sounds and pixel packs are read through it. An image has its PNG header checked
 * before memory is set aside for its pixels; outside the browser LoadImage then allocates the
 * surface and DecodeImage fills it, from the pack if that matches, else from the PNG. The methods
 * change no state but the locked set of rejected packs, which decoding threads share.
 */
#include "host/resources.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "host/log.h"
#ifndef __EMSCRIPTEN__
#include "host/pixel_pack.h"
#include "host/png_decode.h"
#endif

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// web/loader.js: 1 while the page is fetching the file (starting now if it had not).
EM_JS(int, purro_asset_arriving, (const char* path),
      { return Module.purroAssets ? Module.purroAssets.want(UTF8ToString(path)) : 0; });
// Its width and height, listed by web/pack_assets.py; 0 when the page has no such image coming.
EM_JS(int, purro_asset_image_size, (const char* path, int* width, int* height), {
    var size = Module.purroAssets ? Module.purroAssets.imageSize(UTF8ToString(path)) : null;
    if (!size) return 0;
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
    return 1;
});
#endif

namespace Zorvello::Host {
namespace {

// Decides only whether a failed lookup is logged: the caller returns its null or empty result
// either way.
void Missing(const Resources& resources, std::string_view what, std::string_view path) {
    if (resources.Arriving(path)) return;  // it shows once it has come
    LogWarning("Resource not found: " + std::string(what) + " " + std::string(path));
}

// A file that is no PNG is left to the decoder to refuse.
bool SmallEnough(SDL_RWops* rw) {
    std::uint32_t w = 0, h = 0;
    const auto most = static_cast<std::uint32_t>(Resources::MaxTextureSide);
    // Compared as unsigned, before any cast to int: a header side of 0x80000000 or more would turn
    // negative and pass the limit. 8192 by 8192 passes, 8193 by 1 does not.
    return !Resources::PngSize(rw, w, h) || (w <= most && h <= most);
}

}  // namespace

bool Resources::PngSize(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height) {
    // Eight signature bytes, a four-byte chunk length, the type at 12, the width at 16 and the
    // height at 20 make 24 bytes.
    unsigned char head[24];
    const bool read = SDL_RWread(rw, head, 1, sizeof head) == sizeof head;
    // Rewound even after a short read: LoadImage and ImageSize read the header twice from one
    // stream, and the browser's decoder then needs it from byte 0.
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    // On false, width and height keep what the caller put in them.
    if (!read || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto side = [&](int at) {
        // PNG stores numbers high byte first: 00 00 06 16 gives 6 * 256 + 22 = 1558. Each byte is
        // widened before its shift, so a high byte of 128 or more does not run into an int's sign
        // bit.
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    width = side(16);
    height = side(20);
    return true;
}

bool Resources::Arriving(std::string_view path) const {
#ifdef __EMSCRIPTEN__
    // The copy supplies the terminating zero that a string_view need not have.
    return purro_asset_arriving(std::string(path).c_str()) != 0;
#else
    (void)path;
    return false;
#endif
}

bool Resources::ArrivingImage(std::string_view path, int& width, int& height) const {
#ifdef __EMSCRIPTEN__
    const std::string file = std::string(path) + ".png";
    // The size is asked for only once the file is known to be coming; when the answer is false,
    // width and height are left as they were.
    return Arriving(file) && purro_asset_image_size(file.c_str(), &width, &height) != 0;
#else
    (void)path, (void)width, (void)height;
    return false;
#endif
}

std::string Resources::DefaultRoot() {
    // A variable that is set but empty counts as unset, so it cannot select the rootless mode by
    // accident.
    if (const char* env = std::getenv("PURRO_ASSETS"); env && *env) return env;
#ifdef __ANDROID__
    return "";  // relative names open the APK's packaged assets
#endif
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "assets";
        // SDL allocated the string, so SDL frees it; `beside` already holds its own copy.
        SDL_free(base);
        std::error_code ec;
        // With an error code, a folder that cannot be examined leads to the compiled-in root
        // instead of an exception.
        if (std::filesystem::is_directory(beside, ec)) return beside.string();
    }
    return PURRO_DEFAULT_ASSETS;
}

Resources::Resources(std::string root) : root_(std::move(root)) {}

RWopsPtr Resources::Open(std::string_view file) const {
    // Root "assets" and "Purro/catalog.json" give "assets/Purro/catalog.json". An empty root adds
    // no slash, which would make the name absolute.
    const std::string full = root_.empty() ? std::string(file) : root_ + "/" + std::string(file);
    // With a root the assets are plain files; without one (Android) they are the APK's.
    if (!root_.empty()) {
        std::error_code ec;
        // Checked before opening, because opening a pipe can itself wait for a writer. Links are
        // followed, so a link to a regular file is accepted.
        const auto status = std::filesystem::status(full, ec);
        if (ec || !std::filesystem::exists(status)) return nullptr;
        if (!std::filesystem::is_regular_file(status)) {
            LogWarning("Resource is not a regular file: " + full);
            return nullptr;
        }
    }
    return RWopsPtr(SDL_RWFromFile(full.c_str(), "rb"));
}

std::optional<Bytes> Resources::ReadFile(std::string_view file) const {
    RWopsPtr rw = Open(file);
    if (!rw) return std::nullopt;
    const Sint64 size = SDL_RWsize(rw.get());
    // A negative size must be caught before the cast below, which would turn -1 into an enormous
    // length. A file of exactly 64 MiB (67108864 bytes) is still read.
    if (size < 0 || size > MaxFileBytes) {
        LogError("Cannot read resource file " + std::string(file) + ": " +
                 (size < 0 ? std::string(SDL_GetError()) : "larger than any packaged file"));
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and yields an empty vector, which callers can tell from
    // nullopt. A short read counts as failure, so no partial data gets out.
    if (size > 0 && SDL_RWread(rw.get(), bytes.data(), 1, bytes.size()) != bytes.size()) {
        LogError("Cannot read resource file " + std::string(file) + ": " + SDL_GetError());
        return std::nullopt;
    }
    return bytes;
}

SurfacePtr Resources::LoadImage(std::string_view path) const {
    RWopsPtr rw = Open(std::string(path) + ".png");
    if (!rw) {
        Missing(*this, "image", path);
        return nullptr;
    }
    if (!SmallEnough(rw.get())) {
        LogError("Cannot load image " + std::string(path) + ": larger than " +
                 std::to_string(MaxTextureSide) + " pixels a side");
        return nullptr;
    }
#ifdef __EMSCRIPTEN__
    // The 0 leaves the stream to `rw`; with 1 SDL_image would close it too, and it would be closed
    // twice.
    SurfacePtr surface(IMG_LoadTyped_RW(rw.get(), 0, "PNG"));
    if (!surface) LogError("Cannot decode image " + std::string(path) + ": " + IMG_GetError());
    return surface;
#else
    std::uint32_t w = 0, h = 0;
    // SmallEnough lets a file without a header through, so it is refused here. Past this test both
    // sides are 1 to 8192 and the casts to int lose nothing.
    if (!PngSize(rw.get(), w, h) || w == 0 || h == 0) {
        LogError("Cannot decode image " + std::string(path) + ": no PNG header");
        return nullptr;
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(w), static_cast<int>(h),
                                                      32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        LogError("Cannot decode image " + std::string(path) + ": " + SDL_GetError());
        return nullptr;
    }
    // DecodeImage opens the file anew by name and logs its own failures; the surface's own pitch
    // is passed because SDL may pad rows.
    if (!DecodeImage(path, surface->w, surface->h, surface->pixels, surface->pitch))
        return nullptr;
    return surface;
#endif
}

#ifndef __EMSCRIPTEN__
bool Resources::PackPassedOver(const std::string& name) const {
    // The mutex is not recursive, so this must not be called with the lock already held.
    const std::lock_guard<std::mutex> held(badPacks_->lock);
    return badPacks_->names.count(name) != 0;
}

bool Resources::HasPixelPack(std::string_view path) const {
    if (PackPassedOver(std::string(path))) return false;
    const std::string file = std::string(path) + PixelPackExtension;
    // Without a root there is no path to ask the file system about, so the pack is opened and
    // closed again at once.
    if (root_.empty()) return Open(file) != nullptr;
    std::error_code ec;  // asked of every texture as it is loaded: no file is opened for it
    return std::filesystem::is_regular_file(root_ + "/" + file, ec);
}

bool Resources::DecodeImage(std::string_view path, int width, int height, void* pixels,
                            int pitch, bool quiet) const {
    const std::string name(path);
    // The PNG is needed even when a pack exists: its fingerprint is what the pack is checked
    // against.
    RWopsPtr png = Open(name + ".png");
    std::string error = "it is missing";
    if (!png) {
        if (!quiet) LogError("Cannot decode image " + name + ": " + error);
        return false;
    }
    auto* out = static_cast<std::uint8_t*>(pixels);
    // The pixels packed beside it when the assets were made restore much faster; a pack that
    // is damaged or out of date is passed over for the PNG.
    std::optional<Bytes> pack;
    if (!PackPassedOver(name)) pack = ReadFile(name + PixelPackExtension);
    if (pack) {
        if (UnpackPixels(*pack, width, height, PngFingerprint(png.get()), out, pitch, error))
            return true;
        // Said once, by the decode that may log: the PNG serves from then on.
        if (!quiet) {
            // A quiet failure is not recorded, so later decodes try the pack again until one that
            // may log rejects it.
            const std::lock_guard<std::mutex> held(badPacks_->lock);
            badPacks_->names.insert(name);
            LogWarning("Not using the packed pixels of " + name + ": " + error +
                       "; decoding its PNG");
        }
    }
    if (DecodePng(png.get(), width, height, out, pitch, error)) return true;
    if (!quiet) LogError("Cannot decode image " + name + ": " + error);
    return false;
}
#endif

bool Resources::ImageSize(std::string_view path, int& width, int& height) const {
    RWopsPtr rw = Open(std::string(path) + ".png");
    if (!rw) {
        Missing(*this, "image", path);
        return false;
    }
    std::uint32_t w = 0, h = 0;
    // Tested before the size limit, so that a file without a header is reported as such.
    if (!PngSize(rw.get(), w, h) || w == 0 || h == 0) {
        LogError("Cannot decode image " + std::string(path) + ": no PNG header");
        return false;
    }
    if (!SmallEnough(rw.get())) {
        LogError("Cannot load image " + std::string(path) + ": larger than " +
                 std::to_string(MaxTextureSide) + " pixels a side");
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    std::optional<Bytes> bytes = ReadFile(std::string(path) + ".json");
    if (!bytes) {
        Missing(*this, "document", path);
        return std::nullopt;
    }
    // The bytes are passed on as they are, with no check that they are JSON; an empty file gives
    // an empty string, not nullopt.
    return std::string(bytes->begin(), bytes->end());
}

std::optional<Bytes> Resources::ReadFont(std::string_view path) const {
    // The order is a preference: with both a .ttf and a .woff2 present, the .ttf wins. One that
    // cannot be read falls through to the next.
    for (const char* ext : {".ttf", ".otf", ".woff2", ".woff"}) {
        if (std::optional<Bytes> bytes = ReadFile(std::string(path) + ext)) return bytes;
    }
    Missing(*this, "font", path);
    return std::nullopt;
}

std::vector<SoundClip> Resources::SoundClips(std::string_view folder) const {
    // Desktop builds read a real folder; listing Android's packaged assets needs its asset
    // manager, which the Android port adds here.
    std::vector<std::string> names;
    std::error_code ec;
    const std::string dir = root_.empty() ? std::string(folder) : root_ + "/" + std::string(folder);
    // A folder that cannot be opened sets `ec` and gives an empty range, so the loop does not run.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified. The sort is by character, so "step10" comes before "step2".
    std::sort(names.begin(), names.end());
    std::vector<SoundClip> clips;
    for (std::string& name : names) {
        // The name is built without the root, which Open adds. A clip that cannot be read is left
        // out and the others are kept.
        if (std::optional<Bytes> bytes = ReadFile(std::string(folder) + "/" + name + ".wav")) {
            clips.push_back({std::move(name), std::move(*bytes)});
        }
    }
    if (clips.empty()) Missing(*this, "sound folder", folder);
    return clips;
}

RWopsPtr Resources::OpenVideoClip(std::string_view path) const {
    // The stream belongs to the caller, and the MaxFileBytes cap does not apply since nothing is
    // read here.
    RWopsPtr rw = Open(std::string(path) + ".ogv");
    if (!rw) Missing(*this, "video clip", path);
    return rw;
}

}  // namespace Zorvello::Host
