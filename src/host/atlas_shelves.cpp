#include "host/atlas_shelves.h"

#include <algorithm>

namespace Zorvello::Host {

int Shelves::Band(int h) {
    // Steps of 4 up to 128, then a sixteenth of the power of two below.
    int step = 4;
    while (step * 32 < h) step *= 2;
    return (h + step - 1) / step * step;
}

bool Shelves::Place(Shelf& shelf, int w, int h, SDL_Rect& out) {
    // The narrowest gap that holds it, so that wide gaps stay for wide images.
    auto best = shelf.free.end();
    for (auto it = shelf.free.begin(); it != shelf.free.end(); ++it) {
        if (it->w >= w && (best == shelf.free.end() || it->w < best->w)) best = it;
    }
    if (best == shelf.free.end()) return false;
    out = {best->x, shelf.y, w, h};
    best->x += w;
    best->w -= w;
    if (best->w == 0) shelf.free.erase(best);
    ++shelf.images;
    ++taken_;
    texels_ += static_cast<std::size_t>(w) * h;
    return true;
}

bool Shelves::Take(int w, int h, SDL_Rect& out) {
    if (w <= 0 || h <= 0 || w > side_ || h > side_) return false;
    const int band = Band(h);
    // A shelf in use of this band, or one a little higher.
    for (Shelf& shelf : shelves_) {
        if (shelf.images > 0 && shelf.h >= h && shelf.h <= band + band / 4 &&
            Place(shelf, w, h, out))
            return true;
    }
    // An empty shelf at least as high, cut to the band; the rest stays an empty shelf.
    for (std::size_t i = 0; i < shelves_.size(); ++i) {
        Shelf& shelf = shelves_[i];
        if (shelf.images > 0 || shelf.h < h) continue;
        if (shelf.h > band) {
            const Shelf rest{shelf.y + band, shelf.h - band, 0, {{0, side_}}};
            shelf.h = band;
            shelves_.insert(shelves_.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
        }
        return Place(shelves_[i], w, h, out);
    }
    // A new shelf; the last on the page may be lower than its band.
    if (top_ + h > side_) return false;
    shelves_.push_back({top_, std::min(band, side_ - top_), 0, {{0, side_}}});
    top_ += shelves_.back().h;
    return Place(shelves_.back(), w, h, out);
}

void Shelves::GiveBack(const SDL_Rect& rect) {
    auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                              [&](const Shelf& s) { return s.y == rect.y; });
    if (shelf == shelves_.end()) return;
    --taken_;
    texels_ -= static_cast<std::size_t>(rect.w) * rect.h;
    if (--shelf->images == 0) {
        shelf->free = {{0, side_}};
        // Empty neighbours become one shelf, and empty shelves at the bottom free their rows.
        if (auto next = shelf + 1; next != shelves_.end() && next->images == 0) {
            shelf->h += next->h;
            shelves_.erase(next);
        }
        if (shelf != shelves_.begin() && (shelf - 1)->images == 0) {
            (shelf - 1)->h += shelf->h;
            shelves_.erase(shelf);
        }
        while (!shelves_.empty() && shelves_.back().images == 0) {
            top_ -= shelves_.back().h;
            shelves_.pop_back();
        }
        return;
    }
    // The gap joins the gaps it touches.
    std::vector<Span>& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), rect.x,
                               [](const Span& s, int x) { return s.x < x; });
    at = free.insert(at, {rect.x, rect.w});
    if (at + 1 != free.end() && at->x + at->w == (at + 1)->x) {
        at->w += (at + 1)->w;
        free.erase(at + 1);
    }
    if (at != free.begin() && (at - 1)->x + (at - 1)->w == at->x) {
        (at - 1)->w += at->w;
        free.erase(at);
    }
}

}  // namespace Zorvello::Host
