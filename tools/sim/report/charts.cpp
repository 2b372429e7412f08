/*
 * Draws the report's charts from the recorded runs, one draw function to a chart. DrawChart finds
 * the file name in the table behind Drawings(), sizes a canvas from that row and the number of
 * runs, calls the row's function and saves the result; Charts() hands out the descriptions of the
 * same table, so the page and the pictures share one list. A draw function first scans the runs
 * for its scale, then paints back to front, since cairo lays later marks over earlier ones. A
 * run's index in the vector picks its colour and its row or panel, so the helpers must all be
 * given the same vector.
 */
#include "report/charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "presentation/format.h"
#include "model/tables.h"
#include "report/canvas.h"
#include "report/figures.h"

namespace Zorvello::sim {

namespace {

constexpr std::array<Colour, 6> PlayerColours{{{0.80, 0.25, 0.20},
                                              {0.08, 0.55, 0.55},
                                              {0.85, 0.60, 0.08},
                                              {0.35, 0.35, 0.75},
                                              {0.45, 0.65, 0.25},
                                              {0.55, 0.30, 0.55}}};
// Sized by the model's count of classes: with a class more than there are colours this still
// compiles, and the missing entry is all zeros, which draws black. ActivityColours behaves the
// same way.
constexpr std::array<Colour, CatClasses> ClassColours{
    {{0.90, 0.70, 0.35}, {0.75, 0.45, 0.25}, {0.45, 0.45, 0.50}, {0.40, 0.70, 0.35},
     {0.30, 0.45, 0.75}}};
constexpr std::array<Colour, ActivityCount> ActivityColours{
    {{0.20, 0.60, 0.35}, {0.45, 0.70, 0.90}, {0.80, 0.80, 0.78}, {0.55, 0.40, 0.65},
     {0.85, 0.30, 0.25}}};
// An absence's time: some cat out, every cat hidden, nothing to do.
constexpr std::array<Colour, 3> AwayColours{
    {{0.35, 0.70, 0.45}, {0.55, 0.40, 0.65}, {0.88, 0.88, 0.86}}};

// Wraps round past the last colour: with six colours, run 6 is drawn in the colour of run 0.
const Colour& Of(std::size_t run) { return PlayerColours[run % PlayerColours.size()]; }

// Each run is measured from its own start, so that all of them begin at 0 on the shared axis; a
// time 5400 s after the start gives 1.5.
double Hours(const RunRecord& run, double t) { return (t - run.start) / 3600; }

// A line through the samples of one run; `value` gives the y of a sample. With `broken` the
// line stops at an absence (samples further apart than the sampling), and with `dots` its two
// ends show as dots.
void Line(const Axes& a, const RunRecord& run, const std::function<double(const Sample&)>& value,
          bool broken, bool dots) {
    // The extra second is slack, so that samples exactly one sampling interval apart, or a little
    // over, still count as continuous.
    const double gap = Recorder::SampleEvery + 1;
    const std::vector<Sample>& samples = run.samples;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double x = a.X(Hours(run, samples[i].time));
        double y = a.Y(value(samples[i]));
        // `after` marks the first sample behind a gap and `before` the last one ahead of it. A
        // lone sample between two gaps is both, and shows as a single dot.
        bool after = i > 0 && samples[i].time - samples[i - 1].time > gap;
        bool before = i + 1 < samples.size() && samples[i + 1].time - samples[i].time > gap;
        if (i == 0 || (broken && after))
            cairo_move_to(a.cr, x, y);
        else
            cairo_line_to(a.cr, x, y);
        // The line so far has to be stroked first: the arc would otherwise join the open path and
        // be filled along with it. Filling clears the path, so the move puts the pen back at the
        // dot for the next segment to start from.
        if (broken && dots && (after || before)) {
            cairo_stroke(a.cr);
            cairo_arc(a.cr, x, y, 2.5, 0, 2 * std::numbers::pi);
            cairo_fill(a.cr);
            cairo_move_to(a.cr, x, y);
        }
    }
    // Draws what is still pending. Without dots that is the whole line at once, its pieces being
    // separate subpaths; for a run with no samples the path is empty and nothing shows.
    cairo_stroke(a.cr);
}

// Where an absence's band lies: from leaving to return, up to the fish its catch-up earned.
Box Band(const Axes& a, const RunRecord& run, const Absence& ab) {
    double x0 = a.X(Hours(run, ab.left));
    double x1 = a.X(Hours(run, ab.left + ab.report.simulated));
    // Raised to the foot of the axis, as a log scale has no place for 0: an absence that earned
    // nothing becomes a band of no height on the base line.
    double y = a.Y(std::max(ab.report.fish, a.y0));
    return {x0, y, x1 - x0, a.Y(a.y0) - y};
}

// Each absence as a band over its hours, as high as the fish it earned.
void AbsenceBands(const Axes& a, const std::vector<RunRecord>& runs) {
    cairo_t* cr = a.cr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const Absence& ab : runs[i].absences) {
            Box b = Band(a, runs[i], ab);
            // Faint enough for the overlapping bands of several players to show through one
            // another; the stronger line along the top keeps each one's height readable.
            SetColour(cr, Of(i), 0.13);
            cairo_rectangle(cr, b.x, b.y, b.width, b.height);
            cairo_fill(cr);
            SetColour(cr, Of(i), 0.75);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, b.x, b.y);
            cairo_line_to(cr, b.x + b.width, b.y);
            cairo_stroke(cr);
        }
    }
}

