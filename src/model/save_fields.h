/*
 * Hands a record's members to a callback one by one, each with its JSON key. In save_document.cpp,
 * WriteValue takes any type that has an overload here as an object and calls itself on each
 * member, so the lists in GameState lead back to the other overloads. The order of the calls is
 * the order of the keys in the text.
 */
#pragma once

// Every field of the save document, once, in document order: the writer and the reader both walk
// these lists, so a field added here is written and read alike. `f(key, field)` is called for each
// field of the record, const or not.

#include <concepts>
#include <type_traits>

#include "model/state.h"

namespace Zorvello {

// T keeps its const, so one overload serves both the const state being saved and a record being
// filled in.
template <class T, class R>
concept RecordOf = std::same_as<std::remove_const_t<T>, R>;

template <RecordOf<Cargo> T, class F>
void SaveFields(T& c, F&& f) {
    // The comma operator runs left to right, which function arguments would not guarantee, so the
    // key order is fixed.
    f("item", c.item), f("units", c.units), f("type", c.type), f("value", c.value);
    f("carton", c.carton);
}

template <RecordOf<Helper> T, class F>
void SaveFields(T& h, F&& f) {
    f("id", h.id), f("type", h.type), f("target", h.target), f("phase", h.phase);
    f("x", h.x), f("y", h.y), f("wait", h.wait), f("birthCooldown", h.birthCooldown);
    f("hitUntil", h.hitUntil), f("liftUntil", h.liftUntil), f("fightUntil", h.fightUntil);
    f("hidden", h.hidden), f("cargo", h.cargo);
}

template <RecordOf<Box> T, class F>
void SaveFields(T& b, F&& f) {
    f("id", b.id), f("type", b.type), f("size", b.size), f("pile", b.pile), f("slot", b.slot);
    f("x", b.x), f("y", b.y), f("anchorX", b.anchorX), f("anchorY", b.anchorY);
    f("resistance", b.resistance), f("wait", b.wait), f("hitAt", b.hitAt), f("born", b.born);
    f("state", b.state), f("owner", b.owner);
}

template <RecordOf<JunkPile> T, class F>
void SaveFields(T& j, F&& f) {
    // The box id may outlive its box, since selling a carton leaves its piles alone. Weight is the
    // size of that box.
    f("id", j.id), f("box", j.box), f("type", j.type), f("weight", j.weight);
    // Value is per unit with the material already applied: 5 coins at type 3 is stored as 40.
    f("units", j.units), f("item", j.item), f("value", j.value), f("x", j.x), f("y", j.y);
    f("owner", j.owner);
}

template <RecordOf<Rival> T, class F>
void SaveFields(T& r, F&& f) {
    f("id", r.id), f("spot", r.spot), f("hits", r.hits), f("state", r.state);
    f("target", r.target), f("x", r.x), f("y", r.y), f("tx", r.tx), f("ty", r.ty);
    f("arrived", r.arrived), f("lastHit", r.lastHit), f("nextCheck", r.nextCheck);
    f("fightUntil", r.fightUntil), f("left", r.left), f("threatened", r.threatened);
}

template <RecordOf<GameState> T, class F>
void SaveFields(T& s, F&& f) {
    // Sequence is the last id issued, so saving it keeps new ids clear of stored ones.
    f("version", s.version), f("market", s.market), f("sequence", s.sequence);
    f("material", s.material), f("size", s.size), f("gems", s.gems), f("rng", s.rng);
    f("fish", s.fish), f("sold", s.sold), f("time", s.time), f("nextPancha", s.nextPancha);
    f("nextRival", s.nextRival), f("panchaUntil", s.panchaUntil);
    // Until fields are moments on the saved clock, not durations: 12 seconds begun at time 100 is
    // stored as 112.
    f("panchaStart", s.panchaStart), f("saleUntil", s.saleUntil);
    f("speedUntil", s.speedUntil), f("motorUntil", s.motorUntil);
    f("shieldUntil", s.shieldUntil), f("neonUntil", s.neonUntil), f("wheelAt", s.wheelAt);
    f("wheelClaimAt", s.wheelClaimAt), f("guardUntil", s.guardUntil);
    f("burstUntil", s.burstUntil), f("autoIn", s.autoIn), f("panchaX", s.panchaX);
    f("panchaY", s.panchaY), f("panchaCredit", s.panchaCredit);
    f("wheelReward", s.wheelReward), f("wheelOutfit", s.wheelOutfit);
    // Upgrades are stored by position, so reordering the tracks would reassign saved levels.
    f("lastReward", s.lastReward), f("savedUtc", s.savedUtc), f("upgrades", s.upgrades);
    f("houseLevels", s.houseLevels), f("purchases", s.purchases);
    f("materialValues", s.materialValues), f("classes", s.classes);
    f("materials", s.materials), f("sizes", s.sizes), f("equipped", s.equipped);
    f("album", s.album), f("outfits", s.outfits), f("helpers", s.helpers);
    f("boxes", s.boxes), f("junk", s.junk), f("rivals", s.rivals), f("sound", s.sound);
    f("haptics", s.haptics), f("reducedMotion", s.reducedMotion);
    f("shopDirty", s.shopDirty), f("panchaGuarding", s.panchaGuarding);
    f("shopSmileUntil", s.shopSmileUntil);
}

}  // namespace Zorvello
