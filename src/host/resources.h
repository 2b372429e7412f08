// Reads packaged files by resource path. A resource path has no extension; the reader picks the
// file for each kind of resource under the assets root. Everything goes through SDL_RWops so the
// same code reads Android's packaged assets.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Zorvello::Host {

struct RWopsCloser {
    void operator()(SDL_RWops* rw) const {
        if (rw) SDL_RWclose(rw);
    }
};
using RWopsPtr = std::unique_ptr<SDL_RWops, RWopsCloser>;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

using Bytes = std::vector<std::uint8_t>;

// One clip of a sound folder: its file name without extension and its bytes.
struct SoundClip {
    std::string name;
    Bytes bytes;
};

class Resources {
public:
    // The assets root: env PURRO_ASSETS, else an `assets` folder next to the executable, else the
    // build's assets folder compiled in. On Android it is empty: names are the APK's assets.
    static std::string DefaultRoot();

    explicit Resources(std::string root = DefaultRoot());
    const std::string& Root() const { return root_; }

    // "Purro/Textures/<key>" -> <key>.png, decoded (in SDL's ARGB8888 layout, except in a
    // browser). Null (and a log line) when absent.
    SurfacePtr LoadImage(std::string_view path) const;
#ifndef __EMSCRIPTEN__
    // Decodes the image into `pixels` (ARGB8888, rows `pitch` bytes apart), which must have the
    // size ImageSize gave; false (and a log line unless `quiet`) when it cannot.
    bool DecodeImage(std::string_view path, int width, int height, void* pixels, int pitch,
                     bool quiet = false) const;
    // Whether the image's pixels were packed beside it (pixel_pack.h), to be unpacked rather
    // than decoded; false once its pack has been found stale or damaged.
    bool HasPixelPack(std::string_view path) const;
#endif
    // A PNG's size from its header, the stream rewound; false when it has none.
    static bool PngSize(SDL_RWops* rw, std::uint32_t& width, std::uint32_t& height);
    // The pixel size an image's header gives, without decoding it; false (and the log line
    // LoadImage would write) when it is absent or larger than MaxTextureSide, or no PNG.
    bool ImageSize(std::string_view path, int& width, int& height) const;
    // "Purro/catalog" -> catalog.json as text.
    std::optional<std::string> ReadText(std::string_view path) const;
    // The first of .ttf, .otf, .woff2, .woff that exists.
    std::optional<Bytes> ReadFont(std::string_view path) const;
    // Every .wav of the folder, sorted by name; empty (and a log line) when there is none.
    std::vector<SoundClip> SoundClips(std::string_view folder) const;
    // "Purro/Intro/<name>" -> <name>.ogv, opened for streaming.
    RWopsPtr OpenVideoClip(std::string_view path) const;

    // The toolkit's default font (DejaVu Sans Bold, packaged with the game's assets).
    static constexpr std::string_view DefaultFontPath = "Host/DejaVuSans-Bold";

    // True while the resource (a path with or without its extension) is on its way rather than
    // missing: a browser page fetches most assets while the game runs, and asks for one at once
    // when it is wanted. Always false where every asset is packaged.
    bool Arriving(std::string_view path) const;
    // The pixel size of an image ("Purro/Textures/<key>") that is on its way; false otherwise.
    bool ArrivingImage(std::string_view path, int& width, int& height) const;

    // Far above any packaged file; a larger one is damaged, and reading it could exhaust memory.
    static constexpr Sint64 MaxFileBytes = Sint64{64} << 20;
    // A texture side beyond any the game packages (its largest is 1558 px): refused before
    // decoding, since a huge PNG decodes to gigabytes.
    static constexpr int MaxTextureSide = 8192;

    // A packaged file by its exact relative name (with extension); null when absent (no log) or
    // when something other than a regular file stands there (logged), so a folder or a pipe in
    // place of an asset can neither block nor exhaust memory.
    RWopsPtr Open(std::string_view file) const;
    // The whole file, at most MaxFileBytes; none (logged) when larger or unreadable.
    std::optional<Bytes> ReadFile(std::string_view file) const;

private:
    std::string root_;
#ifndef __EMSCRIPTEN__
    // The packs found stale or damaged: passed over from then on, so that a texture restored
    // again after idling says so once. Shared by copies; asked from the decoding threads too.
    struct BadPacks {
        std::mutex lock;
        std::unordered_set<std::string> names;
    };
    std::shared_ptr<BadPacks> badPacks_ = std::make_shared<BadPacks>();
    bool PackPassedOver(const std::string& name) const;
#endif
};

}  // namespace Zorvello::Host
