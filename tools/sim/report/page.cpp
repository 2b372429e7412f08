/*
 * Builds the report's HTML page as one string. Page() writes the head and the request's settings,
 * then has Summaries, OpenAndAway and Markets each append a table to the same stream, and ends
 * with a section for each entry of Charts(). Nothing is drawn or saved here: images and tables are
 * only linked by bare file name, so they have to lie beside the page. Table cells are made by a
 * few small helpers, most of them ending in Cell, which escapes its text.
 */
#include "report/page.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <string_view>

#include "presentation/format.h"
#include "report/charts.h"
#include "report/figures.h"

namespace Zorvello::sim {

namespace {

// Goes character by character and never looks at its own output, so the ampersand of an entity it
// has just written is not escaped again.
std::string Html(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Cell(const std::string& text) { return "<td>" + Html(text) + "</td>"; }
std::string Amount(double v) { return Cell(Format::Number(v)); }
std::string Count(std::size_t n) { return Amount(static_cast<double>(n)); }
// Builds its cell without Cell, because the td carries a class that sets wall times apart from the
// simulated ones.
std::string Wall(double seconds) {
    return "<td class=\"wall\">" + Format::Dec(seconds, "0.0") + " s</td>";
}
// Fish a second; a slow trickle with its decimals, which the game's amounts leave out.
std::string Rate(double fish, double seconds) {
    // Written as a negation so that NaN is caught along with 0 and below; a player who was never
    // away gets a dash instead of a division by zero.
    if (!(seconds > 0)) return "-";
    double rate = fish / seconds;
    if (rate >= 10) return Format::Number(rate) + "/s";
    // Up to three decimals below 1 and up to two from 1 to 10, so 3 fish in a minute still show as
    // 0.05 and not as nothing.
    return Format::Dec(rate, rate < 1 ? "0.###" : "0.##") + "/s";
}

void Summaries(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    h << "<h2>Final summary</h2>\n<table>\n<tr><th>player</th><th>fish</th>"
         "<th>sold</th><th>market</th><th>cats</th><th>boxes</th><th>junk</th><th>album</th>"
         "<th>open</th><th>away</th><th>purchases</th><th>market moves</th><th>wall</th></tr>\n";
    for (const RunRecord& r : runs) {
        // The row is read from the last sample, so a run without samples is left out of this
        // table, though the other tables still list it.
        if (r.samples.empty()) continue;
        const Sample& s = r.samples.back();
        h << "<tr>" << Cell(r.player) << Amount(s.fish)
          << Amount(s.sold) << Cell(std::to_string(s.market)) << Count(s.cats)
          << Count(s.boxes) << Count(s.junk) << Count(s.album)
          << Cell(Lasting(r.watched)) << Cell(Lasting(r.away))
          << Count(r.purchases.size()) << Count(r.moves.size()) << Wall(r.wall)
          << "</tr>\n";
    }
    h << "</table>\n<p>The summary lines themselves, raw, are each player's last row of "
         "<a href=\"fish.csv\">fish.csv</a>.</p>\n";
}

void OpenAndAway(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    h << "<h2>Open and away</h2>\n<table>\n<tr><th>player</th><th>sold open</th>"
         "<th>income open</th><th>absences</th><th>earned away</th><th>income away</th>"
         "<th>away with some cat out</th><th>away with every cat hidden</th></tr>\n";
    for (const RunRecord& r : runs) {
        // The same sums the activity chart uses, so the two agree. The income away is divided by
        // the reports' own time, a.away, and not by the run's `away` that the summary shows.
        const AwayTime a = TimeAway(r);
        h << "<tr>" << Cell(r.player) << Amount(r.soldOnScreen)
          << Cell(Rate(r.soldOnScreen, r.watched)) << Count(r.absences.size())
          << Amount(a.fish) << Cell(Rate(a.fish, a.away)) << Cell(Lasting(a.out))
          << Cell(Lasting(a.hidden)) << "</tr>\n";
    }
    h << "</table>\n<p>Away is what the game's catch-up did on each return, one row per absence "
         "in <a href=\"away.csv\">away.csv</a>: the fish it earned (its extrapolation of "
         "protected work included), from when every cat stayed hidden, the rivals found on "
         "return and whether a truce or a guard was running.</p>\n";
}

// The hour each player moved into each market, with the market's goal.
void Markets(std::ostringstream& h, const std::vector<RunRecord>& runs) {
    // Sorted by market number, which gives the order of the rows. emplace keeps the goal seen
    // first when several players reached the same market. Only moves are gathered, so the market a
    // run starts in gets no row from that.
    std::map<int, double> goals;
    for (const RunRecord& r : runs)
        for (const MarketMove& m : r.moves) goals.emplace(m.market, m.goal);
    h << "<h2>Markets reached</h2>\n";
    if (goals.empty()) {
        h << "<p>No player moved market.</p>\n";
        return;
    }
    h << "<table>\n<tr><th>market</th><th>its goal (to sell there before moving on)</th>";
    for (const RunRecord& r : runs) h << "<th>" << Html(r.player) << "</th>";
    h << "</tr>\n";
    for (const auto& [market, goal] : goals) {
        h << "<tr>" << Cell(std::to_string(market)) << Amount(goal);
        for (const RunRecord& r : runs) {
            // Takes a player's first move into the market; one who never moved there gets a dash.
            // A move 5400 s after the run's start reads as 1.5 hours.
            auto m = std::find_if(r.moves.begin(), r.moves.end(),
                                  [&](const MarketMove& x) { return x.market == market; });
            h << Cell(m == r.moves.end() ? "-" : "after " + Lasting(m->time - r.start));
        }
        h << "</tr>\n";
    }
    h << "</table>\n<p>A market is reached when the player moves the shop there, after selling "
         "the goal of the market before; the times are game time from the run's start "
         "(<a href=\"markets.csv\">markets.csv</a>).</p>\n";
}

}  // namespace

// `wall` is the time given for the whole report and goes in the head, while each run's own wall
// time stands in its summary row. The runs are listed in the order given, in the title and in the
// tables alike.
std::string Page(const ReportRequest& q, const std::vector<RunRecord>& runs, double wall) {
    std::string players;
    // The separator goes before each name but the first, told by the string still being empty.
    for (const RunRecord& r : runs) players += (players.empty() ? "" : ", ") + r.player;
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      << "<title>Purro pace report: " << Html(players) << "</title>\n"
      << "<style>body{font-family:sans-serif;max-width:1000px;margin:2em auto;color:#222}"
         "td,th{padding:2px 8px;text-align:left;vertical-align:top}td{white-space:nowrap}code{font-size:90%}"
         "img{max-width:100%;border:1px solid #ddd}</style></head><body>\n"
      << "<h1>Purro pace report</h1>\n<table>\n"
      << "<tr><th>players</th><td>" << Html(players) << "</td></tr>\n"
      << "<tr><th>hours</th><td>" << Format::Dec(q.hours, "0.##") << " each</td></tr>\n"
      << "<tr><th>tick</th><td>" << Format::Dec(static_cast<double>(q.dt), "0.###") << " s</td></tr>\n"
      << "<tr><th>start</th><td>" << Html(q.start) << "</td></tr>\n"
      << "<tr><th>wall time</th>" << Wall(wall) << "</tr>\n</table>\n"
      << "<p>greedy acts four times a second and buys the cheapest thing every second; casual "
         "looks for a minute every half hour, taps rivals away, spins the free wheel, buys "
         "what pays back soonest and moves market when it can; idle opens the game once a day "
         "for a minute and sells the junk lying in the alley. Their absences are simulated by "
         "the game's own catch-up. Amounts are written as the game writes them (1.000, 1,2M, "
         "3,2T); the tables hold the raw values.</p>\n";
    Summaries(h, runs);
    OpenAndAway(h, runs);
    Markets(h, runs);
    // Titles, captions and file names are the literals from the charts' table and go in without
    // Html(), so they are read as markup.
    for (const Chart& c : Charts()) {
        h << "<h2>" << c.title << "</h2>\n<p><img src=\"" << c.file << "\" alt=\"" << c.title
          << "\"></p>\n<p>" << c.caption << " Numbers: ";
        for (std::size_t i = 0; i < c.tables.size(); ++i)
            h << (i ? ", " : "") << "<a href=\"" << c.tables[i] << "\">" << c.tables[i] << "</a>";
        h << ".</p>\n";
    }
    h << "</body></html>\n";
    return h.str();
}

}  // namespace Zorvello::sim
