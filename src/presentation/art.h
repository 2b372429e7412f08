#pragma once

// PurroArt: sprite keys to sprites, for one renderer. Loads each texture under "Purro/Textures/"
// once, cuts the whole texture, one cell of a 4 x 4 atlas or a rectangle from it, gives it the
// border the widget kit expects, and caches it for as long as the object lives (the game owns
// one; its sprites' textures belong to the renderer, which outlives it).

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "host/renderer.h"
#include "host/resources.h"
#include "host/texture.h"

namespace Zorvello {

class PurroArt {
public:
    static constexpr int AtlasFrames = 16;
    static constexpr std::string_view Folder = "Purro/Textures/";

    // A sprite's rectangle in texture pixels from the texture's bottom-left corner, as the keys'
    // rules are written; the host counts from the top-left and Crop converts.
    struct Area {
        float x = 0, y = 0, w = 0, h = 0;
    };

    PurroArt(Host::Renderer& renderer, const Host::Resources& resources);
    PurroArt(const PurroArt&) = delete;
    PurroArt& operator=(const PurroArt&) = delete;

    // Frame -1 is the whole texture, 0..15 one atlas cell. Null (logged) for a missing texture.
    Host::SpritePtr Get(const std::string& key, int frame = -1);
    Host::SpritePtr Crop(const std::string& key, Area area);
    // Drops every cached cat sprite whose key is not kept, then unloads unused textures.
    void ReleaseCatAtlases(const std::set<std::string>& keep);
    // Forgets one sprite wherever it is cached; nothing for none.
    void Release(const Host::SpritePtr& sprite);

    // The two round sprites drawn in code rather than loaded, made once: a white disc for dots
    // and badges, and a ring that the countdown widget fills radially.
    Host::SpritePtr Circle();
    Host::SpritePtr Ring();

    // Keys cut as pills (caps of half the height) and keys with a fixed border; the widget kit
    // names its own before the first screen is built.
    void AddPill(std::string key) { pills_.insert(std::move(key)); }
    void SetBorder(std::string key, Host::Border border) { borders_[std::move(key)] = border; }
    // The border Get gives a sprite of this key cut from a texture this many pixels high.
    Host::Border BorderFor(std::string_view key, int textureHeight) const;

    // Whether the atlas cells or a whole sprite of this key are cached now.
    bool HasCells(std::string_view key) const { return frames_.find(key) != frames_.end(); }
    bool HasSprite(std::string_view key) const { return sprites_.find(key) != sprites_.end(); }
    // Every cached key of a whole or cropped sprite, in order.
    std::set<std::string> SpriteKeys() const;

    Host::Renderer& Renderer() { return renderer_; }

private:
    Host::TexturePtr Load(const std::string& key);

    Host::Renderer& renderer_;
    const Host::Resources& resources_;
    std::set<std::string, std::less<>> pills_;
    std::map<std::string, Host::Border, std::less<>> borders_;
    std::map<std::string, Host::SpritePtr, std::less<>> sprites_;
    std::map<std::string, std::array<Host::SpritePtr, AtlasFrames>, std::less<>> frames_;
    Host::SpritePtr circle_;
    Host::SpritePtr ring_;
};

}  // namespace Zorvello
