/*
 * Draws charts with cairo on an in-memory image and writes it out as a PNG. Canvas owns the image
 * and its drawing context; the other functions and Axes paint through that context. PlotArea
 * yields the Axes that turn hours and values into pixels, and Draw adds grid, labels and frame.
 * Colour, font, line width and dashes persist in the context from call to call, so a helper that
 * changes the font weight or the dashes puts them back.
 */
#include "report/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "presentation/format.h"

namespace Zorvello::sim {

namespace {

// Takes the smallest listed step that cuts the span into at most 12 parts: 30 hours gives 15 parts
// at 2 and 10 at 3, so 3. Spans over 2016 hours (12 x 168) fall through to NiceStep.
double HourStep(double hours) {
    for (double s : {0.05, 0.1, 0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 168.0})
        if (hours / s <= 12) return s;
    return NiceStep(hours, 12);
}

// A tick's number: amounts as the game writes them; fractions of one with their decimals.
std::string TickNumber(double v) {
    return std::fabs(v) >= 1 || v == 0 ? Format::Number(v) : Format::Dec(v, "0.###");
}

}  // namespace

void SetColour(cairo_t* cr, const Colour& c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// (x, y) is an anchor and the alignments say which part of the text lies on it: 0 is the left or
// top edge, 0.5 the middle, 1 the right or bottom. cairo wants the baseline, and y_bearing is
// negative above it: with a bearing of -9 and a height of 9, alignY 0.5 puts the baseline at y +
// 4.5.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, double alignX,
          double alignY) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, x - alignX * e.x_advance, y - e.y_bearing - alignY * e.height);
    cairo_show_text(cr, text.c_str());
}

double TextWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    return e.x_advance;
}

// Rounds span / most up to 1, 2, 5 or 10 times a power of ten: 37 over 6 is about 6.2, giving 10.
// The span must be above 0, since a step of 0 would keep Draw's value loop from ending.
double NiceStep(double span, int most) {
    double raw = span / most;
    double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    // Reached for a positive span only when rounding in the logarithm or the power leaves p a
    // little low.
    return 10 * p;
}

// 37 becomes 50 and 120 becomes 200. Zero and below give 1, so that an axis from 0 up to the
// result has a height to divide by.
double Ceiling(double v) { return v <= 0 ? 1 : NiceStep(v, 1) * std::ceil(v / NiceStep(v, 1)); }

// The context is made from `surface_`, which must therefore be declared before `cr_` in the class.
// The white paint covers the black a new image starts with.
Canvas::Canvas(int w, int h)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr_(cairo_create(surface_)) {
    cairo_set_source_rgb(cr_, 1, 1, 1);
    cairo_paint(cr_);
    cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::Save(const std::string& path, std::string& error) {
    cairo_surface_flush(surface_);
    cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status == CAIRO_STATUS_SUCCESS) return true;
    error = path + ": cannot write: " + cairo_status_to_string(status);
    return false;
}

// Not clamped, unlike Y: a value outside x0 to x1 lands outside the frame.
double Axes::X(double v) const { return left + (v - x0) / (x1 - x0) * width; }

// Pixels grow downwards, hence 1 - t. On a log axis y0 must be above 0, and smaller values are
// raised to it so that no logarithm of 0 is taken. From 1 to 1000, a value of 10 gives t = 1/3, a
// third of the way up.
double Axes::Y(double v) const {
    double t = logY ? (std::log10(std::max(v, y0)) - std::log10(y0)) /
                          (std::log10(y1) - std::log10(y0))
                    : (v - y0) / (y1 - y0);
    return top + height * (1 - std::clamp(t, 0.0, 1.0));
}

void Axes::Frame() const {
    cairo_set_line_width(cr, 1);
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    cairo_rectangle(cr, left, top, width, height);
    cairo_stroke(cr);
}

