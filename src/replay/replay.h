#pragma once

// Replays: a played game as the list of the model's operations, one a line, each at the tick it
// happened, so the simulator and the game can run it again and land in the same state.
//
//   purro-replay 1
//   start new 9f86d0...            (or: start save <digest of the loaded game>)
//   dt 0.1
//   0 CatchUp 3600                 (the time away, when the game was loaded)
//   12 DispenseFromCan
//   40 Hit 17
//   41 Recruit 1 refused           (the model said no when it was recorded)
//   900 dt 0.0166                  (ticks from here on last this long)
//   end 3000 3b1c4a...             (ticks run in all, and the end state's digest)
//
// "Tick T" means after T ticks, counted from the start of the recording, and before the next.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/operation.h"

namespace Zorvello::Replay {

inline constexpr int FormatVersion = 1;
// Bounds on what a file may ask for: a replay is outside input.
inline constexpr std::int64_t MostTicks = 100'000'000;  // 115 days of game at 0.1 s a tick
inline constexpr std::size_t MostLineLength = 1024;
inline constexpr std::size_t MostEntries = 20'000'000;
inline constexpr double MostCatchUp = 1e9;  // seconds; the model itself catches up 30 days at most

// SHA-256, in hex, of the state's save document with its save stamp cleared: the stamp says when
// the file was written, not what was played.
std::string StateDigest(const GameState& state);

struct Entry {
    std::int64_t tick = 0;
    // A player's operation, a CatchUp, or a Tick whose `seconds` is the tick length from here on.
    Operation op;
    bool accepted = true;
    int line = 0;  // in the file it was read from; 0 when it was never read
};

struct Script {
    bool fromSave = false;
    std::string startDigest;
    float dt = 0.1f;
    std::vector<Entry> entries;
    // The recording's own end: how many ticks ran, and the digest of the state they ended in.
    // A recording cut short (the program died) has none and runs up to its last entry.
    std::optional<std::int64_t> endTicks;
    std::string endDigest;
};

struct ParseResult {
    std::optional<Script> script;
    std::vector<std::string> errors;  // "line N: ...", at most MostErrors of them
};
inline constexpr std::size_t MostErrors = 20;

// Every line that does not parse is reported; a file with any such line gives no script.
ParseResult Parse(std::istream& in);
ParseResult Parse(std::string_view text);

// "Recruit 1", "Hit 17", "BuyOutfit \"pirata\" 2", "CatchUp 3600", "dt 0.0166".
std::string FormatOperation(const Operation& op);
// "41 Recruit 1 refused".
std::string FormatEntry(const Entry& entry);

// Writes what a model reports to Played as a replay. The owner keeps the stream and the model
// alive until End.
class Recorder {
public:
    // `flushLines` makes every operation reach the file at once, so a crash keeps what was played.
    explicit Recorder(std::ostream& out, bool flushLines = false);
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Writes the header for the model's present state and starts listening to it. `dt` is the
    // tick length the header names; ticks of another length are written as they come.
    void Begin(PurroModel& model, bool fromSave, float dt);
    // Writes the end line and stops listening.
    void End();
    std::int64_t Ticks() const { return ticks_; }
    bool Recording() const { return model_ != nullptr; }

private:
    void Played(const Operation& op, bool accepted);
    void Write(const Entry& entry);

    std::ostream& out_;
    bool flushLines_;
    PurroModel* model_ = nullptr;
    std::int64_t ticks_ = 0;
    float dt_ = 0.1f;
};

// Calls the model operation an entry names, as the screens call it.
bool Apply(PurroModel& model, const Operation& op);

struct Divergence {
    Entry entry;  // as recorded
};

struct RunResult {
    bool startMatches = true;
    std::string startDigest;  // the model's, before the first entry
    std::int64_t ticks = 0;
    std::vector<Divergence> divergences;  // the first MostErrors of them
    std::size_t divergenceCount = 0;
    std::string endDigest;
    std::optional<bool> endMatches;  // none when the script has no end
    bool Ok() const { return startMatches && divergenceCount == 0 && endMatches.value_or(true); }
};

// Runs a script step by step over a model, for a caller that ticks the model itself (the game,
// whose frames tick it). Apply the entries due, tick once, tell Ticked; repeat until Done.
class Runner {
public:
    // Checks the model's state against the script's start; a mismatch runs nothing.
    Runner(const Script& script, PurroModel& model);

    // Applies every entry due before the next tick; false once the script is done or refused.
    bool ApplyDue();
    // The length of the next tick.
    float Dt() const { return dt_; }
    void Ticked() { ++result_.ticks; }
    bool Done() const;
    // Applies what is left at the last tick and says how the run went.
    RunResult Finish();
    const RunResult& Result() const { return result_; }

private:
    const Script& script_;
    PurroModel& model_;
    std::size_t next_ = 0;
    float dt_;
    RunResult result_;
};

// The whole run in one call, ticking the model itself.
RunResult RunScript(const Script& script, PurroModel& model);

// Human lines for a run's outcome: empty when it went as recorded.
std::vector<std::string> Describe(const RunResult& result, const Script& script);

// The first place two save documents differ, as "helpers[2].x: 151.5 != 151.25"; empty when they
// are the same JSON (a text that is no JSON compares as a whole).
std::string FirstDifference(std::string_view expected, std::string_view actual);

// The simulator's one-line summary of a state, also printed by the game after a replay.
std::string Summary(const GameState& state);

}  // namespace Zorvello::Replay
