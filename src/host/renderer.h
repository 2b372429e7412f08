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
#include <unordered_map>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "host/decode_pool.h"
#endif
#include "host/geometry.h"
#include "host/resources.h"
#include "host/texture.h"

namespace Zorvello::Host {

class Atlas;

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
    // A packaged texture not drawn for this many frames gives its pixels back (checked every
    // 60 frames); it is decoded again when it is drawn again.
    static constexpr std::uint64_t IdleFrames = 120;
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
    bool HasClip() const { return !clips_.empty(); }
    // True when nothing of `screen` would survive the current clip.
    bool ClippedOut(RectF screen) const;
    bool ClipIsEmpty() const {
        return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
    }

    // Draws wait in a queue until the frame is presented (or its pixels are read): then a draw
    // that an opaque one after it covers is left out or cut to the parts that show, and a draw
    // that repeats the one just before it is made once. The picture is the same. A frame whose
    // draws are those of the frame before, to the bit, is neither drawn nor presented: the
    // target still holds it (see Presented).
    void Present();
    // Whether the last Present handed a new picture to the screen.
    bool Presented() const { return presented_; }
    // The next frame is drawn and presented whatever it holds: the window was exposed or
    // resized, or a texture's pixels changed in place (a video's).
    void Invalidate() { invalid_ = true; }
    SurfacePtr ReadPixels();
    bool SaveScreenshot(const std::string& file);
    // Hands the queued draws to SDL now.
    void Flush();

    // With submission off, geometry is built but not handed to SDL, which lets a benchmark
    // measure the toolkit's own work apart from rasterization.
    void SetSubmit(bool submit) {
        Flush();
        submit_ = submit;
    }
    // A texture that is drawn smaller than it is, at the same size for some frames running, is
    // scaled once with an area filter to the pixels it covers and drawn from that copy, 1:1.
    // With SDL's software renderer, a turned image or a 9-slice drawn the same way for some
    // frames running (whole-pixel moves aside) is rendered once into a copy drawn 1:1 after.
    // On by default (not in a browser, whose GPU scales for free).
    void SetPrescale(bool prescale) { prescale_ = prescale; }

    // The renderer's copies (pre-scaled, tinted, mirrored, rendered) are kept within this many
    // bytes (32 MB unless set), those drawn longest ago dropped first; checked every 10 frames.
    void SetCopyBudget(std::size_t bytes) { copyBudget_ = bytes; }
    std::size_t CopyBytes() const { return copyBytes_; }

