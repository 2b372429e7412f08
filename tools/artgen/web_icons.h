#pragma once

// The browser page's icons: the home-screen icons of the web app manifest and the tab's favicon,
// drawn from the game's own cat portrait on the kit's teal.

#include <string>

namespace Zorvello::Art {

// Writes icon-192.png, icon-512.png, icon-maskable-512.png and favicon.ico into `dir`. Throws on
// failure.
void WriteWebIcons(const std::string& dir);

}  // namespace Zorvello::Art
