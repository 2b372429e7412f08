// Decodes a PNG straight into the pixels the software renderer draws from, in SDL's ARGB8888
// layout: no surface in between, no conversion afterwards. The images a start shows are mostly
// unpacked from their packed pixels (pixel_pack.h); this decodes the rest, and the packer's.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace Zorvello::Host {

// Decodes the PNG `rw` reads into `pixels` (ARGB8888, rows `pitch` bytes apart), whose size
// must be the image's own; any PNG decodes to straight colour with alpha (opaque where it has
// none). False, with the reason in `error`, when it is no PNG, is damaged or is not that size;
// the pixels are then undefined.
bool DecodePng(SDL_RWops* rw, int width, int height, std::uint8_t* pixels, int pitch,
               std::string& error);

// What tells one version of a PNG file from another without reading it all: its size and the
// CRC of its last chunk before the end, which covers the last of its compressed pixels. Reads
// the file's tail and rewinds; 0 when it cannot be read.
std::uint64_t PngFingerprint(SDL_RWops* rw);

}  // namespace Zorvello::Host
