// Copies an image at its own size straight into a 32-bit target's pixels, as SDL's software
// renderer would blend it, at the cost of the pixels that show only.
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

}  // namespace Zorvello::Host
