#include "host/renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/atlas.h"
#include "host/log.h"

namespace Zorvello::Host {
namespace {

// Turns a rectangle in texture pixels into fractions of the texture: x = 32 in a texture 128 wide
// becomes 0.25. Without a texture, as in FillRect, there is nothing to divide by and the result is
// all zero.
RectF Normalize(const Texture* texture, RectF uv) {
    if (!texture) return {0, 0, 0, 0};
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    return {uv.x / w, uv.y / h, uv.w / w, uv.h / h};
}

// Large packaged textures keep their pixels for pre-scaling; smaller ones are drawn as they are.
constexpr int KeptSide = 64;

}  // namespace

SDL_Color Renderer::ToSdl(Color c) {
    // Rounds half away from zero as lround does (in double, adding the half is exact), at a
    // fraction of its cost: four of these go with every draw.
    auto byte = [](float v) -> Uint8 {
        if (!(v > 0)) return 0;
        if (v >= 1) return 255;
        return static_cast<Uint8>(static_cast<double>(v * 255.0f) + 0.5);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

TexturePtr Renderer::Wrap(SDL_Texture* texture, std::string name) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Each texture receives graveyard_, the record through which the destructor announces that the
    // renderer is gone.
    return std::make_shared<Texture>(texture, w, h, std::move(name), graveyard_);
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
#ifndef __EMSCRIPTEN__
    // A few threads for decoding ahead, leaving a core to the frame; with a single core they
    // would only take turns with the frame that waits for them.
    const unsigned cores = DecodePool::UsableCores();
    pool_ = std::make_unique<DecodePool>(cores > 1 ? std::min(3u, cores - 1) : 0u);
    // A GPU breaks its batches where the texture changes: there small images share pages. SDL's
    // software renderer draws image by image, and the queue draws many of them itself. (A
    // browser page fills its stand-in textures in place.)
    if (!software_) atlas_ = std::make_unique<Atlas>(renderer_, graveyard_);
#endif
    vertices_.reserve(64);
    indices_.reserve(96);
}

std::unique_ptr<Renderer> Renderer::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer) {
        LogWarning(std::string("No accelerated renderer (") + SDL_GetError() +
                   "); using the software renderer");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        LogError(std::string("Cannot create a renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr));
}

std::unique_ptr<Renderer> Renderer::Headless(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TargetFormat);
    if (!surface) {
        LogError(std::string("Cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        LogError(std::string("Cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface));
}

Renderer::~Renderer() {
#ifndef __EMSCRIPTEN__
    ahead_.clear();
    pool_.reset();
#endif
    commands_.clear();
    graveyard_->holding = false;
    for (SDL_Texture* t : graveyard_->textures) SDL_DestroyTexture(t);
    graveyard_->textures.clear();
    scaled_.clear();
    mirrored_.clear();
    rendered_.clear();
    cache_.clear();
    atlas_.reset();
    SDL_DestroyRenderer(renderer_);
    graveyard_->rendererGone = true;
    if (surface_) SDL_FreeSurface(surface_);
}

int Renderer::Width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int Renderer::Height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

TexturePtr Renderer::LoadTexture(const Resources& resources, std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    TexturePtr texture;
#ifdef __EMSCRIPTEN__
    // In a browser a file may be on its way: a stand-in waits for it, and textures stay.
    SurfacePtr surface = resources.LoadImage(path);
    if (!surface) {
        if (TexturePtr standIn = StandIn(resources, path)) return standIn;
    }
    texture = surface ? Make(surface.get(), std::string(path), prescale_ ? KeptSide : 0) : nullptr;
#else
    // Only the header is read now: the image is decoded when it is first drawn (or copied), so
    // a start decodes what its first frame shows, and what nobody draws for a while gives its
    // pixels back (ReleaseIdle) to be decoded again when it is drawn again.
    int width = 0, height = 0;
    if (resources.ImageSize(path, width, height)) {
        texture = std::make_shared<Texture>(nullptr, width, height, std::string(path), graveyard_);
        const bool keep = prescale_ && width >= KeptSide && height >= KeptSide;
        // SDL's software renderer keeps its pixels where copies can be made from them; a GPU's
        // texture cannot be read, and its driver holds the pixels already. Either way a copy
        // wanted when they are not at hand is made from the file decoded again, rather than from
        // a second copy kept all along.
        texture->SetReread([resources, key = std::string(path)] { return Decode(resources, key); });
        if (keep) texture->MarkCopiable();
        texture->SetRestore([this, resources, key = std::string(path), keep](Texture& t) {
            Restore(t, resources, key, keep);
        });
        // Decoded ahead on the pool's threads while the start goes on, within a budget; not an
        // image with packed pixels, which the frame unpacks faster than a thread hands it over.
        if (pool_ && aheadBytes_ + texture->Bytes() <= AheadBudget &&
            !resources.HasPixelPack(path)) {
            auto job = pool_->Ahead([resources, key = std::string(path), width, height] {
                SurfacePtr surface(
                    SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, TargetFormat));
                // No log from here: a failure is decoded again, and logged, when drawn.
                if (surface && !resources.DecodeImage(key, width, height, surface->pixels,
                                                      surface->pitch, true))
                    surface.reset();
                return surface;
            });
            if (job) {
                ahead_.emplace(texture->Serial(), Ahead{std::move(job), frame_, texture->Bytes()});
                aheadBytes_ += texture->Bytes();
            }
        }
    }
#endif
    // A failure is remembered too (as null, which UnloadUnused keeps), so a missing or broken
    // image is read, decoded and logged once, not on every frame that asks for it.
    cache_.emplace(std::string(path), texture);
    return texture;
}

std::vector<std::uint8_t> Renderer::Decode(const Resources& resources, const std::string& path) {
    SurfacePtr image = resources.LoadImage(path);
    SurfacePtr rgba(image ? SDL_ConvertSurfaceFormat(image.get(), SDL_PIXELFORMAT_RGBA32, 0)
                          : nullptr);
    std::vector<std::uint8_t> pixels;
    if (!rgba || SDL_MUSTLOCK(rgba.get())) return pixels;
    pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    return pixels;
}

void Renderer::Restore(Texture& texture, const Resources& resources, const std::string& path,
                       bool keep) {
    SurfacePtr surface;
#ifndef __EMSCRIPTEN__
    if (auto it = ahead_.find(texture.Serial()); it != ahead_.end()) {
        surface = pool_->Take(it->second.job);
        aheadBytes_ -= it->second.bytes;
        ahead_.erase(it);
    }
    // SDL's software renderer draws from the texture's own pixels: an image not decoded ahead
    // is decoded straight into them.
    if (!surface && software_) {
        void* direct = nullptr;
        int pitch = 0;
        SDL_Texture* sdl =
            Streaming(texture.Width(), texture.Height(), nullptr, 0, direct, pitch);
        if (!sdl) {
            LogError("Cannot create texture " + path + ": " + SDL_GetError());
            texture.GiveUp();
            return;
        }
        if (!resources.DecodeImage(path, texture.Width(), texture.Height(), direct, pitch)) {
            SDL_DestroyTexture(sdl);
            texture.GiveUp();
            return;
        }
        Attach(texture, sdl, direct, pitch, keep, direct, pitch);
        return;
    }
#endif
    if (!surface) surface = resources.LoadImage(path);
    if (surface && software_ && surface->format->format != TargetFormat)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), TargetFormat, 0));
    if (!surface || surface->w != texture.Width() || surface->h != texture.Height() ||
        SDL_MUSTLOCK(surface.get())) {
        LogError("Cannot draw " + path + ": its image does not decode as its header says");
        texture.GiveUp();
        return;
    }
    void* direct = nullptr;
    int pitch = 0;
    SDL_Texture* sdl = atlas_ && atlas_->Place(texture, surface.get()) ? texture.Sdl()
                       : software_ ? Streaming(surface->w, surface->h, surface->pixels,
                                               surface->pitch, direct, pitch)
                                   : SDL_CreateTextureFromSurface(renderer_, surface.get());
    if (!sdl) {
        LogError("Cannot create texture " + path + ": " + SDL_GetError());
        texture.GiveUp();
        return;
    }
    // Which pixels are opaque and which show, learnt at the first decoding from the alpha bytes,
    // the fourth of each pixel in both these layouts. No pixels are kept: copies read the
    // software renderer's own, or the file decoded again.
    const Uint32 format = surface->format->format;
    const bool asIs = format == SDL_PIXELFORMAT_RGBA32 || format == SDL_PIXELFORMAT_ARGB8888;
    SurfacePtr rgba;
    if (!asIs && !texture.HasContent())
        rgba.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const SDL_Surface* content = asIs ? surface.get() : rgba.get();
    const bool readable = content && !SDL_MUSTLOCK(content);
    Attach(texture, sdl, direct, pitch, keep, readable ? content->pixels : nullptr,
           readable ? content->pitch : 0);
}