// The fish each absence earned, above its band where the band is wide enough to carry it, kept
// from covering one another; drawn over the lines.
void AbsenceAmounts(const Axes& a, const std::vector<RunRecord>& runs) {
    cairo_t* cr = a.cr;
    constexpr double Size = 10;
    // Filled side by side with `boxes`, entry for entry. PlaceApart keeps the order, so tags[k]
    // still belongs to boxes[k] afterwards.
    std::vector<std::pair<std::size_t, std::string>> tags;
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const Absence& ab : runs[i].absences) {
            Box b = Band(a, runs[i], ab);
            std::string text = "+" + Format::Number(ab.report.fish);
            double w = TextWidth(cr, text, Size);
            // A label may stick out of its band by 6 pixels in all; on a narrower band it is
            // dropped, and the amount is then not written on the chart.
            if (w > b.width + 6) continue;
            tags.emplace_back(i, text);
            // Centred over the band, with its lower edge 2 pixels above the band's top: it starts
            // 14 above and is 12 high.
            boxes.push_back({b.x + (b.width - w) / 2, b.y - 4 - Size, w + 2, Size + 2});
        }
    }
    // The negative row sends a colliding label upwards, 12 pixels at a time, away from the bands
    // instead of down into them.
    boxes = PlaceApart(std::move(boxes), -(Size + 2), 4);
    for (std::size_t k = 0; k < tags.size(); ++k) {
        SetColour(cr, Of(tags[k].first));
        Text(cr, boxes[k].x, boxes[k].y, tags[k].second, Size, 0, 0);
    }
}

// Each market's goal as a dotted line at its height, over the time the run spent in it.
void GoalLines(const Axes& a, const std::vector<RunRecord>& runs) {
    cairo_t* cr = a.cr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        // The last stay ends at the last sample's time, so a run without samples has no end to
        // draw to, and back() on an empty vector would be undefined.
        if (run.samples.empty()) continue;
        // The starting market is not among the moves, so it is put in front. Each stay then lasts
        // until the next one's time: a start at 0 h, moves at 2 h and 5 h and a last sample at 8 h
        // give lines over 0 to 2, 2 to 5 and 5 to 8.
        std::vector<MarketMove> stays{run.first};
        stays.insert(stays.end(), run.moves.begin(), run.moves.end());
        SetColour(cr, Of(i), 0.9);
        cairo_set_line_width(cr, 1.5);
        Dash(cr, Key::Dotted);
        for (std::size_t k = 0; k < stays.size(); ++k) {
            double until = k + 1 < stays.size() ? stays[k + 1].time : run.samples.back().time;
            cairo_move_to(cr, a.X(Hours(run, stays[k].time)), a.Y(stays[k].goal));
            cairo_line_to(cr, a.X(Hours(run, until)), a.Y(stays[k].goal));
            cairo_stroke(cr);
        }
        // The dash pattern stays set on the context, so it goes back to solid for whatever is
        // drawn next.
        Dash(cr, Key::Line);
    }
}

