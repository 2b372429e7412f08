// The alley's fixed pieces: the five cat houses and the can's shake frames, and the dispatch of
// the world keys (shops are in shops.cpp, terrains in terrain.cpp).

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cat.h"
#include "emoji.h"
#include "model/tables.h"
#include "painters.h"
#include "shops.h"
#include "terrain.h"

namespace Zorvello::Art {

namespace {

// Paints the alley's houses and can from fixed coordinates centred on x = 128, with the ground
// near y = 222, so the canvas size is not consulted here. PaintWorldPiece selects by key prefix
// and turns the rest of the key into a house, zone or frame index; shops and terrains go to their
// own painters. A key that matches nothing throws instead of leaving an empty picture. Shapes are
// laid back to front, from ground shadow through body to door and plate, so the order of calls
// decides what covers what.
constexpr double L = 6;  // outline of the large pieces

void HouseBase(cairo_t* cr) {
    // The shadow spans y 215 to 233 while the bodies stand at about 222, so its lower rim stays
    // visible in front of them.
    Ellipse(cr, 128, 224, 100, 9);
    SetColor(cr, Alpha(Ink, 0.3));
    cairo_fill(cr);
}

void DoorHole(cairo_t* cr, double cx, double top, double w) {
    cairo_move_to(cr, cx - w / 2, 222);
    // The arch is a half circle of radius w / 2 whose highest point is at top, and the sides drop
    // to the fixed ground line. For the box, a top of 142 and a width of 74 put the arch's centre
    // at y = 179 and the door between x = 91 and 165.
    cairo_line_to(cr, cx - w / 2, top + w / 2);
    cairo_arc(cr, cx, top + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, 222);
    cairo_close_path(cr);
    FillStroke(cr, Hex(0x2A1C12), Ink, 5);
}

// A little plate with a paw print over the door, in the class's colour.
void NamePlate(cairo_t* cr, int cls, double y) {
    // The class number indexes this table without a check, so it must be 0 to 4, in the same order
    // as Cats.
    const Rgb colors[5] = {Hex(0xB4ADA5), Hex(0xE8913A), Hex(0x34302E), Hex(0x86C34A),
                           Hex(0x6A4632)};
    RoundRect(cr, 104, y, 48, 26, 8);
    FillStroke(cr, Cream, Ink, 4);
    double cx = 128, cy = y + 14;
    Ellipse(cr, cx, cy + 2, 6, 5);
    SetColor(cr, colors[cls]);
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The toes sit 7 pixels apart with the middle one 1 pixel higher. They reuse the pad's
        // colour, which stays set on the context after the fill.
        cairo_arc(cr, cx - 7 + i * 7, cy - 6 + (i == 1 ? -1 : 0), 2.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void House(Canvas& c, int cls) {
    cairo_t* cr = c.cr();
    HouseBase(cr);
    switch (cls) {
        case 0: {  // a cardboard box turned on its side
            cairo_move_to(cr, 40, 222);
            cairo_line_to(cr, 40, 110);
            cairo_line_to(cr, 216, 110);
            cairo_line_to(cr, 216, 222);
            cairo_close_path(cr);
            GradientFillStroke(cr, Hex(0xD4A26A), Cardboard, 110, 222, Ink, L);
            cairo_move_to(cr, 40, 110);
            cairo_line_to(cr, 20, 78);
            cairo_line_to(cr, 120, 86);
            cairo_line_to(cr, 128, 110);
            cairo_close_path(cr);
            // The second flap is a new subpath of the same path, so one FillStroke paints both.
            // They meet at (128, 110), the middle of the box's top edge.
            cairo_move_to(cr, 216, 110);
            cairo_line_to(cr, 236, 80);
            cairo_line_to(cr, 140, 88);
            cairo_line_to(cr, 128, 110);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0xB88450), Ink, L * 0.8);
            DoorHole(cr, 128, 142, 74);
            cairo_rectangle(cr, 50, 122, 30, 40);
            SetColor(cr, Hex(0xE8D3A8));
            cairo_fill(cr);
            NamePlate(cr, cls, 116);
            break;
        }
        case 1: {  // a wooden barrel on its side
            Ellipse(cr, 128, 160, 98, 62);
            GradientFillStroke(cr, Hex(0xC98B4E), Hex(0x8A5A2E), 98, 222, Ink, L);
            for (double x : {62.0, 194.0}) {
                cairo_move_to(cr, x, 104);
                // Both control points lie 14 pixels to the left, so each hoop bows left by at most
                // 10.5 pixels, as if wrapped round the barrel.
                cairo_curve_to(cr, x - 14, 140, x - 14, 180, x, 216);
                cairo_set_line_width(cr, 10);
                SetColor(cr, Hex(0x7D8791));
                cairo_stroke(cr);
            }
            DoorHole(cr, 128, 132, 80);
            NamePlate(cr, cls, 102);
            break;
        }
        case 2: {  // a brick kennel with a pitched roof
            cairo_rectangle(cr, 44, 118, 168, 104);
            GradientFillStroke(cr, Hex(0xC4553F), Hex(0x9C3C2C), 118, 222, Ink, L);
            cairo_save(cr);
            cairo_rectangle(cr, 44, 118, 168, 104);
            cairo_clip(cr);
            for (int row = 0; row < 6; ++row)
                for (int i = -1; i < 6; ++i) {
                    // Odd rows shift by half a brick, 17 pixels. Starting at i = -1 fills the gap
                    // this opens on the left, and the clip cuts off what spills past the wall.
                    double x = 44 + i * 34 + (row % 2) * 17, y = 118 + row * 18;
                    cairo_rectangle(cr, x, y, 34, 18);
                }
            cairo_set_line_width(cr, 2.5);
            SetColor(cr, Hex(0xE8C9B0, 0.7));
            cairo_stroke(cr);
            cairo_restore(cr);
            // The mortar was painted over the inner half of the wall's outline, so the outline is
            // stroked again once the clip is gone.
            cairo_rectangle(cr, 44, 118, 168, 104);
            cairo_set_line_width(cr, L);
            SetColor(cr, Ink);
            cairo_stroke(cr);
            // The roof comes after the wall and overhangs it by 18 pixels on each side. Its lower
            // edge at 126 hides the wall's top at 118.
            cairo_move_to(cr, 26, 126);
            cairo_line_to(cr, 128, 50);
            cairo_line_to(cr, 230, 126);
            cairo_close_path(cr);
            GradientFillStroke(cr, Hex(0x4E5A66), Hex(0x343C45), 50, 126, Ink, L);
            DoorHole(cr, 128, 140, 70);
            NamePlate(cr, cls, 88);
            break;
        }
        case 3: {  // a glowing chemical drum
            // The glow is laid down before the drum, so only the halo around it shows. It fades to
            // zero alpha at radius 120, the same radius as the filled circle, so no edge is
            // visible.
            cairo_pattern_t* g = cairo_pattern_create_radial(128, 150, 20, 128, 150, 120);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 1, 0.3, 0.55);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 1, 0.3, 0);
            cairo_set_source(cr, g);
            cairo_arc(cr, 128, 150, 120, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
            RoundRect(cr, 52, 76, 152, 146, 20);
            GradientFillStroke(cr, Hex(0xF2D13A), Hex(0xC9A21E), 76, 222, Ink, L);
            for (double y : {106.0, 192.0}) {
                cairo_move_to(cr, 54, y);
                cairo_line_to(cr, 202, y);
                cairo_set_line_width(cr, 8);
                SetColor(cr, Hex(0x9C7C14));
                cairo_stroke(cr);
            }
            Ellipse(cr, 128, 80, 76, 14);
            FillStroke(cr, Hex(0xE0BE2A), Ink, L * 0.8);
            PaintEmoji(cr, 0x2622, 166, 140, 40);
            // This door is centred on 112 instead of 128, which leaves room for the sign on the
            // right.
            DoorHole(cr, 112, 142, 64);
            // Ooze dripping over the rim.
            cairo_move_to(cr, 70, 78);
            cairo_curve_to(cr, 80, 110, 92, 110, 96, 82);
            cairo_curve_to(cr, 104, 100, 116, 98, 120, 80);
            cairo_close_path(cr);
            FillStroke(cr, Hex(0x8CFF4A), Ink, 3);
            NamePlate(cr, cls, 42);
            break;
        }
        // Class 4 is drawn here. The pallet goes first so the container stands on it.
        default: {  // a shipping container with a forklift pallet
            cairo_rectangle(cr, 22, 212, 212, 12);
            FillStroke(cr, Hex(0xA8713F), Ink, 4);
            cairo_rectangle(cr, 26, 84, 204, 128);
            GradientFillStroke(cr, Hex(0x4FA3C7), Hex(0x2C7896), 84, 212, Ink, L);
            // The container is 204 wide, so 12 panels of 17 need 11 inner ribs, from x = 43 to
            // 213. The door drawn next covers those that cross it.
            for (int i = 1; i < 12; ++i) {
                cairo_move_to(cr, 26 + i * 17, 90);
                cairo_line_to(cr, 26 + i * 17, 206);
            }
            cairo_set_line_width(cr, 3);
            SetColor(cr, Hex(0x1F5C73));
            cairo_stroke(cr);
            cairo_rectangle(cr, 90, 118, 76, 94);
            FillStroke(cr, Hex(0x2A1C12), Ink, 5);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, 32 + i * 52, 84);
                cairo_line_to(cr, 66 + i * 52, 84);
            }
            cairo_set_line_width(cr, 5);
            SetColor(cr, Mustard);
            cairo_stroke(cr);
            NamePlate(cr, cls, 90);
            break;
        }
    }
}