void Renderer::Attach(Texture& texture, SDL_Texture* sdl, const void* direct, int pitch,
                      bool keep, const void* content, int contentPitch) {
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
    texture.Reattach(sdl, direct, pitch);
    if (!texture.HasContent() && content)
        texture.SetContent(static_cast<const std::uint8_t*>(content), contentPitch, keep);
}

void Renderer::ReleaseIdle() {
#ifndef __EMSCRIPTEN__
    // Decoded ahead but not drawn since: not wanted soon after all.
    std::erase_if(ahead_, [this](const auto& entry) {
        if (entry.second.askedAt + IdleFrames >= frame_) return false;
        pool_->Cancel(entry.second.job);
        aheadBytes_ -= entry.second.bytes;
        return true;
    });
    for (const auto& [path, texture] : cache_) {
        if (texture && !texture->Released() && texture->DrawnAt() + IdleFrames < frame_)
            texture->Release();
    }
#endif
}

TexturePtr Renderer::CreateTexture(SDL_Surface* surface, std::string name) {
    // The program's own images (text lines) keep their pixels for tinted copies.
    return Make(surface, std::move(name), software_ && prescale_ ? 1 : 0);
}

TexturePtr Renderer::Make(SDL_Surface* surface, std::string name, int keptSide) {
    // SDL's software renderer blends a texture on its quick path only when it has the target's
    // own layout; any other goes pixel by pixel through a generic routine.
    SurfacePtr converted;
    if (software_ && surface->format->format != TargetFormat) {
        converted.reset(SDL_ConvertSurfaceFormat(surface, TargetFormat, 0));
        if (converted) surface = converted.get();
    }
    if (software_ && !SDL_MUSTLOCK(surface) && surface->format->format == TargetFormat) {
        TexturePtr texture = Upload(surface->w, surface->h, surface->pixels, surface->pitch, name);
        if (!texture) return nullptr;
        SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
        if (rgba && !SDL_MUSTLOCK(rgba.get())) {
            const bool keep = keptSide > 0 && rgba->w >= keptSide && rgba->h >= keptSide;
            texture->SetContent(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, keep);
        }
        return texture;
    }
    TexturePtr texture = atlas_ ? atlas_->Make(surface, name) : nullptr;
    if (!texture) {
        SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!sdl) {
            LogError("Cannot create texture " + name + ": " + SDL_GetError());
            return nullptr;
        }
        texture = Wrap(sdl, std::move(name));
    }
    // Which pixels are opaque, so that the queue knows what this texture covers.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba && !SDL_MUSTLOCK(rgba.get())) {
        const bool keep = keptSide > 0 && rgba->w >= keptSide && rgba->h >= keptSide;
        texture->SetContent(static_cast<const std::uint8_t*>(rgba->pixels), rgba->pitch, keep);
    }
    return texture;
}

