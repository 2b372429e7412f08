#include "model/save_document.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Zorvello {

namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    void Open() {
        out_ += '{';
        first_ = true;
    }
    void Close() {
        out_ += '}';
        first_ = false;
    }
    void Key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void Int(long long v) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out_.append(buf, r.ptr);
    }
    void Double(double v) {
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        if (v == 0 && std::signbit(v)) {
            out_ += "-0.0";  // "-0" would read back as the integer 0 and lose the sign
            return;
        }
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back exactly
        out_.append(buf, r.ptr);
    }
    // The shortest float form, unless reading it back as a double and rounding to float could
    // land elsewhere; then the exact double value of the float.
    void Float(float v) {
        if (!std::isfinite(v)) {
            out_ += "null";
            return;
        }
        if (v == 0) return Double(static_cast<double>(v));
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        *r.ptr = '\0';
        if (static_cast<float>(std::strtod(buf, nullptr)) == v) {
            out_.append(buf, r.ptr);
        } else {
            Double(static_cast<double>(v));
        }
    }
    void Bool(bool v) { out_ += v ? "true" : "false"; }
    void String(const std::string& v) {
        // nlohmann's dump escapes exactly as JSON requires; invalid UTF-8 is replaced, not thrown.
        out_ += nlohmann::json(v).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    template <class T, class F>
    void Array(const T& items, F each) {
        out_ += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first) out_ += ',';
            first = false;
            first_ = true;
            each(item);
        }
        out_ += ']';
        first_ = false;
    }

private:
    std::string& out_;
    bool first_ = true;
};

void WriteCargo(Writer& w, const Cargo& c) {
    w.Open();
    w.Key("item"), w.String(c.item);
    w.Key("units"), w.Int(c.units);
    w.Key("type"), w.Int(c.type);
    w.Key("value"), w.Double(c.value);
    w.Key("carton"), w.Bool(c.carton);
    w.Close();
}

void WriteHelper(Writer& w, const Helper& h) {
    w.Open();
    w.Key("id"), w.Int(h.id);
    w.Key("type"), w.Int(h.type);
    w.Key("target"), w.Int(h.target);
    w.Key("phase"), w.Int(h.phase);
    w.Key("x"), w.Float(h.x);
    w.Key("y"), w.Float(h.y);
    w.Key("wait"), w.Float(h.wait);
    w.Key("birthCooldown"), w.Float(h.birthCooldown);
    w.Key("hitUntil"), w.Double(h.hitUntil);
    w.Key("liftUntil"), w.Double(h.liftUntil);
    w.Key("fightUntil"), w.Double(h.fightUntil);
    w.Key("hidden"), w.Bool(h.hidden);
    w.Key("cargo"), w.Array(h.cargo, [&](const Cargo& c) { WriteCargo(w, c); });
    w.Close();
}

void WriteBox(Writer& w, const Box& b) {
    w.Open();
    w.Key("id"), w.Int(b.id);
    w.Key("type"), w.Int(b.type);
    w.Key("size"), w.Int(b.size);
    w.Key("pile"), w.Int(b.pile);
    w.Key("slot"), w.Int(b.slot);
    w.Key("x"), w.Float(b.x);
    w.Key("y"), w.Float(b.y);
    w.Key("anchorX"), w.Float(b.anchorX);
    w.Key("anchorY"), w.Float(b.anchorY);
    w.Key("resistance"), w.Float(b.resistance);
    w.Key("wait"), w.Float(b.wait);
    w.Key("hitAt"), w.Double(b.hitAt);
    w.Key("born"), w.Double(b.born);
    w.Key("state"), w.Int(b.state);
    w.Key("owner"), w.Int(b.owner);
    w.Close();
}

void WriteJunk(Writer& w, const JunkPile& j) {
    w.Open();
    w.Key("id"), w.Int(j.id);
    w.Key("box"), w.Int(j.box);
    w.Key("type"), w.Int(j.type);
    w.Key("weight"), w.Int(j.weight);
    w.Key("units"), w.Int(j.units);
    w.Key("item"), w.String(j.item);
    w.Key("value"), w.Double(j.value);
    w.Key("x"), w.Float(j.x);
    w.Key("y"), w.Float(j.y);
    w.Key("owner"), w.Int(j.owner);
    w.Close();
}

