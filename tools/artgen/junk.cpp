// Junk items: a colour emoji with a tint or an overlay where the item needs one, or vector art
// where no emoji fits, always finished as a sticker that stands on the item's pivot.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "emoji.h"
#include "junk_vector.h"
#include "painters.h"
#include "sticker.h"

namespace Zorvello::Art {

namespace {

// One table row per item. The modifiers are matched as whole words. Most act in DrawItem, while
// the glow and sparkle ones act in PaintJunk, which is why those also work for vector art.
struct Recipe {
    // For vector art this is also the name DrawVectorJunk looks up, so the two must match exactly.
    std::string_view id;
    uint32_t emoji;         // 0 for vector art
    std::string_view mods;  // space-separated modifiers
    uint32_t badge = 0;     // a second emoji in the lower right corner
};

// Which emoji and modifiers make each item.
constexpr Recipe Recipes[] = {
    {"tuna_can", 0x1F96B, "", 0x1F41F},
    {"old_boot", 0x1F97E, "worn"},
    {"torn_sock", 0x1F9E6, "holes"},
    {"plastic_tokens", 0x1FA99, "x2 pink"},
    {"flashlight", 0x1F526, ""},
    {"chicken_wings", 0x1F357, "x2"},
    {"cardboard_horns", 0, ""},
    {"tv_antenna", 0x1F4E1, ""},
    {"radioactive_fish", 0x1F41F, "toxic glow-green", 0x2622},
    {"bottlecap_crown", 0x1F451, "tin"},
    {"golden_lighter", 0, "sparkle"},
    {"bent_spoon", 0x1F944, "bend"},
    {"fish_bones", 0, ""},
    {"pizza_crust", 0x1F355, "cut"},
    {"rusty_screw", 0x1F529, "rusty"},
    {"paper_cup", 0x1F964, ""},
    {"bottle_cap", 0, ""},
    {"shoelace", 0x1FAA2, "paper"},
    {"broken_comb", 0x1FAAE, "crack"},
    {"tea_bag", 0, ""},
    {"egg_carton", 0, ""},
    {"crumpled_receipt", 0x1F9FE, "crumple"},
    {"pencil_stub", 0x270F, "cut"},
    {"empty_matchbox", 0, ""},
    {"jar_lid", 0x1FAD9, "lid"},
    {"rubber_band", 0x27B0, "tan"},
    {"soggy_leaf", 0x1F342, "soggy drip"},
    {"banana_peel", 0x1F34C, ""},
    {"chewed_straw", 0, ""},
    {"cardboard_tube", 0x1F9FB, "cardboard"},
    {"cracked_tile", 0x1F7E6, "crack"},
    {"old_toothbrush", 0x1FAA5, "worn"},
    {"laundry_peg", 0, ""},
    {"wine_cork", 0x1F37E, "cork"},
    {"tin_tab", 0, ""},
    {"frayed_rope", 0x1FAA2, ""},
    {"sardine_label", 0x1F3F7, "", 0x1F41F},
    {"orange_rind", 0x1F34A, "cut"},
    {"paper_boat", 0x26F5, "paper"},
    {"bent_nail", 0, ""},
    {"chewed_eraser", 0, ""},
    {"holey_glove", 0x1F9E4, "holes"},
    {"bus_ticket", 0x1F3AB, "", 0x1F68C},
    {"soap_sliver", 0x1F9FC, "squash"},
    {"broken_mug", 0x2615, "crack"},
    {"dead_battery", 0x1FAAB, ""},
    {"flattened_can", 0x1F96B, "squash crumple"},
    {"leaky_sauce", 0x1FAD9, "sauce", 0x1F4A7},
    {"lost_key", 0x1F5DD, ""},
    {"toy_mouse", 0x1F401, ""},
    {"spring_coil", 0, ""},
    {"cassette_tape", 0x1F4FC, ""},
    {"cracked_goggles", 0x1F97D, "crack"},
    {"rubber_duck", 0x1F424, "yellow"},
    {"mismatched_dice", 0x1F3B2, "x2 red-second"},
    {"broken_headphones", 0x1F3A7, "crack"},
    {"tiny_alarm", 0x23F0, ""},
    {"bent_fork", 0x1F374, "bend"},
    {"patch_badge", 0x1F396, ""},
    {"broken_remote", 0x1F4F1, "crack"},
    {"spare_wheel", 0x1F6DE, ""},
    {"garden_trowel", 0, ""},
    {"tangled_wire", 0x1F50C, ""},
    {"roller_wheel", 0x1F6FC, ""},
    {"snow_globe", 0x1F52E, "ice", 0x2744},
    {"door_knob", 0, ""},
    {"cracked_mirror", 0x1FA9E, "crack"},
    {"beaded_bracelet", 0x1F4FF, ""},
    {"bike_bell", 0x1F6CE, ""},
    {"toy_robot", 0x1F916, ""},
    {"measuring_tape", 0x1F4CF, ""},
    {"mini_umbrella", 0x2602, ""},
    {"ceramic_frog", 0x1F438, "sparkle"},
    {"clown_nose", 0x1F534, ""},
    {"paint_tube", 0x1F3A8, ""},
    {"bent_trumpet", 0x1F3BA, "bend"},
    {"disco_shard", 0x1FAA9, "shard sparkle"},
    {"space_spork", 0x1F944, "cosmic sparkle"},
    {"fake_tooth", 0x1F9B7, ""},
    {"neon_fishbone", 0, "glow-pink"},
    {"haunted_teapot", 0x1FAD6, "ghost glow-blue", 0x1F47B},
    {"clockwork_tail", 0x2699, "gold"},
    {"crystal_button", 0x1F48E, "sparkle"},
    {"rubber_chicken", 0x1F414, "yellow"},
    {"magnetic_whiskers", 0x1F9F2, ""},
    {"tiny_satellite", 0x1F6F0, ""},
    {"wizard_receipt", 0x1F9FE, "arcane sparkle"},
    {"lava_lamp", 0, "glow-orange"},
    {"fortune_cookie", 0x1F960, ""},
    {"electronic_mouse", 0x1F5B1, ""},
    {"mini_trophy", 0x1F3C6, ""},
    {"glowing_mushroom", 0x1F344, "glow-green"},
    {"cursed_bell", 0x1F514, "arcane glow-purple"},
    {"diamond_fish", 0x1F41F, "ice sparkle"},
    {"royal_sardine", 0x1F41F, "tin crown"},
    {"cosmic_toaster", 0, "sparkle"},
    {"presidential_wig", 0, ""},
    {"hero_moustache", 0, ""},
    {"golden_plunger", 0x1FAA0, "gold sparkle"},
    {"time_capsule", 0x23F3, ""},
};

// Tells whether `mod` stands as a whole word in the modifier list. A hit inside a longer word is
// rejected and the search goes on behind it: "pink" is found at offset 5 of "glow-pink", but the
// character before it is a dash, so it does not count.
bool Has(const Recipe& r, std::string_view mod) {
    size_t at = 0;
    while ((at = r.mods.find(mod, at)) != std::string_view::npos) {
        bool startOk = at == 0 || r.mods[at - 1] == ' ';
        size_t end = at + mod.size();
        bool endOk = end == r.mods.size() || r.mods[end] == ' ';
        if (startOk && endOk) return true;
        at = end;
    }
    return false;
}

const Recipe& Find(std::string_view id) {
    for (const Recipe& r : Recipes)
        if (r.id == id) return r;
    throw std::runtime_error("no recipe for junk item " + std::string(id));
}

// Recolours what is already drawn on the layer, keeping its shading and alpha.
void Tint(cairo_surface_t* layer, Rgb tint, double amount, bool multiply) {
    int w = cairo_image_surface_get_width(layer), h = cairo_image_surface_get_height(layer);
    // The untouched copy is kept for its alpha, since the blend below overwrites the layer's.
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cc = cairo_create(copy);
    cairo_set_source_surface(cc, layer, 0, 0);
    cairo_paint(cc);
    cairo_destroy(cc);
    cairo_t* cr = cairo_create(layer);
    cairo_set_operator(cr, multiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_HSL_COLOR);
    SetColor(cr, Alpha(tint, amount));
    cairo_paint(cr);
    // The blend also paints where the layer was empty: keep only the item's own alpha.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    cairo_set_source_surface(cr, copy, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(copy);
}

// Draws a jagged vertical crack with two side branches that start at the third and fourth points
// of the main line. ATOP limits the paint to pixels the item already covers, so the crack does not
// run out over the empty layer.
void Crack(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    const Pt path[] = {{-0.05, -0.45}, {0.06, -0.2}, {-0.06, -0.02}, {0.1, 0.16}, {0.0, 0.4}};
    // The wide ink pass goes down completely before the narrow white one, so the branches join the
    // main line without ink across the white.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, cx + path[0].x * size, cy + path[0].y * size);
        for (const Pt& p : path) cairo_line_to(cr, cx + p.x * size, cy + p.y * size);
        cairo_move_to(cr, cx - 0.06 * size, cy - 0.02 * size);
        cairo_line_to(cr, cx - 0.28 * size, cy + 0.08 * size);
        cairo_move_to(cr, cx + 0.1 * size, cy + 0.16 * size);
        cairo_line_to(cr, cx + 0.3 * size, cy + 0.1 * size);
        cairo_set_line_width(cr, pass ? 2.2 : 6.5);
        SetColor(cr, pass ? Hex(0xFFFFFF, 0.85) : Ink);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Ragged holes that show the ground through the item, with a thin frayed edge.
void Holes(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    const Pt at[] = {{-0.12, -0.1}, {0.15, 0.14}};
    const double r[] = {0.12, 0.09};
    for (int i = 0; i < 2; ++i) {
        // Traces ten corners 36 degrees apart, every other one pulled in to 0.86 of the radius,
        // and stretches the shape 1.2 times sideways. At size 170 the first hole has a radius of
        // 0.12 * 170 = 20.4, so it reaches about 24.5 pixels to the right.
        auto path = [&](double grow) {
            for (int k = 0; k < 10; ++k) {
                double a = k * M_PI / 5, d = (r[i] * size + grow) * ((k % 2) ? 0.86 : 1.0);
                double x = cx + at[i].x * size + std::cos(a) * d * 1.2;
                double y = cy + at[i].y * size + std::sin(a) * d;
                k ? cairo_line_to(cr, x, y) : cairo_move_to(cr, x, y);
            }
            cairo_close_path(cr);
        };
        // Set again on each turn because the previous hole leaves the operator at CLEAR.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        // The dark shape is 2.5 pixels larger than the hole cleared next, and what remains of it
        // is the frayed edge.
        path(2.5);
        SetColor(cr, Hex(0x000000, 0.45));
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        path(0);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Scores four fold lines over the item. They are collected into one path and stroked once, so the
// translucent black does not get darker where the lines cross.
void Wrinkles(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    const Pt lines[][2] = {{{-0.35, -0.2}, {0.1, 0.05}},
                           {{0.05, -0.35}, {-0.1, 0.3}},
                           {{0.2, -0.1}, {0.35, 0.25}},
                           {{-0.3, 0.2}, {0.1, 0.15}}};
    for (auto& l : lines) {
        cairo_move_to(cr, cx + l[0].x * size, cy + l[0].y * size);
        cairo_line_to(cr, cx + l[1].x * size, cy + l[1].y * size);
    }
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x000000, 0.35));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Cuts a bitten, zigzag corner off the item.
void Cut(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(cr, cx + 0.55 * size, cy - 0.6 * size);
    cairo_line_to(cr, cx + 0.05 * size, cy - 0.6 * size);
    // Steps along the slanted edge from (0.05, -0.6) towards (0.55, 0.1), in fractions of the
    // size, shifting points to alternate sides. The first has t = 1/6 and jag = -0.06, which puts
    // it at about (0.073, -0.423); at size 170 around (128, 128) that is roughly (140.5, 56).
    for (int i = 0; i < 6; ++i) {
        double t = (i + 1) / 6.0;
        double jag = (i % 2) ? 0.06 : -0.06;
        cairo_line_to(cr, cx + (0.05 + 0.5 * t + jag) * size, cy + (-0.6 + 0.7 * t - jag) * size);
    }
    cairo_line_to(cr, cx + 0.6 * size, cy + 0.1 * size);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Places three stars at fixed fractions of the item's box, so they follow its size: in a box 100
// wide starting at x = 40 they sit at x = 45, 132 and 118.
void Sparkles(cairo_t* cr, const Bounds& b, Rgb color) {
    const Pt at[] = {{0.05, 0.12}, {0.92, 0.3}, {0.78, 0.95}};
    const double s[] = {16, 12, 10};
    for (int i = 0; i < 3; ++i) {
        Sparkle(cr, b.x + at[i].x * b.w, b.y + at[i].y * b.h, s[i], color);
    }
}

Rgb GlowColor(const Recipe& r) {
    if (Has(r, "glow-green")) return Hex(0x8CFF4A);
    if (Has(r, "glow-pink")) return Hex(0xFF4FD8);
    if (Has(r, "glow-blue")) return Hex(0x9FD8FF);
    if (Has(r, "glow-orange")) return Hex(0xFF9A3A);
    if (Has(r, "glow-purple")) return Hex(0xB46BFF);
    // Zero alpha means no glow, and PaintJunk tests for exactly that.
    return {0, 0, 0, 0};
}

// Draws the item itself onto the layer, centred on (128, 128), about 170 pixels across.
void DrawItem(cairo_t* cr, cairo_surface_t* layer, const Recipe& r) {
    const double cx = 128, cy = 128, size = 170;
    // Vector art leaves here, so the layouts, tints, damage and badge below apply to emoji items
    // only.
    if (!r.emoji) {
        DrawVectorJunk(cr, r.id, cx, cy, size);
        return;
    }
    // The layout words exclude each other and the first match wins. "squash crumple" is laid out
    // as squashed, yet still gets wrinkles, because the damage steps further down test their words
    // separately.
    if (Has(r, "x2")) {
        PaintEmoji(cr, r.emoji, cx - 28, cy - 22, size * 0.7, -0.2);
        cairo_surface_flush(layer);
        if (Has(r, "red-second")) {
            PaintEmojiTinted(cr, r.emoji, cx + 30, cy + 24, size * 0.7, Hex(0xE0302A), 1, 0.25);
        } else {
            PaintEmoji(cr, r.emoji, cx + 30, cy + 24, size * 0.7, 0.25);
        }
    } else if (Has(r, "squash")) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy + 20);
        // Widens to 1.2 and flattens to 0.62, so a square 170 glyph ends up about 204 by 105.
        cairo_scale(cr, 1.2, 0.62);
        PaintEmoji(cr, r.emoji, 0, 0, size, 0.05);
        cairo_restore(cr);
    } else if (Has(r, "bend")) {
        cairo_save(cr);
        cairo_matrix_t shear;
        // Maps (x, y) to (x - 0.35y, 0.18x + y): a point 100 below the centre moves 35 to the
        // left. The glyph's own turn of 0.5 radians takes effect before the shear, as cairo
        // applies the latest transform to the coordinates first.
        cairo_matrix_init(&shear, 1, 0.18, -0.35, 1, 0, 0);
        cairo_translate(cr, cx, cy);
        cairo_transform(cr, &shear);
        PaintEmoji(cr, r.emoji, 0, 0, size, 0.5);
        cairo_restore(cr);
    } else if (Has(r, "crumple")) {
        PaintEmoji(cr, r.emoji, cx, cy, size, -0.18);
    } else if (Has(r, "shard")) {
        cairo_save(cr);
        cairo_move_to(cr, cx - 0.35 * size, cy - 0.45 * size);
        cairo_line_to(cr, cx + 0.4 * size, cy - 0.2 * size);
        cairo_line_to(cr, cx + 0.1 * size, cy + 0.5 * size);
        cairo_line_to(cr, cx - 0.3 * size, cy + 0.2 * size);
        cairo_close_path(cr);
        cairo_clip(cr);
        PaintEmoji(cr, r.emoji, cx, cy, size * 1.1);
        cairo_restore(cr);
    } else {
        PaintEmoji(cr, r.emoji, cx, cy, size);
    }
    struct Tinting {
        std::string_view mod;
        Rgb color;
        double amount;
        bool multiply = false;  // for white things, which a change of hue leaves white
    };
    static constexpr Tinting Tints[] = {
        {"rusty", Hex(0xB4541F), 0.85}, {"gold", Hex(0xF2B52A), 1.0},
        {"tin", Hex(0xA3B4C4), 0.8},    {"cardboard", Hex(0xD9A668), 1.0, true},
        {"toxic", Hex(0x6CFF2A), 0.9},  {"ice", Hex(0x8FE3FF), 0.85},
        {"pink", Hex(0xFF6FB5), 1.0},   {"tan", Hex(0xC89658), 1.0},
        {"yellow", Hex(0xFFD21F), 1.0}, {"paper", Hex(0xE9DCC0), 0.75},
        {"cosmic", Hex(0x7B5BD6), 0.9}, {"arcane", Hex(0x9B4FD9), 0.85},
        {"ghost", Hex(0xBFDFFF), 0.7},  {"worn", Hex(0x8A6A45), 0.45},
        {"soggy", Hex(0x7D7A2E), 0.55}, {"sauce", Hex(0xD8432A), 0.55},
        {"cork", Hex(0xC08A4E), 0.9},   {"lid", Hex(0xB8C0C8), 0.5},
    };
    // Tinting covers the whole layer, so it comes before the crack, crown, badge and drops, which
    // keep their own colours. The sardine with "tin crown" turns grey while its crown stays as the
    // emoji has it.
    for (const Tinting& t : Tints)
        if (Has(r, t.mod)) Tint(layer, t.color, t.amount, t.multiply);
    if (Has(r, "crack")) Crack(cr, cx, cy, size);
    if (Has(r, "holes")) Holes(cr, cx, cy, size);
    if (Has(r, "crumple")) Wrinkles(cr, cx, cy, size);
    if (Has(r, "cut")) Cut(cr, cx, cy, size);
    if (Has(r, "crown")) PaintEmoji(cr, 0x1F451, cx - 10, cy - 62, 72, -0.2);
    if (r.badge) {
        // The corner badge gets a small white disc of its own so it reads over the item.
        cairo_arc(cr, cx + 52, cy + 48, 38, 0, 2 * M_PI);
        FillStroke(cr, White, Ink, 4);
        PaintEmoji(cr, r.badge, cx + 52, cy + 48, 58);
    }
    if (Has(r, "drip")) {
        // Each drop is two mirrored curves from a pointed top to a round bottom. The first, at
        // offset (-30, 72), runs from (98, 186) down to (98, 209).
        for (Pt d : {Pt{-30, 72}, Pt{18, 84}}) {
            cairo_move_to(cr, cx + d.x, cy + d.y - 14);
            cairo_curve_to(cr, cx + d.x + 9, cy + d.y, cx + d.x + 8, cy + d.y + 9, cx + d.x,
                           cy + d.y + 9);
            cairo_curve_to(cr, cx + d.x - 8, cy + d.y + 9, cx + d.x - 9, cy + d.y, cx + d.x,
                           cy + d.y - 14);
            FillStroke(cr, Hex(0x6FB7E0), Ink, 2.5);
        }
    }
}

}  // namespace

// Lists the emoji that junk painting may ask for, which have to be loaded before PaintJunk runs.
// Repeats are fine, since loading skips them.
std::vector<uint32_t> JunkEmoji() {
    std::vector<uint32_t> out;
    for (const Recipe& r : Recipes) {
        if (r.emoji) out.push_back(r.emoji);
        if (r.badge) out.push_back(r.badge);
    }
    // The crown that the "crown" modifier paints is written out in DrawItem and not taken from a
    // recipe, so it is added by hand.
    out.push_back(0x1F451);
    for (uint32_t cp : VectorJunkEmoji()) out.push_back(cp);
    return out;
}

// Works in stages: draw the item on a scratch canvas, measure it, shrink and move it into place on
// a second canvas, then put glow, sticker and sparkles onto the target in that order, each above
// the one before.
void PaintJunk(Canvas& c, std::string_view id) {
    const Recipe& r = Find(id);
    Canvas art(c.width(), c.height());
    DrawItem(art.cr(), art.surface(), r);
    Bounds b = AlphaBounds(art.surface(), 24);
    // Also keeps the divisions by the box size below away from zero.
    if (b.empty()) throw std::runtime_error("junk item " + std::string(id) + " drew nothing");
    // Fit into the room the sticker leaves, feet on the pivot row, centred.
    const double band = 9.5, maxW = c.width() - 2 * band - 16, maxH = 224 - band - 12;
    // Only ever shrinks. On a 256 wide canvas maxW is 221 and maxH is 202.5, so a box of 221 by
    // 225 is limited by its height and scaled by 0.9.
    double scale = std::min({1.0, maxW / b.w, maxH / b.h});
    Canvas placed(c.width(), c.height());
    cairo_t* pc = placed.cr();
    // Read from the last call to the first: the box's bottom centre moves to the origin, is scaled
    // there and then lands at the canvas's middle, on row 214.5. The 9.5 rows down to 224 are left
    // for the sticker's rim.
    cairo_translate(pc, c.width() / 2.0, 224 - band);
    cairo_scale(pc, scale, scale);
    cairo_translate(pc, -(b.x + b.w / 2), -(b.y + b.h));
    cairo_set_source_surface(pc, art.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(pc), CAIRO_FILTER_GOOD);
    cairo_paint(pc);
    Rgb glow = GlowColor(r);
    if (glow.a > 0) {
        // The halo grows from an enlarged silhouette, so it shows past the sticker's rim.
        Bounds pb = AlphaBounds(placed.surface(), 24);
        Canvas halo(c.width(), c.height());
        double hx = pb.x + pb.w / 2, hy = pb.y + pb.h / 2;
        // Scales about the silhouette's centre, so a point 50 pixels from it ends up 61 away on
        // the same side.
        cairo_translate(halo.cr(), hx, hy);
        cairo_scale(halo.cr(), 1.22, 1.22);
        cairo_translate(halo.cr(), -hx, -hy);
        cairo_set_source_surface(halo.cr(), placed.surface(), 0, 0);
        cairo_paint(halo.cr());
        cairo_save(c.cr());
        cairo_rectangle(c.cr(), 0, 0, c.width(), 226);  // light, not something to stand on
        cairo_clip(c.cr());
        SoftShadow(c.cr(), halo.surface(), 0, 0, 18, Alpha(glow, 1.0));
        cairo_restore(c.cr());
    }
    PaintSticker(c.cr(), placed.surface());
    if (Has(r, "sparkle")) {
        // Measured on the placed item and not on the target, so neither glow nor rim shifts the
        // stars.
        Bounds pb = AlphaBounds(placed.surface(), 24);
        Sparkles(c.cr(), pb, Has(r, "ice") || Has(r, "cosmic") ? Hex(0xDDF6FF) : Hex(0xFFF2A8));
    }
}

}  // namespace Zorvello::Art
