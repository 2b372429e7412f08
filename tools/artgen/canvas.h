#pragma once

// Drawing helpers shared by every painter: an owned cairo surface, the kit's palette, outlined
// shapes, soft shadows and outlined text.

#include <cairo.h>

#include <cstdint>
#include <string>

namespace Zorvello::Art {

struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgb Hex(uint32_t rgb, double a = 1) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
Rgb Mix(Rgb x, Rgb y, double t);
inline Rgb Darker(Rgb c, double t = 0.25) {
    return Mix(c, Rgb{0, 0, 0, c.a}, t);
}
inline Rgb Lighter(Rgb c, double t = 0.25) {
    return Mix(c, Rgb{1, 1, 1, c.a}, t);
}
inline Rgb Alpha(Rgb c, double a) {
    return {c.r, c.g, c.b, a};
}

// The widget kit's palette.
inline constexpr Rgb Ink = Hex(0x3A2A1C);
inline constexpr Rgb Cream = Hex(0xF6E7C8);
inline constexpr Rgb Teal = Hex(0x2F7F73);
inline constexpr Rgb DeepTeal = Hex(0x1D5C53);
inline constexpr Rgb Mustard = Hex(0xE9B23F);
inline constexpr Rgb Brick = Hex(0xB9473A);
inline constexpr Rgb Muted = Hex(0x7A5C40);
inline constexpr Rgb White = Hex(0xFFFFFF);
inline constexpr Rgb Terracotta = Hex(0xD0673F);
inline constexpr Rgb Stone = Hex(0x9C948A);
inline constexpr Rgb Gem = Hex(0x7B5BD6);
inline constexpr Rgb Cardboard = Hex(0xC8955A);

// An ARGB32 surface and its context, freed together.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Premultiplied BGRA bytes (cairo's layout), after flushing pending drawing.
    unsigned char* Pixels();
    int Stride() const;

private:
    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

void SetColor(cairo_t* cr, Rgb c);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path, then strokes it in `line` (keeps nothing).
void FillStroke(cairo_t* cr, Rgb fill, Rgb line, double width);
// Fills with a vertical gradient from `top` to `bottom` over [y0, y1], then strokes.
void GradientFillStroke(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb line,
                        double width);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Blurs a surface in place (three box passes, all four channels): soft shadows and glows.
void Blur(cairo_surface_t* s, int radius);

// Paints `layer` blurred and tinted as a shadow under the current drawing of `cr`.
void SoftShadow(cairo_t* cr, cairo_surface_t* layer, double dx, double dy, int radius, Rgb color);

// A four-pointed sparkle centred on (cx, cy), `r` from the centre to a point.
void Sparkle(cairo_t* cr, double cx, double cy, double r, Rgb fill);

// Outlined bold text centred on (cx, cy), `size` pixels high, scaled down to fit `maxWidth`.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  double maxWidth, Rgb fill, Rgb line, double lineWidth);

}  // namespace Zorvello::Art
