// Copies an image straight into a 32-bit target's pixels, at its own size or stretched, as SDL's
// software renderer would blend it, at the cost of the pixels that show only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/texture.h"

namespace Zorvello::Host {

// Draws the rectangle `source` of `texture` (which has direct pixels and known content) with its
// top-left corner at `at` in `target` (ARGB8888, like the texture), changing only the pixels
// inside `clip`. Fully transparent texels are passed over and runs of opaque ones copied; the
// rest are blended with the arithmetic of SDL 2's own blit of such a texture in blend mode, so
// the picture is the same to the bit. Under a `tint`, every texel that shows is blended as SDL
// blends a modulated one.
void BlitShown(const Texture& texture, SDL_Rect source, SDL_Point at, SDL_Surface& target,
               SDL_Rect clip, SDL_Color tint = {255, 255, 255, 255});

// Draws the rectangle `source` of `texture` (direct pixels, known content) stretched to `to` in
// `target` (ARGB8888), modulated by `tint`, as SDL 2.26's software renderer draws a linearly
// filtered texture of another size in blend mode: the source re-cut to what `clip` (inside the
// target) lets through when the image lies inside the target, else the whole image stretched
// and then clipped; SIMD bilinear filtering; the unscaled blend of the stretched pixels. Only
// the pixels next to texels that show are worked out. Needs a source inside the texture, sides
// below 32768 and a size that differs from the source's.
void BlitStretched(const Texture& texture, SDL_Rect source, SDL_Rect to, SDL_Surface& target,
                   SDL_Rect clip, SDL_Color tint);

// Draws the triangles indices[0, count) of `vertices` (one colour; texture coordinates within 0
// to 1) from `texture` (direct pixels) into `target` (ARGB8888) under `clip`, as SDL 2.26's
// software renderer rasterizes a textured triangle list that it takes for no rectangle, in
// blend mode: positions truncated to whole pixels, the top-left rule, nearest texels, the
// generic blend under the colour. Transparent texels are passed over.
void BlitTriangles(const Texture& texture, const SDL_Vertex* vertices, const int* indices,
                   int count, SDL_Surface& target, SDL_Rect clip);

// Whether SDL stretches the whole image drawn to `to` whatever `clip` (inside the target) is:
// it does across the target's edge, and inside the clip; the picture is then that image,
// blended (BlitShown) under the clip.
bool StretchesWhole(SDL_Rect to, const SDL_Surface& target, SDL_Rect clip);
// The image SDL stretches `source` of `texture` into, `w` x `h` ARGB8888 pixels, row by row,
// where only the pixels next to texels that show are worked out (the others are transparent).
std::vector<std::uint32_t> Stretch(const Texture& texture, SDL_Rect source, int w, int h);

}  // namespace Zorvello::Host
