// The rewarded video, scene by scene: two cats walk in to a closed box (0-3.5 s), hit it until
// it breaks (3.5-7 s), junk and fish fly out while the fish counter climbs (7-10 s), and the
// game's title card closes it (10-12 s).
#include "reel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "draw.h"

namespace Zorvello::Clips {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr Rgb Ink{58 / 255.0, 42 / 255.0, 28 / 255.0};
constexpr Rgb Cream{246 / 255.0, 231 / 255.0, 200 / 255.0};
constexpr Rgb Mustard{233 / 255.0, 178 / 255.0, 63 / 255.0};
constexpr const char* Font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The textures the reel draws, by key.
constexpr const char* Keys[] = {
    "terrains/alley",       "cats/maton/base",      "cats/barrigon/base",
    "boxes/cardboard/closed", "boxes/cardboard/hit0", "boxes/cardboard/hit1",
    "boxes/cardboard/hit2", "boxes/cardboard/hit3", "boxes/cardboard/empty",
    "junk/bent_fork",       "junk/banana_peel",     "junk/bent_spoon",
    "ui/fish",              "intro/binwhisk-logo",
};

std::map<std::string, cairo_surface_t*>& Textures() {
    static std::map<std::string, cairo_surface_t*> textures;
    return textures;
}

cairo_surface_t* Texture(const std::string& key) {
    return Textures().at(key);
}

// A texture centred on (x, y), `w` wide, keeping its shape.
void Picture(cairo_t* cr, const std::string& key, double x, double y, double w,
             double alpha = 1.0) {
    cairo_surface_t* s = Texture(key);
    const double scale = w / cairo_image_surface_get_width(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, -cairo_image_surface_get_width(s) / 2.0,
                             -cairo_image_surface_get_height(s) / 2.0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// One cell of a cat's atlas (4 x 4 cells of 256, feet at (128, 224)), feet on (x, y).
void Cat(cairo_t* cr, const std::string& cls, int cell, double x, double y, double size,
         bool facingLeft) {
    cairo_surface_t* atlas = Texture("cats/" + cls + "/base");
    const double scale = size / 256.0;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, facingLeft ? -scale : scale, scale);
    cairo_rectangle(cr, -128, -224, 256, 256);
    cairo_clip(cr);
    cairo_set_source_surface(cr, atlas, -128.0 - 256.0 * (cell % 4), -224.0 - 256.0 * (cell / 4));
    cairo_paint(cr);
    cairo_restore(cr);
}

// Outlined text centred on x, the game's way: cream or mustard letters with an ink rim.
void Title(cairo_t* cr, const std::string& text, double x, double baseline, double size,
           Rgb fill, double alpha) {
    if (alpha <= 0) return;
    cairo_set_font_face(cr, FontFace(Font));
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - e.x_advance / 2, baseline);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, size * 0.18);
    Fill(cr, Ink, alpha);
    cairo_stroke_preserve(cr);
    Fill(cr, fill, alpha);
    cairo_fill(cr);
}

std::string Thousands(long value) {
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ".");
    return digits;
}

constexpr double BoxX = ReelWidth / 2.0;
constexpr double Floor = 560.0;  // where the box and the cats stand
constexpr double BreakAt = 7.0;

