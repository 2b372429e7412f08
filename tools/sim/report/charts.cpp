/*
 * Draws the report's charts as PNG images from the recorded runs, using cairo. The Drawings table
 * ties each chart's file name and texts to its image height and drawing function; Charts hands out
 * the descriptions, and DrawChart looks a file name up, makes a Canvas of the right height, lets
 * the function paint on it and saves it. The line, dot and area charts share Axes, which maps
 * hours and values to pixels, while the activity bars are laid out directly. A run's place in the
 * vector decides its colour and position, so the charts agree only when given the runs in the same
 * order.
 */
#include "report/charts.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <numbers>

#include "model/tables.h"

namespace Zorvello::sim {

namespace {

// Components from 0 to 1, as cairo takes them.
struct Colour {
    double r, g, b;
};

constexpr std::array<Colour, 6> PlayerColours{{{0.80, 0.25, 0.20},
                                              {0.08, 0.55, 0.55},
                                              {0.85, 0.60, 0.08},
                                              {0.35, 0.35, 0.75},
                                              {0.45, 0.65, 0.25},
                                              {0.55, 0.30, 0.55}}};
constexpr std::array<Colour, CatClasses> ClassColours{
    {{0.90, 0.70, 0.35}, {0.75, 0.45, 0.25}, {0.45, 0.45, 0.50}, {0.40, 0.70, 0.35},
     {0.30, 0.45, 0.75}}};
// Indexed by activity, in the same order as ActivityNames and a run's catSeconds.
constexpr std::array<Colour, ActivityCount> ActivityColours{
    {{0.20, 0.60, 0.35}, {0.45, 0.70, 0.90}, {0.80, 0.80, 0.78}, {0.55, 0.40, 0.65},
     {0.85, 0.30, 0.25}}};

// Colours repeat after the sixth run: run 6 looks like run 0.
const Colour& Of(std::size_t run) { return PlayerColours[run % PlayerColours.size()]; }

constexpr int Width = 960;
constexpr double Left = 90, Right = 30;
// Room above the plot for the title at y 22 and the legend at y 44.
constexpr int Top = 64;

void SetColour(cairo_t* cr, const Colour& c, double alpha = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// Draws in the current colour and face. `alignX` 0 starts the text at x, 0.5 centres it and 1 ends
// it there; `alignY` does the same from the top of the ink to its bottom.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size = 13,
          double alignX = 0, double alignY = 0.5) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // cairo places text by its baseline, and y_bearing is the usually negative offset from there
    // to the top of the ink. At y 100 with bearing -9, height 10 and alignment 0.5 the baseline is
    // 104, so the ink runs from 95 to 105.
    cairo_move_to(cr, x - alignX * e.x_advance, y - e.y_bearing - alignY * e.height);
    cairo_show_text(cr, text.c_str());
}

// 1, 10, 1k, 1M ... for a log axis.
std::string Decade(double v) {
    static constexpr std::array<const char*, 5> Suffix{"", "k", "M", "B", "T"};
    // Rounded, not truncated: log10 of a computed power of ten may come out just below the whole
    // number.
    int e = static_cast<int>(std::lround(std::log10(v)));
    if (e < 0) {
        char b[16];
        std::snprintf(b, sizeof b, "%g", v);
        return b;
    }
    if (e / 3 >= static_cast<int>(Suffix.size())) return "1e" + std::to_string(e);
    // The exponent splits into a suffix for each three and a rest: 1e5 has e = 5, so 100 and "k"
    // give "100k". From 1e15 on there is no suffix and the line above writes "1e15".
    int mantissa = e % 3 == 0 ? 1 : (e % 3 == 1 ? 10 : 100);
    return std::to_string(mantissa) + Suffix[static_cast<std::size_t>(e / 3)];
}

std::string Number(double v) {
    char b[32];
    // %g keeps six significant digits, which hides the rounding that builds up when ticks are
    // found by repeated adding.
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// A step of 1, 2 or 5 times a power of ten giving at most `most` intervals over `span`.
double NiceStep(double span, int most) {
    // `span` must be above 0 for the logarithm. A span of 37 in at most 6 intervals gives raw 6.17
    // and p 1; 1, 2 and 5 are too small, so the step is 10.
    double raw = span / most;
    double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    // Reached only if rounding leaves even ten times p below raw.
    return 10 * p;
}

double HourStep(double hours) {
    // The first step that gives at most 12 intervals: 24 hours get a line every 2, 30 hours every
    // 3. Above 2016 hours, 12 weeks, NiceStep takes over.
    for (double s : {0.05, 0.1, 0.25, 0.5, 1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 168.0})
        if (hours / s <= 12) return s;
    return NiceStep(hours, 12);
}

// Owns one cairo surface and its context, starting as a white page with the normal face selected.
// Copying is deleted because both copies would release the same handles.
class Canvas {
public:
    Canvas(int w, int h)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)),
          cr_(cairo_create(surface_)) {
        cairo_set_source_rgb(cr_, 1, 1, 1);
        cairo_paint(cr_);
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    }
    ~Canvas() {
        // The context holds a reference of its own to the surface, so both have to be released.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    cairo_t* cr() const { return cr_; }

    bool Save(const std::string& path, std::string& error) {
        // Completes pending drawing before the pixels are read for the file.
        cairo_surface_flush(surface_);
        cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
        if (status == CAIRO_STATUS_SUCCESS) return true;
        error = path + ": cannot write: " + cairo_status_to_string(status);
        return false;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

// A plot area with its scales: x in hours of the run, y linear or in decades.
struct Axes {
    // Borrowed from the Canvas, which must outlive the axes.
    cairo_t* cr;
    double left, top, width, height;
    // Each pair must differ, or the scales divide by zero; with `logY`, y0 must be above 0 as
    // well.
    double x0, x1, y0, y1;
    bool logY = false;

    double X(double v) const { return left + (v - x0) / (x1 - x0) * width; }
    // Values outside the range land on the nearer edge, unlike in X, which does not clamp. On a
    // log axis from 1 to 1000, 10 lies a third of the way up; a value of 0 is raised to y0 first,
    // as its logarithm is minus infinity.
    double Y(double v) const {
        double t = logY ? (std::log10(std::max(v, y0)) - std::log10(y0)) /
                              (std::log10(y1) - std::log10(y0))
                        : (v - y0) / (y1 - y0);
        // Image y grows downwards, so the fraction is turned round.
        return top + height * (1 - std::clamp(t, 0.0, 1.0));
    }

    void Frame() const {
        cairo_set_line_width(cr, 1);
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        cairo_rectangle(cr, left, top, width, height);
        cairo_stroke(cr);
    }

    void Draw(const std::string& xLabel, const std::string& yLabel) const {
        cairo_set_line_width(cr, 1);
        double step = HourStep(x1 - x0);
        // The small allowance keeps the last grid line when the added steps overshoot x1 by
        // rounding.
        for (double h = x0; h <= x1 + 1e-9; h += step) {
            cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
            cairo_move_to(cr, X(h), top);
            cairo_line_to(cr, X(h), top + height);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            Text(cr, X(h), top + height + 12, Number(h), 12, 0.5, 0);
        }
        auto yTick = [&](double v, const std::string& label) {
            cairo_set_source_rgb(cr, 0.92, 0.92, 0.92);
            cairo_move_to(cr, left, Y(v));
            cairo_line_to(cr, left + width, Y(v));
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.25, 0.25, 0.25);
            Text(cr, left - 8, Y(v), label, 12, 1, 0.5);
        };
        if (logY) {
            // The allowances keep a power of ten that is exactly at an end of the range, even if
            // its logarithm is slightly off.
            int from = static_cast<int>(std::ceil(std::log10(y0) - 1e-9));
            int to = static_cast<int>(std::floor(std::log10(y1) + 1e-9));
            // Thins the labels on long ranges: up to 9 decades each gets one, from 10 to 19 every
            // second one does.
            int every = std::max(1, (to - from) / 10 + 1);
            for (int e = from; e <= to; e += every) yTick(std::pow(10.0, e), Decade(std::pow(10.0, e)));
        } else {
            double s = NiceStep(y1 - y0, 6);
            for (double v = y0; v <= y1 + 1e-9; v += s) yTick(v, Number(v));
        }
        Frame();
        Text(cr, left + width / 2, top + height + 32, xLabel, 13, 0.5, 0);
        // The label is drawn around the origin after moving and turning the page, so that it reads
        // upwards. The restore undoes both for whatever is drawn next.
        cairo_save(cr);
        cairo_translate(cr, left - 62, top + height / 2);
        cairo_rotate(cr, -std::numbers::pi / 2);
        Text(cr, 0, 0, yLabel, 13, 0.5, 0.5);
        cairo_restore(cr);
    }
};

void Title(cairo_t* cr, const std::string& title) {
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    Text(cr, Left, 22, title, 17, 0, 0.5);
    // Text uses whatever face is current, so the bold one must not stay selected.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

// Swatches with labels in a row from (x, y); a dashed entry is drawn as a dashed line.
struct Key {
    std::string label;
    Colour colour;
    bool line = false;
    // Read only when `line` is set; otherwise the entry gets a filled box.
    bool dashed = false;
    bool plain = false;  // the label alone
};
void Legend(cairo_t* cr, double x, double y, const std::vector<Key>& keys) {
    for (const Key& k : keys) {
        SetColour(cr, k.colour);
        if (k.plain) {
        } else if (k.line) {
            cairo_set_line_width(cr, 2);
            if (k.dashed) {
                const double dash[] = {6, 4};
                cairo_set_dash(cr, dash, 2, 0);
            }
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 22, y);
            cairo_stroke(cr);
            // The dash pattern belongs to the context and would otherwise carry over to later
            // strokes.
            cairo_set_dash(cr, nullptr, 0, 0);
        } else {
            cairo_rectangle(cr, x, y - 6, 16, 12);
            cairo_fill(cr);
        }
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        double start = x + (k.plain ? 0 : k.line ? 28 : 22);
        // Set before measuring, so that the advance matches the size Text draws the label with and
        // the next entry starts clear of it.
        cairo_set_font_size(cr, 13);
        cairo_text_extents_t e;
        cairo_text_extents(cr, k.label.c_str(), &e);
        Text(cr, start, y, k.label, 13, 0, 0.5);
        x = start + e.x_advance + 18;
    }
}

// Hours since the run began, because a run that continues a saved game may start at a game time
// above 0.
double Hours(const RunRecord& run, double t) { return (t - run.start) / 3600; }

// A line through the samples of one run; `value` gives the y of a sample.
// A line through the samples of one run; `value` gives the y of a sample. With `broken` the
// line stops at an absence (samples further apart than the sampling), whose two ends show as
// dots.
void Line(const Axes& a, const RunRecord& run,
          const std::function<double(const Sample&)>& value, bool broken = false) {
    // The extra second lets a sample come a little late without counting as an absence.
    const double gap = Recorder::SampleEvery + 1;
    const std::vector<Sample>& samples = run.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double x = a.X(Hours(run, samples[i].time));
        double y = a.Y(value(samples[i]));
        bool after = i > 0 && samples[i].time - samples[i - 1].time > gap;
        bool before = i + 1 < samples.size() && samples[i + 1].time - samples[i].time > gap;
        // Without `broken` an absence is bridged by a straight line; with it the first sample
        // after the gap starts a new piece.
        if (i == 0 || (broken && after))
            cairo_move_to(a.cr, x, y);
        else
            cairo_line_to(a.cr, x, y);
        if (broken && (after || before)) {
            cairo_stroke(a.cr);
            cairo_arc(a.cr, x, y, 2.5, 0, 2 * std::numbers::pi);
            cairo_fill(a.cr);
            // Stroke and fill both clear the path, so the line has to be taken up again at the
            // dot. If an absence follows, the next sample moves the start anyway.
            cairo_move_to(a.cr, x, y);
        }
    }
    cairo_stroke(a.cr);
}

Axes PlotArea(cairo_t* cr, double top, double height, double hours, double y0, double y1,
              bool logY) {
    // The margins leave 960 - 90 - 30 = 840 pixels, covering hour 0 to `hours`.
    return Axes{cr, Left, top, Width - Left - Right, height, 0, hours, y0, y1, logY};
}

// Rounds an axis end up to a neat number: 37 has a step of 50 and gives 50. Zero or less gives 1,
// so that the axis keeps a height.
double Ceiling(double v) { return v <= 0 ? 1 : NiceStep(v, 1) * std::ceil(v / NiceStep(v, 1)); }

void Fish(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    // Starting at 10 gives the axis a full decade even when no fish were recorded.
    double most = 10;
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples) most = std::max({most, s.sold, s.fish});
    // Rounded up to a power of ten: 25,000 gives 100,000. The small addition lifts an exact power
    // to the next, so that 1,000 gives 10,000 and the curve stays off the top edge.
    double top = std::pow(10.0, std::ceil(std::log10(most) + 1e-9));
    Title(cr, "Fish in hand and fish sold (log scale)");
    // The axis starts at 1, so a run with no fish is drawn along the bottom edge.
    Axes a = PlotArea(cr, Top, 460, hours, 1, top, true);
    a.Draw("hours", "fish");
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        SetColour(cr, Of(i));
        cairo_set_line_width(cr, 2);
        Line(a, run, [](const Sample& s) { return s.fish; });
        const double dash[] = {6, 4};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_line_width(cr, 1.5);
        Line(a, run, [](const Sample& s) { return s.sold; });
        cairo_set_dash(cr, nullptr, 0, 0);
        // Each market move: a mark on the top edge with the new market's number.
        for (const MarketMove& m : run.moves) {
            double x = a.X(Hours(run, m.time));
            // Each run's marks sit 14 pixels lower than the previous run's, which keeps moves at
            // the same hour apart.
            double y = a.top + 4 + 14 * static_cast<double>(i);
            SetColour(cr, Of(i));
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 8);
            cairo_close_path(cr);
            cairo_fill(cr);
            SetColour(cr, Of(i), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, x, y + 8);
            cairo_line_to(cr, x, a.top + a.height);
            cairo_stroke(cr);
            SetColour(cr, Of(i));
            Text(cr, x + 6, y + 4, "M" + std::to_string(m.market), 11, 0, 0.5);
        }
        keys.push_back({run.player + " fish", Of(i), true, false});
        keys.push_back({"sold", Of(i), true, true});
    }
    // A plain entry: the triangle is part of the label, so no swatch is drawn.
    keys.push_back({"\u25BC market move (M1, M2 ...)", {0.3, 0.3, 0.3}, false, false, true});
    Legend(cr, Left, 44, keys);
}

