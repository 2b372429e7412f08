// Reading a stored document back into a GameState. Stored files are outside input: every value is
// type- and range-checked, and what the game never writes is refused rather than guessed at.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/save_document.h"
#include "model/tables.h"

namespace Zorvello {

namespace {

using Json = nlohmann::json;

constexpr int MaxDepth = 16;                   // the document itself nests five deep
constexpr std::int64_t MaxSequence = 1 << 30;  // leaves room for every id a game can issue
// Bounds far beyond anything a game reaches, and far enough below int overflow that the rules'
// int arithmetic (a house's 2 L + 3 cats, a bag of L + 1, the units on the ground) stays exact.
constexpr std::int64_t MaxLevel = 1000000;    // prices stop being finite within a thousand levels
constexpr std::int64_t MaxCarried = 1000000;  // far beyond any bag
constexpr std::int64_t MaxOnGround = 100000000;  // junk units over all piles

// Where in the document a value sits; built on the stack and turned into text only on failure.
struct Path {
    const Path* parent = nullptr;
    const char* key = nullptr;  // a member, or null for an array element
    std::size_t index = 0;

    Path Member(const char* name) const { return {this, name, 0}; }
    Path Element(std::size_t i) const { return {this, nullptr, i}; }
    std::string Text() const {
        std::vector<const Path*> chain;
        for (const Path* p = this; p->parent; p = p->parent) chain.push_back(p);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            if ((*it)->key) {
                if (!out.empty()) out += '.';
                out += (*it)->key;
            } else {
                out += '[' + std::to_string((*it)->index) + ']';
            }
        }
        return out.empty() ? "document" : out;
    }
};

struct Damaged {
    std::string what;
};

[[noreturn]] void Fail(const Path& at, const std::string& what) {
    throw Damaged{at.Text() + ": " + what};
}

std::int64_t Integer(const Json& v, std::int64_t lo, std::int64_t hi, const Path& at) {
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(hi)) Fail(at, "integer out of range");
        return static_cast<std::int64_t>(u);
    }
    if (!v.is_number_integer()) Fail(at, "expected an integer");
    auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) Fail(at, "integer out of range");
    return i;
}

// Always finite: the parser refuses a number that overflows a double, and JSON has no NaN.
double Number(const Json& v, const Path& at) {
    if (!v.is_number()) Fail(at, "expected a number");
    return v.get<double>();
}

void Read(const Json& v, int& out, const Path& at) {
    out = static_cast<int>(
        Integer(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), at));
}
void Read(const Json& v, std::uint32_t& out, const Path& at) {
    out = static_cast<std::uint32_t>(Integer(v, 0, std::numeric_limits<std::uint32_t>::max(), at));
}
void Read(const Json& v, std::int64_t& out, const Path& at) {
    out = Integer(v, std::numeric_limits<std::int64_t>::min(),
                  std::numeric_limits<std::int64_t>::max(), at);
}
void Read(const Json& v, double& out, const Path& at) {
    out = Number(v, at);
}
void Read(const Json& v, float& out, const Path& at) {
    double d = Number(v, at);
    // Below the midpoint between the largest float and 2^128 it still rounds to a finite float.
    if (std::fabs(d) >= 0x1.ffffffp127) Fail(at, "number out of range");
    out = static_cast<float>(d);
}
void Read(const Json& v, bool& out, const Path& at) {
    if (!v.is_boolean()) Fail(at, "expected true or false");
    out = v.get<bool>();
}
void Read(const Json& v, std::string& out, const Path& at) {
    if (!v.is_string()) Fail(at, "expected a string");
    out = v.get_ref<const std::string&>();
}

template <class T>
void ReadValue(const Json& v, T& out, const Path& at);

// Entries past the end are ignored; missing ones keep their defaults.
template <class T, std::size_t N>
void Read(const Json& v, std::array<T, N>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    for (std::size_t i = 0; i < N && i < v.size(); ++i) ReadValue(v[i], out[i], at.Element(i));
}

void Read(const Json& v, std::vector<std::string>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.assign(v.size(), std::string());
    for (std::size_t i = 0; i < v.size(); ++i) ReadValue(v[i], out[i], at.Element(i));
}

// The fields of one JSON object, read by name into a record.
class Object {
public:
    Object(const Json& v, const Path& at) : v_(v), at_(at) {
        if (!v.is_object()) Fail(at, "expected an object");
    }
    template <class T>
    const Object& operator()(const char* key, T& out) const {
        auto it = v_.find(key);
        if (it != v_.end()) ReadValue(*it, out, at_.Member(key));
        return *this;
    }

private:
    const Json& v_;
    const Path& at_;
};

void ReadRecord(const Json& v, Cargo& c, const Path& at) {
    Object(v, at)("item", c.item)("units", c.units)("type", c.type)("value", c.value)("carton",
                                                                                      c.carton);
}

void ReadRecord(const Json& v, Helper& h, const Path& at);

template <class T>
void ReadRecords(const Json& v, std::vector<T>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.assign(v.size(), T());
    for (std::size_t i = 0; i < v.size(); ++i) ReadRecord(v[i], out[i], at.Element(i));
}

