// GPU textures and the sprites cut from them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/geometry.h"

namespace Zorvello::Host {

// The renderer queues a frame's draws and hands them to SDL when the frame is presented; a
// texture that dies while the queue may still draw it is destroyed after the queue has run.
struct TextureGraveyard {
    bool holding = false;  // draws are queued
    bool rendererGone = false;
    std::vector<SDL_Texture*> textures;
};

// A texture's pixels as the program can read them: straight colour and alpha, four bytes a
// pixel, rows top to bottom `pitch` bytes apart, in RGBA order or (`bgra`) SDL's ARGB8888 in
// memory. Empty (`data` null) when they are not at hand.
struct PixelView {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;
    bool bgra = false;
    explicit operator bool() const { return data != nullptr; }
    const std::uint8_t* At(int x, int y) const {
        return data + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
    }
    // The byte offsets of red and blue within a pixel.
    int Red() const { return bgra ? 2 : 0; }
    int Blue() const { return bgra ? 0 : 2; }
};

// A rectangle of a page of textures shared by small images (atlas.h).
struct AtlasSlot;

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(SDL_Texture* texture, int width, int height, std::string name,
            std::shared_ptr<TextureGraveyard> graveyard = nullptr)
        : texture_(texture),
          width_(width),
          height_(height),
          name_(std::move(name)),
          graveyard_(std::move(graveyard)),
          serial_(++serials_) {}
    ~Texture() { Free(); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Null only when a released texture could not be made again.
    SDL_Texture* Sdl() const {
        // Every texture is made as a non-const object; making it again changes what it holds,
        // not what it is.
        if (!texture_ && restore_ && !gaveUp_ && !(graveyard_ && graveyard_->rendererGone))
            restore_(const_cast<Texture&>(*this));
        return texture_;
    }
    // A texture nobody has drawn for a while gives its pixels back; the next draw makes it again
    // through `restore`, which calls Reattach. Only for those with a way back (SetRestore).
    void SetRestore(std::function<void(Texture&)> restore) { restore_ = std::move(restore); }
    // After a failed restore: logged once, never tried again.
    void GiveUp() { gaveUp_ = true; }
    bool Released() const { return !texture_; }
    bool HasContent() const { return !shows_.empty(); }
    // Decodes a texture not yet decoded, so that what it covers is known from its first draw on.
    void LearnContent() const {
        if (shows_.empty() && !texture_) Sdl();
    }
    // Copies may be made of it before its content is first known (it can be read again).
    void MarkCopiable() { copiable_ = true; }
    void Release() {
        if (!restore_) return;
        Free();
        texture_ = nullptr;
        direct_ = nullptr;
    }
    void Reattach(SDL_Texture* texture, const void* direct, int pitch) const {
        texture_ = texture;
        direct_ = static_cast<const std::uint8_t*>(direct);
        directPitch_ = pitch;
    }
    // On a GPU a small texture lives on a shared page (atlas.h): Sdl() is the page's texture,
    // and draws address its rectangle there (ToPage). Its size and content stay its own.
    void Pack(std::shared_ptr<AtlasSlot> slot);
    const AtlasSlot* Slot() const { return slot_.get(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // Unique over the program's run: a texture made where a freed one was is told apart.
    std::uint64_t Serial() const { return serial_; }
    // The renderer's frame count when it last handed the texture to SDL.
    std::uint64_t DrawnAt() const { return drawnAt_; }
    void MarkDrawn(std::uint64_t frame) const { drawnAt_ = frame; }

    // Learns which pixels are fully opaque from the texture's content (width * height straight
    // RGBA bytes); with `keep`, the pixels stay at hand for drawing the texture pre-scaled: a
    // copy of them, unless SDL's own are (SetDirect, called before).
    void SetContent(const std::uint8_t* rgba, int pitch, bool keep);
    // True when every pixel of the rectangle (texture pixels, clamped to the texture) is fully
    // opaque; false when it is not or the content is unknown.
    bool Opaque(int x, int y, int w, int h) const;
    // The smallest rectangle inside (x, y, w, h) that holds every pixel of it that is not fully
    // transparent: empty when none is; the rectangle itself when the content is unknown.
    SDL_Rect Visible(int x, int y, int w, int h) const;
    // Where the pixels can be read again when they are not kept (straight RGBA, width * height
    // * 4 bytes; empty on failure); set before SetContent, which then keeps no copy.
    void SetReread(std::function<std::vector<std::uint8_t>()> reread) {
        reread_ = std::move(reread);
    }
    std::vector<std::uint8_t> Reread() const { return reread_ ? reread_() : std::vector<std::uint8_t>{}; }
    // Whether copies of it may be made: its pixels are at hand (Pixels) or can be read again.
    bool Copiable() const { return copiable_ || !pixels_.empty(); }
    PixelView Pixels() const {
        if (!pixels_.empty())
            return {pixels_.data(), width_, height_, width_ * 4, false};
        if (copiable_ && direct_) return {direct_, width_, height_, directPitch_, true};
        return {};
    }
    // The bytes of pixels this texture holds, SDL's included where it keeps them.
    std::size_t Bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }
    // With SDL's software renderer: the texture's own pixels, as SDL keeps them (rows `pitch`
    // bytes apart, the renderer's layout), which the renderer may read to draw it itself.
    void SetDirect(const void* pixels, int pitch) {
        direct_ = static_cast<const std::uint8_t*>(pixels);
        directPitch_ = pitch;
    }
    // Whether BlitShown can draw it: its pixels are at hand and its content is known.
    bool Direct() const { return direct_ && !shows_.empty(); }
    const std::uint32_t* DirectRow(int y) const {
        return reinterpret_cast<const std::uint32_t*>(direct_ +
                                                      static_cast<std::size_t>(y) * directPitch_);
    }
    const std::uint64_t* ShowsRow(int y) const {
        return shows_.data() + static_cast<std::size_t>(y) * rowWords_;
    }
    const std::uint64_t* SeeThroughRow(int y) const {
        return seeThrough_.data() + static_cast<std::size_t>(y) * rowWords_;
    }

private:
    void Free() {
        if (slot_) {  // the page stays; its rectangle goes back (atlas.cpp)
            slot_.reset();
            return;
        }
        if (!texture_ || (graveyard_ && graveyard_->rendererGone)) return;  // freed with SDL's
        if (graveyard_ && graveyard_->holding) {
            graveyard_->textures.push_back(texture_);
        } else {
            SDL_DestroyTexture(texture_);
        }
    }
    mutable SDL_Texture* texture_;
    std::shared_ptr<AtlasSlot> slot_;
    std::function<void(Texture&)> restore_;
    bool gaveUp_ = false;
    int width_;
    int height_;
    std::string name_;
    std::shared_ptr<TextureGraveyard> graveyard_;
    std::uint64_t serial_;
    mutable std::uint64_t drawnAt_ = 0;
    static inline std::uint64_t serials_ = 0;
    // One bit per pixel that is not fully opaque, each row starting on a new word; empty when
    // the content is unknown.
    std::vector<std::uint64_t> seeThrough_;
    // One bit per pixel that is not fully transparent, laid out the same.
    std::vector<std::uint64_t> shows_;
    int rowWords_ = 0;
    // Answers already found, by rectangle: the same cells are asked about frame after frame.
    mutable std::unordered_map<std::uint64_t, bool> opaqueAnswers_;
    mutable std::unordered_map<std::uint64_t, SDL_Rect> visibleAnswers_;
    std::vector<std::uint8_t> pixels_;  // RGBA, when kept as a copy
    bool copiable_ = false;             // kept as SDL's own (direct_) or to be read again
    std::function<std::vector<std::uint8_t>()> reread_;
    mutable const std::uint8_t* direct_ = nullptr;
    mutable int directPitch_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

// Sizes of the four unstretched edges of a 9-slice, in the order left, bottom, right, top.
struct Border {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool Any() const { return left != 0 || bottom != 0 || right != 0 || top != 0; }
};

// A rectangle of a texture (texture pixels, origin top-left), with its 9-slice border in texture
// pixels and a pivot as a fraction of the rectangle (x right, y down).
struct Sprite {
    TexturePtr texture;
    RectF rect;
    Border border;
    Vec2 pivot{0.5f, 0.5f};

    // The whole texture.
    static std::shared_ptr<Sprite> Whole(TexturePtr texture);
};

using SpritePtr = std::shared_ptr<const Sprite>;

inline std::shared_ptr<Sprite> Sprite::Whole(TexturePtr texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0, 0, static_cast<float>(texture->Width()),
                    static_cast<float>(texture->Height())};
    sprite->texture = std::move(texture);
    return sprite;
}

}  // namespace Zorvello::Host