    // What the last presented frame did with its draws.
    struct FrameStats {
        int queued = 0;     // draws asked for (clears included)
        int drawn = 0;      // handed to SDL
        int covered = 0;    // left out: nothing of them would show
        int repeated = 0;   // left out: the same as the draw before
        int cut = 0;        // clipped to the part that shows
        int prescaled = 0;  // drawn from a pre-scaled copy
        int rendered = 0;   // drawn from a copy rendered once
        int mirrored = 0;   // drawn from a mirrored copy
        int tinted = 0;     // drawn from a copy with its tint applied
        int stretched = 0;  // stretched to another size by the queue itself, as SDL would
        int turned = 0;     // turned images rasterized by the queue itself, as SDL would
        // What SDL was handed: its draw calls, the calls that drew from another texture than
        // the call before (what a GPU renderer's batches break on) and the pixels the calls may
        // change, each call's extent cut to its clip.
        int calls = 0;
        int switches = 0;
        long pixels = 0;
        int unchanged = 0;  // 1 when the frame was the one before: nothing drawn or presented
        // Sums frames' figures, for their mean over a stretch of frames.
        FrameStats& operator+=(const FrameStats& f) {
            queued += f.queued;
            drawn += f.drawn;
            covered += f.covered;
            repeated += f.repeated;
            cut += f.cut;
            prescaled += f.prescaled;
            rendered += f.rendered;
            mirrored += f.mirrored;
            tinted += f.tinted;
            stretched += f.stretched;
            turned += f.turned;
            calls += f.calls;
            switches += f.switches;
            pixels += f.pixels;
            unchanged += f.unchanged;
            return *this;
        }
    };
    const FrameStats& LastFrame() const { return lastStats_; }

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
    static SDL_Color ToSdl(Color c);
    TexturePtr Wrap(SDL_Texture* texture, std::string name);
    // Keeps the pixels of a texture at least `keptSide` pixels wide and high (0: never).
    TexturePtr Make(SDL_Surface* surface, std::string name, int keptSide);
    // A streaming texture of the software renderer from pixels in its layout (none: to be
    // written at `direct`), with its pixels at hand for drawing it directly.
    TexturePtr Upload(int width, int height, const void* pixels, int pitch,
                      const std::string& name);
    // The SDL texture for it, its pixels' place and pitch returned; null on failure.
    SDL_Texture* Streaming(int width, int height, const void* pixels, int pitch, void*& direct,
                           int& directPitch);
    // Makes a packaged texture not yet decoded, or released, from its file; `keep`: copies may
    // be made of it.
    void Restore(Texture& texture, const Resources& resources, const std::string& path,
                 bool keep);
    // Gives a restored texture its SDL texture and `direct` pixels (null but with the software
    // renderer); learns its content from `content` (ARGB8888 or RGBA, rows `contentPitch` bytes
    // apart) at its first decoding.
    void Attach(Texture& texture, SDL_Texture* sdl, const void* direct, int pitch, bool keep,
                const void* content, int contentPitch);
    // A packaged image's pixels as straight RGBA; empty when it cannot be read.
    static std::vector<std::uint8_t> Decode(const Resources& resources, const std::string& path);
    // Releases the packaged textures not handed to SDL for IdleFrames (those drawn only from
    // their copies, or not at all).
    void ReleaseIdle();
    void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, RectF uvNorm, SDL_Color color, bool turned);
    // Queues the geometry built since the last submission (draw_queue.cpp).
    void Submit(const Texture* texture);
    // Remembers an axis-aligned quad that paints over its pixels opaquely.
    void NoteCover(const Texture* texture, RectF uvNorm, Vec2 topLeft, Vec2 bottomRight,
                   SDL_Color color);
    // Keeps `cover` (screen pixels, cut to the clip) when it is the largest of the draw's
    // covers, or one of its two largest rims (covers that take in a part of a slice).
    void NoteCover(SDL_Rect cover, bool rim = false);
    // The pixels an axis-aligned quad paints over opaquely; empty when none are known to. With
    // a side, a quad that is not opaque throughout covers the part of it that is, from that
    // side on (a panel's rim: opaque up to its outline, see-through past it), and says so in
    // `part`.
    enum class Side { None, Left, Right, Top, Bottom };
    static SDL_Rect CoverOf(const Texture* texture, RectF uvNorm, Vec2 topLeft, Vec2 bottomRight,
                            SDL_Color color, Side from = Side::None, bool* part = nullptr);
    // Draws the quad from a pre-scaled copy of the texture when that pays; false otherwise.
    bool Prescaled(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                   SDL_Color color);
    // Draws a mirrored quad unmirrored from a mirrored copy of the whole texture, which SDL's
    // software renderer stretches on its quick path rather than through its rotation code;
    // false when the texture's pixels are not kept or the quad is not mirrored.
    bool Mirrored(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                  SDL_Color color);
    // Draws a tinted image at its own size from a copy with the tint applied, which SDL's
    // software renderer blends on its quick path rather than modulating pixel by pixel; false
    // when the texture's pixels are not kept, the draw is not such a one or not yet steady.
    bool Tinted(const Texture* texture, RectF uvNorm, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3,
                SDL_Color color);
    void EndFrame();
    // The pixels to make copies of `texture` from: its own, or those decoded again (kept within
    // DecodedBudget, those used longest ago dropped first, and for IdleFrames after their last
    // use); empty when they cannot be had.
    PixelView SourcePixels(const Texture& texture);
    // Drops the copies drawn longest ago until all of them fit in the budget.
    void KeepCopiesInBudget();
    struct Decoded {
        std::vector<std::uint8_t> rgba;
        std::uint64_t usedAt;
    };
    std::unordered_map<std::uint64_t, Decoded> decoded_;  // by texture serial
#ifndef __EMSCRIPTEN__
    // Packaged images being decoded ahead, by texture serial, with the frame they were asked
    // for on; at most AheadBudget bytes of them. (A browser page fetches and decodes its own.)
    struct Ahead {
        std::shared_ptr<DecodePool::Job> job;
        std::uint64_t askedAt;
        std::size_t bytes;
    };
    std::unordered_map<std::uint64_t, Ahead> ahead_;
    std::size_t aheadBytes_ = 0;
    static constexpr std::size_t AheadBudget = 48u << 20;
    std::unique_ptr<DecodePool> pool_;