// Each market move: a mark on the top edge, one row per player, with the new market's number;
// a label that would cover another moves right, beside its own mark rather than under another
// player's row.
void MoveMarks(const Axes& a, const std::vector<RunRecord>& runs) {
    cairo_t* cr = a.cr;
    constexpr double Size = 11, Row = 14;
    std::vector<std::pair<std::size_t, const MarketMove*>> marks;
    std::vector<Box> boxes, triangles;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const MarketMove& m : runs[i].moves) {
            double x = a.X(Hours(runs[i], m.time));
            // Rows are 14 pixels apart: run 0 has its marks 4 below the top of the plot, run 2 has
            // them 32 below.
            double y = a.top + 4 + Row * static_cast<double>(i);
            SetColour(cr, Of(i));
            cairo_move_to(cr, x - 5, y);
            cairo_line_to(cr, x + 5, y);
            cairo_line_to(cr, x, y + 8);
            cairo_close_path(cr);
            cairo_fill(cr);
            // Gathered for all runs before any label is placed, so that a label also keeps off the
            // triangles of players drawn later.
            triangles.push_back({x - 5, y, 10, 8});
            SetColour(cr, Of(i), 0.35);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, x, y + 8);
            cairo_line_to(cr, x, a.top + a.height);
            cairo_stroke(cr);
            std::string text = "M" + std::to_string(m.market);
            // Points into `runs`, which outlives this call and is not changed by it.
            marks.emplace_back(i, &m);
            // Starts 6 right of the mark's centre while the triangle reaches only 5, so a label is
            // not pushed away by its own mark.
            boxes.push_back({x + 6, y - 2, TextWidth(cr, text, Size) + 4, Size + 1});
        }
    }
    // With one row allowed, a label that collides cannot drop into the next player's row and can
    // only go right.
    boxes = PlaceApart(std::move(boxes), Row, 1, triangles);
    for (std::size_t k = 0; k < marks.size(); ++k) {
        SetColour(cr, Of(marks[k].first));
        Text(cr, boxes[k].x, boxes[k].y, "M" + std::to_string(marks[k].second->market), Size, 0, 0);
    }
}

void Fish(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    // Every goal counts towards the scale as well as the samples, so that a goal line still far
    // above the sales fits in the plot.
    double most = 10;
    for (const RunRecord& r : runs) {
        for (const Sample& s : r.samples) most = std::max({most, s.sold, s.fish});
        most = std::max(most, r.first.goal);
        for (const MarketMove& m : r.moves) most = std::max(most, m.goal);
    }
    // The top is a whole decade strictly above the largest value: 2500 gives 10000, and the small
    // addition lifts an exact 1000 to 10000 too, so that a line at the maximum does not lie on the
    // frame.
    double top = std::pow(10.0, std::ceil(std::log10(most) + 1e-9));
    Title(cr, "Fish in hand and fish sold (log scale)");
    Axes a = PlotArea(cr, Top + 18, 460, hours, 1, top, true);
    a.Draw("hours", "fish");
    // Bands and goals go under the lines; the amounts and the move marks come after them, so that
    // no line crosses out a label.
    AbsenceBands(a, runs);
    GoalLines(a, runs);
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        SetColour(cr, Of(i));
        cairo_set_line_width(cr, 2);
        Line(a, run, [](const Sample& s) { return s.fish; }, true, true);
        Dash(cr, Key::Dashed);
        cairo_set_line_width(cr, 1.5);
        Line(a, run, [](const Sample& s) { return s.sold; }, true, false);
        // Back to solid before the next run, whose fish line comes first and sets no pattern of
        // its own.
        Dash(cr, Key::Line);
        keys.push_back({run.player + " fish", Of(i), Key::Line});
        keys.push_back({"sold", Of(i), Key::Dashed});
    }
    AbsenceAmounts(a, runs);
    MoveMarks(a, runs);
    Legend(cr, Left, 44, keys);
    const Colour grey{0.45, 0.45, 0.45};
    Legend(cr, Left, 64,
           {{"market goal", grey, Key::Dotted},
            {"away: band as high as the fish earned", {0.75, 0.75, 0.75}, Key::Swatch},
            {"\u25BC market move (M1, M2 ...)", grey, Key::Plain}});
}