void Cats(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    Title(cr, "Cats by class");
    std::vector<Key> keys;
    for (int c = 0; c < CatClasses; ++c)
        keys.push_back({std::string(CatNames[static_cast<std::size_t>(c)]),
                        ClassColours[static_cast<std::size_t>(c)]});
    Legend(cr, Left, 44, keys);
    // Together 270 pixels a run, which must match the chart's `perRun` in Drawings or the panels
    // no longer fit the image.
    constexpr double Panel = 200, Gap = 70;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        double most = 1;
        for (const Sample& s : run.samples) most = std::max(most, static_cast<double>(s.cats));
        // The scale goes up to at least 5, so one or two cats do not fill the panel.
        Axes a = PlotArea(cr, Top + static_cast<double>(i) * (Panel + Gap), Panel, hours, 0,
                          Ceiling(std::max(most, 5.0)), false);
        a.Draw("hours", "cats");
        // Stacked from class 0 up: each band between the sums below and including it.
        for (int c = CatClasses - 1; c >= 0; --c) {
            // The sum of classes 0 to c. Each shape reaches down to zero, so the highest class is
            // painted first and the lower ones cover it: with 3, 2 and 1 cats the tops are at 6, 5
            // and 3, leaving bands of 1, 2 and 3.
            auto below = [c](const Sample& s) {
                int n = 0;
                for (int k = 0; k <= c; ++k) n += s.classes[static_cast<std::size_t>(k)];
                return static_cast<double>(n);
            };
            bool first = true;
            for (const Sample& s : run.samples) {
                double x = a.X(Hours(run, s.time));
                if (first) cairo_move_to(cr, x, a.Y(0));
                cairo_line_to(cr, x, a.Y(below(s)));
                first = false;
            }
            // Without samples there is no path to close, and back() must not be called.
            if (!run.samples.empty()) {
                cairo_line_to(cr, a.X(Hours(run, run.samples.back().time)), a.Y(0));
                cairo_close_path(cr);
                SetColour(cr, ClassColours[static_cast<std::size_t>(c)]);
                cairo_fill(cr);
            }
        }
        // Drawn again because the bands have painted over the frame from Draw.
        a.Frame();
        SetColour(cr, Of(i));
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        Text(cr, a.left + 8, a.top + 12, run.player, 14, 0, 0.5);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    }
}

