#pragma once

// PurroArt: sprite keys to sprites. Loads each texture under "Purro/Textures/" once, cuts the
// whole texture, one cell of a 4 x 4 atlas or a rectangle from it, gives it the border the widget
// kit expects, and caches it for the run.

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

    // The renderer and resources every later load goes through. Attaching another renderer, or
    // Detach, drops every cached sprite (their textures belong to the old renderer).
    static void Attach(Host::Renderer& renderer, const Host::Resources& resources);
    static void Detach();

    // Frame -1 is the whole texture, 0..15 one atlas cell. Null (logged) for a missing texture.
    static Host::SpritePtr Get(const std::string& key, int frame = -1);
    static Host::SpritePtr Crop(const std::string& key, Area area);
    // Drops every cached cat sprite whose key is not kept, then unloads unused textures.
    static void ReleaseCatAtlases(const std::set<std::string>& keep);
    // Forgets one sprite wherever it is cached; nothing for none.
    static void Release(const Host::SpritePtr& sprite);

    // Filled by the widget kit's KitBorders before the first screen is built.
    static std::set<std::string, std::less<>> Pills;
    static std::map<std::string, Host::Border, std::less<>> Borders;

    static std::map<std::string, Host::SpritePtr, std::less<>> sprites;
    static std::map<std::string, std::array<Host::SpritePtr, AtlasFrames>, std::less<>> frames;

    // The border Get gives a sprite of this key cut from a texture this many pixels high.
    static Host::Border BorderFor(std::string_view key, int textureHeight);

    // Null before Attach.
    static Host::Renderer* RendererInUse();

private:
    static Host::TexturePtr Load(const std::string& key);
};

}  // namespace Zorvello