void Scene(cairo_t* cr, double t) {
    // The alley's terrain at 0.6: the wall and its windows at the top, the paving below.
    cairo_surface_t* ground = Texture("terrains/alley");
    const double g = static_cast<double>(ReelWidth) / cairo_image_surface_get_width(ground);
    cairo_save(cr);
    cairo_scale(cr, g, g);
    cairo_set_source_surface(cr, ground, 0, -60);
    cairo_paint(cr);
    cairo_restore(cr);

    // The box: closed, cracking with each blow, then open.
    const int blows = static_cast<int>(std::floor(std::max(0.0, t - 3.5) / 0.875));
    std::string box = "boxes/cardboard/closed";
    if (t >= BreakAt) {
        box = "boxes/cardboard/empty";
    } else if (blows > 0) {
        box = "boxes/cardboard/hit" + std::to_string(std::min(blows - 1, 3));
    }
    const double shake = t >= 3.5 && t < BreakAt ? 4 * std::sin(t * 40) : 0;
    Picture(cr, box, BoxX + shake, Floor - 70, 170);

    // Two cats: the tuxedo from the left, the round one from the right.
    struct Walker {
        const char* cls;
        double from, to;
        bool left;
    };
    const Walker cats[] = {{"maton", -120, BoxX - 100, false},
                           {"barrigon", ReelWidth + 120, BoxX + 100, true}};
    for (const Walker& w : cats) {
        const double walk = EaseOut(Phase(t, 0.0, 3.3));
        const double x = Mix(w.from, w.to, walk);
        int cell;
        if (t < 3.4) {
            cell = static_cast<int>(t * 8) % 4;  // walking
        } else if (t < BreakAt) {
            cell = 8 + static_cast<int>((t - 3.4) * 8) % 4;  // hitting
        } else {
            cell = 12 + static_cast<int>((t - BreakAt) * 6) % 4;  // cheering
        }
        Cat(cr, w.cls, cell, x, Floor + 10, 190, w.left);
    }

    // Junk and fish fly out of the opened box, along arcs.
    if (t >= BreakAt) {
        const char* junk[] = {"junk/bent_fork", "junk/banana_peel", "junk/bent_spoon"};
        for (int i = 0; i < 3; ++i) {
            const double p = EaseOut(Phase(t, BreakAt + 0.15 * i, BreakAt + 0.9 + 0.15 * i));
            const double dx = (i - 1) * 120.0 * p;
            const double dy = -260.0 * std::sin(p * Pi * 0.75) + 60 * p;
            Picture(cr, junk[i], BoxX + dx, Floor - 90 + dy, 90 * (0.5 + 0.5 * p));
        }
        for (int i = 0; i < 6; ++i) {
            const double p = Phase(t, BreakAt + 0.6 + 0.3 * i, BreakAt + 1.6 + 0.3 * i);
            if (p <= 0 || p >= 1) continue;
            const double x = Mix(BoxX + (i % 3 - 1) * 50.0, 110, EaseInOut(p));
            const double y = Mix(Floor - 140, 150, EaseInOut(p));
            Picture(cr, "ui/fish", x, y, 56, 1 - Phase(p, 0.85, 1.0));
        }
    }

    // The fish counter at the top climbs as the fish arrive.
    const double earned = EaseInOut(Phase(t, BreakAt + 1.2, BreakAt + 3.0));
    cairo_save(cr);
    Fill(cr, Ink, 0.55);
    cairo_arc(cr, 70, 150, 34, Pi / 2, 3 * Pi / 2);
    cairo_arc(cr, 260, 150, 34, -Pi / 2, Pi / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    Picture(cr, "ui/fish", 80, 150, 58);
    Title(cr, Thousands(120 + std::lround(earned * 1130)), 190, 163, 34, Cream, 1);

    Title(cr, "¡A trabajar!", BoxX, 290, 52, Mustard, EaseOut(Phase(t, 0.2, 0.8)) *
                                                          (1 - Phase(t, 3.2, 3.6)));
    Title(cr, "¡Pum! ¡Pum!", BoxX, 290, 52, Cream, Phase(t, 3.6, 3.9) * (1 - Phase(t, 6.7, 7.0)));
    Title(cr, "¡Peces!", BoxX, 290, 60, Mustard, Phase(t, 7.1, 7.4));
}

void TitleCard(cairo_t* cr, double t) {
    const double p = Phase(t, 10.0, 10.5);
    if (p <= 0) return;
    Fill(cr, Ink, 0.85 * p);
    cairo_paint(cr);
    const double pop = BackOut(p);
    Picture(cr, "intro/binwhisk-logo", ReelWidth / 2.0, 330, 400 * (0.6 + 0.4 * pop), p);
    Title(cr, "¡Tus gatos te esperan!", ReelWidth / 2.0, 560, 30, Cream, Phase(t, 10.4, 10.8));
}

}  // namespace

std::string LoadReelTextures(const std::string& folder) {
    std::string missing;
    for (const char* key : Keys) {
        if (Textures().count(key)) continue;
        const std::string path = folder + "/" + key + ".png";
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            missing += (missing.empty() ? "" : ", ") + path;
            continue;
        }
        Textures().emplace(key, s);
    }
    return missing;
}

void DrawReel(cairo_t* cr, double t) {
    cairo_save(cr);
    Scene(cr, t);
    TitleCard(cr, t);
    cairo_restore(cr);
}

}  // namespace Zorvello::Clips