TexturePtr Renderer::CreateTexture(int width, int height, const std::uint8_t* rgba,
                                   std::string name) {
    TexturePtr made;
    if (software_) {
        std::vector<std::uint8_t> ordered(static_cast<std::size_t>(width) * height * 4);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, TargetFormat,
                          ordered.data(), width * 4);
        made = Upload(width, height, ordered.data(), width * 4, name);
    } else if (atlas_ && (made = atlas_->Make(width, height, rgba, name))) {
        // on a shared page
    } else {
        SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture || SDL_UpdateTexture(texture, nullptr, rgba, width * 4) != 0) {
            LogError("Cannot create texture " + name + ": " + SDL_GetError());
            if (texture) SDL_DestroyTexture(texture);
            return nullptr;
        }
        made = Wrap(texture, std::move(name));
    }
    if (made) made->SetContent(rgba, width * 4, false);
    return made;
}

TexturePtr Renderer::Upload(int width, int height, const void* pixels, int pitch,
                            const std::string& name) {
    void* direct = nullptr;
    int directPitch = 0;
    SDL_Texture* texture = Streaming(width, height, pixels, pitch, direct, directPitch);
    if (!texture) {
        LogError("Cannot create texture " + name + ": " + SDL_GetError());
        return nullptr;
    }
    TexturePtr made = Wrap(texture, name);
    made->SetDirect(direct, directPitch);
    return made;
}

