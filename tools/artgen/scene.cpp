/*
 * Composes one picture per zone from texture files on disk, which must therefore be written
 * beforehand. WriteScenes gives each zone a new Scene, Alley places the pictures on its page, and
 * WritePng saves the result. Nothing sorts by depth: a later Put covers an earlier one, so the
 * order of calls in Alley decides what stands in front. Positions are in field units, and Put
 * converts them to page pixels.
 */
#include "scene.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "model/tables.h"
#include "png_out.h"

namespace Zorvello::Art {

namespace {

// The reference screen in canvas units and the alley's field inside it.
constexpr double ScreenW = 390, ScreenH = 844, K = ScreenW / 841;
// With K about 0.464, the field starts about 115.9 units down and is about 663.6 units high.
constexpr double FieldTop = 250 * K, FieldH = ScreenH - 389 * K;
constexpr double Sx = ScreenW / 320, Sy = FieldH / 450;
constexpr double Zoom = 2;  // pixels per canvas unit on the page

// Holds the page for one scene and draws textures onto it. Each draw loads its file anew and frees
// it afterwards, so no texture is kept between calls.
class Scene {
public:
    Scene(const std::string& textures)
        : textures_(textures), page_(ScreenW * Zoom, ScreenH * Zoom) {}

    Canvas& page() { return page_; }

    // The caller owns the returned surface and must destroy it. A failed read also yields a
    // surface object, which is released here before the throw.
    cairo_surface_t* Load(const std::string& key) {
        std::string path = textures_ + "/" + key + ".png";
        cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(s);
            throw std::runtime_error("cannot read " + path);
        }
        return s;
    }

    void Backdrop(const std::string& key) {
        cairo_surface_t* s = Load(key);
        cairo_t* cr = page_.cr();
        cairo_save(cr);
        // Width and height scale separately, so the picture fills the page whatever its
        // proportions.
        cairo_scale(cr, page_.width() / double(cairo_image_surface_get_width(s)),
                    page_.height() / double(cairo_image_surface_get_height(s)));
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }

