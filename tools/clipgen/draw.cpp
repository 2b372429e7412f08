/*
 * Turns time into eased progress and places text on a cairo context one letter at a time. Phase
 * does the clamping; the easing curves rely on getting progress from 0 to 1. FontFace keeps its
 * library and faces in static state, so a font is opened once and reused for later frames.
 * SpacedText measures and draws with the font face and size already set on the context, so callers
 * set both first.
 */
#include "draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace Zorvello::Clips {

double Phase(double t, double from, double to) {
    // The two times must differ, as their difference is the divisor.
    return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

double EaseOut(double p) {
    return 1.0 - (1.0 - p) * (1.0 - p) * (1.0 - p);
}

double EaseInOut(double p) {
    return p * p * (3.0 - 2.0 * p);
}

double BackOut(double p) {
    const double s = 1.70158;
    double q = p - 1.0;
    // Peaks at about 1.1 near p = 0.58 and returns to exactly 1 at p = 1.
    return 1.0 + q * q * ((s + 1.0) * q + s);
}

double Mix(double a, double b, double p) {
    return a + (b - a) * p;
}

cairo_font_face_t* FontFace(const char* path) {
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    if (auto found = faces.find(path); found != faces.end()) return found->second;
    if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path, 0, &face) != 0) {
        std::fprintf(stderr, "clipgen: cannot open font %s\n", path);
        std::exit(1);
    }
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces.emplace(path, cairoFace);
    return cairoFace;
}

void SpacedText(cairo_t* cr, std::string_view text, double x, double baseline, double spacing,
                Rgb colour, LetterLook (*letter)(int index, double t), double t) {
    // Lay out by glyph advances (ASCII words only) so the letters can move one by one.
    double total = 0.0;
    std::vector<double> advances;
    for (char c : text) {
        char s[2] = {c, 0};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, s, &extents);
        advances.push_back(extents.x_advance);
        total += extents.x_advance;
    }
    // There is one gap fewer than letters: 7 letters at spacing 14 add 84 pixels.
    total += spacing * static_cast<double>(text.size() - 1);
    double pen = x - total / 2.0;
    for (size_t i = 0; i < text.size(); ++i) {
        LetterLook look = letter(static_cast<int>(i), t);
        if (look.alpha > 0.0) {
            char s[2] = {text[i], 0};
            Fill(cr, colour, look.alpha);
            cairo_move_to(cr, pen, baseline - look.rise);
            cairo_show_text(cr, s);
        }
        // The pen moves on for invisible letters too, so the word does not shift as letters
        // appear.
        pen += advances[i] + spacing;
    }
}

void Fill(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

}  // namespace Zorvello::Clips