void Cats(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    Title(cr, "Cats by class");
    std::vector<Key> keys;
    for (int c = 0; c < CatClasses; ++c)
        keys.push_back({std::string(CatNames[static_cast<std::size_t>(c)]),
                        ClassColours[static_cast<std::size_t>(c)]});
    Legend(cr, Left, 44, keys);
    // Together these are the 270 pixels per run that Drawings() gives this chart; a change here
    // has to be made there too, or the last panels outgrow the canvas.
    constexpr double Panel = 200, Gap = 70;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        double most = 1;
        for (const Sample& s : run.samples) most = std::max(most, static_cast<double>(s.cats));
        // Each panel has its own scale, fitted to its own run and reaching at least 5 cats, so
        // equal heights in two panels need not mean equal numbers.
        Axes a = PlotArea(cr, Top + static_cast<double>(i) * (Panel + Gap), Panel, hours, 0,
                          Ceiling(std::max(most, 5.0)), false);
        a.Draw("hours", "cats");
        // Stacked from class 0 up: each band between the sums below and including it.
        for (int c = CatClasses - 1; c >= 0; --c) {
            // The count of classes 0 to c together. With 3, 2 and 1 cats in the first three
            // classes the tops lie at 3, 5 and 6. The largest area is painted first and each
            // smaller one covers its lower part, which leaves just the band of class c showing; in
            // the opposite order the last area would hide all the others.
            auto below = [c](const Sample& s) {
                int n = 0;
                for (int k = 0; k <= c; ++k) n += s.classes[static_cast<std::size_t>(k)];
                return static_cast<double>(n);
            };
            bool first = true;
            for (const Sample& s : run.samples) {
                double x = a.X(Hours(run, s.time));
                // The outline starts on the base line under the first sample and comes back down
                // to it under the last, so that closing it runs along the base.
                if (first) cairo_move_to(cr, x, a.Y(0));
                cairo_line_to(cr, x, a.Y(below(s)));
                first = false;
            }
            if (!run.samples.empty()) {
                cairo_line_to(cr, a.X(Hours(run, run.samples.back().time)), a.Y(0));
                cairo_close_path(cr);
                SetColour(cr, ClassColours[static_cast<std::size_t>(c)]);
                cairo_fill(cr);
            }
        }
        // The filled areas have painted over the inner half of the frame's line, so it is drawn
        // again.
        a.Frame();
        SetColour(cr, Of(i));
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        Text(cr, a.left + 8, a.top + 12, run.player, 14, 0, 0.5);
        // The font face stays set on the context, so bold is undone before the next panel's
        // labels.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    }
}

// One bar of shares, each share's percent written on it where there is room, and a note after.
void ShareBar(cairo_t* cr, double x, double y, double width, const std::vector<double>& parts,
              const Colour* colours, const std::string& note) {
    // Parts are in any unit, as only their share of the total matters: 3 and 1 over a width of 660
    // give bars of 495 and 165, marked 75% and 25%. When the total is 0 the loop does not run,
    // which avoids the division, and the note stands where the bar would begin. `colours` needs an
    // entry for each part.
    double total = 0;
    for (double v : parts) total += v;
    for (std::size_t k = 0; k < parts.size() && total > 0; ++k) {
        double share = parts[k] / total;
        SetColour(cr, colours[k]);
        cairo_rectangle(cr, x, y, share * width, 26);
        cairo_fill(cr);
        // Under 5% the number would not fit its piece. Each percent is rounded by itself, so those
        // shown need not add up to 100.
        if (share >= 0.05) {
            cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
            Text(cr, x + share * width / 2, y + 13, std::to_string(std::lround(share * 100)) + "%",
                 12, 0.5, 0.5);
        }
        // x walks along the bar and ends at its right edge, which is where the note is placed.
        x += share * width;
    }
    cairo_set_source_rgb(cr, 0.3, 0.3, 0.3);
    Text(cr, x + (total > 0 ? 10 : 0), y + 13, note, 12, 0, 0.5);
}