#endif
    std::size_t copyBytes_ = 0;
    static constexpr std::size_t DecodedBudget = 16u << 20;
    std::size_t copyBudget_ = 32u << 20;
    struct Sighting {
        std::uint64_t first, last;  // the frames a draw was first and last seen, running
        std::uint64_t count = 1;    // the frames it was seen on since `first`
    };
    // True once a draw has been seen the last SteadyFrames frames running (`recurring`: on more
    // than SteadyFrames frames, none more than RecurringGap frames apart) and this frame may
    // still make a copy (which it then counts).
    bool Steady(Sighting& seen, bool fresh, bool recurring = false);
    // When the geometry built since the last submission is slow for SDL's software renderer
    // and has repeated, unchanged but for a whole-pixel shift, for some frames running: replaces
    // it with one quad of a copy rendered once and returns that copy; null otherwise.
    const Texture* Rendered(const Texture* texture);
    // `untinted`: with the vertices' colours left out.
    TexturePtr RenderCopy(const Texture* texture, int ox, int oy, int w, int h, bool untinted);
    // True when the geometry built since the last submission is one upright quad that SDL
    // copies at the texture's own size.
    bool OneToOne(const Texture* texture) const;
    // For such a quad, the screen pixels its texels that are not fully transparent land on.
    SDL_Rect ShownPart(const Texture& texture) const;
    // For an upright quad drawn at another size (or mirrored), the screen pixels that its texels
    // that are not fully transparent may change; a rectangle holding the screen otherwise.
    SDL_Rect StretchedShownPart(const Texture& texture) const;

    struct Command {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;  // the texture's
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};   // the clip it was drawn under
        SDL_Rect reach{0, 0, 0, 0};  // every pixel it may change
        SDL_Rect cover{0, 0, 0, 0};  // pixels it paints over opaquely; empty when none
        SDL_Rect shows{0, 0, 0, 0};  // within `reach`, the pixels it may change that show
        SDL_Rect rims[2] = {};       // pixels parts of its slices paint over opaquely
        bool clear = false;          // a clear of the whole target in `color`
        bool opaqueFill = false;     // an untextured opaque rectangle, `fill`
        SDL_FRect fill{0, 0, 0, 0};
        SDL_Color color{0, 0, 0, 0};
        bool exact = false;  // SDL draws it pixel for pixel: a fill, or an image at its size
        bool skip = false;
        bool cut = false;  // drawn once per piece, clipped to it
        bool trimmed = false;  // `reach` leaves out a margin of the image's transparent texels
        // An image the queue draws itself, its source rectangle and where its corner lands; null
        // for SDL's draws. At its own size (BlitShown), `stretched` to `to` (BlitStretched)
        // under the tint `color`, or turned.
        std::shared_ptr<const Texture> direct;
        SDL_Rect source{0, 0, 0, 0};
        SDL_Point at{0, 0};
        bool stretched = false;
        SDL_Rect to{0, 0, 0, 0};
        bool triangles = false;  // its geometry, rasterized as SDL would (BlitTriangles)
        int firstPiece = 0, pieceCount = 0;
    };
    struct ScaledKey {
        const Texture* texture;
        int x, y, w, h;     // the source rectangle
        int width, height;  // the size drawn
        bool flipX, flipY;
        std::uint32_t tint = 0xffffffff;  // applied to the copy's pixels: r, g, b, a bytes
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledHash {
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, k.flipX * 2 + k.flipY})
                h = h * 1000003u ^ static_cast<std::size_t>(v);
            h = h * 1000003u ^ k.tint;
            return h;
        }
    };
    struct Scaled {
        std::weak_ptr<const Texture> source;
        TexturePtr texture;
        std::uint64_t usedAt = 0;
    };
    using Copies = std::unordered_map<ScaledKey, Scaled, ScaledHash>;
    // The copy kept in `copies` under `key`, made once the draw has been steady from the RGBA
    // pixels `fill` returns (w x h); the map's end while it is not yet, or when making it failed.
    template <class Fill>
    Copies::iterator SteadyCopy(Copies& copies, const ScaledKey& key, const Texture* texture, int w,
                                int h, const char* suffix, Fill fill);
    // Draws a copy at its own size into `d`.
    void DrawCopy(const Texture* copy, const SDL_Rect& d, SDL_Color color);
    // The layout of the headless target, which the software renderer's textures share.
    static constexpr Uint32 TargetFormat = SDL_PIXELFORMAT_ARGB8888;
    static constexpr std::size_t MaxOccluders = 16;
    static constexpr int MaxPieces = 4;
    // An image's opaque middle is stored without blending from this many pixels on: below, the
    // extra draws for its rim cost more than the blending saves.
    static constexpr long MinSolidArea = 2048;
    static constexpr int MaxCopiesPerFrame = 24;
    static constexpr std::uint64_t SteadyFrames = 6;
    static constexpr std::uint64_t RecurringGap = 30;

    SDL_Renderer* renderer_;
    SDL_Surface* surface_;  // owned; only for the headless backend
    std::map<std::string, TexturePtr, std::less<>> cache_;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    bool submit_ = true;
