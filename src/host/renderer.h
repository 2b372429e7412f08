// Draws textured and coloured geometry through SDL_Renderer: plain images, 9-slices and radial
// fills under any affine transform, with nested rectangular clips. One instance draws either
// into the window (accelerated) or into an offscreen surface (software, headless).
#pragma once

#include <algorithm>

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/geometry.h"
#include "host/resources.h"
#include "host/texture.h"

namespace Zorvello::Host {

class Renderer {
public:
    // Null (and a log line) when SDL refuses.
    static std::unique_ptr<Renderer> ForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<Renderer> Headless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* Sdl() const { return renderer_; }
    bool IsHeadless() const { return surface_ != nullptr; }
    // Drawable size in pixels.
    int Width() const;
    int Height() const;

    // A packaged texture ("Purro/Textures/<key>"), loaded once with linear filtering and kept
    // until UnloadUnused finds nobody else holding it. Null when absent.
    TexturePtr LoadTexture(const Resources& resources, std::string_view path);
    // A texture from pixels the program wrote: width * height RGBA bytes, rows top to bottom.
    TexturePtr CreateTexture(int width, int height, const std::uint8_t* rgba, std::string name);
    TexturePtr CreateTexture(SDL_Surface* surface, std::string name);
    // Frees the cached textures that nothing outside the cache references.
    void UnloadUnused();
    // Textures held by the cache; remembered failures are not counted.
    std::size_t CachedTextures() const {
        return static_cast<std::size_t>(
            std::count_if(cache_.begin(), cache_.end(), [](const auto& e) { return e.second; }));
    }

    void Clear(Color color);
    // `local` is a rectangle in the transform's local space; `uv` is in texture pixels.
    void FillRect(const Affine& transform, RectF local, Color color);
    void DrawImage(const Texture* texture, RectF uv, const Affine& transform, RectF local,
                   Color tint);
    // 9-slice: `uvBorder` in texture pixels, `localBorder` the same edges in local units.
    void DrawSliced(const Texture* texture, RectF uv, Border uvBorder, Border localBorder,
                    const Affine& transform, RectF local, Color tint);
    // The part `amount` (0..1) of a full turn, starting at the top, counter-clockwise. A null
    // texture fills with the colour alone.
    void DrawRadial(const Texture* texture, RectF uv, float amount, const Affine& transform,
                    RectF local, Color tint);

    // Clips in screen pixels; a pushed clip is intersected with the current one.
    void PushClip(RectF screen);
    void PopClip();
    // True when nothing of `screen` would survive the current clip.
    bool ClippedOut(RectF screen) const;
    bool ClipIsEmpty() const {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    }

    void Present();
    SurfacePtr ReadPixels();
    bool SaveScreenshot(const std::string& file);

    // With submission off, geometry is built but not handed to SDL, which lets a benchmark
    // measure the toolkit's own work apart from rasterization.
    void SetSubmit(bool submit) { submit_ = submit; }

private:
    // In a browser page (web_renderer.cpp) a texture whose file is still on its way stands in,
    // transparent and at its final size, and is filled once the file has come.
    struct Arriving {
        std::string path;
        TexturePtr texture;
        const Resources* resources;
    };
    TexturePtr StandIn(const Resources& resources, std::string_view path);
    void FillArrived();

    Renderer(SDL_Renderer* renderer, SDL_Surface* surface);
    void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, RectF uvNorm, SDL_Color color, bool turned);
    void Submit(const Texture* texture);
    void ApplyClip();

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned; only for the headless backend
    std::map<std::string, TexturePtr, std::less<>> cache_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool submit_ = true;
    std::vector<Arriving> arriving_;
    int arrivals_ = 0;  // the page's count of fetched files when FillArrived last looked
};

}  // namespace Zorvello::Host
