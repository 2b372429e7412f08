#pragma once
// Small drawing helpers shared by the marks: easing curves and spaced text in a fixed font file.
#include <cairo.h>

#include <string_view>

#include "marks.h"

namespace Zorvello::Clips {

// Progress of an animation step that runs from `from` to `to` seconds, clamped to [0, 1].
double Phase(double t, double from, double to);
double EaseOut(double p);    // cubic
double EaseInOut(double p);  // smoothstep
double BackOut(double p);    // overshoots a little, then settles
double Mix(double a, double b, double p);

// A cairo font face for a font file of the system (owned by a cache that lives to the end).
cairo_font_face_t* FontFace(const char* path);

// Draws `text` centred on x with extra `spacing` between letters; each letter i gets
// `letter(i, t)` as (alpha, rise in pixels) so words can appear letter by letter.
struct LetterLook {
    double alpha;
    double rise;
};
void SpacedText(cairo_t* cr, std::string_view text, double x, double baseline, double spacing,
                Rgb colour, LetterLook (*letter)(int index, double t), double t);

void Fill(cairo_t* cr, Rgb colour, double alpha = 1.0);

}  // namespace Zorvello::Clips
