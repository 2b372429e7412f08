#include "host/atlas.h"

#include <algorithm>

#include "host/atlas_shelves.h"
#include "host/log.h"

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
        // A render target, so that it can be drawn into a larger page when it grows.
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_TARGET, side, side);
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
    // Texels of one texture copied into another, a rectangle for each rectangle.
    struct Piece {
        SDL_Rect from, to;
    };
    // Copies texel for texel (a piece stretched repeats its texels) into the page; false when
    // SDL cannot draw into it.
    bool CopyInto(SDL_Texture* page, SDL_Texture* from, const Piece* pieces, std::size_t count);
    bool Grow(Page& page);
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

SDL_Texture* PageTexture(const AtlasSlot& slot) {
    return slot.page->texture;
}

void Texture::Pack(std::shared_ptr<AtlasSlot> slot) {
    Free();  // its own texture, when it had one
    texture_ = slot->page->texture;
    slot_ = std::move(slot);
    direct_ = nullptr;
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

namespace {

int SideFor(int w, int h) {
    int side = Atlas::FirstSide;
    while (side < w || side < h) side *= 2;
    return side;
}

}  // namespace

bool Atlas::State::CopyInto(SDL_Texture* page, SDL_Texture* from, const Piece* pieces,
                            std::size_t count) {
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, page) != 0) return false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(from, &blend);
    SDL_GetTextureScaleMode(from, &scale);
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(from, SDL_ScaleModeNearest);
    bool copied = true;
    for (std::size_t i = 0; i < count; ++i)
        copied = SDL_RenderCopy(renderer, from, &pieces[i].from, &pieces[i].to) == 0 && copied;
    // Draws of this frame queued from `from` still blend and filter it as before.
    SDL_SetTextureBlendMode(from, blend);
    SDL_SetTextureScaleMode(from, scale);
    SDL_SetRenderTarget(renderer, target);
    // Drawn now, before anything else is written into the page.
    SDL_RenderFlush(renderer);
    return copied;
}

bool Atlas::State::Grow(Page& page) {
    const int side = page.space.Side();
    SDL_Texture* grown = NewPage(side * 2);
    if (!grown) return false;
    // What the page holds goes into the larger one's top-left corner; the rest is not read
    // before an image is written there, and is left as it comes.
    const Piece all{{0, 0, side, side}, {0, 0, side, side}};
    if (!CopyInto(grown, page.texture, &all, 1)) {
        LogWarning(std::string("Cannot grow a page of shared textures (") + SDL_GetError() +
                   "); a new page starts");
        SDL_DestroyTexture(grown);
        return false;
    }
    Drop(page.texture);
    page.texture = grown;
    page.space.Grow(side * 2);
    return true;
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
    // Else the newest page grows, before another starts.
    if (!page && !s.pages.empty()) {
        Page& last = *s.pages.back();
        while (!page && last.space.Side() < MaxSide && s.Grow(last)) {
            if (last.space.Take(w, h, taken)) page = &last;
        }
    }
    if (!page) {
        const int side = SideFor(w, h);
        SDL_Texture* texture = s.NewPage(side);
        if (!texture) return nullptr;
        s.pages.push_back(std::make_unique<Page>(Page{texture, Shelves(side)}));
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

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Owned = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The image as ARGB8888 texels, the pages' own layout; null when SDL cannot convert it.
Owned Argb(SDL_Surface* surface) {
    return Owned(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0));
}

}  // namespace

TexturePtr Atlas::Make(SDL_Surface* surface, std::string name) {
    if (state_->refused || !Packs(surface->w, surface->h)) return nullptr;
    const Owned image = Argb(surface);
    if (!image || SDL_MUSTLOCK(image.get())) return nullptr;
    std::shared_ptr<AtlasSlot> slot = Reserve(image->w, image->h);
    if (!slot) return nullptr;
    // The image with its edge repeated outward into the gutter.
    const int w = image->w + 2 * Gutter, h = image->h + 2 * Gutter;
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const int from = std::clamp(y - Gutter, 0, image->h - 1);
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(image->pixels) +
                                                   static_cast<std::size_t>(from) * image->pitch);
        std::uint32_t* out = texels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) out[x] = row[std::clamp(x - Gutter, 0, image->w - 1)];
    }
    const SDL_Rect taken{slot->rect.x - Gutter, slot->rect.y - Gutter, w, h};
    if (SDL_UpdateTexture(slot->page->texture, &taken, texels.data(), w * 4) != 0) {
        LogWarning(std::string("Cannot fill a page of shared textures: ") + SDL_GetError());
        return nullptr;  // the slot gives its rectangle back
    }
    auto texture =
        std::make_shared<Texture>(nullptr, image->w, image->h, std::move(name), state_->graveyard);
    texture->Pack(std::move(slot));
    return texture;
}

TexturePtr Atlas::Make(int width, int height, const std::uint8_t* rgba, std::string name) {
    if (state_->refused || !Packs(width, height)) return nullptr;
    // SDL only reads the pixels through this surface.
    const Owned surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    return surface ? Make(surface.get(), std::move(name)) : nullptr;
}

bool Atlas::Move(Texture& texture) {
    const int w = texture.Width(), h = texture.Height();
    if (state_->refused || texture.Slot() || !Packs(w, h)) return false;
    SDL_Texture* own = texture.Sdl();
    if (!own) return false;
    std::shared_ptr<AtlasSlot> slot = Reserve(w, h);
    if (!slot) return false;
    // The image, then its edge rows and columns stretched over the gutter, corners included.
    const int x = slot->rect.x, y = slot->rect.y, g = Gutter;
    const State::Piece pieces[] = {
        {{0, 0, w, h}, {x, y, w, h}},
        {{0, 0, 1, h}, {x - g, y, g, h}},
        {{w - 1, 0, 1, h}, {x + w, y, g, h}},
        {{0, 0, w, 1}, {x, y - g, w, g}},
        {{0, h - 1, w, 1}, {x, y + h, w, g}},
        {{0, 0, 1, 1}, {x - g, y - g, g, g}},
        {{w - 1, 0, 1, 1}, {x + w, y - g, g, g}},
        {{0, h - 1, 1, 1}, {x - g, y + h, g, g}},
        {{w - 1, h - 1, 1, 1}, {x + w, y + h, g, g}},
    };
    if (!state_->CopyInto(slot->page->texture, own, pieces, std::size(pieces))) {
        LogWarning(std::string("Cannot copy a texture onto a page of shared textures (") +
                   SDL_GetError() + "); textures keep their own");
        state_->refused = true;
        return false;
    }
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
    for (const auto& p : state_->pages) {
        const auto side = static_cast<std::size_t>(p->space.Side());
        bytes += side * side * 4;
    }
    return bytes;
}

}  // namespace Zorvello::Host
