#pragma once
// The studio marks of the two intro clips, each drawn frame by frame with cairo.
#include <cairo.h>

#include <string_view>

namespace Zorvello::Clips {

inline constexpr int Width = 960;  // 16:9; the intro shows the middle 60 % of the width
inline constexpr int Height = 540;
inline constexpr int Fps = 30;

struct Rgb {
    double r, g, b;
};

struct Mark {
    std::string_view name;
    Rgb background;   // the colour the intro puts behind the clip, so its edges blend away
    double duration;  // seconds
    void (*draw)(cairo_t* cr, double t);
};

void DrawBrumold(cairo_t* cr, double t);
void DrawTolvenar(cairo_t* cr, double t);

inline constexpr Mark Marks[] = {
    {"brumold", {17 / 255.0, 13 / 255.0, 33 / 255.0}, 3.0, DrawBrumold},
    {"tolvenar", {246 / 255.0, 242 / 255.0, 236 / 255.0}, 3.0, DrawTolvenar},
};

}  // namespace Zorvello::Clips
