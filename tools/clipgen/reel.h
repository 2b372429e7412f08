#pragma once
// The rewarded video: twelve seconds of the alley's cats breaking a box and selling its junk,
// drawn from the game's own textures so the clip looks like the game. Portrait, for a phone held
// upright.
#include <cairo.h>

#include <string>

namespace Zorvello::Clips {

inline constexpr std::string_view ReelName = "gatos";
inline constexpr int ReelWidth = 432;  // multiples of 16: no cropping needed
inline constexpr int ReelHeight = 768;
inline constexpr double ReelDuration = 12.0;

// Reads the textures the reel draws from the generated folder ("<folder>/cats/maton/base.png"
// and so on). Returns what is missing, or an empty string.
std::string LoadReelTextures(const std::string& folder);
void DrawReel(cairo_t* cr, double t);

}  // namespace Zorvello::Clips