    // A world image: a square of `size` field units whose pivot (centred, one eighth up from the
    // bottom) stands on (x, y); `frame` picks an atlas cell.
    void Put(const std::string& key, double x, double y, double size, int frame = -1,
             bool left = false, double shade = 1) {
        cairo_surface_t* s = Load(key);
        // Both sides use Sx, so pictures stay square although the field is stretched: size 28
        // becomes 28 * 1.21875 * 2 = 68.25 pixels.
        double side = size * Sx * Zoom;
        double px = x * Sx * Zoom, py = (FieldTop + y * Sy) * Zoom;
        // Without a frame the cell is the full image width, which also serves as its height. Atlas
        // cells are 256 pixels, four to a row, so frame 9 starts at (256, 512).
        int cell = frame < 0 ? cairo_image_surface_get_width(s) : 256;
        double cx = frame < 0 ? 0 : (frame % 4) * 256.0, cy = frame < 0 ? 0 : (frame / 4) * 256.0;
        cairo_t* cr = page_.cr();
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // The flip comes after the move to the pivot and before the shift to the corner, so the
        // picture mirrors about its own centre line and stays in place.
        if (left) cairo_scale(cr, -1, 1);
        cairo_translate(cr, -side / 2, -side * 0.875);
        cairo_scale(cr, side / cell, side / cell);
        // The clip keeps neighbouring atlas cells from showing.
        cairo_rectangle(cr, 0, 0, cell, cell);
        cairo_clip(cr);
        cairo_set_source_surface(cr, s, -cx, -cy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        if (shade < 1) {
            // Shading happens in a separate group so the page behind is untouched. Multiplying by
            // an opaque grey also fills the transparent parts, and DEST_IN with the same texture
            // cuts the original outline out again.
            cairo_push_group(cr);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
            cairo_set_source_rgb(cr, shade, shade, shade);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
            cairo_set_source_surface(cr, s, -cx, -cy);
            cairo_paint(cr);
            cairo_pop_group_to_source(cr);
        }
        // The source is now either the texture itself or the shaded group.
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    }

private:
    std::string textures_;
    Canvas page_;
};

double CatSize(double y) {
    // Cats grow with y to suggest depth: 59.5 at y = 153 or above it, 96.9 at y = 380 or below it.
    return 85 * (0.7 + 0.44 * std::clamp((y - 153) / 227, 0.0, 1.0));
}

double BoxSide(double y, int size) {
    double t = (y - 153) / 227;
    // 22.4 is 0.7 * 32, so the size does not jump at y = 153. The side grows 4 % of the base per
    // doubling of `size`, which must be above zero for log2. At y = 380 with size 1 it is 36.48 *
    // 256 / 176, about 53.1.
    double base = t < 0 ? 22.4 : (0.7 + 0.44 * std::min(t, 1.0)) * 32;
    return base * (1 + 0.04 * std::log2(size)) * 256 / 176;
}

void Alley(Scene& s, int zone) {
    s.Backdrop("terrains/" + std::string(Zones[zone]));
    s.Put("shops/market-" + std::to_string(zone), 160, 142, 132);
    // Placed between the market and its front so that the front can cover it. Zones 0 to 4 give
    // bored, happy, angry, bored, happy.
    s.Put("events/shop-" +
              std::string(zone % 3 == 0   ? "bored"
                          : zone % 3 == 1 ? "happy"
                                          : "angry") +
              "-1",
          160, 119, 58);
    s.Put("shops/front-" + std::to_string(zone), 160, 142, 132);
    s.Put("shops/led", 160, 52, 117);
    // Boxes of every material in a row of piles, one of them open with junk spilled around it.
    const double boxY[6] = {205, 228, 250, 300, 330, 360};
    const double boxX[6] = {60, 250, 95, 230, 60, 270};
    const char* kinds[6] = {"closed", "hit1", "loaded", "closed", "empty", "closed"};
    // The piles run from small y to large, so nearer boxes overlap farther ones. The sixth box
    // wraps round to the first size, and the fourth is darkened.
    for (int m = 0; m < 6; ++m)
        s.Put("boxes/" + std::string(Materials[m]) + "/" + kinds[m], boxX[m], boxY[m],
              BoxSide(boxY[m], Sizes[m % 5]), -1, false, m == 3 ? 0.85 : 1);
    s.Put("can/" + std::to_string(zone % 6), 160, 270, 135.38461);
    const char* junk[6] = {"tuna_can",  "old_boot",   "rubber_duck",
                           "lava_lamp", "fish_bones", "golden_plunger"};
    const double jx[6] = {120, 140, 110, 200, 80, 185};
    const double jy[6] = {262, 270, 285, 310, 318, 340};
    for (int i = 0; i < 6; ++i) s.Put(std::string("junk/") + junk[i], jx[i], jy[i] + 8, 28);
    // Cats of every class at work, with a rival and the houses in front.
    const double cx[5] = {40, 200, 120, 270, 175};
    // These also ascend, so nearer cats are drawn over those behind.
    const double cy[5] = {235, 255, 330, 380, 400};
    const int cell[5] = {1, 9, 6, 13, 2};
    const char* outfits[5] = {"base", "work_helmet", "red_bandana", "orbital_diver", "bigote_hero"};
    for (int c = 0; c < 5; ++c)
        s.Put("cats/" + std::string(Cats[c]) + "/" + outfits[c], cx[c], cy[c], CatSize(cy[c]),
              cell[c], c == 1);
    // Drawn after the cats, at (134, 306), so it lies over the third cat, which stands at (120,
    // 330).
    s.Put("boxes/cardboard/empty", cx[2] + 14, cy[2] - 24, 22);
    s.Put("events/rival-walk-1", 300, 200, CatSize(200), -1, true);
    // The houses stand at x = 40 to 280 in steps of 60, and the last two are darkened to 0.55.
    for (int i = 0; i < 5; ++i)
        s.Put("houses/" + std::string(Cats[i]), 40 + 60 * i, 424, 78, -1, false, i >= 3 ? 0.55 : 1);
}

}  // namespace

int WriteScenes(const std::string& textures, const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (int zone = 0; zone < 5; ++zone) {
        Scene s(textures);
        Alley(s, zone);
        WritePng(
            s.page().surface(),
            (std::filesystem::path(dir) / ("scene-" + std::string(Zones[zone]) + ".png")).string());
    }
    return 5;
}

}  // namespace Zorvello::Art