// The can (a big street bin); frames 1 to 5 shake it and pop its lid.
void Can(Canvas& c, int f) {
    cairo_t* cr = c.cr();
    // Both tables are indexed by the frame number from the key with no range check, so f must be 0
    // to 5. Frame 0 is the can at rest, and frame 5 is upright again with the lid 2 pixels from
    // closing.
    const double tilt[6] = {0, -0.07, 0.08, -0.05, 0.03, 0};
    const double lid[6] = {0, 12, 18, 14, 7, 2};
    Ellipse(cr, 128, 224, 62, 8);
    SetColor(cr, Alpha(Ink, 0.3));
    cairo_fill(cr);
    cairo_save(cr);
    // A shear rather than a turn: the base stays flat on the ground while the top rocks.
    cairo_matrix_t shear;
    // This adds tilt * 1.6 * y to x, with y measured from the ground at 224. In frame 1 the rim at
    // y = 60 moves 0.112 * 164, about 18 pixels, to the right, while points on the ground stay
    // put.
    cairo_matrix_init(&shear, 1, 0, tilt[f] * 1.6, 1, 0, 0);
    cairo_translate(cr, 128, 224);
    cairo_transform(cr, &shear);
    cairo_translate(cr, -128, -224);
    // The width is scaled by the inverse of the height, so the can keeps its area: 0.96 high goes
    // with about 1.04 wide. Scaling about (128, 224) keeps it on the ground. Being set after the
    // shear, the squash is applied to the points first.
    double squash = f == 1 ? 0.96 : f == 2 ? 1.03 : 1;
    cairo_translate(cr, 128, 224);
    cairo_scale(cr, 1 / squash, squash);
    cairo_translate(cr, -128, -224);
    // A tall street bin, its mouth near the top where the boxes fly out.
    cairo_move_to(cr, 80, 60);
    cairo_line_to(cr, 176, 60);
    cairo_line_to(cr, 166, 220);
    cairo_line_to(cr, 90, 220);
    cairo_close_path(cr);
    GradientFillStroke(cr, Hex(0x4FA36A), Hex(0x2E6E45), 60, 220, Ink, L);
    for (int i = 0; i < 3; ++i) {
        double x = 104 + i * 24;
        cairo_move_to(cr, x, 76);
        // The outer ribs lean inwards by 2 pixels to follow the taper of the bin, and the middle
        // one stays straight.
        cairo_line_to(cr, x + (x < 128 ? 2 : x > 128 ? -2 : 0), 206);
    }
    cairo_set_line_width(cr, 6);
    SetColor(cr, Hex(0x3B8256));
    cairo_stroke(cr);
    cairo_rectangle(cr, 84, 196, 88, 10);
    SetColor(cr, Hex(0x285E3C));
    cairo_fill(cr);
    RoundRect(cr, 104, 118, 48, 48, 24);
    FillStroke(cr, Cream, Ink, 4);
    PaintEmoji(cr, 0x267B, 128, 142, 36);
    // The opening, with a box peeking out while the lid is up.
    Ellipse(cr, 128, 60, 52, 10);
    FillStroke(cr, Hex(0x1E2A22), Ink, L * 0.8);
    // Only frames 1 to 3 lift the lid by more than 10. The box is drawn after the opening and
    // before the lid, so it rises out of the one and passes behind the other.
    if (lid[f] > 10) DrawCarton(cr, 128 + tilt[f] * 60, 56 - lid[f] * 0.5, 30);
    cairo_save(cr);
    // The lid is drawn around its own origin, so it turns about its middle, against the tilt. In
    // frame 2 it is 18 pixels up and turned by -0.24 radians. The inner save and restore keep this
    // turn off anything drawn later, while the can's shear still applies.
    cairo_translate(cr, 128, 52 - lid[f]);
    cairo_rotate(cr, -tilt[f] * 3);
    RoundRect(cr, -58, -10, 116, 18, 8);
    GradientFillStroke(cr, Hex(0x5BB577), Hex(0x357A4D), -10, 8, Ink, L);
    RoundRect(cr, -16, -22, 32, 14, 6);
    FillStroke(cr, Hex(0x357A4D), Ink, L * 0.8);
    cairo_restore(cr);
    cairo_restore(cr);
    // These are drawn after the can's transform is restored, so they stay in place while it rocks.
    if (f >= 1 && f <= 4) {
        // Shake lines.
        for (int side = -1; side <= 1; side += 2)
            for (int i = 0; i < 2; ++i) {
                double x = 128 + side * (68 + i * 10);
                cairo_move_to(cr, x, 100 + i * 30);
                cairo_line_to(cr, x + side * 10, 92 + i * 30);
            }
        cairo_set_line_width(cr, 5);
        SetColor(cr, Ink);
        cairo_stroke(cr);
    }
}

