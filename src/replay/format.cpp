// The replay text: writing an entry as a line and reading lines back, strictly: every token must
// be what the writer writes, every number whole and in range, and nothing may follow it.

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <istream>
#include <streambuf>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <sstream>
#include <system_error>

#include "replay/replay.h"

namespace Zorvello::Replay {

namespace {

// Pairs an operation with its word in the text. NameOf and ReadOperation share the one table, so a
// new kind needs a row here to be both written and read.
struct KindName {
    OpKind kind;
    std::string_view name;
};
// The player's operations by the model's own names; CatchUp and the tick length ("dt") too.
constexpr std::array<KindName, 22> Names{{
    {OpKind::DispenseFromCan, "DispenseFromCan"},
    {OpKind::Hit, "Hit"},
    {OpKind::SellJunk, "SellJunk"},
    {OpKind::SellCarton, "SellCarton"},
    {OpKind::Repel, "Repel"},
    {OpKind::Recruit, "Recruit"},
    {OpKind::Expand, "Expand"},
    {OpKind::Upgrade, "Upgrade"},
    {OpKind::UnlockMaterial, "UnlockMaterial"},
    {OpKind::UnlockSize, "UnlockSize"},
    {OpKind::SelectSize, "SelectSize"},
    {OpKind::UpgradeMaterialValue, "UpgradeMaterialValue"},
    {OpKind::ChangeMarket, "ChangeMarket"},
    {OpKind::BuyTruce, "BuyTruce"},
    {OpKind::BuyGuard, "BuyGuard"},
    {OpKind::Spin, "Spin"},
    {OpKind::BuyOutfit, "BuyOutfit"},
    {OpKind::TakeOffOutfit, "TakeOffOutfit"},
    {OpKind::GrantVideo, "GrantVideo"},
    {OpKind::SetSetting, "SetSetting"},
    {OpKind::Tick, "dt"},
    {OpKind::CatchUp, "CatchUp"},
}};
// A name's position is the number held in Operation::arg, so changing the order changes what a
// written name reads back as.
constexpr std::array<std::string_view, VideoGrants> GrantNames{"truce", "guard", "boost"};
constexpr std::array<std::string_view, Settings> SettingNames{"sound", "haptics", "reducedMotion"};

// The fallback "?" is in no row of the table, so ReadOperation refuses a line that holds it.
std::string_view NameOf(OpKind kind) {
    for (const KindName& k : Names)
        if (k.kind == kind) return k.name;
    return "?";
}

// Shortest text that reads back to the same value.
template <class T>
std::string Number(T value) {
    // The shortest form of a float or double fits in 64 characters, and to_chars ignores the
    // locale, so the decimal sign is a point everywhere.
    std::array<char, 64> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string("nan");
}

// Index 0 of the grants gives "truce", while 7 gives "grant7", a word that is in neither list.
std::string NamedIndex(std::string_view what, int index, const auto& names) {
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        return std::string(names[static_cast<std::size_t>(index)]);
    // Only a caller outside the screens passes another index; the model refuses it, and the
    // line must still say which.
    return std::string(what) + std::to_string(index);
}

}  // namespace

// Arguments go out in the order and number that ReadOperation takes them, so the two switches must
// change together.
std::string FormatOperation(const Operation& op) {
    std::string line(NameOf(op.kind));
    auto add = [&](const std::string& token) {
        line += ' ';
        line += token;
    };
    switch (op.kind) {
        case OpKind::Hit:
            add(std::to_string(op.id));
            // The screens tap with power 1 as the player (actor -1); anything else is spelled out.
            if (op.power != 1.0f || op.actor != -1) {
                // Both values are written even if one alone differs, because the reader takes one
                // argument or three: box 5 hit with power 2 by actor -1 becomes "Hit 5 2 -1".
                add(Number(op.power));
                add(std::to_string(op.actor));
            }
            break;
        case OpKind::SellJunk:
            add(std::to_string(op.id));
            add(std::to_string(op.arg));
            break;
        case OpKind::SellCarton:
        case OpKind::Repel:
            add(std::to_string(op.id));
            break;
        case OpKind::Recruit:
        case OpKind::Expand:
        case OpKind::Upgrade:
        case OpKind::UnlockMaterial:
        case OpKind::UnlockSize:
        case OpKind::SelectSize:
        case OpKind::UpgradeMaterialValue:
        case OpKind::TakeOffOutfit:
            add(std::to_string(op.arg));
            break;
        case OpKind::Spin:
            add(op.flag ? "1" : "0");
            break;
        // The id goes out as a JSON string with everything beyond ASCII escaped, so spaces, quotes
        // and line breaks in it stay within one token on one line.
        case OpKind::BuyOutfit:
            // Bytes that are no UTF-8 (no catalog id holds them) become U+FFFD rather than throw.
            add(nlohmann::json(op.text).dump(-1, ' ', true,
                                             nlohmann::json::error_handler_t::replace));
            add(std::to_string(op.arg));
            break;
        case OpKind::GrantVideo:
            add(NamedIndex("grant", op.arg, GrantNames));
            break;
        case OpKind::SetSetting:
            add(NamedIndex("setting", op.arg, SettingNames));
            add(op.flag ? "1" : "0");
            break;
        case OpKind::Tick:
            // Narrowing to float first keeps the text short: a step of 0.05f prints as 0.05 rather
            // than as the long digits of its double value. The reader parses a float too, so the
            // step comes back the same.
            add(Number(static_cast<float>(op.seconds)));
            break;
        case OpKind::CatchUp:
            // This length stays a double, as the reader parses it straight into op.seconds.
            add(Number(op.seconds));
            break;
        case OpKind::DispenseFromCan:
        case OpKind::ChangeMarket:
        case OpKind::BuyTruce:
        case OpKind::BuyGuard:
            break;
    }
    return line;
}

// The tick leads and the verdict trails, so a turned down ChangeMarket at tick 12 gives "12
// ChangeMarket refused". Entries takes both off again before it reads the operation.
std::string FormatEntry(const Entry& entry) {
    std::string line = std::to_string(entry.tick) + ' ' + FormatOperation(entry.op);
    if (!entry.accepted) line += " refused";
    return line;
}

namespace {

// Splits a line at spaces and tabs; a token that opens with a double quote runs to its closing
// quote, backslash escapes included, so an outfit id may hold anything JSON can.
bool Tokens(std::string_view line, std::vector<std::string_view>& out, std::string& error) {
    // The tokens are views into the line, so they are valid just until its text changes. The
    // reader refills the same line and token list for the next line.
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t start = i;
        if (line[i] == '"') {
            ++i;
            while (i < line.size() && line[i] != '"') i += line[i] == '\\' ? 2 : 1;
            // A backslash carries the next character along, so an escaped quote does not end the
            // text. When the backslash comes last, i is one past the end, hence >= and not ==.
            if (i >= line.size()) {
                error = "a quoted text is not closed";
                return false;
            }
            ++i;
            // A quoted token must end at a blank or the line's end, so "a"b is an error and not
            // two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                error = "text follows a closing quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        }
        // The quotes stay part of the token, since BuyOutfit hands it to the JSON parser as it is.
        out.push_back(line.substr(start, i - start));
    }
    return true;
}

// Succeeds when the number uses up the whole token. A value outside the range of T is an error and
// does not wrap. Callers must not use out after a failure: for "12x" it already holds 12.
template <class T>
bool Whole(std::string_view token, T& out) {
    if (token.empty() || token[0] == '+') return false;
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
    return ec == std::errc() && end == token.data() + token.size();
}

// The general format takes both 0.05 and 5e-2. It also takes the words inf and nan, which the
// isfinite test then turns away.
template <class T>
bool Real(std::string_view token, T& out) {
    if (token.empty() || token[0] == '+') return false;
    auto [end, ec] =
        std::from_chars(token.data(), token.data() + token.size(), out, std::chars_format::general);
    return ec == std::errc() && end == token.data() + token.size() && std::isfinite(out);
}

// Capital hex digits are refused, so a digest has a single spelling and can be compared as text.
bool IsDigest(std::string_view token) {
    if (token.size() != 64) return false;
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Gives the position of an exact match, case included, and leaves out untouched when there is
// none.
bool Named(std::string_view token, const auto& names, int& out) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == token) {
            out = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// The operation and its arguments (the tokens after the tick, without "refused").
bool ReadOperation(std::span<const std::string_view> t, Operation& op, std::string& error) {
    // The span must not be empty; Entries makes sure of that by asking for a token after the tick.
    const std::string_view name = t[0];
    bool known = false;
    for (const KindName& k : Names) {
        if (k.name == name) {
            op.kind = k.kind;
            known = true;
        }
    }
    if (!known) {
        error = "unknown operation '" + std::string(name) + "'";
        return false;
    }
    const std::size_t args = t.size() - 1;
    auto count = [&](std::size_t want) {
        if (args == want) return true;
        error = std::string(name) + " takes " + std::to_string(want) + " argument" +
                (want == 1 ? "" : "s") + ", not " + std::to_string(args);
        return false;
    };
    // Fills error and returns false, so that a failed check can return its result directly.
    auto bad = [&](std::string_view what, std::string_view token) {
        error = std::string(name) + ": " + std::string(what) + ", not '" + std::string(token) + "'";
        return false;
    };
    auto flag = [&](std::string_view token, bool& out) {
        if (token != "0" && token != "1") return bad("expected 0 or 1", token);
        out = token == "1";
        return true;
    };
    switch (op.kind) {
        case OpKind::Hit:
            // Two arguments are refused, as a power comes with its actor. With one, op.power and
            // op.actor keep the values of the fresh Operation that Entries passes in.
            if (args != 1 && args != 3) {
                error = "Hit takes a box id, or a box id, a power and an actor";
                return false;
            }
            if (!Whole(t[1], op.id)) return bad("expected a box id", t[1]);
            if (args == 3) {
                if (!Real(t[2], op.power)) return bad("expected a power", t[2]);
                if (!Whole(t[3], op.actor)) return bad("expected an actor id", t[3]);
            }
            return true;
        case OpKind::SellJunk:
            if (!count(2)) return false;
            if (!Whole(t[1], op.id)) return bad("expected a junk pile id", t[1]);
            if (!Whole(t[2], op.arg)) return bad("expected a count", t[2]);
            return true;
        case OpKind::SellCarton:
        case OpKind::Repel:
            if (!count(1)) return false;
            if (!Whole(t[1], op.id)) return bad("expected an id", t[1]);
            return true;
        case OpKind::Recruit:
        case OpKind::Expand:
        case OpKind::Upgrade:
        case OpKind::UnlockMaterial:
        case OpKind::UnlockSize:
        case OpKind::SelectSize:
        case OpKind::UpgradeMaterialValue:
        case OpKind::TakeOffOutfit:
            if (!count(1)) return false;
            if (!Whole(t[1], op.arg)) return bad("expected a whole number", t[1]);
            return true;
        case OpKind::Spin:
            return count(1) && flag(t[1], op.flag);
        case OpKind::BuyOutfit: {
            if (!count(2)) return false;
            // Without this test JSON would decide alone, and the message should name the missing
            // quote's token just as for any other value that is not a string.
            if (t[1].empty() || t[1][0] != '"') return bad("expected a quoted outfit id", t[1]);
            // The last argument turns exceptions off: a bad escape gives a discarded value, which
            // is no string and so fails the next test.
            nlohmann::json id = nlohmann::json::parse(t[1], nullptr, false);
            if (!id.is_string()) return bad("expected a quoted outfit id", t[1]);
            op.text = id.get<std::string>();
            if (!Whole(t[2], op.arg)) return bad("expected a cat class", t[2]);
            return true;
        }
        case OpKind::GrantVideo:
            if (!count(1)) return false;
            if (!Named(t[1], GrantNames, op.arg))
                return bad("expected truce, guard or boost", t[1]);
            return true;
        case OpKind::SetSetting:
            if (!count(2)) return false;
            if (!Named(t[1], SettingNames, op.arg))
                return bad("expected sound, haptics or reducedMotion", t[1]);
            return flag(t[2], op.flag);
        case OpKind::Tick: {
            if (!count(1)) return false;
            // Parsing as float makes the text 0.1 equal to the limit 0.1f, so it passes while 0
            // and 0.11 do not. Widening to double afterwards loses nothing.
            float dt = 0;
            if (!Real(t[1], dt) || !(dt > 0) || dt > 0.1f)
                return bad("expected seconds above 0 and at most 0.1", t[1]);
            op.seconds = static_cast<double>(dt);
            return true;
        }
        case OpKind::CatchUp:
            // The model takes any length and catches up nothing for 0 or less, so a log of its
            // calls holds those too.
            if (!count(1)) return false;
            if (!Real(t[1], op.seconds) || op.seconds > MostCatchUp)
                return bad("expected seconds, at most " +
                               std::to_string(static_cast<std::int64_t>(MostCatchUp)),
                           t[1]);
            return true;
        case OpKind::DispenseFromCan:
        case OpKind::ChangeMarket:
        case OpKind::BuyTruce:
        case OpKind::BuyGuard:
            return count(0);
    }
    return true;
}

}  // namespace

// Reads up to the dt line at once, so the header is there as soon as the reader is. Version, Start
// and Dt move the stage on even for a wrong line, which lets one pass report several header
// errors; headerRead_ is then false. The stream is held by reference and must outlive the reader.
Reader::Reader(std::istream& in) : in_(in) {
    Entry unused;
    while (stage_ < Stage::Entries && ReadLine()) Line(unused);
    if (stage_ < Stage::Entries) AtEndOfFile();
    headerRead_ = stage_ == Stage::Entries && errorCount_ == 0;
}

// A line is read whole only up to a bound, so a file without line breaks cannot fill memory.
bool Reader::ReadLine() {
    if (atEnd_) return false;
    // Characters come straight from the stream's buffer, which leaves the stream's own end and
    // fail flags alone, so atEnd_ has to remember the end.
    std::streambuf* buffer = in_.rdbuf();
    line_.clear();
    bool any = false;
    for (int c = buffer ? buffer->sbumpc() : EOF; c != EOF; c = buffer->sbumpc()) {
        any = true;
        if (c == '\n') break;
        // Keeping one character over the bound lets Line notice a line that is too long. The rest
        // is read and dropped, so the next line still starts in the right place.
        if (line_.size() <= MostLineLength) line_.push_back(static_cast<char>(c));
    }
    // An empty line still counts as a line because its line break was read, and a last line
    // without a break counts too.
    if (!any) {
        atEnd_ = true;
        return false;
    }
    // Tested after the read, so a file of exactly MostLines lines passes and one more line ends
    // the reading.
    if (number_ == MostLines) {
        Fail("more than " + std::to_string(MostLines) + " lines");
        atEnd_ = true;
        return false;
    }
    ++number_;
    return true;
}

// One line, by the stage the file is at; true when it gave an entry.
bool Reader::Line(Entry& entry) {
    std::string_view line = line_;
    // Takes off the carriage return of a file with Windows line ends before the length is
    // measured.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > MostLineLength) {
        Fail("longer than " + std::to_string(MostLineLength) + " characters");
        return false;
    }
    std::string error;
    if (!Tokens(line, tokens_, error)) {
        Fail(error);
        return false;
    }
    if (tokens_.empty() || tokens_[0].starts_with('#')) return false;  // blank or a comment
    switch (stage_) {
        case Stage::Version: Version(); return false;
        case Stage::Start: Start(); return false;
        case Stage::Dt: Dt(); return false;
        case Stage::Entries: return Entries(entry);
        case Stage::Ended: Fail("nothing may follow the end line"); return false;
    }
    return false;
}

void Reader::AtEndOfFile() {
    // Indexed by the stage, so the order must follow Version, Start and Dt. The constructor calls
    // this for those three stages alone.
    static constexpr std::array<std::string_view, 3> Missing{
        "the first line 'purro-replay 1'", "the start line", "the dt line"};
    number_ = std::max(number_, 1);
    Fail("the file ends before " + std::string(Missing[static_cast<std::size_t>(stage_)]));
    // Set after Fail, which itself moves Version on to Start.
    stage_ = Stage::Ended;
}

// Gives entries one at a time and stops at the first error, so a caller has to ask Failed to tell
// an error from the end. A file that stops without an end line is no error here; it just leaves no
// ending.
bool Reader::Next(Entry& entry) {
    if (!headerRead_ || Failed() || stage_ != Stage::Entries) return false;
    while (ReadLine()) {
        if (Line(entry)) return true;
        // No entry and no error means a blank line, a comment or the end line, so the loop goes on
        // or drains the file.
        if (Failed()) return false;
        if (stage_ == Stage::Ended) {
            // Only blank lines and comments may follow the end line.
            Entry unused;
            while (!Failed() && ReadLine()) Line(unused);
            return false;
        }
    }
    return false;
}

// Goes on after Next has stopped at an error, so that later faulty lines are reported in the same
// run.
void Reader::ReadRest() {
    Entry unused;
    while (ReadLine()) Line(unused);
}

std::vector<std::string> Reader::Errors() const {
    std::vector<std::string> errors = errors_;
    // The count runs on after texts are no longer kept: with 25 errors counted and 20 kept, the
    // added line says 5 more.
    if (errorCount_ > errors.size())
        errors.push_back("and " + std::to_string(errorCount_ - errors.size()) +
                         " more lines that do not parse");
    return errors;
}

// Counts each error but keeps the text of the first MostErrors, so a file full of errors cannot
// grow the list without end. The line named is the one read last.
void Reader::Fail(const std::string& what) {
    if (++errorCount_ <= MostErrors)
        errors_.push_back("line " + std::to_string(number_) + ": " + what);
    if (stage_ == Stage::Version) stage_ = Stage::Start;  // report the rest as well
}

// A well-formed line with another version number is still an error, so headerRead_ stays false and
// Next gives no entries.
void Reader::Version() {
    int version = 0;
    if (tokens_.size() != 2 || tokens_[0] != "purro-replay" || !Whole(tokens_[1], version)) {
        Fail("not a replay: the first line must be 'purro-replay " +
             std::to_string(FormatVersion) + "'");
        return;
    }
    stage_ = Stage::Start;
    if (version != FormatVersion)
        Fail("format version " + std::to_string(version) + " is not the one this program reads (" +
             std::to_string(FormatVersion) + ")");
}

void Reader::Start() {
    // Moving on first means a wrong start line is reported once and the next line is read as the
    // dt line.
    stage_ = Stage::Dt;
    if (tokens_.size() != 3 || tokens_[0] != "start" ||
        (tokens_[1] != "new" && tokens_[1] != "save") || !IsDigest(tokens_[2])) {
        Fail("expected 'start new DIGEST' or 'start save DIGEST' (64 hex digits)");
        return;
    }
    header_.fromSave = tokens_[1] == "save";
    header_.startDigest = std::string(tokens_[2]);
    header_.line = number_;
}

void Reader::Dt() {
    stage_ = Stage::Entries;
    // The limits are those ReadOperation sets for a dt entry, so change them together. The size
    // test comes first because the others index the tokens.
    if (tokens_.size() != 2 || tokens_[0] != "dt" || !Real(tokens_[1], header_.dt) ||
        !(header_.dt > 0) || header_.dt > 0.1f) {
        Fail("expected 'dt SECONDS', above 0 and at most 0.1");
    }
}

// Builds the entry in a local and hands it over once all checks have passed, so a refused line
// leaves entry and lastTick_ as they were.
bool Reader::Entries(Entry& entry) {
    if (tokens_[0] == "end") {
        EndLine();
        return false;
    }
    Entry read;
    read.line = number_;
    if (!Whole(tokens_[0], read.tick) || read.tick < 0 || read.tick > MostTicks) {
        Fail("expected a tick from 0 to " + std::to_string(MostTicks) +
             " to begin the line, not '" + std::string(tokens_[0]) + "'");
        return false;
    }
    // Equal ticks are allowed: several operations may share one tick and keep the order of the
    // file.
    if (read.tick < lastTick_) {
        Fail("tick " + std::to_string(read.tick) + " comes after tick " +
             std::to_string(lastTick_));
        return false;
    }
    if (tokens_.size() < 2) {
        Fail("an operation must follow the tick");
        return false;
    }
    std::span<const std::string_view> op(tokens_.begin() + 1, tokens_.end());
    // The word counts as a verdict when an operation stands before it. "12 refused" is left whole
    // and fails as an unknown operation.
    if (op.size() > 1 && op.back() == "refused") {
        read.accepted = false;
        op = op.first(op.size() - 1);
    }
    std::string error;
    if (!ReadOperation(op, read.op, error)) {
        Fail(error);
        return false;
    }
    // Checked after the operation is read, since its kind is not known earlier: "3 dt 0.05
    // refused" parses up to here and fails.
    if (!read.accepted && (read.op.kind == OpKind::Tick || read.op.kind == OpKind::CatchUp)) {
        Fail("only a player's operation can be refused");
        return false;
    }
    lastTick_ = read.tick;
    entry = std::move(read);
    return true;
}

void Reader::EndLine() {
    // Set before the checks, so text after a wrong end line is reported as well.
    stage_ = Stage::Ended;
    std::int64_t ticks = 0;
    if (tokens_.size() != 3 || !Whole(tokens_[1], ticks) || ticks < 0 || ticks > MostTicks ||
        !IsDigest(tokens_[2])) {
        Fail("expected 'end TICKS DIGEST'");
        return;
    }
    // An end at the same tick as the last entry is accepted. Just a line that passes this test too
    // fills end_.
    if (ticks < lastTick_) {
        Fail("the end at tick " + std::to_string(ticks) + " comes before tick " +
             std::to_string(lastTick_));
        return;
    }
    end_ = Ending{ticks, std::string(tokens_[2]), number_};
}

// Collects the entries, then reads what is left after an error so that the result lists the later
// ones too. The script is set when the whole text had no error, so callers never get half a
// replay.
ParseResult Parse(std::istream& in) {
    Reader reader(in);
    Script script;
    script.header = reader.Head();
    // The entry can be used again after the move because Entries assigns it whole.
    for (Entry entry; reader.Next(entry);) script.entries.push_back(std::move(entry));
    reader.ReadRest();
    ParseResult result;
    result.errors = reader.Errors();
    script.end = reader.End();
    if (!reader.Failed()) result.script = std::move(script);
    return result;
}

ParseResult Parse(std::string_view text) {
    std::istringstream in{std::string(text)};
    return Parse(in);
}

// Goes through the text as Parse does but keeps no entries, so memory does not grow with their
// number. An empty list means the text parses. The stream is used up afterwards, which is why File
// opens its file again.
std::vector<std::string> Check(std::istream& in) {
    Reader reader(in);
    for (Entry entry; reader.Next(entry);) {
    }
    reader.ReadRest();
    return reader.Errors();
}

}  // namespace Zorvello::Replay
