#include "model/model.h"

#include <utility>

namespace Zorvello {

PurroModel::PurroModel(ContentCatalog catalog, std::optional<GameState> state)
    : Catalog(std::move(catalog)) {
    pileScratch_.reserve(MaxBoxes);
    anchorXs_.reserve(MaxBoxes + 3);
    anchorYs_.reserve(MaxBoxes + 3);
    spareTexts_.reserve(MaxSpareTexts);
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
    if (piles_.Describes(S.junk)) return piles_.Find(id);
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
