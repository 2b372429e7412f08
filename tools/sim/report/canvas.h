#pragma once

// What the report's charts are drawn with: a cairo image, text, a plot area with its scales and
// grid, a title, a legend, and labels kept from covering one another.

#include <cairo.h>

#include <string>
#include <vector>

namespace Zorvello::sim {

struct Colour {
    double r, g, b;
};

inline constexpr int Width = 960;
inline constexpr double Left = 90, Right = 30;
inline constexpr int Top = 64;

void SetColour(cairo_t* cr, const Colour& c, double alpha = 1);

// `align` places the point (x, y) on the text: 0 its left or top edge, 1 its right or bottom.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size = 13,
          double alignX = 0, double alignY = 0.5);
double TextWidth(cairo_t* cr, const std::string& text, double size);

// A step of 1, 2 or 5 times a power of ten giving at most `most` intervals over `span`.
double NiceStep(double span, int most);
// The least multiple of a nice step at or above v; 1 for nothing.
double Ceiling(double v);

class Canvas {
public:
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }
    bool Save(const std::string& path, std::string& error);

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A plot area with its scales: x in hours of the run, y linear or in decades.
struct Axes {
    cairo_t* cr;
    double left, top, width, height;
    double x0, x1, y0, y1;
    bool logY = false;

    double X(double v) const;
    double Y(double v) const;
    void Frame() const;
    // The grid, the ticks' numbers (the game's own way of writing amounts on a log axis), the
    // frame and the axes' names.
    void Draw(const std::string& xLabel, const std::string& yLabel) const;
};

// The full width below the title and the legend, over `hours`.
Axes PlotArea(cairo_t* cr, double top, double height, double hours, double y0, double y1,
              bool logY);

void Title(cairo_t* cr, const std::string& title);

// A legend entry: a swatch, a line (solid, dashed or dotted), or the label alone.
struct Key {
    enum Mark { Swatch, Line, Dashed, Dotted, Plain };
    std::string label;
    Colour colour;
    Mark mark = Swatch;
};
// The entries in a row from (x, y).
void Legend(cairo_t* cr, double x, double y, const std::vector<Key>& keys);

// The dash patterns the charts and their legends share.
void Dash(cairo_t* cr, Key::Mark mark);

// A label's box as asked for: its left edge, its top, its size.
struct Box {
    double x, y, width, height;
};
// Moves each box, in order, down by whole rows of `row` until it covers none placed before it
// nor any of `keepClear`, trying at most `rows` rows; past them it goes right of what it would
// cover in its own row. The boxes come back in their order, moved.
std::vector<Box> PlaceApart(std::vector<Box> boxes, double row, int rows,
                            const std::vector<Box>& keepClear = {});

}  // namespace Zorvello::sim
