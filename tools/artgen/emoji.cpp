/*
 * Keeps decoded emoji bitmaps in one process-wide table and composites them onto cairo surfaces.
 * FreeType decodes each glyph while loading, its rows are copied into cairo's ARGB32 layout, and
 * painting then wraps those bytes in a short-lived surface without touching the font again.
 * Loading has to come first, because painting a code point that is not in the table throws. The
 * tinted variant builds on the plain one: it draws the glyph on a scratch layer, recolours it
 * there and then composes the layer onto the target.
 */
#include "emoji.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>

namespace Zorvello::Art {

namespace {

struct Glyph {
    int width = 0, height = 0, stride = 0;
    // Must outlive any surface that PaintEmoji wraps around it, since cairo does not copy the
    // data.
    std::vector<unsigned char> bgra;
};

std::map<uint32_t, Glyph>& Glyphs() {
    static std::map<uint32_t, Glyph> glyphs;
    return glyphs;
}

std::string CodeName(uint32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", cp);
    return buf;
}

}  // namespace

void LoadEmoji(const std::vector<uint32_t>& codepoints) {
    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, PURRO_ARTGEN_EMOJI_FONT, 0, &face))
        throw std::runtime_error("cannot open the emoji font " PURRO_ARTGEN_EMOJI_FONT);
    // The colour font has a single bitmap strike; pixel sizes cannot be set on it.
    if (face->num_fixed_sizes < 1 || FT_Select_Size(face, 0))
        throw std::runtime_error("the emoji font has no bitmap strike");
    for (uint32_t cp : codepoints) {
        // A repeated code point is skipped, so callers may pass lists with duplicates.
        if (Glyphs().count(cp)) continue;
        FT_UInt index = FT_Get_Char_Index(face, cp);
        if (!index || FT_Load_Glyph(face, index, FT_LOAD_COLOR) ||
            face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
            throw std::runtime_error("no colour emoji for " + CodeName(cp));
        const FT_Bitmap& bm = face->glyph->bitmap;
        Glyph g;
        g.width = static_cast<int>(bm.width);
        g.height = static_cast<int>(bm.rows);
        g.stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, g.width);
        g.bgra.assign(static_cast<size_t>(g.stride) * g.height, 0);
        // Copied row by row because the bitmap's pitch and cairo's stride may differ.
        for (int y = 0; y < g.height; ++y)
            std::memcpy(g.bgra.data() + static_cast<size_t>(y) * g.stride,
                        bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch,
                        static_cast<size_t>(g.width) * 4);
        Glyphs()[cp] = std::move(g);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}

void PaintEmoji(cairo_t* cr, uint32_t cp, double cx, double cy, double size, double angle,
                bool mirror) {
    auto it = Glyphs().find(cp);
    if (it == Glyphs().end()) throw std::runtime_error("emoji not loaded: " + CodeName(cp));
    Glyph& g = it->second;
    // A private surface over the shared bytes: cairo only reads a source surface.
    cairo_surface_t* s = cairo_image_surface_create_for_data(g.bgra.data(), CAIRO_FORMAT_ARGB32,
                                                             g.width, g.height, g.stride);
    // A 136 by 128 glyph asked for at size 68 is scaled by 0.5 to 68 by 64.
    double scale = size / std::max(g.width, g.height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_set_source_surface(cr, s, -g.width / 2.0, -g.height / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void PaintEmojiTinted(cairo_t* cr, uint32_t cp, double cx, double cy, double size, Rgb tint,
                      double amount, double angle, bool mirror, bool multiply) {
    // A square turned by 45 degrees spans about 1.414 times its side, so 1.5 leaves room at any
    // angle. Size 119 gives 178.5, rounded up to 179 and then 183 pixels.
    double extent = size * 1.5;
    int side = static_cast<int>(std::ceil(extent)) + 4;
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t* lc = cairo_create(layer);
    PaintEmoji(lc, cp, side / 2.0, side / 2.0, size, angle, mirror);
    cairo_set_operator(lc, multiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_HSL_COLOR);
    SetColor(lc, Alpha(tint, amount));
    cairo_paint(lc);
    // Recolouring also paints where the glyph is empty: keep only the glyph's own alpha.
    cairo_set_operator(lc, CAIRO_OPERATOR_DEST_IN);
    // This second draw must use the same placement, angle and mirroring as the first, or the mask
    // would cut into the recoloured glyph.
    PaintEmoji(lc, cp, side / 2.0, side / 2.0, size, angle, mirror);
    cairo_destroy(lc);
    cairo_set_source_surface(cr, layer, cx - side / 2.0, cy - side / 2.0);
    cairo_paint(cr);
    cairo_surface_destroy(layer);
}

}  // namespace Zorvello::Art
