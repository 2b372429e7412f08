// purro-sim: the game's simulation without a screen, for tests, balancing and benchmarks.

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "catalog_file.h"
#include "model/model.h"
#include "model/purro_save.h"
#include "model/save_document.h"
#include "replay/replay.h"
#include "replay_run.h"
#include "report/play_options.h"
#include "storage/posix_save_storage.h"
#include "summary.h"

using namespace Zorvello;

namespace {

// Goes to the error stream even for --help, so standard output carries results alone. PlayUsage
// adds the options that ReadPlayOption handles; an option parsed in main itself needs its line
// here.
void Usage() {
    std::cerr
        << "usage: purro-sim [options]\n"
           "  --catalog FILE     read the content catalog from FILE instead of the packaged one\n"
           "                     (PURRO_ASSETS=DIR reads DIR/Purro/catalog.json)\n"
           "  --data-dir DIR     continue the game saved in DIR (a new game when there is none)\n"
           "                     and save it there at the end, as the game does\n"
           "  --load FILE        start from the save document FILE (as written by --save)\n"
           "  --catchup SECONDS  simulate SECONDS of time away after loading, before any ticks\n"
           "  --ticks N          advance the game by N ticks (default 0)\n"
           "  --dt D             seconds per tick, 0 < D <= 0.1 (default 0.1)\n"
           "  --save FILE        write the final state to FILE as a save document\n"
           "  --record FILE      write what was played (a player, a replay) as a replay\n"
           "  --replay FILE      play the replay FILE instead of ticking: it sets the ticks, the\n"
           "                     tick length and the catch-ups, and starts from a new game or the\n"
           "                     save it names (--load)\n"
        << sim::PlayUsage();
}

// Whole, non-negative numbers only: a typo must not silently run zero ticks.
bool ParseCount(const char* text, long long& out) {
    // strtoll reports overflow only through errno, and success does not reset it, hence the
    // clearing first. `end` stops at the first character not used: at `text` itself for an empty
    // string, at the "x" of "12x", and both are refused. `out` is written only on success, so the
    // caller's default survives a bad value.
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    out = v;
    return true;
}

// Writing the test as !(v >= 0.0) also refuses NaN, which fails every comparison. Infinity, and a
// number too large for a double, come out above `most`, so errno needs no look. Zero passes; a
// caller that cannot take it must refuse it itself, as --dt does.
bool ParseSeconds(const char* text, double& out, double most) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v >= 0.0) || v > most) return false;
    out = v;
    return true;
}

// Through the save's own storage, which reads only a regular file of bounded size.
std::optional<GameState> LoadDocument(const std::string& path) {
    PosixSaveStorage storage;
    std::string text;
    // The storage's own message is printed without adding the path, unlike the parse messages
    // below.
    if (StorageResult r = storage.ReadFile(path, text); !r.ok()) {
        std::cerr << "purro-sim: " << r.message << "\n";
        return std::nullopt;
    }
    ParsedSave parsed = ParseSaveDocument(text);
    // No early return here: a refused document still gets its repairs listed, and the empty state
    // returned at the end tells the caller of the failure.
    if (!parsed.state) {
        std::cerr << "purro-sim: " << path << ": "
                  << (!parsed.error.empty()
                          ? parsed.error
                          : "not a save document of this version: " + parsed.refused)
                  << "\n";
    }
    for (const std::string& repair : parsed.repairs)
        std::cerr << "purro-sim: warning: " << path << ": repaired " << repair << "\n";
    // The state is a member of `parsed`, not a local of its own, so without the explicit move it
    // would be copied.
    return std::move(parsed.state);
}

}  // namespace

