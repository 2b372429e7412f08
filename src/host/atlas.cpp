#include "host/atlas.h"

#include <algorithm>

#include "host/atlas_shelves.h"
#include "host/log.h"
#include "host/resources.h"

namespace Zorvello::Host {

struct Atlas::Page {
    SDL_Texture* texture = nullptr;
    // Rectangles taken, those let go of but not given back yet included.
    Shelves space;
};

struct Atlas::State {
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<TextureGraveyard> graveyard;
    std::vector<std::unique_ptr<Page>> pages;
    struct LetGo {
        Page* page;
        SDL_Rect rect;
    };
    std::vector<LetGo> letGo;
    bool refused = false;  // SDL would not make a page: every image keeps its own texture
    std::vector<std::uint32_t> scratch;

    ~State() {
        if (graveyard->rendererGone) return;  // freed with SDL's renderer
        for (const auto& page : pages) SDL_DestroyTexture(page->texture);
    }
    // Destroys a texture now, or once the queued draws that may read it are done.
    void Drop(SDL_Texture* texture) const {
        if (graveyard->holding) {
            graveyard->textures.push_back(texture);
        } else {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_Texture* NewPage(int side) {
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, side, side);
        if (!texture) {
            LogWarning(std::string("Cannot make a page of shared textures (") + SDL_GetError() +
                       "); images keep textures of their own");
            refused = true;
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        return texture;
    }
    void GiveBack(Page* page, SDL_Rect rect);
};

// A rectangle of a page, the image's own texels; its gutter lies around it.
struct AtlasSlot {
    std::weak_ptr<Atlas::State> atlas;
    Atlas::Page* page = nullptr;
    SDL_Rect rect{0, 0, 0, 0};

    ~AtlasSlot() {
        const std::shared_ptr<Atlas::State> state = atlas.lock();
        if (!state) return;
        const SDL_Rect taken{rect.x - Atlas::Gutter, rect.y - Atlas::Gutter,
                             rect.w + 2 * Atlas::Gutter, rect.h + 2 * Atlas::Gutter};
        // A draw of this frame may still read the texels: another image may have them once
        // the queue has been drawn.
        if (state->graveyard->holding) {
            state->letGo.push_back({page, taken});
        } else {
            state->GiveBack(page, taken);
        }
    }
};

void Texture::Pack(std::shared_ptr<AtlasSlot> slot) {
    texture_ = slot->page->texture;
    slot_ = std::move(slot);
}

void ToPage(const AtlasSlot& slot, SDL_Vertex* vertices, std::size_t count) {
    // The sides are powers of two: dividing by them is exact.
    const float side = static_cast<float>(slot.page->space.Side());
    const float x = static_cast<float>(slot.rect.x), y = static_cast<float>(slot.rect.y);
    const float w = static_cast<float>(slot.rect.w), h = static_cast<float>(slot.rect.h);
    for (std::size_t i = 0; i < count; ++i) {
        SDL_FPoint& uv = vertices[i].tex_coord;
        uv = {(x + uv.x * w) / side, (y + uv.y * h) / side};
    }
}

void Atlas::State::GiveBack(Page* page, SDL_Rect rect) {
    page->space.GiveBack(rect);
    if (page->space.Taken() > 0) return;
    // Nothing left on it: the page goes.
    auto it = std::find_if(pages.begin(), pages.end(),
                           [page](const std::unique_ptr<Page>& p) { return p.get() == page; });
    Drop(page->texture);
    if (it != pages.end()) pages.erase(it);
}

Atlas::Atlas(SDL_Renderer* renderer, std::shared_ptr<TextureGraveyard> graveyard)
    : state_(std::make_shared<State>()) {
    state_->renderer = renderer;
    state_->graveyard = std::move(graveyard);
}

Atlas::~Atlas() = default;

bool Atlas::Packs(int width, int height) {
    return width > 0 && height > 0 && width <= MaxImageSide && height <= MaxImageSide;
}

std::shared_ptr<AtlasSlot> Atlas::Reserve(int imageW, int imageH) {
    State& s = *state_;
    const int w = imageW + 2 * Gutter, h = imageH + 2 * Gutter;
    SDL_Rect taken{0, 0, 0, 0};
    Page* page = nullptr;
    for (const auto& p : s.pages) {
        if (p->space.Take(w, h, taken)) {
            page = p.get();
            break;
        }
    }
    if (!page) {
        SDL_Texture* texture = s.NewPage(PageSide);
        if (!texture) return nullptr;
        s.pages.push_back(std::make_unique<Page>(Page{texture, Shelves(PageSide)}));
        page = s.pages.back().get();
        page->space.Take(w, h, taken);
    }
    auto slot = std::make_shared<AtlasSlot>();
    slot->atlas = state_;
    slot->page = page;
    slot->rect = {taken.x + Gutter, taken.y + Gutter, imageW, imageH};
    return slot;
}

namespace {

// The image as ARGB8888 texels, the pages' own layout; null when SDL cannot convert it.
SurfacePtr Argb(SDL_Surface* surface) {
    return SurfacePtr(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

std::shared_ptr<AtlasSlot> Atlas::Fill(SDL_Surface* surface) {
    if (state_->refused || !Packs(surface->w, surface->h)) return nullptr;
    // Paletted or colour-keyed images are converted whole; others row by row below.
    SurfacePtr converted;
    const bool direct = !SDL_ISPIXELFORMAT_INDEXED(surface->format->format) &&
                        !SDL_HasColorKey(surface) && !SDL_MUSTLOCK(surface);
    if (!direct) converted = Argb(surface);
    const SDL_Surface* image = direct ? surface : converted.get();
    if (!image || SDL_MUSTLOCK(image)) return nullptr;
    std::shared_ptr<AtlasSlot> slot = Reserve(image->w, image->h);
    if (!slot) return nullptr;
    // The image with its edge repeated outward into the gutter, in a buffer kept from image to
    // image: these come by the hundred, and a fresh one each time scatters the heap.
    const int iw = image->w, ih = image->h, w = iw + 2 * Gutter, h = ih + 2 * Gutter;
    std::vector<std::uint32_t>& texels = state_->scratch;
    texels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < ih; ++y) {
        std::uint32_t* out = texels.data() + static_cast<std::size_t>(y + Gutter) * w;
        if (SDL_ConvertPixels(iw, 1, image->format->format,
                              static_cast<const std::uint8_t*>(image->pixels) +
                                  static_cast<std::size_t>(y) * image->pitch,
                              image->pitch, SDL_PIXELFORMAT_ARGB8888, out + Gutter, w * 4) != 0)
            return nullptr;
        std::fill(out, out + Gutter, out[Gutter]);
        std::fill(out + Gutter + iw, out + w, out[Gutter + iw - 1]);
    }
    for (int y = 0; y < Gutter; ++y) {
        std::copy_n(texels.data() + static_cast<std::size_t>(Gutter) * w, w,
                    texels.data() + static_cast<std::size_t>(y) * w);
        std::copy_n(texels.data() + static_cast<std::size_t>(Gutter + ih - 1) * w, w,
                    texels.data() + static_cast<std::size_t>(Gutter + ih + y) * w);
    }
    const SDL_Rect taken{slot->rect.x - Gutter, slot->rect.y - Gutter, w, h};
    if (SDL_UpdateTexture(slot->page->texture, &taken, texels.data(), w * 4) != 0) {
        LogWarning(std::string("Cannot fill a page of shared textures: ") + SDL_GetError());
        return nullptr;  // the slot gives its rectangle back
    }
    return slot;
}

TexturePtr Atlas::Make(SDL_Surface* surface, std::string name) {
    std::shared_ptr<AtlasSlot> slot = Fill(surface);
    if (!slot) return nullptr;
    auto texture = std::make_shared<Texture>(nullptr, surface->w, surface->h, std::move(name),
                                             state_->graveyard);
    texture->Pack(std::move(slot));
    return texture;
}

TexturePtr Atlas::Make(int width, int height, const std::uint8_t* rgba, std::string name) {
    if (state_->refused || !Packs(width, height)) return nullptr;
    // SDL only reads the pixels through this surface.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    return surface ? Make(surface.get(), std::move(name)) : nullptr;
}

bool Atlas::Place(Texture& texture, SDL_Surface* surface) {
    if (texture.Slot() || texture.Width() != surface->w || texture.Height() != surface->h ||
        surface->w > MaxPackagedSide || surface->h > MaxPackagedSide)
        return false;
    std::shared_ptr<AtlasSlot> slot = Fill(surface);
    if (!slot) return false;
    texture.Pack(std::move(slot));
    return true;
}

void Atlas::Settle() {
    std::vector<State::LetGo> letGo;
    std::swap(letGo, state_->letGo);
    for (const State::LetGo& l : letGo) state_->GiveBack(l.page, l.rect);
}

std::size_t Atlas::Pages() const {
    return state_->pages.size();
}

std::size_t Atlas::Bytes() const {
    std::size_t bytes = 0;
    for (const auto& p : state_->pages) bytes += p->space.TakenTexels() * 4;
    return bytes;
}

}  // namespace Zorvello::Host
