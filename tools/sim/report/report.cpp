/*
 * Plays the named players in turn on copies of one game, then writes what was recorded into one
 * folder as charts, tables and a page. WriteReport drives it: a Recorder fills one RunRecord per
 * player while Play runs, and the records, kept in the order the players were asked for, feed the
 * charts and the text builders. Those builders only turn records into strings; WriteText puts them
 * on disk. A failed chart or table does not stop the others, it only turns the exit code to 1.
 */
#include "report/report.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "model/tables.h"
#include "players/player.h"
#include "report/charts.h"
#include "report/progress.h"
#include "report/record.h"
#include "summary.h"

namespace Zorvello::sim {

namespace {

// The buffer cuts a result at 511 characters, so player names and escaped HTML are joined outside
// it. The values pass through C varargs: their types must match the format, and a std::string has
// to go in as c_str().
std::string Format(const char* format, auto... values) {
    char b[512];
    std::snprintf(b, sizeof b, format, values...);
    return b;
}

// The numbers behind each chart. The fish table's columns are the summary's, in its format, so
// that a run's last row reads as its summary.
std::string FishTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,fish,sold,market,cats,boxes,junk,album\n";
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples)
            t += r.player + Format(",%.1f,%.0f,%.0f,%d,%zu,%zu,%zu,%zu\n", s.time, s.fish, s.sold,
                                   s.market, s.cats, s.boxes, s.junk, s.album);
    return t;
}

std::string MarketTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,market\n";
    for (const RunRecord& r : runs)
        for (const MarketMove& m : r.moves) t += r.player + Format(",%.1f,%d\n", m.time, m.market);
    return t;
}

// The header takes its names from Cats and the rows their counts from Sample::classes, so both
// need the same class order and length.
std::string CatTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time";
    for (std::string_view c : Cats) t += "," + std::string(c);
    t += "\n";
    for (const RunRecord& r : runs) {
        for (const Sample& s : r.samples) {
            t += r.player + Format(",%.1f", s.time);
            for (int n : s.classes) t += Format(",%d", n);
            t += "\n";
        }
    }
    return t;
}

std::string ActivityTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,open_s,away_s";
    for (const char* a : ActivityNames) t += Format(",%s_cat_s", a);
    for (const char* a : ActivityNames) t += Format(",%s_share", a);
    t += "\n";
    for (const RunRecord& r : runs) {
        double total = 0;
        for (double v : r.catSeconds) total += v;
        t += r.player + Format(",%.1f,%.1f", r.watched, r.away);
        for (double v : r.catSeconds) t += Format(",%.1f", v);
        // Shares are of the cat-seconds seen on screen, not of game time: 30 out of 120 gives
        // 0.2500. A run with none gets zeros instead of a division by zero.
        for (double v : r.catSeconds) t += Format(",%.4f", total > 0 ? v / total : 0.0);
        t += "\n";
    }
    return t;
}

std::string RivalTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,rivals\n";
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples) t += r.player + Format(",%.1f,%.3f\n", s.time, s.rivals);
    return t;
}

// Payback is formatted apart from the other numbers because printf may spell infinity as "inf" or
// "infinity"; here a value that is not finite reads "inf" everywhere.
std::string PaybackTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,market,item,price,income_per_s,gain,payback_s\n";
    for (const RunRecord& r : runs)
        for (const Purchase& p : r.purchases)
            t += r.player + Format(",%.1f,%d,%s,%.0f,%.4g,%.4g,", p.time, p.market, p.item.c_str(),
                                   p.price, p.income, p.gain) +
                 (std::isfinite(p.payback) ? Format("%.1f", p.payback) : std::string("inf")) +
                 "\n";
    return t;
}

// Goes through the text once, so the ampersand of an entity it has just written is not escaped
// again. Quotes are covered too, which lets the result sit inside a quoted attribute.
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