int Index(std::string_view key, std::string_view prefix) {
    // std::stoi needs a std::string, hence the copy. It throws if no number follows the prefix, so
    // "can/3" gives 3 and "can/" raises an exception.
    return std::stoi(std::string(key.substr(prefix.size())));
}

}  // namespace

void PaintWorldPiece(Canvas& c, std::string_view key) {
    if (key.substr(0, 6) == "shops/") {
        PaintShopPiece(c, key);
    } else if (key.substr(0, 4) == "can/") {
        Can(c, Index(key, "can/"));
    } else if (key.substr(0, 7) == "houses/") {
        // A match returns from inside the loop, so the throw below it is reached only when no name
        // fits. The position in Cats is the class number that House and NamePlate expect.
        for (int i = 0; i < 5; ++i)
            if (Cats[i] == key.substr(7)) return House(c, i);
        throw std::runtime_error("unknown house " + std::string(key));
    } else if (key.substr(0, 9) == "terrains/") {
        // The position of the zone in Zones is the number PaintTerrain receives.
        for (int i = 0; i < 5; ++i)
            if (Zones[i] == key.substr(9)) return PaintTerrain(c, i);
        throw std::runtime_error("unknown zone " + std::string(key));
    } else {
        throw std::runtime_error("no painter for " + std::string(key));
    }
}

std::vector<uint32_t> WorldEmoji() {
    // The list starts from the terrains' emoji and adds to them without removing duplicates. The
    // last two added are those that House and Can pass to PaintEmoji, so keep them in step with
    // those calls.
    std::vector<uint32_t> out = TerrainEmoji();
    for (uint32_t cp :
         {0x1F41F, 0x1F96B, 0x1F529, 0x1F97E, 0x1FAD9, 0x1F337, 0x1F33C, 0x2728, 0x2622, 0x267B})
        out.push_back(cp);
    return out;
}

}  // namespace Zorvello::Art