SDL_Texture* Renderer::Streaming(int width, int height, const void* pixels, int pitch,
                                 void*& direct, int& directPitch) {
    // A streaming texture of SDL's software renderer is a surface whose pixels stay where they
    // are; the renderer reads them to draw images at their own size itself (blit.h).
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, TargetFormat, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture || SDL_LockTexture(texture, nullptr, &direct, &directPitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    for (int y = 0; pixels && y < height; ++y) {
        std::memcpy(static_cast<std::uint8_t*>(direct) + static_cast<std::size_t>(y) * directPitch,
                    static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockTexture(texture);
    return texture;
}

void Renderer::UnloadUnused() {
    // A count of 1 means that only cache_ still holds the texture, so erasing the entry drops the
    // last reference.
    std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

// Only appends geometry; the caller must follow with Submit. Indices are offset by the vertices
// already present, so several quads, such as the slices of a panel, can share one batch.
void Renderer::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, RectF uv, SDL_Color color, bool turned) {
    // p0 top-left, p1 top-right, p2 bottom-right, p3 bottom-left.
    const int base = static_cast<int>(vertices_.size());
    const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.w, v1 = uv.y + uv.h;
    vertices_.push_back({{p0.x, p0.y}, color, {u0, v0}});
    vertices_.push_back({{p1.x, p1.y}, color, {u1, v0}});
    vertices_.push_back({{p2.x, p2.y}, color, {u1, v1}});
    vertices_.push_back({{p3.x, p3.y}, color, {u0, v1}});
    if (!turned) {
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        return;
    }
    // SDL 2.26's software renderer draws any two triangles that form an axis-aligned rectangle
    // as a plain copy and loses a quarter turn combined with a mirror; four triangles around
    // the centre never look like such a pair.
    const Vec2 m = (p0 + p2) * 0.5f;
    // The centre is vertex base + 4, with the middle of the texture rectangle as its coordinates,
    // so each of the four triangles samples what the two-triangle form would.
    vertices_.push_back({{m.x, m.y}, color, {(u0 + u1) * 0.5f, (v0 + v1) * 0.5f}});
    for (int i : {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4}) indices_.push_back(base + i);
}

void Renderer::FillRect(const Affine& xf, RectF r, Color color) {
    DrawImage(nullptr, {}, xf, r, color);
}

void Renderer::DrawImage(const Texture* texture, RectF uv, const Affine& xf, RectF r, Color tint) {
    if (tint.a <= 0 || ClipIsEmpty()) return;
    if (texture) texture->LearnContent();
    const Vec2 p0 = xf.Apply({r.x, r.y}), p1 = xf.Apply({r.x + r.w, r.y});
    const Vec2 p2 = xf.Apply({r.x + r.w, r.y + r.h}), p3 = xf.Apply({r.x, r.y + r.h});
    const RectF n = Normalize(texture, uv);
    const SDL_Color color = ToSdl(tint);
    const bool turned = xf.HasRotationOrShear();
    if (texture && prescale_ && submit_ && !turned &&
        (Prescaled(texture, n, p0, p1, p2, p3, color) ||
         (software_ && (Tinted(texture, n, p0, p1, p2, p3, color) ||
                        Mirrored(texture, n, p0, p1, p2, p3, color)))))
        return;
    Quad(p0, p1, p2, p3, n, color, turned);
    if (!turned && submit_) NoteCover(texture, n, p0, p2, color);
    Submit(texture);
}

void Renderer::DrawSliced(const Texture* texture, RectF uv, Border ub, Border lb, const Affine& xf,
                          RectF r, Color tint) {
    if (tint.a <= 0 || ClipIsEmpty()) return;
    if (texture) texture->LearnContent();
    const float xs[4] = {r.x, r.x + lb.left, r.x + r.w - lb.right, r.x + r.w};
    const float ys[4] = {r.y, r.y + lb.top, r.y + r.h - lb.bottom, r.y + r.h};
    // Linear filtering at a cut would blend the border's last texel into the stretched middle;
    // the middle's coordinates start half a texel inside instead.
    const float inL = ub.left > 0 ? 0.5f : 0, inR = ub.right > 0 ? 0.5f : 0;
    const float inT = ub.top > 0 ? 0.5f : 0, inB = ub.bottom > 0 ? 0.5f : 0;
    const float us[3][2] = {{uv.x, uv.x + ub.left},
                            {uv.x + ub.left + inL, uv.x + uv.w - ub.right - inR},
                            {uv.x + uv.w - ub.right, uv.x + uv.w}};
    const float vs[3][2] = {{uv.y, uv.y + ub.top},
                            {uv.y + ub.top + inT, uv.y + uv.h - ub.bottom - inB},
                            {uv.y + uv.h - ub.bottom, uv.y + uv.h}};
    // Unturned slices meet on whole pixels: the software renderer draws such quads as pixel
    // rectangles, and fractional edges would leave a gap between neighbours.
    const bool snap = !xf.HasRotationOrShear();
    Vec2 grid[4][4];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            grid[j][i] = xf.Apply({xs[i], ys[j]});
            if (snap) grid[j][i] = {std::round(grid[j][i].x), std::round(grid[j][i].y)};
        }
    }
    const SDL_Color color = ToSdl(tint);
    SDL_Rect covers[3][3] = {};
    bool part[3][3] = {};
    for (int j = 0; j < 3; ++j) {
        if (ys[j + 1] - ys[j] <= 0) continue;
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0) continue;
            const RectF cell{us[i][0], vs[j][0], us[i][1] - us[i][0], vs[j][1] - vs[j][0]};
            Quad(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i],
                 Normalize(texture, cell), color, !snap);
            // An edge's slice covers what is opaque of it from the middle's side on.
            const Side inward = j == 1 && i == 0   ? Side::Right
                                : j == 1 && i == 2 ? Side::Left
                                : i == 1 && j == 0 ? Side::Bottom
                                : i == 1 && j == 2 ? Side::Top
                                                   : Side::None;
            if (snap && submit_)
                covers[j][i] = CoverOf(texture, Normalize(texture, cell), grid[j][i],
                                       grid[j + 1][i + 1], color, inward, &part[j][i]);
        }
    }
    // The slices meet on whole pixels, so opaque neighbours cover their union: a panel's middle
    // row of slices covers it from edge to edge, not only its middle.
    for (int j0 = 0; j0 < 3; ++j0) {
        for (int j1 = j0; j1 < 3; ++j1) {
            for (int i0 = 0; i0 < 3; ++i0) {
                for (int i1 = i0; i1 < 3; ++i1) {
                    SDL_Rect block = covers[j0][i0];
                    long area = 0;
                    bool whole = true, rim = false;
                    for (int j = j0; j <= j1 && whole; ++j) {
                        for (int i = i0; i <= i1 && whole; ++i) {
                            const SDL_Rect& c = covers[j][i];
                            whole = c.w > 0 && c.h > 0;
                            rim = rim || part[j][i];
                            area += static_cast<long>(c.w) * c.h;
                            SDL_UnionRect(&block, &c, &block);
                        }
                    }
                    if (whole && area == static_cast<long>(block.w) * block.h)
                        NoteCover(block, rim);
                }
            }
        }
    }
    Submit(texture);
}

