/*
 * Turns the recorded runs into CSV text, with one function per file and a list that pairs each
 * function with its file name. Each function writes a header line and then walks the runs in
 * order, so all players share a file and each row starts with the player's name. Cells are written
 * without quotes, so player and item names must hold no comma. Headers and row formats are
 * separate strings and have to change together.
 */
#include "report/tables.h"

#include <cmath>

#include "model/tables.h"
#include "report/figures.h"

namespace Zorvello::sim {

namespace {

// The fish table's columns are the summary's, in its format, so that a run's last row reads as
// its summary.
std::string FishTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,fish,sold,market,cats,boxes,junk,album\n";
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples)
            t += r.player + Printf(",%.1f,%.0f,%.0f,%d,%zu,%zu,%zu,%zu\n", s.time, s.fish, s.sold,
                                   s.market, s.cats, s.boxes, s.junk, s.album);
    return t;
}

// Holds only the moves: the market a run began in is not listed, and a run that never moved adds
// no row.
std::string MarketTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,market,goal\n";
    for (const RunRecord& r : runs)
        for (const MarketMove& m : r.moves)
            t += r.player + Printf(",%.1f,%d,%.0f\n", m.time, m.market, m.goal);
    return t;
}

std::string CatTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time";
    // The header follows the order of Cats and the rows that of Sample::classes, so both must list
    // the classes alike.
    for (std::string_view c : Cats) t += "," + std::string(c);
    t += "\n";
    for (const RunRecord& r : runs) {
        for (const Sample& s : r.samples) {
            t += r.player + Printf(",%.1f", s.time);
            for (int n : s.classes) t += Printf(",%d", n);
            t += "\n";
        }
    }
    return t;
}

// Open time in cat-seconds by activity; away time in seconds of the catch-ups by what the cats
// could do.
std::string ActivityTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,open_s,away_s";
    for (const char* a : ActivityNames) t += Printf(",%s_cat_s", a);
    for (const char* a : ActivityNames) t += Printf(",%s_share", a);
    t += ",away_out_s,away_hidden_s,away_rest_s,away_out_share,away_hidden_share,away_rest_share\n";
    for (const RunRecord& r : runs) {
        double total = 0;
        for (double v : r.catSeconds) total += v;
        t += r.player + Printf(",%.1f,%.1f", r.watched, r.away);
        for (double v : r.catSeconds) t += Printf(",%.1f", v);
        // Shares are of the cat-seconds, not of the open time, which several cats exceed together:
        // 30 of 120 cat-seconds gives 0.2500. A run with none gets zeros instead of a division by
        // zero.
        for (double v : r.catSeconds) t += Printf(",%.4f", total > 0 ? v / total : 0.0);
        const AwayTime a = TimeAway(r);
        // The same guard for a run without away time.
        auto share = [&](double v) { return a.away > 0 ? v / a.away : 0.0; };
        t += Printf(",%.1f,%.1f,%.1f,%.4f,%.4f,%.4f\n", a.out, a.hidden, a.rest, share(a.out),
                    share(a.hidden), share(a.rest));
    }
    return t;
}

// Three decimals because a sample can be a mean over the time on screen: one rival for 15 of 60
// seconds reads 0.250.
std::string RivalTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,rivals\n";
    for (const RunRecord& r : runs)
        for (const Sample& s : r.samples) t += r.player + Printf(",%.1f,%.3f\n", s.time, s.rivals);
    return t;
}

// Income and gain keep four significant digits, so a small gain such as 0.001234567 still shows as
// 0.001235. A payback that is not finite is spelled out as "inf", because printf's own spelling of
// infinity varies between C libraries.
std::string PaybackTable(const std::vector<RunRecord>& runs) {
    std::string t = "player,time,market,item,price,income_per_s,gain,payback_s\n";
    for (const RunRecord& r : runs)
        for (const Purchase& p : r.purchases)
            t += r.player + Printf(",%.1f,%d,%s,%.0f,%.4g,%.4g,", p.time, p.market, p.item.c_str(),
                                   p.price, p.income, p.gain) +
                 (std::isfinite(p.payback) ? Printf("%.1f", p.payback) : std::string("inf")) +
                 "\n";
    return t;
}

}  // namespace

std::string AwayTable(const std::vector<RunRecord>& runs) {
    std::string t =
        "player,left_s,away_s,simulated_s,fish,out_s,extrapolated_s,hidden_s,hidden_from_s,"
        "rivals_at_return,truce,guard,truce_ended_s,guard_ended_s,new_in_album\n";
    // -1 in the catch-up's report means it did not happen: an empty cell.
    auto when = [](double s) { return s >= 0 ? Printf("%.1f", s) : std::string(); };
    for (const RunRecord& r : runs) {
        for (const Absence& a : r.absences) {
            const CatchUpReport& c = a.report;
            // The times that may be missing are joined in as strings, since a numeric format could
            // not leave a cell empty; a time of 0 still prints as 0.0. The truce and guard flags
            // come out as 0 or 1.
            t += r.player +
                 Printf(",%.1f,%.1f,%.1f,%.0f,%.1f,%.1f,%.1f,", a.left, c.away, c.simulated, c.fish,
                        c.worked, c.extrapolated, c.hidden) +
                 when(c.hiddenFrom) + Printf(",%d,%d,%d,", c.rivalsAtEnd, a.truce, a.guard) +
                 when(c.truceEnded) + "," + when(c.guardEnded) + Printf(",%zu\n", c.newAlbum.size());
        }
    }
    return t;
}

const std::vector<Table>& Tables() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<Table> tables{
        {"fish.csv", FishTable},       {"markets.csv", MarketTable},
        {"away.csv", AwayTable},       {"cats.csv", CatTable},
        {"activity.csv", ActivityTable}, {"rivals.csv", RivalTable},
        {"payback.csv", PaybackTable},
    };
    return tables;
}

}  // namespace Zorvello::sim
