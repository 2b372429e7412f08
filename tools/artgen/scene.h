#pragma once

// With the contact sheet: the alley of each market as a player sees it on the reference screen,
// built from the written textures at the places and sizes the world drawing gives them, so that
// pivots, proportions and contrast can be judged together.

#include <string>

namespace Zorvello::Art {

// Reads the textures from `textures` and writes scene-<zone>.png into `dir`; returns the count.
int WriteScenes(const std::string& textures, const std::string& dir);

}  // namespace Zorvello::Art