#ifdef __EMSCRIPTEN__
    bool prescale_ = false;
#else
    bool prescale_ = true;
#endif
    std::shared_ptr<TextureGraveyard> graveyard_ = std::make_shared<TextureGraveyard>();
    std::unique_ptr<Atlas> atlas_;  // GPU renderers only
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> queuedVertices_;
    std::vector<int> queuedIndices_;
    // True when the draws that show are those drawn last, to the bit (after the queue has left
    // out what is covered); remembers them otherwise.
    bool SameAsDrawn();
    // Empties the queue once its draws are done with, and frees the textures it held on to.
    void ForgetQueued();
    std::vector<std::uint8_t> signature_, drawnSignature_;
    bool invalid_ = true;
    bool drewThisFrame_ = false;
    bool presented_ = false;
    std::vector<SDL_Rect> occluders_;
    std::vector<SDL_Rect> pieces_;  // the parts of cut draws that show
    // Rims hide a draw only whole (Hidden), never cut one.
    std::vector<SDL_Rect> rims_;
    SDL_Rect pendingCover_{0, 0, 0, 0};
    SDL_Rect pendingRims_[2] = {};
    // Keeps `cover` among the MaxOccluders largest of `covers`, largest first.
    static void KeepLargest(std::vector<SDL_Rect>& covers, const SDL_Rect& cover);
    // True when the covers and rims noted so far leave nothing of `r` to show.
    bool Hidden(const SDL_Rect& r) const;
    FrameStats stats_;
    FrameStats lastStats_;
    std::uint64_t frame_ = 0;
    // Pre-scaled copies, and tinted ones: a tinted copy at the texture's own size never shares a
    // key with a pre-scaled one, which is always smaller.
    Copies scaled_;
    std::unordered_map<ScaledKey, Sighting, ScaledHash> sightings_;
    Copies mirrored_;  // whole textures, mirrored
    // Images the queue stretched whole as SDL would (blit.h), by texture, source rectangle and
    // size: a cat walking to and fro comes back to the sizes it had a few frames before. Made
    // the second time within KeptStretchFrames frames, kept while drawn as often.
    struct StretchCopy {
        std::weak_ptr<const Texture> source;
        std::vector<std::uint32_t> pixels;  // ARGB8888 rows: the part of the image that shows
        std::unique_ptr<Texture> texture;   // over `pixels`; null when nothing shows
        SDL_Point offset{0, 0};             // of that part in the image
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<ScaledKey, StretchCopy, ScaledHash> stretched_;
    std::unordered_map<ScaledKey, std::uint64_t, ScaledHash> stretchSightings_;  // frame last seen
    static constexpr std::uint64_t KeptStretchFrames = 8;
    // The stretched image of the queued draw `c`, made when not kept; null when it is drawn in
    // place.
    const StretchCopy* StretchedImage(const Command& c);
    static StretchCopy KeepShown(const Texture& texture, SDL_Rect source, int w, int h);
    // Draws rendered once into a copy, by their texture, size and geometry (bytes).
    struct RenderedCopy {
        std::weak_ptr<const Texture> source;
        TexturePtr texture;
        std::uint64_t usedAt = 0;
    };
    std::unordered_map<std::string, RenderedCopy> rendered_;
    std::unordered_map<std::string, Sighting> renderedSightings_;
    std::string renderedKey_;  // the key being looked up, kept so that a lookup allocates nothing
    std::uint64_t copiedThisFrame_ = 0;
    int copiedCount_ = 0;
    bool software_ = false;  // SDL's own software renderer draws
    std::vector<Arriving> arriving_;
    int arrivals_ = 0;  // the page's count of fetched files when FillArrived last looked
};

}  // namespace Zorvello::Host