std::string Page(const ReportRequest& q, const std::vector<RunRecord>& runs, double wall) {
    std::string players;
    for (const RunRecord& r : runs) players += (players.empty() ? "" : ", ") + r.player;
    std::ostringstream h;
    h << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      << "<title>Purro pace report: " << Html(players) << "</title>\n"
      << "<style>body{font-family:sans-serif;max-width:1000px;margin:2em auto;color:#222}"
         "td,th{padding:2px 10px;text-align:left}code{font-size:90%}"
         "img{max-width:100%;border:1px solid #ddd}</style></head><body>\n"
      << "<h1>Purro pace report</h1>\n<table>\n"
      << "<tr><th>players</th><td>" << Html(players) << "</td></tr>\n"
      << Format("<tr><th>hours</th><td>%g each</td></tr>\n", q.hours)
      << Format("<tr><th>tick</th><td>%g s</td></tr>\n", static_cast<double>(q.dt))
      << "<tr><th>start</th><td>" << Html(q.start) << "</td></tr>\n"
      << Format("<tr><th>wall time</th><td>%.1f s</td></tr>\n", wall) << "</table>\n"
      << "<p>greedy acts four times a second and buys the cheapest thing every second; casual "
         "looks for a minute every half hour, taps rivals away, spins the free wheel, buys "
         "what pays back soonest and moves market when it can; idle opens the game once a day "
         "for a minute and sells the junk lying in the alley. Their absences are simulated by "
         "the game's own catch-up.</p>\n"
      << "<h2>Final summary</h2>\n<table>\n<tr><th>player</th><th>summary</th>"
         "<th>open</th><th>away</th><th>purchases</th><th>market moves</th><th>wall</th></tr>\n";
    for (const RunRecord& r : runs)
        h << "<tr><td>" << Html(r.player) << "</td><td><code>" << Html(r.summary)
          << "</code></td>"
          << Format("<td>%.2f h</td><td>%.2f h</td><td>%zu</td><td>%zu</td><td>%.1f s</td></tr>\n",
                    r.watched / 3600, r.away / 3600, r.purchases.size(), r.moves.size(), r.wall);
    h << "</table>\n";
    // Images and tables are linked by bare file name, so the folder can be moved as a whole. The
    // names in the chart list and the ones WriteReport writes must stay the same.
    for (const Chart& c : Charts())
        h << "<h2>" << c.title << "</h2>\n<p><img src=\"" << c.file << "\" alt=\"" << c.title
          << "\"></p>\n<p>" << c.caption << " Numbers: <a href=\"" << c.csv << "\">" << c.csv
          << "</a>" << (std::string(c.file) == "fish.png"
                            ? ", market moves: <a href=\"markets.csv\">markets.csv</a>"
                            : "")
          << ".</p>\n";
    h << "</body></html>\n";
    return h.str();
}

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at that point, as on
    // a full disk, is still noticed.
    out.close();
    if (out) return true;
    std::cerr << "purro-sim: cannot write " << path.string() << ": " << std::strerror(errno)
              << "\n";
    return false;
}

}  // namespace

int WriteReport(const ReportRequest& q, const PurroModel& game) {
    auto began = std::chrono::steady_clock::now();
    std::filesystem::path dir(q.dir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that already exists is no error, so a report can be written over an earlier one.
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "purro-sim: cannot make the report folder " << q.dir << ": "
                  << (ec ? ec.message() : "not a folder") << "\n";
        return 1;
    }
    const double seconds = q.hours * 3600;
    Progress progress(stderr, isatty(fileno(stderr)) == 1, seconds);
    std::vector<RunRecord> runs;
    for (const std::string& name : q.players) {
        // The copy gives each player the same starting state; playing on `game` itself would pass
        // one player's progress to the next.
        PurroModel model = game;
        std::unique_ptr<Player> player = MakePlayer(name);
        // The reference points into the vector and the next emplace_back may move the records, so
        // it must not be kept past this turn of the loop.
        RunRecord& run = runs.emplace_back();
        run.player = name;
        progress.Begin(name, model.S.time);
        {
            // The inner scope ends the recorder, and with it its hold on the model's
            // notifications, before the model is read for the summary and destroyed. Finish has to
            // come after Play to add the closing sample.
            Recorder recorder(model, run, &progress);
            Play(model, player.get(), seconds, q.dt, &recorder);
            recorder.Finish(model);
        }
        run.wall = progress.End(model.S.time, run.ticks);
        run.summary = Summary(model.S);
        std::printf("%s: %s\n", name.c_str(), run.summary.c_str());
    }
    std::fflush(stdout);

    bool ok = true;
    for (const Chart& c : Charts()) {
        std::string error;
        if (!DrawChart(c.file, runs, q.hours, (dir / c.file).string(), error)) {
            std::cerr << "purro-sim: " << error << "\n";
            ok = false;
        }
    }
    // WriteText stands left of `&& ok` so that it runs even after an earlier failure; the other
    // way round, one bad file would skip all that follow.
    ok = WriteText(dir / "fish.csv", FishTable(runs)) && ok;
    ok = WriteText(dir / "markets.csv", MarketTable(runs)) && ok;
    ok = WriteText(dir / "cats.csv", CatTable(runs)) && ok;
    ok = WriteText(dir / "activity.csv", ActivityTable(runs)) && ok;
    ok = WriteText(dir / "rivals.csv", RivalTable(runs)) && ok;
    ok = WriteText(dir / "payback.csv", PaybackTable(runs)) && ok;
    // Taken before the page is built because the page prints it, so the time to write the page
    // itself is not counted.
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ok = WriteText(dir / "report.html", Page(q, runs, wall)) && ok;
    if (!ok) return 1;
    std::fprintf(stderr, "purro-sim: report in %s, written in %.1f s of wall time\n",
                 q.dir.c_str(), wall);
    return 0;
}

}  // namespace Zorvello::sim