void Activities(cairo_t* cr, const std::vector<RunRecord>& runs, double) {
    Title(cr, "How the cats spend the time the game is open");
    std::vector<Key> keys;
    for (int k = 0; k < ActivityCount; ++k)
        keys.push_back({ActivityNames[static_cast<std::size_t>(k)],
                        ActivityColours[static_cast<std::size_t>(k)]});
    Legend(cr, Left, 44, keys);
    // The 120 pixels kept free on the right hold the note on the hours open.
    const double left = Left, width = Width - Left - Right - 120;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        double y = Top + 20 + 60 * static_cast<double>(i);
        double total = 0;
        for (double v : run.catSeconds) total += v;
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        Text(cr, left - 8, y + 16, run.player, 14, 1, 0.5);
        double x = left;
        // A run that was never watched has a total of 0; it gets no bar, and no division by zero.
        for (int k = 0; k < ActivityCount && total > 0; ++k) {
            double share = run.catSeconds[static_cast<std::size_t>(k)] / total;
            SetColour(cr, ActivityColours[static_cast<std::size_t>(k)]);
            cairo_rectangle(cr, x, y, share * width, 32);
            cairo_fill(cr);
            // Below 5 percent, 36 of the 720 pixels, the figure is left out for want of room.
            if (share >= 0.05) {
                cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
                Text(cr, x + share * width / 2, y + 16, std::to_string(std::lround(share * 100)) + "%",
                     12, 0.5, 0.5);
            }
            x += share * width;
        }
        cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
        char note[64];
        std::snprintf(note, sizeof note, "%.1f h open", run.watched / 3600);
        Text(cr, left + width + 10, y + 16, total > 0 ? note : "never watched", 12, 0, 0.5);
    }
}

