/*
 * Builds a model with its caches in place, finds boxes and piles by id, and switches settings. The
 * public lookups mark their list as changed even when the id is missing, which outdates whatever
 * was kept for the old count. PileById leaves that count alone.
 */
#include "model/model.h"

#include <new>
#include <utility>

#include "model/kept.h"

namespace Zorvello {

// Made warm enough that a drop and a delivery allocate nothing.
PurroModel::Kept::Kept() {
    pileScratch.reserve(MaxBoxes);
    // Up to three entries are repeated to fill a multiple of four: 5 anchors take 8.
    anchorXs.reserve(MaxBoxes + 3);
    anchorYs.reserve(MaxBoxes + 3);
    spareTexts.reserve(MaxSpareTexts);
}

PurroModel::Caches::Caches() {
    static_assert(sizeof(Kept) <= Room && alignof(Kept) <= 64,
                  "the model's caches outgrew the room model.h keeps for them");
    kept_ = new (storage_) Kept();
}
PurroModel::Caches::Caches(const Caches& other) {
    // Built in this object's own storage; a memberwise copy would leave kept_ pointing into the
    // other's.
    kept_ = new (storage_) Kept(*other.kept_);
}
PurroModel::Caches::Caches(Caches&& other) noexcept {
    kept_ = new (storage_) Kept(std::move(*other.kept_));
}
PurroModel::Caches& PurroModel::Caches::operator=(const Caches& other) {
    *kept_ = *other.kept_;
    return *this;
}
PurroModel::Caches& PurroModel::Caches::operator=(Caches&& other) noexcept {
    *kept_ = std::move(*other.kept_);
    return *this;
}
PurroModel::Caches::~Caches() {
    // storage_ is raw bytes, so nothing else would free the vectors held in the Kept.
    kept_->~Kept();
}

PurroModel::PurroModel(ContentCatalog catalog, std::optional<GameState> state)
    : Catalog(std::move(catalog)) {
    if (state) {
        S = std::move(*state);
    } else {
        S = GameState();
        AddHelper(0);
        Dispense(-1);
    }
    Validate();
}

Box* PurroModel::FindBox(Id id) {
    Box* box = BoxById(id);
    S.boxes.Touch();  // the caller may change the box
    return box;
}

JunkPile* PurroModel::FindJunk(Id id) {
    JunkPile* pile = PileById(id);
    S.junk.Touch();  // the caller may change the pile: the kept tables read the list again
    return pile;
}

JunkPile* PurroModel::PileById(Id id) {
    if (kept_->piles.Describes(S.junk)) return kept_->piles.Find(id);
    // Untracked, since a tracked read would count as a change to the list.
    for (std::size_t i = 0; i < S.junk.size(); ++i)
        if (S.junk.Untracked(i).id == id) return &S.junk.Untracked(i);
    return nullptr;
}

bool PurroModel::DoSetSetting(int setting, bool on) {
    switch (setting) {
        case SettingSound: S.sound = on; return true;
        case SettingHaptics: S.haptics = on; return true;
        case SettingReducedMotion: S.reducedMotion = on; return true;
        default: return false;
    }
}

}  // namespace Zorvello
