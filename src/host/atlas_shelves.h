// The free space of a square page of shared textures, kept in shelves: horizontal bands, each as
// high as a band of image heights, holding images side by side. An image given back leaves a gap
// that the next of a similar width fills; a shelf left empty is free for any height again.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

namespace Zorvello::Host {

class Shelves {
public:
    explicit Shelves(int side) : side_(side) {}

    int Side() const { return side_; }
    // Rectangles taken and not given back, and their texels.
    int Taken() const { return taken_; }
    std::size_t TakenTexels() const { return texels_; }
    // A w x h rectangle of the free space; false (and nothing changes) when none is left.
    bool Take(int w, int h, SDL_Rect& out);
    // A rectangle Take gave, free again.
    void GiveBack(const SDL_Rect& rect);
    // The height of a shelf for images this high: heights are grouped in bands a sixteenth apart
    // or less, so that shelves are few and their rows little wasted.
    static int Band(int h);

private:
    struct Span {
        int x, w;
    };
    struct Shelf {
        int y, h;
        int images = 0;
        std::vector<Span> free;  // by x, none touching another
    };
    bool Place(Shelf& shelf, int w, int h, SDL_Rect& out);

    int side_;
    int taken_ = 0;
    std::size_t texels_ = 0;
    int top_ = 0;                 // rows below the last shelf are free
    std::vector<Shelf> shelves_;  // top to bottom, each on the one above
};

}  // namespace Zorvello::Host