void WriteRival(Writer& w, const Rival& r) {
    w.Open();
    w.Key("id"), w.Int(r.id);
    w.Key("spot"), w.Int(r.spot);
    w.Key("hits"), w.Int(r.hits);
    w.Key("state"), w.Int(r.state);
    w.Key("target"), w.Int(r.target);
    w.Key("x"), w.Float(r.x);
    w.Key("y"), w.Float(r.y);
    w.Key("tx"), w.Float(r.tx);
    w.Key("ty"), w.Float(r.ty);
    w.Key("arrived"), w.Double(r.arrived);
    w.Key("lastHit"), w.Double(r.lastHit);
    w.Key("nextCheck"), w.Double(r.nextCheck);
    w.Key("fightUntil"), w.Double(r.fightUntil);
    w.Key("left"), w.Bool(r.left);
    w.Key("threatened"), w.Bool(r.threatened);
    w.Close();
}

}  // namespace

std::string SaveDocument(const GameState& s) {
    std::string out;
    out.reserve(4096 + 160 * (s.helpers.size() + s.boxes.size() + s.junk.size()));
    Writer w(out);
    auto ints = [&](int v) { w.Int(v); };
    auto bools = [&](bool v) { w.Bool(v); };
    auto strings = [&](const std::string& v) { w.String(v); };
    w.Open();
    w.Key("version"), w.Int(s.version);
    w.Key("market"), w.Int(s.market);
    w.Key("sequence"), w.Int(s.sequence);
    w.Key("material"), w.Int(s.material);
    w.Key("size"), w.Int(s.size);
    w.Key("gems"), w.Int(s.gems);
    w.Key("rng"), w.Int(s.rng);
    w.Key("fish"), w.Double(s.fish);
    w.Key("sold"), w.Double(s.sold);
    w.Key("time"), w.Double(s.time);
    w.Key("nextPancha"), w.Double(s.nextPancha);
    w.Key("nextRival"), w.Double(s.nextRival);
    w.Key("panchaUntil"), w.Double(s.panchaUntil);
    w.Key("panchaStart"), w.Double(s.panchaStart);
    w.Key("saleUntil"), w.Double(s.saleUntil);
    w.Key("speedUntil"), w.Double(s.speedUntil);
    w.Key("motorUntil"), w.Double(s.motorUntil);
    w.Key("shieldUntil"), w.Double(s.shieldUntil);
    w.Key("neonUntil"), w.Double(s.neonUntil);
    w.Key("wheelAt"), w.Double(s.wheelAt);
    w.Key("wheelClaimAt"), w.Double(s.wheelClaimAt);
    w.Key("guardUntil"), w.Double(s.guardUntil);
    w.Key("burstUntil"), w.Double(s.burstUntil);
    w.Key("autoIn"), w.Float(s.autoIn);
    w.Key("panchaX"), w.Float(s.panchaX);
    w.Key("panchaY"), w.Float(s.panchaY);
    w.Key("panchaCredit"), w.Float(s.panchaCredit);
    w.Key("wheelReward"), w.Int(s.wheelReward);
    w.Key("wheelOutfit"), w.String(s.wheelOutfit);
    w.Key("lastReward"), w.String(s.lastReward);
    w.Key("savedUtc"), w.Int(s.savedUtc);
    w.Key("upgrades"), w.Array(s.upgrades, ints);
    w.Key("houseLevels"), w.Array(s.houseLevels, ints);
    w.Key("purchases"), w.Array(s.purchases, ints);
    w.Key("materialValues"), w.Array(s.materialValues, ints);
    w.Key("classes"), w.Array(s.classes, bools);
    w.Key("materials"), w.Array(s.materials, bools);
    w.Key("sizes"), w.Array(s.sizes, bools);
    w.Key("equipped"), w.Array(s.equipped, strings);
    w.Key("album"), w.Array(s.album, strings);
    w.Key("outfits"), w.Array(s.outfits, strings);
    w.Key("helpers"), w.Array(s.helpers, [&](const Helper& h) { WriteHelper(w, h); });
    w.Key("boxes"), w.Array(s.boxes, [&](const Box& b) { WriteBox(w, b); });
    w.Key("junk"), w.Array(s.junk, [&](const JunkPile& j) { WriteJunk(w, j); });
    w.Key("rivals"), w.Array(s.rivals, [&](const Rival& r) { WriteRival(w, r); });
    w.Key("sound"), w.Bool(s.sound);
    w.Key("haptics"), w.Bool(s.haptics);
    w.Key("reducedMotion"), w.Bool(s.reducedMotion);
    w.Key("shopDirty"), w.Bool(s.shopDirty);
    w.Key("panchaGuarding"), w.Bool(s.panchaGuarding);
    w.Key("shopSmileUntil"), w.Double(s.shopSmileUntil);
    w.Close();
    return out;
}

}  // namespace Zorvello