// Draws the part of an image swept counter-clockwise from the top, as a fan of triangles around
// its centre. An amount of 1 or more is the whole image and takes the DrawImage path; 0 or less
// draws nothing.
void Renderer::DrawRadial(const Texture* texture, RectF uv, float amount, const Affine& xf, RectF r,
                          Color tint) {
    if (amount >= 1) return DrawImage(texture, uv, xf, r, tint);
    if (amount <= 0 || tint.a <= 0 || ClipIsEmpty()) return;
    const RectF n = Normalize(texture, uv);
    const SDL_Color color = ToSdl(tint);
    // Points are taken in a square from -1 to 1 and mapped onto both the rectangle and the UVs.
    auto vertex = [&](float sx, float sy) {
        const float fx = (sx + 1) * 0.5f, fy = (sy + 1) * 0.5f;
        const Vec2 p = xf.Apply({r.x + fx * r.w, r.y + fy * r.h});
        vertices_.push_back({{p.x, p.y}, color, {n.x + fx * n.w, n.y + fy * n.h}});
    };
    // The ray at `degrees` from the top, turning counter-clockwise, meets the square's edge.
    auto edge = [&](double degrees) {
        const double rad = degrees * 3.14159265358979323846 / 180.0;
        const double dx = -std::sin(rad), dy = -std::cos(rad);
        // Dividing by the larger component stretches the ray to the square's edge: at 45 degrees
        // both are about 0.707 in size, so it lands on the top-left corner (-1, -1). The larger
        // one is never near zero.
        const double t = 1.0 / std::max(std::fabs(dx), std::fabs(dy));
        vertex(static_cast<float>(dx * t), static_cast<float>(dy * t));
    };
    const double end = 360.0 * amount;
    vertex(0, 0);
    edge(0);
    // Without a vertex at each corner passed, a triangle would cut straight across it. For amount
    // 0.25 the end is 90, so the rim has points at 0, 45 and 90 degrees and the fan two triangles.
    // The strict comparison avoids doubling a corner where the sweep ends.
    for (double corner : {45.0, 135.0, 225.0, 315.0}) {
        if (corner < end) edge(corner);
    }
    edge(end);
    const int count = static_cast<int>(vertices_.size());
    for (int i = 1; i + 1 < count; ++i) {
        // Index 0 must be the centre vertex, so the fan relies on vertices_ being empty on entry;
        // unlike Quad, it adds no base offset.
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    Submit(texture);
}

void Renderer::PushClip(RectF s) {
    // The edges are rounded rather than the size, so two areas that meet at 10.4 both get their
    // shared edge at 10, without a gap or overlap.
    const int x0 = static_cast<int>(std::lround(s.x)), y0 = static_cast<int>(std::lround(s.y));
    const int x1 = static_cast<int>(std::lround(s.x + s.w));
    const int y1 = static_cast<int>(std::lround(s.y + s.h));
    SDL_Rect next{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clips_.empty()) {
        SDL_Rect cut{0, 0, 0, 0};
        // Areas that do not meet give an empty clip, which is still pushed so that each PushClip
        // keeps its matching PopClip. Clips nested inside it stay empty too.
        if (!SDL_IntersectRect(&clips_.back(), &next, &cut)) cut = {0, 0, 0, 0};
        next = cut;
    }
    clips_.push_back(next);
}

bool Renderer::ClippedOut(RectF s) const {
    if (clips_.empty()) return false;
    // Testing the top entry is enough because PushClip has already cut it by the outer ones. An
    // area that only touches the clip's edge counts as outside.
    const SDL_Rect& c = clips_.back();
    return s.x >= static_cast<float>(c.x + c.w) || s.y >= static_cast<float>(c.y + c.h) ||
           s.x + s.w <= static_cast<float>(c.x) || s.y + s.h <= static_cast<float>(c.y);
}

void Renderer::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

void Renderer::Present() {
    EndFrame();
    // A frame drawn in part and unchanged in part (its pixels read halfway) is presented.
    presented_ = drewThisFrame_ || !lastStats_.unchanged;
    drewThisFrame_ = false;
    if (presented_) SDL_RenderPresent(renderer_);
#ifdef __EMSCRIPTEN__
    FillArrived();
#endif
}

SurfacePtr Renderer::ReadPixels() {
    const int w = Width(), h = Height();
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!shot) return nullptr;
    // A window's picture is gone once presented; the headless target keeps it.
    if (!surface_) Invalidate();
    Flush();  // leaves no clip set
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                         shot->pitch) == 0;
    if (!ok) {
        LogError(std::string("Cannot read the screen's pixels: ") + SDL_GetError());
        return nullptr;
    }
    return shot;
}

bool Renderer::SaveScreenshot(const std::string& file) {
    SurfacePtr shot = ReadPixels();
    if (!shot || IMG_SavePNG(shot.get(), file.c_str()) != 0) {
        LogError("Cannot write screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    // Logged only once the PNG has been written, so the line marks a finished file.
    LogInfo("PURRO_SHOT " + file);
    return true;
}

}  // namespace Zorvello::Host
