// GPU textures and the sprites cut from them.
#pragma once

#include <SDL.h>

#include <cstdint>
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

// A texture's pixels as the program keeps them: straight RGBA, rows top to bottom.
struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(SDL_Texture* texture, int width, int height, std::string name,
            std::shared_ptr<TextureGraveyard> graveyard = nullptr)
        : texture_(texture),
          width_(width),
          height_(height),
          name_(std::move(name)),
          graveyard_(std::move(graveyard)) {}
    ~Texture() {
        if (graveyard_ && graveyard_->rendererGone) return;  // SDL freed it with its renderer
        if (graveyard_ && graveyard_->holding) {
            graveyard_->textures.push_back(texture_);
        } else {
            SDL_DestroyTexture(texture_);
        }
    }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Sdl() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

    // Learns which pixels are fully opaque from the texture's content (width * height straight
    // RGBA bytes); with `keep`, the pixels stay for drawing the texture pre-scaled.
    void SetContent(const std::uint8_t* rgba, int pitch, bool keep);
    // True when every pixel of the rectangle (texture pixels, clamped to the texture) is fully
    // opaque; false when it is not or the content is unknown.
    bool Opaque(int x, int y, int w, int h) const;
    // The smallest rectangle inside (x, y, w, h) that holds every pixel of it that is not fully
    // transparent: empty when none is; the rectangle itself when the content is unknown.
    SDL_Rect Visible(int x, int y, int w, int h) const;
    const TexturePixels* Pixels() const { return pixels_.get(); }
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
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string name_;
    std::shared_ptr<TextureGraveyard> graveyard_;
    // One bit per pixel that is not fully opaque, each row starting on a new word; empty when
    // the content is unknown.
    std::vector<std::uint64_t> seeThrough_;
    // One bit per pixel that is not fully transparent, laid out the same.
    std::vector<std::uint64_t> shows_;
    int rowWords_ = 0;
    // Answers already found, by rectangle: the same cells are asked about frame after frame.
    mutable std::unordered_map<std::uint64_t, bool> opaqueAnswers_;
    mutable std::unordered_map<std::uint64_t, SDL_Rect> visibleAnswers_;
    std::unique_ptr<TexturePixels> pixels_;
    const std::uint8_t* direct_ = nullptr;
    int directPitch_ = 0;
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