// Exit status 2 means a mistake on the command line; 1 means that a file, a replay or a save
// failed. Conflicts between options are settled before any game file is opened. After that the
// order matters: the starting state, the recorder, the replay or catch-up, the ticks, the end of
// the recording, and the saves last, so that a run which fails earlier leaves the saves alone.
int main(int argc, char** argv) {
    std::string savePath, catalogPath, dataDir, loadPath, recordPath, replayPath;
    long long ticks = 0;
    double dt = 0.1;
    // Negative stands for not asked for. A catch-up of 0 seconds is a valid request and still runs
    // and prints its report.
    double catchup = -1;
    sim::PlayOptions play;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option that needs a value but stands last matches none of the branches guarded by
        // this, and so ends up in the "unknown or incomplete" one.
        bool hasValue = i + 1 < argc;
        if (arg == "--ticks" && hasValue) {
            if (!ParseCount(argv[++i], ticks)) {
                std::cerr << "purro-sim: --ticks takes a whole number, not '" << argv[i] << "'\n";
                return 2;
            }
        } else if (arg == "--dt" && hasValue) {
            // "0.1" parses to the same double as the limit, so the largest tick allowed is
            // accepted exactly.
            if (!ParseSeconds(argv[++i], dt, 0.1) || dt == 0) {
                std::cerr << "purro-sim: --dt takes seconds above 0 and at most 0.1, not '"
                          << argv[i] << "'\n";
                return 2;
            }
        } else if (arg == "--catchup" && hasValue) {
            if (!ParseSeconds(argv[++i], catchup, 1e12)) {
                std::cerr << "purro-sim: --catchup takes seconds, not '" << argv[i] << "'\n";
                return 2;
            }
        } else if (sim::PlayOption o = sim::ReadPlayOption(argc, argv, i, play);
                   o != sim::PlayOption::NotMine) {
            if (o == sim::PlayOption::Bad) return 2;
        } else if (arg == "--save" && hasValue) {
            savePath = argv[++i];
        } else if (arg == "--record" && hasValue) {
            recordPath = argv[++i];
        } else if (arg == "--replay" && hasValue) {
            replayPath = argv[++i];
        } else if (arg == "--load" && hasValue) {
            loadPath = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (arg == "--catalog" && hasValue) {
            catalogPath = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else {
            std::cerr << "purro-sim: unknown or incomplete option '" << arg << "'\n";
            Usage();
            return 2;
        }
    }
    if (!dataDir.empty() && !loadPath.empty()) {
        std::cerr << "purro-sim: --load and --data-dir both name a game to start from\n";
        return 2;
    }
    // Passing `ticks != 0` makes an explicit "--ticks 0" the same as leaving the option out.
    // Either way of keeping the final state counts as saving.
    if (!sim::CheckPlay(play, ticks != 0, !savePath.empty() || !dataDir.empty())) return 2;
    const bool plays = !play.players.empty() || play.hours >= 0 || !play.reportDir.empty();
    // "--ticks 0" passes beside a replay, while "--catchup 0" does not, because there 0 already
    // counts as given.
    if (!replayPath.empty() && (plays || ticks > 0 || catchup >= 0)) {
        std::cerr << "purro-sim: --replay plays its own ticks: no player, --ticks, --hours, "
                     "--report or --catchup\n";
        return 2;
    }
    if (!recordPath.empty() && !play.reportDir.empty()) {
        std::cerr << "purro-sim: a report plays several games; --record keeps one\n";
        return 2;
    }
    // Held until main returns, since the reader handed to RunReplay further down belongs to this
    // file.
    std::unique_ptr<Replay::File> replay;
    if (!replayPath.empty()) {
        replay = sim::OpenReplay(replayPath);
        if (!replay) return 1;
        // Overrides any --dt, so that a recording made of this replay begins with the replay's own
        // tick length.
        dt = static_cast<double>(replay->Read().Head().dt);
    }

    CatalogLoad catalog = sim::LoadCatalogFile(sim::CatalogPath(catalogPath));
    if (!catalog.catalog) {
        std::cerr << "purro-sim: " << catalog.error << "\n";
        return 1;
    }

    // Declared before `save`, which is built on it, and so destroyed after it. The same holds for
    // `saveFailed`, which the log callback captures by reference.
    PosixSaveStorage storage;
    bool saveFailed = false;
    std::optional<PurroSave> save;
    if (!dataDir.empty()) {
        save.emplace(storage, dataDir, [&](SaveLogLevel level, const std::string& line) {
            // Once set it stays set: an error logged at any point, loading included, turns the
            // exit status into 1 after the final write.
            saveFailed = saveFailed || level == SaveLogLevel::Error;
            std::cerr << "purro-sim: "
                      << (level == SaveLogLevel::Error     ? "error: "
                          : level == SaveLogLevel::Warning ? "warning: "
                                                           : "")
                      << line << "\n";
        });
    }
    // Left empty, this makes the model start without a loaded state. A --load file that yields no
    // state ends the run instead of quietly becoming a new game.
    std::optional<GameState> start;
    if (save) start = save->Load();
    if (!loadPath.empty()) {
        start = LoadDocument(loadPath);
        if (!start) return 1;
    }
    // Noted before `start` is moved into the model; the recorder needs to know which kind of
    // beginning this was.
    const bool loaded = start.has_value();
    PurroModel model{std::move(*catalog.catalog), std::move(start)};
    for (const std::string& repair : model.Repairs)
        std::cerr << "purro-sim: warning: repaired " << repair << "\n";

    // From before the catch-up, so that it is the recording's first entry.
    std::ofstream recordFile;
    // Built on a stream that is still closed. Only --record opens the stream and calls Begin;
    // `recordFile` is declared first so that it outlives the recorder.
    Replay::Recorder recorder(recordFile);
    if (!recordPath.empty()) {
        // Truncates at once, so an earlier recording of that name is lost even if this run fails
        // later.
        recordFile.open(recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "purro-sim: cannot write " << recordPath << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
        recorder.Begin(model, loaded, static_cast<float>(dt));
    }
    if (replay && !sim::RunReplay(replay->Read(), replayPath, model)) {
        // What a run gone otherwise ends in is no game anyone played: nothing is saved.
        std::printf("%s\n", sim::Summary(model.S).c_str());
        std::cerr << "purro-sim: " << replayPath << ": not as recorded; nothing saved\n";
        return 1;
    }

    if (catchup >= 0) {
        // The steady clock is not moved by changes to the system time, and only the catch-up
        // itself lies between the two readings.
        auto began = std::chrono::steady_clock::now();
        model.CatchUp(catchup);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
        sim::PrintCatchUpReport(model.LastCatchUp);
        std::printf("catch-up of %.0f s took %.1f ms\n", catchup, took.count());
    }

    // Text handed to RunPlay about where the game started: "--load a --catchup 90.5" gives "a,
    // then 90 s away". The cast drops the fraction and cannot overflow, as the parser stops at
    // 1e12.
    std::string began = loadPath.empty() ? "a new game" : loadPath;
    if (catchup >= 0) began += ", then " + std::to_string(static_cast<long long>(catchup)) + " s away";
    // A value from RunPlay ends the program with it as the exit status, skipping the recording's
    // end, the summary and both saves. Empty means carry on.
    if (std::optional<int> done =
            sim::RunPlay(play, model, ticks, static_cast<float>(dt), began))
        return *done;
    if (recorder.Recording()) {
        recorder.End();
        // Closing flushes what is still buffered, so a full disk may show up only here; the stream
        // must be tested after the close.
        recordFile.close();
        if (!recordFile) {
            std::cerr << "purro-sim: cannot write " << recordPath << "\n";
            return 1;
        }
    }
    std::printf("%s\n", sim::Summary(model.S).c_str());

    if (save) {
        // The outcome is read from the log callback through `saveFailed`. A failure returns before
        // the --save file is touched.
        save->Write(model.S, static_cast<std::int64_t>(std::time(nullptr)));
        if (saveFailed) return 1;
    }
    if (!savePath.empty()) {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out << SaveDocument(model.S);
        out.close();
        // One test covers opening, writing and flushing, because a stream that has failed stays
        // failed.
        if (!out) {
            std::cerr << "purro-sim: cannot write " << savePath << ": " << std::strerror(errno)
                      << "\n";
            return 1;
        }
    }
    return 0;
}