// The hours go unused, as bars of shares have no time axis; the parameter is there to fit
// Drawing::draw.
void Activities(cairo_t* cr, const std::vector<RunRecord>& runs, double) {
    Title(cr, "How the cats spend the time, open and away");
    std::vector<Key> open, away;
    for (int k = 0; k < ActivityCount; ++k)
        open.push_back({ActivityNames[static_cast<std::size_t>(k)],
                        ActivityColours[static_cast<std::size_t>(k)]});
    Legend(cr, Left, 44, open);
    Legend(cr, Left, 64,
           {{"away: some cat out", AwayColours[0]},
            {"every cat hidden", AwayColours[1]},
            {"nothing to do", AwayColours[2]}});
    // The bars are 660 wide, and the 130 kept free on their right is for the note.
    const double left = Left + 50, width = Width - left - Right - 130;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        // The step of 90 is this chart's perRun in Drawings(). The two bars of a run take up 60 of
        // it, the second starting 34 below the first.
        double y = Top + 30 + 90 * static_cast<double>(i);
        cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_BOLD);
        Text(cr, Left - 8, y + 13, run.player, 14, 1, 0.5);
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
        Text(cr, left - 8, y + 13, "open", 12, 1, 0.5);
        Text(cr, left - 8, y + 47, "away", 12, 1, 0.5);
        // catSeconds is taken in its own order, which must be that of ActivityNames and
        // ActivityColours for the legend to hold.
        std::vector<double> parts(run.catSeconds.begin(), run.catSeconds.end());
        double looked = 0;
        for (double v : parts) looked += v;
        ShareBar(cr, left, y, width, parts, ActivityColours.data(),
                 looked > 0 ? Lasting(run.watched) + " open" : "never watched");
        const AwayTime t = TimeAway(run);
        ShareBar(cr, left, y + 34, width, {t.out, t.hidden, t.rest}, AwayColours.data(),
                 t.away > 0 ? Lasting(t.away) + " away" : "never away");
    }
}

void Rivals(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    double most = 1;
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples) most = std::max(most, s.rivals);
    Title(cr, "Rivals in the alley");
    // Samples can hold means with fractions, so the top is rounded up to a whole rival, and is at
    // least 5 to keep a quiet alley from filling the plot.
    Axes a = PlotArea(cr, Top, 320, hours, 0, std::max(5.0, std::ceil(most)), false);
    a.Draw("hours", "rivals");
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SetColour(cr, Of(i), 0.85);
        cairo_set_line_width(cr, 1.5);
        Line(a, runs[i], [](const Sample& s) { return s.rivals; }, true, true);
        keys.push_back({runs[i].player, Of(i), Key::Line});
    }
    Legend(cr, Left, 44, keys);
}

void Paybacks(cairo_t* cr, const std::vector<RunRecord>& runs, double hours) {
    double low = 1e300, high = 0;
    for (const RunRecord& r : runs)
        for (const Purchase& p : r.purchases)
            if (std::isfinite(p.payback)) {
                low = std::min(low, p.payback / 60);
                high = std::max(high, p.payback / 60);
            }
    // No purchase has a positive finite payback, so `low` may still be its huge starting value; a
    // plain range stands in so that the empty axes can be drawn.
    if (high <= 0) low = 0.1, high = 10;
    // Both ends are widened to whole decades: paybacks of 3 to 450 minutes give an axis from 1 to
    // 1000. The floor of 1e-3 keeps a payback of 0 away from the logarithm.
    double y0 = std::pow(10.0, std::floor(std::log10(std::max(low, 1e-3))));
    // Taking at least y0 * 10 keeps the axis a decade or more tall when all paybacks are alike.
    double y1 = std::pow(10.0, std::ceil(std::log10(std::max(high, y0 * 10)) + 1e-9));
    Title(cr, "Estimated payback of each purchase (log scale)");
    Axes a = PlotArea(cr, Top, 420, hours, y0, y1, true);
    a.Draw("hours", "minutes of open play to pay back");
    std::vector<Key> keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const RunRecord& run = runs[i];
        SetColour(cr, Of(i), 0.55);
        for (const Purchase& p : run.purchases) {
            // Must match the test in the scan above, as an infinite payback has no height on the
            // axis.
            if (!std::isfinite(p.payback)) continue;
            cairo_arc(cr, a.X(Hours(run, p.time)), a.Y(p.payback / 60), 2.5, 0, 2 * std::numbers::pi);
            cairo_fill(cr);
        }
        // Counts all the run's purchases, including those without a finite payback, so it can
        // exceed the dots.
        keys.push_back({run.player + " (" + std::to_string(run.purchases.size()) + ")", Of(i)});
    }
    Legend(cr, Left, 44, keys);
}

