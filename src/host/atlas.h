// Small images sharing large textures. A GPU renderer breaks its batch of draws wherever the
// texture changes, and a frame of the alley alternates between dozens of small images (boxes,
// junk, the renderer's copies of them, text lines): placed on a few shared pages, consecutive
// draws come from one texture. Each image keeps a gutter of its own edge texels around it, so
// linear filtering at its edge reads what it read at the clamped edge of a texture of its own.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/texture.h"

namespace Zorvello::Host {

class Atlas {
public:
    // A page starts this many texels a side and doubles, keeping what it holds, up to MaxSide;
    // then the next page starts. Pages grow with what is placed, so a quiet screen pays for
    // little more than its images.
    static constexpr int FirstSide = 256;
    static constexpr int MaxSide = 2048;
    static constexpr int Gutter = 1;
    // Larger images keep textures of their own: the cats' 1024-texel sheets would each take a
    // whole page with its gutter, and the backdrops fill the screen by themselves.
    static constexpr int MaxImageSide = 510;

    Atlas(SDL_Renderer* renderer, std::shared_ptr<TextureGraveyard> graveyard);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    static bool Packs(int width, int height);
    // A texture on a page holding the surface's image (any format SDL converts), or
    // width * height RGBA bytes; null when the image is not one to pack or SDL refuses a page.
    TexturePtr Make(SDL_Surface* surface, std::string name);
    TexturePtr Make(int width, int height, const std::uint8_t* rgba, std::string name);
    // Moves a texture that has one of its own onto a page, copied there texel for texel; false
    // (and it stays as it was) when it is not one to pack or SDL cannot draw into a page. For
    // packaged images, which are decoded when first drawn and given back when no longer drawn:
    // only those that stay drawn come, so that a page holds few holes.
    bool Move(Texture& texture);
    // Gives back the rectangles let go of while queued draws could still read them; the renderer
    // calls it once its queue has been drawn.
    void Settle();

    std::size_t Pages() const;
    // The texels of every page, four bytes each.
    std::size_t Bytes() const;

    struct Page;
    struct State;

private:
    // A rectangle for a w x h image on a page, its gutter around it; null when SDL refuses.
    std::shared_ptr<AtlasSlot> Reserve(int w, int h);
    std::shared_ptr<State> state_;
};

// Maps the texture coordinates of a draw from a packed texture (0..1 over its own texels) onto
// its rectangle of the page.
void ToPage(const AtlasSlot& slot, SDL_Vertex* vertices, std::size_t count);

}  // namespace Zorvello::Host
