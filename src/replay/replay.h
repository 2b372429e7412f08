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
#include <fstream>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "model/operation.h"

namespace Zorvello::Replay {

inline constexpr int FormatVersion = 1;
// Bounds on what a file may ask for: a replay is outside input. Its length costs no memory (it is
// read a line at a time), so only the run's length is bounded.
inline constexpr std::int64_t MostTicks = 100'000'000;  // 115 days of game at 0.1 s a tick
inline constexpr std::size_t MostLineLength = 1024;
inline constexpr int MostLines = 1'000'000'000;  // so that a line's number is an int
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

// The lines before the entries: where the recording starts.
struct Header {
    bool fromSave = false;
    std::string startDigest;
    float dt = 0.1f;
    int line = 0;  // of the start line
};

// The recording's own end: how many ticks ran, and the digest of the state they ended in. A
// recording cut short (the program died) has none and runs up to its last entry.
struct Ending {
    std::int64_t ticks = 0;
    std::string digest;
    int line = 0;
};

inline constexpr std::size_t MostErrors = 20;

// Reads a replay from a stream a line at a time, holding that line and nothing before it, so a
// replay of any length reads in the same small memory and from a stream that cannot seek. A line
// that does not parse is an error ("line N: ..."); the first one ends the entries.
class Reader {
public:
    // Reads the header lines.
    explicit Reader(std::istream& in);
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // False when the header did not parse: Errors() says why, and there are no entries.
    bool HeaderRead() const { return headerRead_; }
    const Header& Head() const { return header_; }
    // The next entry, in the file's order; false at the end line, at the end of the file, or at a
    // line that does not parse.
    bool Next(Entry& entry);
    // The end line, once Next has read it.
    const std::optional<Ending>& End() const { return end_; }
    // Reads whatever is left, for the errors of every line that does not parse.
    void ReadRest();
    bool Failed() const { return errorCount_ > 0; }
    // "line N: ...", the first MostErrors of them, then how many more there were.
    std::vector<std::string> Errors() const;
    int LinesRead() const { return number_; }

private:
    enum class Stage { Version, Start, Dt, Entries, Ended };

    bool ReadLine();
    bool Line(Entry& entry);
    void AtEndOfFile();
    void Fail(const std::string& what);
    void Version();
    void Start();
    void Dt();
    bool Entries(Entry& entry);
    void EndLine();

    std::istream& in_;
    std::string line_;
    std::vector<std::string_view> tokens_;
    int number_ = 0;
    bool atEnd_ = false;
    bool headerRead_ = false;
    Stage stage_ = Stage::Version;
    Header header_;
    std::optional<Ending> end_;
    std::int64_t lastTick_ = 0;
    std::vector<std::string> errors_;
    std::size_t errorCount_ = 0;
};

// A whole replay in memory, for a caller that wants to look at its entries (tests, tools). A run
// reads a Reader instead.
struct Script {
    Header header;
    std::vector<Entry> entries;
    std::optional<Ending> end;
};

struct ParseResult {
    std::optional<Script> script;
    std::vector<std::string> errors;  // as Reader::Errors
};

// Every line that does not parse is reported; a file with any such line gives no script.
ParseResult Parse(std::istream& in);
ParseResult Parse(std::string_view text);
// Reads a whole replay for its errors only, in a Reader's memory: none when every line parses.
std::vector<std::string> Check(std::istream& in);

// A replay file open for a run. A regular file is checked whole first (in a Reader's memory), so
// one with a line that does not parse runs nothing, and then read again as the run goes; a pipe
// is read once, and a bad line stops the run there.
class File {
public:
    explicit File(const std::string& path);
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Empty when it can run; else what is wrong ("cannot read: ...", "line N: ...").
    const std::vector<std::string>& Errors() const { return errors_; }
    Reader& Read() { return *reader_; }

private:
    std::ifstream in_;
    std::optional<Reader> reader_;
    std::vector<std::string> errors_;
};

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
    Header recorded;
    bool startMatches = true;
    std::string startDigest;  // the model's, before the first entry
    std::int64_t ticks = 0;
    std::vector<Divergence> divergences;  // the first MostErrors of them
    std::size_t divergenceCount = 0;
    // The replay's lines that do not parse, met while running: the run stopped at the first.
    std::vector<std::string> errors;
    int stoppedAt = 0;  // the line that does not parse, when entries ran before it
    std::optional<Ending> end;
    std::string endDigest;
    std::optional<bool> endMatches;  // none when the replay has no end, or did not reach it
    bool Ok() const {
        return errors.empty() && startMatches && divergenceCount == 0 && endMatches.value_or(true);
    }
};

// Runs a replay step by step over a model, for a caller that ticks the model itself (the game,
// whose frames tick it). Apply the entries due, tick once, tell Ticked; repeat until Done. It
// holds the one entry due next, never the replay.
class Runner {
public:
    // Checks the model's state against the replay's start; a mismatch (or a header that did not
    // parse) runs nothing. The reader must outlive the runner.
    Runner(Reader& reader, PurroModel& model);
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Applies every entry due before the next tick; false once the replay is done or refused.
    bool ApplyDue();
    // The length of the next tick.
    float Dt() const { return dt_; }
    void Ticked() { ++result_.ticks; }
    std::int64_t Ticks() const { return result_.ticks; }
    bool Done() const;
    // Applies what is left at the last tick and says how the run went.
    RunResult Finish();
    // The line a run cut off stopped before: the entry due next, or the end line.
    int NextLine() const;

private:
    void Fetch();

    Reader& reader_;
    PurroModel& model_;
    Entry next_;
    bool pending_ = false;
    float dt_;
    RunResult result_;
};

// The whole run in one call, ticking the model itself.
RunResult RunToEnd(Reader& reader, PurroModel& model);
RunResult RunToEnd(std::string_view text, PurroModel& model);

// Human lines for a run's outcome, each naming its line and tick: empty when it went as recorded.
std::vector<std::string> Describe(const RunResult& result);

// The first place two save documents differ, as "helpers[2].x: 151.5 != 151.25"; empty when they
// are the same JSON (a text that is no JSON compares as a whole).
std::string FirstDifference(std::string_view expected, std::string_view actual);

// The simulator's one-line summary of a state, also printed by the game after a replay.
std::string Summary(const GameState& state);

}  // namespace Zorvello::Replay
