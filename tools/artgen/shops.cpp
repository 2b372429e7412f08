// The five shops, their counter fronts (drawn again in front of the shopkeeper) and the sign.

#include "shops.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "cat.h"
#include "emoji.h"

namespace Zorvello::Art {

namespace {

// Shared by the wall, counter, awning and roof cap; smaller parts take a fraction of it, or a
// thinner width of their own.
constexpr double L = 6;  // outline of the large pieces

// Colours of one shop. awningA covers the whole awning and awningB is laid over alternate stripes;
// wood serves the counter, shelves and posts; trim colours the roof cap and, on the last shop, the
// counter's panels and top strip.
struct ShopLook {
    Rgb awningA, awningB, wall, wood, trim;
};

// Indexed by market number; PaintShopPiece admits 0 to 4 before a row is read.
const ShopLook Shops[5] = {
    {Hex(0x9AA3AD), Hex(0x7D8791), Hex(0x5A4636), Hex(0x8A5E3A), Hex(0xC9CFD6)},  // tin shack
    {Hex(0x3E9F90), Hex(0xF6E7C8), Hex(0x5C4634), Hex(0xA8713F), Hex(0xE9B23F)},  // kiosk
    {Hex(0xD8432A), Hex(0xFFF6E6), Hex(0x4E3A2C), Hex(0xB47A45), Hex(0xF2C230)},  // market stall
    {Hex(0x2F7F73), Hex(0xBFE3C9), Hex(0x3F5A3A), Hex(0x9C6B3A), Hex(0xF08BA8)},  // garden shop
    {Hex(0x7B4FC9), Hex(0xF2C230), Hex(0x3A2848), Hex(0x6A4A8A), Hex(0xFFE27A)},  // boutique
};

// The counter: the part drawn again in front of the shopkeeper.
void Counter(cairo_t* cr, const ShopLook& s, int market) {
    RoundRect(cr, 56, 292, 400, 30, 8);
    GradientFillStroke(cr, Lighter(s.wood, 0.25), s.wood, 292, 322, Ink, L);
    cairo_rectangle(cr, 72, 318, 368, 126);
    GradientFillStroke(cr, s.wood, Darker(s.wood, 0.25), 318, 444, Ink, L);
    // Planks, or panels for the finer shops.
    if (market < 4) {
        // Four seams cut the 368 wide body into five planks of 73.6, the first seam at 72 + 73.6 =
        // 145.6.
        for (int i = 1; i < 5; ++i) {
            cairo_move_to(cr, 72 + i * 73.6, 322);
            cairo_line_to(cr, 72 + i * 73.6, 442);
        }
        cairo_set_line_width(cr, 3);
        SetColor(cr, Darker(s.wood, 0.4));
        cairo_stroke(cr);
    } else {
        // Panels 96 wide at a step of 116 leave gaps of 20, and the same 20 to both ends of the
        // body: 92 to 188, 208 to 304, 324 to 420.
        for (int i = 0; i < 3; ++i) {
            RoundRect(cr, 92 + i * 116, 338, 96, 86, 10);
            cairo_set_line_width(cr, 4);
            SetColor(cr, s.trim);
            cairo_stroke(cr);
        }
    }
    // A fish sign on the counter front.
    RoundRect(cr, 196, 346, 120, 64, 14);
    FillStroke(cr, Cream, Ink, 4);
    PaintEmoji(cr, 0x1F41F, 256, 378, 52);
    if (market == 0) {
        for (Pt r : {Pt{84, 334}, Pt{428, 334}, Pt{84, 428}, Pt{428, 428}}) {
            cairo_arc(cr, r.x, r.y, 5, 0, 2 * M_PI);
            FillStroke(cr, Hex(0xC9CFD6), Ink, 2);
        }
    }
    if (market == 3) {
        // Flower box along the counter.
        for (int i = 0; i < 6; ++i) PaintEmoji(cr, i % 2 ? 0x1F337 : 0x1F33C, 90 + i * 66, 290, 40);
    }
    if (market == 4) {
        RoundRect(cr, 56, 292, 400, 10, 4);
        SetColor(cr, s.trim);
        cairo_fill(cr);
    }
}

// Paints a whole shop from back to front, with Counter last so that it hides the doorway's lower
// end. Front repeats the same Counter call at the same coordinates, so the two pieces line up when
// one is laid over the other.
void Market(Canvas& c, int m) {
    cairo_t* cr = c.cr();
    const ShopLook& s = Shops[m];
    // Ground shadow.
    Ellipse(cr, 256, 448, 230, 16);
    SetColor(cr, Alpha(Ink, 0.3));
    cairo_fill(cr);
    // Back wall and its dark doorway where the shopkeeper stands.
    cairo_rectangle(cr, 60, 120, 392, 328);
    GradientFillStroke(cr, Lighter(s.wall, 0.1), s.wall, 120, 448, Ink, L);
    RoundRect(cr, 150, 160, 212, 160, 20);
    SetColor(cr, Darker(s.wall, 0.45));
    cairo_fill(cr);
    // Shelves with stock on both sides.
    for (int side = 0; side < 2; ++side) {
        double x = side ? 372 : 72;
        for (int row = 0; row < 2; ++row) {
            double y = 190 + row * 56;
            cairo_rectangle(cr, x, y, 68, 8);
            FillStroke(cr, s.wood, Ink, 3);
            const uint32_t stock[4] = {0x1F96B, 0x1F529, 0x1F97E, 0x1FAD9};
            // The two items on a shelf are neighbours in the list, so they differ, and m shifts
            // the choice from shop to shop. For m = 1, right side, upper row: (2 + 0 + 1) % 4 = 3,
            // then 0.
            PaintEmoji(cr, stock[(side * 2 + row + m) % 4], x + 20, y - 18, 32);
            PaintEmoji(cr, stock[(side * 2 + row + m + 1) % 4], x + 50, y - 18, 30);
        }
    }
    // Posts.
    for (double x : {60.0, 434.0}) {
        cairo_rectangle(cr, x, 100, 18, 348);
        GradientFillStroke(cr, Lighter(s.wood, 0.2), s.wood, 100, 448, Ink, L * 0.8);
    }
    // Awning: stripes and a scalloped edge (a tin roof for the first shop).
    cairo_save(cr);
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 472, 60);
    cairo_line_to(cr, 490, 150);
    cairo_line_to(cr, 22, 150);
    cairo_close_path(cr);
    // The clip holds the stripes and tin seams inside the slanted outline; preserving the path
    // lets the fill below reuse it.
    cairo_clip_preserve(cr);
    SetColor(cr, s.awningA);
    cairo_fill(cr);
    for (int i = 0; i < 8; ++i) {
        if (i % 2) continue;
        // The awning is 432 wide at the top and 468 at the bottom, so an eighth is 54 above and
        // 58.5 below. Stripe 2 runs from 148 to 202 at the top and from 139 to 197.5 at the
        // bottom.
        double x0 = 40 + i * 54, x1 = x0 + 54;
        cairo_move_to(cr, x0, 60);
        cairo_line_to(cr, x1, 60);
        cairo_line_to(cr, 22 + (i + 1) * 58.5, 150);
        cairo_line_to(cr, 22 + i * 58.5, 150);
        cairo_close_path(cr);
        SetColor(cr, s.awningB);
        cairo_fill(cr);
    }
    if (m == 0) {
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 40 + i * 36, 60);
            cairo_line_to(cr, 22 + i * 39, 150);
        }
        cairo_set_line_width(cr, 3);
        SetColor(cr, Darker(s.awningA, 0.3));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The outline is traced again after the restore, since under the clip the outer half of its
    // stroke would be cut away.
    cairo_move_to(cr, 40, 60);
    cairo_line_to(cr, 472, 60);
    cairo_line_to(cr, 490, 150);
    cairo_line_to(cr, 22, 150);
    cairo_close_path(cr);
    cairo_set_line_width(cr, L);
    SetColor(cr, Ink);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        double x0 = 22 + i * 58.5;
        cairo_move_to(cr, x0, 150);
        cairo_curve_to(cr, x0 + 4, 176, x0 + 54, 176, x0 + 58.5, 150);
        cairo_close_path(cr);
        // Even scallops take awningA where the stripe above took awningB, so the colours swap at
        // the edge.
        FillStroke(cr, i % 2 ? s.awningB : s.awningA, Ink, L * 0.8);
    }
    // Roof cap with the market's trim.
    RoundRect(cr, 30, 40, 452, 26, 10);
    GradientFillStroke(cr, Lighter(s.trim, 0.2), s.trim, 40, 66, Ink, L);
    if (m == 4) {
        for (int i = 0; i < 5; ++i) PaintEmoji(cr, 0x2728, 80 + i * 88, 52, 24);
    }
    Counter(cr, s, m);
}