void Read(const Json& v, std::vector<Cargo>& out, const Path& at) {
    ReadRecords(v, out, at);
}

void ReadRecord(const Json& v, Helper& h, const Path& at) {
    Object(v, at)("id", h.id)("type", h.type)("target", h.target)("phase", h.phase)("x", h.x)(
        "y", h.y)("wait", h.wait)("birthCooldown", h.birthCooldown)("hitUntil", h.hitUntil)(
        "liftUntil", h.liftUntil)("fightUntil", h.fightUntil)("hidden", h.hidden)("cargo", h.cargo);
}

void ReadRecord(const Json& v, Box& b, const Path& at) {
    Object(v, at)("id", b.id)("type", b.type)("size", b.size)("pile", b.pile)("slot", b.slot)(
        "x", b.x)("y", b.y)("anchorX", b.anchorX)("anchorY", b.anchorY)("resistance", b.resistance)(
        "wait", b.wait)("hitAt", b.hitAt)("born", b.born)("state", b.state)("owner", b.owner);
}

void ReadRecord(const Json& v, JunkPile& j, const Path& at) {
    Object(v, at)("id", j.id)("box", j.box)("type", j.type)("weight", j.weight)("units", j.units)(
        "item", j.item)("value", j.value)("x", j.x)("y", j.y)("owner", j.owner);
}

void ReadRecord(const Json& v, Rival& r, const Path& at) {
    Object(v, at)("id", r.id)("spot", r.spot)("hits", r.hits)("state", r.state)("target", r.target)(
        "x", r.x)("y", r.y)("tx", r.tx)("ty", r.ty)("arrived", r.arrived)("lastHit", r.lastHit)(
        "nextCheck", r.nextCheck)("fightUntil", r.fightUntil)("left", r.left)("threatened",
                                                                              r.threatened);
}

template <class T>
void Read(const Json& v, RecordList<T>& out, const Path& at) {
    if (!v.is_array()) Fail(at, "expected an array");
    out.clear();
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) ReadRecord(v[i], out.Add(), at.Element(i));
}

// Null (how a non-finite number is written) and absence both keep the default already in `out`.
template <class T>
void ReadValue(const Json& v, T& out, const Path& at) {
    if (!v.is_null()) Read(v, out, at);
}

void ReadState(const Json& v, GameState& s, const Path& at) {
    Object(v, at)("version", s.version)("market", s.market)("sequence", s.sequence)(
        "material", s.material)("size", s.size)("gems", s.gems)("rng", s.rng)("fish", s.fish)(
        "sold", s.sold)("time", s.time)("nextPancha", s.nextPancha)("nextRival", s.nextRival)(
        "panchaUntil", s.panchaUntil)("panchaStart", s.panchaStart)("saleUntil", s.saleUntil)(
        "speedUntil", s.speedUntil)("motorUntil", s.motorUntil)("shieldUntil", s.shieldUntil)(
        "neonUntil", s.neonUntil)("wheelAt", s.wheelAt)("wheelClaimAt", s.wheelClaimAt)(
        "guardUntil", s.guardUntil)("burstUntil", s.burstUntil)("autoIn", s.autoIn)(
        "panchaX", s.panchaX)("panchaY", s.panchaY)("panchaCredit", s.panchaCredit)(
        "wheelReward", s.wheelReward)("wheelOutfit", s.wheelOutfit)("lastReward", s.lastReward)(
        "savedUtc", s.savedUtc)("upgrades", s.upgrades)("houseLevels", s.houseLevels)(
        "purchases", s.purchases)("materialValues", s.materialValues)("classes", s.classes)(
        "materials", s.materials)("sizes", s.sizes)("equipped", s.equipped)("album", s.album)(
        "outfits", s.outfits)("helpers", s.helpers)("boxes", s.boxes)("junk", s.junk)(
        "rivals", s.rivals)("sound", s.sound)("haptics", s.haptics)(
        "reducedMotion", s.reducedMotion)("shopDirty", s.shopDirty)(
        "panchaGuarding", s.panchaGuarding)("shopSmileUntil", s.shopSmileUntil);
}

// The checks every save passes; failing them is another game's or another version's file.
bool Acceptable(const Json& doc) {
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != 14)
        return false;
    auto helpers = doc.find("helpers");
    if (helpers == doc.end() || helpers->is_null()) return false;
    auto sized = [&](const char* key, std::size_t n) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_array() && it->size() == n;
    };
    return sized("classes", CatClasses) && sized("equipped", CatClasses) &&
           sized("materialValues", MaterialCount);
}

// Codes the simulation uses as table indexes, counts and levels the rules do int arithmetic on,
// and ids, which must stay unique for claims and lookups to mean anything.
class Plausibility {
public:
    explicit Plausibility(const GameState& s) : s_(s) {}

