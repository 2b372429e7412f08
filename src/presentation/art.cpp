/*
 * Turns a sprite key into a sprite by looking in a cache, loading the texture on a miss, cutting a
 * rectangle from it and storing the result. Whole and cropped sprites share one cache, crops under
 * the key plus a suffix, while atlas cells sit in arrays of their own. A failed load is not
 * stored, so the next request tries again. The release methods drop entries from both caches,
 * after which a later request cuts a new sprite.
 */
#include "presentation/art.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "host/log.h"

namespace Zorvello {
namespace {

// Loaded sprites stand on their feet: centred, one eighth of their height above the bottom
// (the host's pivots count from the top).
constexpr Host::Vec2 FeetPivot{0.5f, 0.875f};
constexpr int AtlasCell = 256;

// substr shortens its count to what is left, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view s, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would otherwise wrap and substr
    // would throw.
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

PurroArt::PurroArt(Host::Renderer& renderer, const Host::Resources& resources)
    : renderer_(renderer), resources_(resources) {}

std::set<std::string> PurroArt::SpriteKeys() const {
    std::set<std::string> keys;
    for (const auto& [key, sprite] : sprites_) keys.insert(key);
    return keys;
}

Host::TexturePtr PurroArt::Load(const std::string& key) {
    Host::TexturePtr texture = renderer_.LoadTexture(resources_, std::string(Folder) + key);
    // Art a browser page is still fetching is not missing; it shows once it has come.
    if (!texture && !resources_.Arriving(std::string(Folder) + key))
        Host::LogError("Missing artwork: " + key);
    return texture;
}

// The first matching rule wins: button suffixes, then pills, then fixed borders, so a border set
// for a pill key has no effect.
Host::Border PurroArt::BorderFor(std::string_view key, int textureHeight) const {
    if (StartsWith(key, "ui/") && (EndsWith(key, "-normal") || EndsWith(key, "-pressed"))) {
        return {24, 22, 24, 22};
    }
    if (pills_.find(key) != pills_.end()) {
        // A texture 64 pixels high gets caps of 31.
        const float cap = static_cast<float>(textureHeight) / 2 - 1;
        return {cap, 0, cap, 0};
    }
    if (auto it = borders_.find(key); it != borders_.end()) return it->second;
    return {};
}

Host::SpritePtr PurroArt::Get(const std::string& key, int frame) {
    // An out-of-range frame returns null before anything is loaded or logged.
    if (frame < -1 || frame >= AtlasFrames) return nullptr;
    if (frame < 0) {
        if (auto it = sprites_.find(key); it != sprites_.end() && it->second) return it->second;
    } else if (auto it = frames_.find(key); it != frames_.end()) {
        // The array exists as soon as one cell has been cut, so an empty slot falls through to
        // loading.
        if (const Host::SpritePtr& cell = it->second[static_cast<std::size_t>(frame)]) return cell;
    }
    Host::TexturePtr texture = Load(key);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Host::Sprite>();
    sprite->border = BorderFor(key, texture->Height());
    sprite->pivot = FeetPivot;
    // Frame 6 lies in column 6 % 4 = 2 and row 6 / 4 = 1, so its cell starts at (512, 256).
    if (frame < 0) {
        sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                        static_cast<float>(texture->Height())};
    } else {
        // Cell 0 is the top-left square; cells run left to right, then top to bottom.
        sprite->rect = {static_cast<float>(frame % 4 * AtlasCell),
                        static_cast<float>(frame / 4 * AtlasCell), AtlasCell, AtlasCell};
    }
    // Moved last, because the border and the rectangle above still read the texture's size.
    sprite->texture = std::move(texture);
    if (frame < 0) {
        sprites_[key] = sprite;
    } else {
        frames_[key][static_cast<std::size_t>(frame)] = sprite;
    }
    return sprite;
}

Host::SpritePtr PurroArt::Crop(const std::string& key, Area area) {
    // The area is part of the key, so different rectangles of one texture are cached side by side.
    const std::string cacheKey = key + ":crop" + std::to_string(area.x) + "," +
                                 std::to_string(area.y) + "," + std::to_string(area.w) + "," +
                                 std::to_string(area.h);
    if (auto it = sprites_.find(cacheKey); it != sprites_.end() && it->second) return it->second;
    Host::TexturePtr texture = Load(key);
    if (!texture) return nullptr;
    auto sprite = std::make_shared<Host::Sprite>();
    // With a texture 512 high, an area at y 100 and 50 high starts 362 pixels from the top.
    const float top = static_cast<float>(texture->Height()) - area.y - area.h;
    sprite->rect = {area.x, top, area.w, area.h};
    sprite->pivot = {0.5f, 0.5f};
    sprite->texture = std::move(texture);
    sprites_[cacheKey] = sprite;
    return sprite;
}

void PurroArt::ReleaseCatAtlases(const std::set<std::string>& keep) {
    std::erase_if(sprites_, [&](const auto& entry) {
        const std::string& key = entry.first;
        // Cutting at the colon reduces a crop's key to its texture's key, so keeping an atlas also
        // keeps its crops. Without a colon the whole key is compared.
        return StartsWith(key, "cats/") && !keep.contains(key.substr(0, key.find(':')));
    });
    std::erase_if(frames_, [&](const auto& entry) {
        return StartsWith(entry.first, "cats/") && !keep.contains(entry.first);
    });
    // Runs after both erasures, since a cached sprite still holds its texture.
    renderer_.UnloadUnused();
}

void PurroArt::Release(const Host::SpritePtr& sprite) {
    if (!sprite) return;
    std::erase_if(sprites_, [&](const auto& entry) { return entry.second == sprite; });
    for (auto& [key, cells] : frames_) {
        for (Host::SpritePtr& cell : cells) {
            // Only the slot is emptied, so the atlas's other cells stay cached.
            if (cell == sprite) cell.reset();
        }
    }
}

}  // namespace Zorvello
