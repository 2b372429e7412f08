#include "host/atlas_shelves.h"

#include <algorithm>

namespace Zorvello::Host {

Shelves::Shelves(int side) : side_(side) {
    AddColumns(0);
}

void Shelves::AddColumns(int from) {
    for (int x = from; x < side_; x += ColumnWidth)
        columns_.push_back({x, std::min(ColumnWidth, side_ - x), 0, {}});
}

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
    if (w <= 0 || h <= 0 || h > side_) return false;
    const int band = Band(h);
    // A shelf in use of this band, or one a little higher.
    for (Column& c : columns_) {
        if (c.w < w) continue;
        for (Shelf& shelf : c.shelves) {
            if (shelf.images > 0 && shelf.h >= h && shelf.h <= band + band / 4 &&
                Place(shelf, w, h, out))
                return true;
        }
    }
    // An empty shelf at least as high, cut to the band; the rest stays an empty shelf.
    for (Column& c : columns_) {
        if (c.w < w) continue;
        for (std::size_t i = 0; i < c.shelves.size(); ++i) {
            Shelf& shelf = c.shelves[i];
            if (shelf.images > 0 || shelf.h < h) continue;
            if (shelf.h > band) {
                const Shelf rest{shelf.y + band, shelf.h - band, 0, {{c.x, c.w}}};
                shelf.h = band;
                c.shelves.insert(c.shelves.begin() + static_cast<std::ptrdiff_t>(i) + 1, rest);
            }
            return Place(c.shelves[i], w, h, out);
        }
    }
    // A new shelf; the last on the page may be lower than its band.
    for (Column& c : columns_) {
        if (c.w < w || c.top + h > side_) continue;
        c.shelves.push_back({c.top, std::min(band, side_ - c.top), 0, {{c.x, c.w}}});
        c.top += c.shelves.back().h;
        return Place(c.shelves.back(), w, h, out);
    }
    return false;
}

void Shelves::GiveBack(const SDL_Rect& rect) {
    auto column = std::find_if(columns_.begin(), columns_.end(), [&](const Column& c) {
        return rect.x >= c.x && rect.x < c.x + c.w;
    });
    if (column == columns_.end()) return;
    std::vector<Shelf>& shelves = column->shelves;
    auto shelf =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.y == rect.y; });
    if (shelf == shelves.end()) return;
    --taken_;
    texels_ -= static_cast<std::size_t>(rect.w) * rect.h;
    if (--shelf->images == 0) {
        shelf->free = {{column->x, column->w}};
        // Empty neighbours become one shelf, and empty shelves at the bottom free their rows.
        if (auto next = shelf + 1; next != shelves.end() && next->images == 0) {
            shelf->h += next->h;
            shelves.erase(next);
        }
        if (shelf != shelves.begin() && (shelf - 1)->images == 0) {
            (shelf - 1)->h += shelf->h;
            shelves.erase(shelf);
        }
        while (!shelves.empty() && shelves.back().images == 0) {
            column->top -= shelves.back().h;
            shelves.pop_back();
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
