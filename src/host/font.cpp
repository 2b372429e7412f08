/*
 * Keeps one font's bytes in memory and caches the SDL_ttf faces opened from them, keyed by pixel
 * size and synthetic boldness. FromBytes starts SDL_ttf when needed and tests the data by opening
 * size 16; that probe and HasGlyph use the same cache as AtSize.
 */
#include "host/font.h"

#include <algorithm>

#include "host/log.h"

namespace Zorvello::Host {
namespace {

// Texts scale smoothly (fitting, presses), so the sizes asked for can pile up; past this many
// open faces the cache starts over.
constexpr std::size_t MaxOpenSizes = 48;

}  // namespace

std::shared_ptr<Font> Font::Load(const Resources& resources, std::string_view path) {
    std::optional<Bytes> bytes = resources.ReadFont(path);
    if (!bytes) return nullptr;
    return FromBytes(std::move(*bytes), std::string(path));
}

std::shared_ptr<Font> Font::FromBytes(Bytes bytes, std::string name) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogError(std::string("Cannot start the font engine: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(std::move(bytes), std::move(name)));
    TTF_Font* probe = font->AtSize(16);
    if (!probe) return nullptr;
    const char* style = TTF_FontFaceStyleName(probe);
    font->boldFace_ = style && std::string_view(style).find("Bold") != std::string_view::npos;
    return font;
}

Font::~Font() {
    // The faces must close in this body: bytes_ is freed only after it, and SDL_ttf reads from
    // that memory until then.
    for (auto& [size, face] : sizes_) TTF_CloseFont(face);
}

TTF_Font* Font::Open(int pixels) const {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 hands the stream to SDL_ttf, which closes it on failure too.
    TTF_Font* face = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (!face) LogError("Cannot open font " + name_ + ": " + TTF_GetError());
    return face;
}

bool Font::HasGlyph(char32_t code) {
    TTF_Font* face = AtSize(16);
    return face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(code));
}

TTF_Font* Font::AtSize(int pixels, bool bold) {
    // AtSize(0, true) gives the key {1, true} on a regular face but {1, false} on a bold one,
    // which then shares its plain entry.
    const std::pair<int, bool> key{std::max(1, pixels), bold && !boldFace_};
    if (auto it = sizes_.find(key); it != sizes_.end()) return it->second;
    if (sizes_.size() >= MaxOpenSizes) {
        // A 49th distinct key closes all 48 open faces, so pointers handed out earlier become
        // invalid.
        for (auto& [size, face] : sizes_) TTF_CloseFont(face);
        sizes_.clear();
    }
    TTF_Font* face = Open(key.first);
    if (!face) return nullptr;
    if (key.second) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
    sizes_.emplace(key, face);
    return face;
}

}  // namespace Zorvello::Host