    void Check() {
        Path root;
        Range(s_.market, 0, MaxLevel, root.Member("market"));
        Range(s_.sequence, 0, MaxSequence, root.Member("sequence"));
        Range(s_.gems, 0, std::numeric_limits<int>::max(), root.Member("gems"));
        if (s_.fish < 0) Fail(root.Member("fish"), "negative");
        Range(s_.wheelReward, -1, 7, root.Member("wheelReward"));
        Levels(s_.upgrades, root.Member("upgrades"));
        Levels(s_.houseLevels, root.Member("houseLevels"));
        Levels(s_.purchases, root.Member("purchases"));
        Levels(s_.materialValues, root.Member("materialValues"));
        Path helpers = root.Member("helpers"), boxes = root.Member("boxes");
        Helpers(helpers);
        Boxes(boxes);
        Path junk = root.Member("junk");
        std::int64_t onGround = 0;
        for (std::size_t i = 0; i < s_.junk.size(); ++i) {
            Path at = junk.Element(i);
            Range(s_.junk[i].type, 0, MaterialCount - 1, at.Member("type"));
            Range(s_.junk[i].units, std::numeric_limits<int>::min(), MaxOnGround,
                  at.Member("units"));
            onGround += std::max(0, s_.junk[i].units);
            Id(s_.junk[i].id, at.Member("id"));
        }
        Range(onGround, 0, MaxOnGround, junk);
        Path rivals = root.Member("rivals");
        for (std::size_t i = 0; i < s_.rivals.size(); ++i) {
            Path at = rivals.Element(i);
            Range(s_.rivals[i].spot, 0, 4, at.Member("spot"));
            Range(s_.rivals[i].state, RivalArriving, RivalFleeing, at.Member("state"));
            Range(s_.rivals[i].hits, 0, Rival::RivalHits, at.Member("hits"));
            Id(s_.rivals[i].id, at.Member("id"));
        }
    }

private:
    static void Range(std::int64_t v, std::int64_t lo, std::int64_t hi, const Path& at) {
        if (v < lo || v > hi) Fail(at, std::to_string(v) + " is out of range");
    }
    template <std::size_t N>
    static void Levels(const std::array<int, N>& levels, const Path& at) {
        for (std::size_t i = 0; i < N; ++i) Range(levels[i], 0, MaxLevel, at.Element(i));
    }
    void Id(int id, const Path& at) {
        Range(id, 1, s_.sequence, at);
        if (!ids_.insert(id).second) Fail(at, std::to_string(id) + " is used twice");
    }
    void Helpers(const Path& list) {
        for (std::size_t i = 0; i < s_.helpers.size(); ++i) {
            const Helper& h = s_.helpers[i];
            Path at = list.Element(i);
            Range(h.type, 0, CatClasses - 1, at.Member("type"));
            Id(h.id, at.Member("id"));
            std::int64_t carried = 0;
            Path cargo = at.Member("cargo");
            for (std::size_t k = 0; k < h.cargo.size(); ++k) {
                Path c = cargo.Element(k);
                Range(h.cargo[k].type, 0, MaterialCount - 1, c.Member("type"));
                Range(h.cargo[k].units, 0, MaxCarried, c.Member("units"));
                carried += h.cargo[k].units;
            }
            Range(carried, 0, MaxCarried, cargo);
        }
    }
    void Boxes(const Path& list) {
        if (s_.boxes.size() > MaxBoxes) Fail(list, "more boxes than the alley holds");
        std::vector<std::pair<int, int>> piles;  // pile id, boxes in it
        for (std::size_t i = 0; i < s_.boxes.size(); ++i) {
            const Box& b = s_.boxes[i];
            Path at = list.Element(i);
            Range(b.type, 0, MaterialCount - 1, at.Member("type"));
            if (SizeIndex(b.size) < 0)
                Fail(at.Member("size"), std::to_string(b.size) + " is no size");
            Range(b.state, BoxClosed, BoxOpen, at.Member("state"));
            Range(b.pile, 1, s_.sequence, at.Member("pile"));
            Id(b.id, at.Member("id"));
            auto it = std::find_if(piles.begin(), piles.end(),
                                   [&](const auto& p) { return p.first == b.pile; });
            if (it == piles.end()) it = piles.insert(piles.end(), {b.pile, 0});
            if (++it->second > PileCapacity)
                Fail(at.Member("pile"), "more boxes than a pile holds");
        }
    }

    const GameState& s_;
    std::unordered_set<int> ids_;
};

}  // namespace

ParsedSave ParseSaveDocument(std::string_view text) {
    ParsedSave result;
    try {
        bool tooDeep = false;
        Json doc = Json::parse(text, [&](int depth, Json::parse_event_t, Json&) {
            if (depth > MaxDepth) tooDeep = true;
            return !tooDeep;
        });
        if (tooDeep) throw Damaged{"nested too deeply"};
        if (doc.is_null()) return result;
        if (!doc.is_object()) throw Damaged{"not a save document"};
        if (!Acceptable(doc)) return result;
        GameState state;
        ReadState(doc, state, Path{});
        Plausibility(state).Check();
        result.state = std::move(state);
    } catch (const Damaged& d) {
        result.error = d.what;
    } catch (const std::exception& e) {  // nlohmann's parse errors, or no memory for a huge file
        result.error = e.what();
    }
    return result;
}

}  // namespace Zorvello