// Ties a chart's description to its size and its draw function. The canvas is `height` plus
// `perRun` for each run: the cats of three players take 94 + 3 * 270 = 904 pixels.
struct Drawing {
    Chart chart;
    int height;  // for one run; the cats and activity charts grow with the runs
    int perRun;
    void (*draw)(cairo_t*, const std::vector<RunRecord>&, double);
};

// Built on the first call and kept for the rest of the program. The order of the rows is the order
// of the page, and each file name is both the key DrawChart looks for and the image the page links
// to.
const std::vector<Drawing>& Drawings() {
    static const std::vector<Drawing> drawings{
        {{"fish.png", {"fish.csv", "markets.csv", "away.csv"}, "Fish over time",
          "Fish in hand (solid) and fish sold in the current market (dashed), sampled every "
          "game minute on screen and at each departure and return. The lines stop while the "
          "player is away: each absence is a band over its hours, as high as the fish its "
          "catch-up earned (the amount above it where the band has room). The dotted lines are "
          "the market goals, the fish to sell before the market can be moved; triangles mark "
          "the moves."},
         600, 0, Fish},
        {{"cats.png", {"cats.csv"}, "Cats by class",
          "The cats in the alley by class, one panel per player, stacked from the weakest "
          "class up."},
         Top + 30, 270, Cats},
        {{"activity.png", {"activity.csv", "away.csv"}, "Where the cats' time goes",
          "Open: the share of cat-time spent working at a box or the counter, walking, idle "
          "with nothing to do, hiding from rivals and fighting them, looked at every tenth "
          "tick while the game is open. Away: the share of the absences' time in which some "
          "cat was out, every cat hid, or the catch-up jumped over an alley with nothing to "
          "do, as the catch-ups reported it."},
         Top + 50, 90, Activities},
        {{"rivals.png", {"rivals.csv"}, "Rivals in the alley",
          "Rivals in the alley that have not turned to flee: the mean over each minute on "
          "screen, and the alley as the player leaves it and finds it on return (the dots "
          "at the ends of each absence)."},
         440, 0, Rivals},
        {{"payback.png", {"payback.csv"}, "Payback of each purchase",
          "Each purchase's price over the income it adds: the open-play income of the time "
          "(fish sold on screen over the last two minutes the game was open in the market, "
          "the hours away left out) times the share the purchase's stated effect should add "
          "(the rule of thumb the casual player buys by). So a payback is minutes of open "
          "play; a player away earns at the rate the away table shows. Purchases the "
          "estimate gives nothing for are left out of the chart but listed in the table."},
         540, 0, Paybacks},
    };
    return drawings;
}

}  // namespace

// Copied out of Drawings() once, so callers can hold on to the reference.
const std::vector<Chart>& Charts() {
    static const std::vector<Chart> charts = [] {
        std::vector<Chart> c;
        for (const Drawing& d : Drawings()) c.push_back(d.chart);
        return c;
    }();
    return charts;
}

// Compares `file` with each row's name and draws the first match. A false return means either that
// no row has that name, with `error` saying so, or that Canvas::Save failed and filled in `error`
// itself.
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