void Front(Canvas& c, int m) {
    Counter(c.cr(), Shops[m], m);
}

void Sign(Canvas& c) {
    cairo_t* cr = c.cr();
    // Two posts down to the pivot, the board above them.
    for (double x : {150.0, 362.0}) {
        cairo_rectangle(cr, x - 8, 300, 16, 148);
        FillStroke(cr, Hex(0x4E4A52), Ink, L * 0.8);
    }
    RoundRect(cr, 36, 160, 440, 160, 36);
    SetColor(cr, Alpha(Ink, 0.4));
    cairo_fill(cr);
    RoundRect(cr, 36, 150, 440, 160, 36);
    GradientFillStroke(cr, Hex(0x3A2F45), Hex(0x221A2B), 150, 310, Ink, L * 1.2);
    RoundRect(cr, 54, 168, 404, 124, 24);
    cairo_set_line_width(cr, 5);
    SetColor(cr, Hex(0xFF4FD8, 0.9));
    cairo_stroke(cr);
    // Glowing letters: the glow first, then the tubes.
    Canvas glow(c.width(), c.height());
    // These letters go to a canvas of their own so that the halo comes from their shape alone, not
    // from the board and posts.
    OutlinedText(glow.cr(), "PURRO", 270, 230, 96, 300, Hex(0xFFE27A), Hex(0xFF9A3A), 10);
    SoftShadow(cr, glow.surface(), 0, 0, 16, Hex(0xFFB347, 0.9));
    OutlinedText(cr, "PURRO", 270, 230, 96, 300, Hex(0xFFF6C8), Hex(0xFFB347), 6);
    PaintEmoji(cr, 0x1F41F, 108, 230, 70);
    // Bulbs along the board.
    for (int i = 0; i < 9; ++i) {
        cairo_arc(cr, 76 + i * 45, 160, 6, 0, 2 * M_PI);
        FillStroke(cr, Hex(0xFFF2B0), Ink, 2);
    }
}

}  // namespace

// Routes a key to its painter and throws std::runtime_error for one it doesn't know. The sign has
// a fixed key; the others carry the market number after a prefix of 12 or 13 characters.
void PaintShopPiece(Canvas& c, std::string_view key) {
    if (key == "shops/led") return Sign(c);
    bool front = key.substr(0, 12) == "shops/front-";
    if (!front && key.substr(0, 13) != "shops/market-")
        throw std::runtime_error("no painter for " + std::string(key));
    // stoi itself throws std::invalid_argument when no number follows the prefix.
    int market = std::stoi(std::string(key.substr(front ? 12 : 13)));
    if (market < 0 || market > 4) throw std::runtime_error("no market " + std::string(key));
    front ? Front(c, market) : Market(c, market);
}

}  // namespace Zorvello::Art