void Axes::Draw(const std::string& xLabel, const std::string& yLabel) const {
    cairo_set_line_width(cr, 1);
    double step = HourStep(x1 - x0);
    // The small allowance keeps the last line when repeated adding overshoots x1 by a rounding
    // error.
    for (double h = x0; h <= x1 + 1e-9; h += step) {
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, X(h), top);
        cairo_line_to(cr, X(h), top + height);
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, X(h), top + height + 12, Format::Dec(h, "0.##"), 12, 0.5, 0);
    }
    auto yTick = [&](double v) {
        cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
        cairo_move_to(cr, left, Y(v));
        cairo_line_to(cr, left + width, Y(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
        Text(cr, left - 8, Y(v), TickNumber(v), 12, 1, 0.5);
    };
    if (logY) {
        int from = static_cast<int>(std::ceil(std::log10(y0) - 1e-9));
        int to = static_cast<int>(std::floor(std::log10(y1) + 1e-9));
        // Thins the powers of ten to at most ten: 0 to 9 shows each one, 0 to 12 every second.
        // With no whole power in range `to` is below `from` and no line is drawn.
        int every = std::max(1, (to - from) / 10 + 1);
        for (int e = from; e <= to; e += every) yTick(std::pow(10.0, e));
    } else {
        double s = NiceStep(y1 - y0, 6);
        for (double v = y0; v <= y1 + 1e-9; v += s) yTick(v);
    }
    // Drawn after the grid, whose lines end on the frame and would otherwise paint over it.
    Frame();
    Text(cr, left + width / 2, top + height + 32, xLabel, 13, 0.5, 0);
    // Moves the origin to the label's centre and turns it a quarter to the left, so it reads
    // upwards. Without the restore everything drawn later would be turned too.
    cairo_save(cr);
    cairo_translate(cr, left - 72, top + height / 2);
    cairo_rotate(cr, -std::numbers::pi / 2);
    Text(cr, 0, 0, yLabel, 13, 0.5, 0.5);
    cairo_restore(cr);
}

Axes PlotArea(cairo_t* cr, double top, double height, double hours, double y0, double y1,
              bool logY) {
    return Axes{cr, Left, top, Width - Left - Right, height, 0, hours, y0, y1, logY};
}

void Title(cairo_t* cr, const std::string& title) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    Text(cr, Left, 22, title, 17, 0, 0.5);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

// Any mark other than Dashed or Dotted clears the pattern, which is how Legend returns to solid
// lines.
void Dash(cairo_t* cr, Key::Mark mark) {
    static const double dashed[] = {6, 4};
    static const double dotted[] = {1.5, 3};
    if (mark == Key::Dashed)
        cairo_set_dash(cr, dashed, 2, 0);
    else if (mark == Key::Dotted)
        cairo_set_dash(cr, dotted, 2, 0);
    else
        cairo_set_dash(cr, nullptr, 0, 0);
}

// Lays the keys out in one row without wrapping. A swatch at x = 100 has its label at 122; if that
// is 40 wide, the next key starts at 180.
void Legend(cairo_t* cr, double x, double y, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        SetColour(cr, k.colour);
        double start = x;
        if (k.mark == Key::Swatch) {
            cairo_rectangle(cr, x, y - 6, 16, 12);
            cairo_fill(cr);
            start = x + 22;
        } else if (k.mark != Key::Plain) {
            cairo_set_line_width(cr, 2);
            Dash(cr, k.mark);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 22, y);
            cairo_stroke(cr);
            Dash(cr, Key::Line);
            start = x + 28;
        }
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        Text(cr, start, y, k.label, 13, 0, 0.5);
        x = start + TextWidth(cr, k.label, 13) + 18;
    }
}

// Boxes are settled in the order given: earlier ones stay put and later ones give way, first
// downwards by `row`, then to the right. Edges that merely touch do not count as covering.
std::vector<Box> PlaceApart(std::vector<Box> boxes, double row, int rows,
                            const std::vector<Box>& keepClear) {
    auto covers = [](const Box& a, const Box& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        // The first box of those placed or kept clear that `c` covers; null when none.
        auto covered = [&](const Box& c) -> const Box* {
            for (std::size_t j = 0; j < i; ++j)
                if (covers(c, boxes[j])) return &boxes[j];
            for (const Box& k : keepClear)
                if (covers(c, k)) return &k;
            return nullptr;
        };
        Box tried = boxes[i];
        bool placed = false;
        for (int r = 0; r < rows && !placed; ++r) {
            tried.y = boxes[i].y + r * row;
            placed = !covered(tried);
        }
        if (!placed) {
            // Right of everything it covers in its own row, one after another.
            tried.y = boxes[i].y;
            while (const Box* in = covered(tried)) tried.x = in->x + in->width;
        }
        boxes[i] = tried;
    }
    return boxes;
}

}  // namespace Zorvello::sim
