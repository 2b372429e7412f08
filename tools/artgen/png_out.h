#pragma once

// PNG files from cairo surfaces, through libpng at a fast zlib level: the whole texture set is
// written at every clean build, and level 2 costs about 10 % in size against a third of the time.

#include <cairo.h>

#include <string>

namespace Zorvello::Art {

// Writes the surface as 8-bit RGBA (straight alpha), creating parent folders. Throws on failure.
void WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace Zorvello::Art
