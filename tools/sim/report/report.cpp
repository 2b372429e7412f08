/*
 * Plays each requested player on a private copy of one game, then turns the collected runs into
 * files in one folder. Charts, tables and page come after the last run because each of them takes
 * all the runs at once. The page is made last, so the wall time it shows covers the playing, the
 * charts and the tables. A failed file does not stop the others; it only turns the exit code into
 * 1.
 */
#include "report/report.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "players/player.h"
#include "report/charts.h"
#include "report/page.h"
#include "report/progress.h"
#include "report/record.h"
#include "report/tables.h"
#include "summary.h"

namespace Zorvello::sim {

namespace {

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes what is still buffered, so a late write error shows in the stream's state
    // before it is tested.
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
    if (ec || !std::filesystem::is_directory(dir)) {
        std::cerr << "purro-sim: cannot make the report folder " << q.dir << ": "
                  << (ec ? ec.message() : "not a folder") << "\n";
        return 1;
    }
    const double seconds = q.hours * 3600;
    Progress progress(stderr, isatty(fileno(stderr)) == 1, seconds);
    std::vector<RunRecord> runs;
    for (const std::string& name : q.players) {
        PurroModel model = game;
        std::unique_ptr<Player> player = MakePlayer(name);
        // The reference holds until the next emplace_back, which may move the records; the
        // recorder using it is gone by then.
        RunRecord& run = runs.emplace_back();
        run.player = name;
        progress.Begin(name, model.S.time);
        {
            // The inner scope ends the recorder while the model it is bound to still exists, since
            // its destructor clears the model's callbacks.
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
    // WriteText stands left of the && so that each table is still written after an earlier
    // failure.
    for (const Table& t : Tables()) ok = WriteText(dir / t.file, t.write(runs)) && ok;
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    ok = WriteText(dir / "report.html", Page(q, runs, wall)) && ok;
    if (!ok) return 1;
    std::fprintf(stderr, "purro-sim: report in %s, written in %.1f s of wall time\n",
                 q.dir.c_str(), wall);
    return 0;
}

}  // namespace Zorvello::sim
