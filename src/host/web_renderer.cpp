// Textures in a browser page: most asset files arrive while the game runs (web/loader.js), so a
// texture asked for early stands in transparent, at the size the page lists for it, and is
// filled in place once its file has come. Everything holding it (sprites, built menus) then
// shows the image without asking again.
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "host/log.h"
#include "host/renderer.h"

namespace Zorvello::Host {
namespace {

EM_JS(int, purro_assets_arrived, (),
      { return Module.purroAssets ? Module.purroAssets.arrived : 0; });

}  // namespace

TexturePtr Renderer::StandIn(const Resources& resources, std::string_view path) {
    int width = 0, height = 0;
    if (!resources.ArrivingImage(path, width, height) || width <= 0 || height <= 0 ||
        width > Resources::MaxTextureSide || height > Resources::MaxTextureSide) {
        return nullptr;
    }
    const std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * height * 4, 0);
    TexturePtr texture = CreateTexture(width, height, clear.data(), std::string(path));
    if (!texture) return nullptr;
    cache_.emplace(std::string(path), texture);
    arriving_.push_back({std::string(path), texture, &resources});
    return texture;
}

void Renderer::FillArrived() {
    if (arriving_.empty()) return;
    const int arrivals = purro_assets_arrived();
    if (arrivals == arrivals_) return;
    arrivals_ = arrivals;
    std::erase_if(arriving_, [](const Arriving& a) {
        int width = 0, height = 0;
        if (a.resources->ArrivingImage(a.path, width, height)) return false;  // not yet
        SurfacePtr surface = a.resources->LoadImage(a.path);
        if (!surface) return true;  // the fetch failed; the page has said so
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!rgba || rgba->w != a.texture->Width() || rgba->h != a.texture->Height() ||
            SDL_UpdateTexture(a.texture->Sdl(), nullptr, rgba->pixels, rgba->pitch) != 0) {
            LogError("Cannot fill the texture " + a.path + " that has come: " + SDL_GetError());
        }
        return true;
    });
}

}  // namespace Zorvello::Host
