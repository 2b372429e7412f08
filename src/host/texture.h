// GPU textures and the sprites cut from them.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "host/geometry.h"

namespace Zorvello::Host {

class Texture {
public:
    Texture(SDL_Texture* texture, int width, int height, std::string name)
        : texture_(texture), width_(width), height_(height), name_(std::move(name)) {}
    ~Texture() { SDL_DestroyTexture(texture_); }
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Sdl() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::string name_;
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
