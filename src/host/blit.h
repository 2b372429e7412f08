// Copies an image straight into a 32-bit target's pixels, at its own size or stretched, as SDL's
// software renderer would blend it, at the cost of the pixels that show only.
#pragma once

#include <SDL.h>

#include "host/texture.h"

namespace Zorvello::Host {

// Draws the rectangle `source` of `texture` (which has direct pixels and known content) with its
// top-left corner at `at` in `target` (ARGB8888, like the texture), changing only the pixels
// inside `clip`. Fully transparent texels are passed over and runs of opaque ones copied; the
// rest are blended with the arithmetic of SDL 2's own blit of such a texture in blend mode, so
// the picture is the same to the bit.
void BlitShown(const Texture& texture, SDL_Rect source, SDL_Point at, SDL_Surface& target,
               SDL_Rect clip);

// Draws the rectangle `source` of `texture` (direct pixels, known content) stretched to `to` in
// `target` (ARGB8888), modulated by `tint`, as SDL 2.26's software renderer draws a linearly
// filtered texture of another size in blend mode: the source re-cut to what `clip` (inside the
// target) lets through when the image lies inside the target, else the whole image stretched
// and then clipped; SIMD bilinear filtering; the unscaled blend of the stretched pixels. Only
// the pixels next to texels that show are worked out. Needs a source inside the texture, sides
// below 32768 and a size that differs from the source's.
void BlitStretched(const Texture& texture, SDL_Rect source, SDL_Rect to, SDL_Surface& target,
                   SDL_Rect clip, SDL_Color tint);

}  // namespace Zorvello::Host
