// Small images sharing large textures. A GPU renderer breaks its batch of draws wherever the
// texture changes, and a frame of the alley alternates between dozens of small images: the
// renderer's pre-scaled copies of junk, boxes and cats, and text lines. Placed on a few shared
// pages as they are made, consecutive draws come from one texture; so are the kit's small
// packaged pieces and icons. (Larger packaged images keep their own: decoded when first drawn
// and given back when no longer drawn, they would leave pages full of gaps, and decoding them
// again onto a page scattered the heap; measured, memory rose.)
// Each image keeps a gutter of its own edge texels around it, so linear filtering at its edge
// reads what it read at the clamped edge of a texture of its own.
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
    // Pages are made whole (a texture cannot grow) and cost their whole size: 4 MB each, which
    // the alley's copies and text lines fill a few of.
    static constexpr int PageSide = 1024;
    static constexpr int Gutter = 1;
    // Larger images keep textures of their own: few are made, and each would take much of a page.
    static constexpr int MaxImageSide = 510;
    // Packaged images larger than the kit's pieces and icons keep their own: decoded when first
    // drawn and given back when no longer drawn, the many boxes and junk would leave pages full
    // of gaps.
    static constexpr int MaxPackagedSide = 128;

    Atlas(SDL_Renderer* renderer, std::shared_ptr<TextureGraveyard> graveyard);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    static bool Packs(int width, int height);
    // A texture on a page holding the surface's image (any format SDL converts), or
    // width * height RGBA bytes; null when the image is not one to pack or SDL refuses a page.
    TexturePtr Make(SDL_Surface* surface, std::string name);
    TexturePtr Make(int width, int height, const std::uint8_t* rgba, std::string name);
    // Puts a packaged image being decoded onto a page, when it is one of the kit's pieces and
    // icons (no side above MaxPackagedSide); false (and it stays as it was) otherwise.
    bool Place(Texture& texture, SDL_Surface* surface);
    // Gives back the rectangles let go of while queued draws could still read them; the renderer
    // calls it once its queue has been drawn.
    void Settle();

    std::size_t Pages() const;
    // The bytes of the images on the pages, their gutters included.
    std::size_t Bytes() const;

    struct Page;
    struct State;

private:
    // A rectangle for a w x h image on a page, its gutter around it; null when SDL refuses.
    std::shared_ptr<AtlasSlot> Reserve(int w, int h);
    // The image written into a rectangle of a page.
    std::shared_ptr<AtlasSlot> Fill(SDL_Surface* surface);
    std::shared_ptr<State> state_;
};

// Maps the texture coordinates of a draw from a packed texture (0..1 over its own texels) onto
// its rectangle of the page.
void ToPage(const AtlasSlot& slot, SDL_Vertex* vertices, std::size_t count);

}  // namespace Zorvello::Host