void Rivals(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    double most = 1;
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples) most = std::max(most, s.rivals);
    Title(cr, "Rivals in the alley");
    Axes a = PlotArea(cr, Top, 320, hours, 0, std::max(5.0, std::ceil(most)), false);
    a.Draw("hours", "rivals");
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SetColour(cr, Of(i), 0.85);
        cairo_set_line_width(cr, 1.5);
        // Broken at absences, since nothing between leaving and returning was seen.
        Line(a, runs[i], [](const Sample& s) { return s.rivals; }, true);
        keys.push_back({runs[i].player, Of(i), true});
    }
    Legend(cr, Left, 44, keys);
}

void Paybacks(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    // `high` stays 0 when no purchase has a finite payback, and the axis then falls back to 0.1 to
    // 10 minutes.
    double low = 1e300, high = 0;
    for (const RunRecord& r : runs)
        for (const Purchase& p : r.purchases)
            if (std::isfinite(p.payback)) {
                low = std::min(low, p.payback / 60);
                high = std::max(high, p.payback / 60);
            }
    if (high <= 0) low = 0.1, high = 10;
    double y0 = std::pow(10.0, std::floor(std::log10(std::max(low, 1e-3))));
    // At least one decade above y0. Paybacks from 3 to 450 minutes give an axis from 1 to 1000.
    double y1 = std::pow(10.0, std::ceil(std::log10(std::max(high, y0 * 10)) + 1e-9));
    Title(cr, "Estimated payback of each purchase (log scale)");
    Axes a = PlotArea(cr, Top, 420, hours, y0, y1, true);
    a.Draw("hours", "minutes to pay back");
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        SetColour(cr, Of(i), 0.55);
        for (const Purchase& p : run.purchases) {
            // An infinite payback has no place on the axis, but the count in the legend includes
            // it.
            if (!std::isfinite(p.payback)) continue;
            cairo_arc(cr, a.X(Hours(run, p.time)), a.Y(p.payback / 60), 2.5, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
        keys.push_back({run.player + " (" + std::to_string(run.purchases.size()) + ")", Of(i)});
    }
    Legend(cr, Left, 44, keys);
}

struct Drawing {
    Chart chart;
    int height;  // for one run; the cats and activity charts grow with the runs
    // Pixels added for each run: two runs of the cats chart need 64 + 30 + 2 x 270 = 634.
    int perRun;
    void (*draw)(cairo_t*, const std::vector<RunRecord>&, double);
};

// Built on the first call and kept. The order here is the order in which Charts lists them.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings{
        {{"fish.png", "fish.csv", "Fish over time",
          "Fish in hand (solid) and fish sold in the current market (dashed), sampled every "
          "game minute on screen and at each departure and return; triangles mark the market "
          "moves."},
         580, 0, Fish},
        {{"cats.png", "cats.csv", "Cats by class",
          "The cats in the alley by class, one panel per player, stacked from the weakest "
          "class up."},
         Top + 30, 270, Cats},
        {{"activity.png", "activity.csv", "Where the cats' time goes",
          "Share of cat-time spent working at a box or the counter, walking, idle with "
          "nothing to do, hiding from rivals and fighting them; looked at every tenth tick "
          "while the game is open (the catch-up of an absence cannot be watched)."},
         Top + 40, 60, Activities},
        {{"rivals.png", "rivals.csv", "Rivals in the alley",
          "Rivals in the alley that have not turned to flee: the mean over each minute on "
          "screen, and the alley as the player leaves it and finds it on return (the dots "
          "at the ends of each absence)."},
         440, 0, Rivals},
        {{"payback.png", "payback.csv", "Payback of each purchase",
          "Each purchase's price over the income it adds: the income of the last ten "
          "minutes of the market times the share the purchase's stated effect should add "
          "(the rule of thumb the casual player buys by). Purchases the estimate gives "
          "nothing for are left out of the chart but listed in the table."},
         540, 0, Paybacks},
    };
    return drawings;
}

}  // namespace

// Copies the descriptions out once, so that callers do not see the drawing functions; the
// reference stays valid between calls.
const std::vector<Chart>& Charts() {
    static const std::vector<Chart> charts = [] {
        std::vector<Chart> c;
        for (const Drawing& d : Drawings()) c.push_back(d.chart);
        return c;
    }();
    return charts;
}

// `file` picks the chart by its image name, while `path` is where the image goes. `hours` is the
// length of the x axis and must be above 0 for the charts with axes. On failure `error` says why.
bool DrawChart(const std::string& file, const std::vector<RunRecord>& runs, double hours,
               const std::string& path, std::string& error) {
    for (const Drawing& d : Drawings()) {
        if (file != d.chart.file) continue;
        int height = d.height + d.perRun * static_cast<int>(runs.size());
        Canvas canvas(Width, height);
        d.draw(canvas.cr(), runs, hours);
        return canvas.Save(path, error);
    }
    error = file + ": no such chart";
    return false;
}

}  // namespace Zorvello::sim
