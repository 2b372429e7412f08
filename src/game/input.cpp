// Taps on the alley: the layout's pointer catcher hands the field point here as the finger goes
// down, and the tap goes to the first thing that wants it (tap_rules.h).

#include "game/purro_game.h"
#include "game/tap_rules.h"
#include "host/log.h"

namespace Zorvello {

void PurroGame::TapWorld(Point p) {
    if (!Model) return;
    const Alley::TapChoice choice = Alley::ChooseTap(*Model, p, FieldAspect());
    bool accepted = false;
    switch (choice.kind) {
        case Alley::TapKind::Nothing:
            return;
        case Alley::TapKind::Can:
            TapCan();
            return;
        case Alley::TapKind::Repel:
            accepted = Model->Repel(choice.id);
            break;
        case Alley::TapKind::Recruit:
            accepted = Model->Recruit(static_cast<int>(choice.id));
            break;
        case Alley::TapKind::SellJunk:
            accepted = Model->SellJunk(choice.id, 1);
            break;
        case Alley::TapKind::SellCarton:
            accepted = Model->SellCarton(choice.id);
            break;
        case Alley::TapKind::Hit:
            accepted = Model->Hit(choice.id, 1, -1);
            break;
    }
    if (accepted) Feedback();
}

void PurroGame::TapCan() {
    if (!Model) return;
    if (Model->DispenseFromCan()) {
        Host::LogInfo("PURRO_CAN a box drops, boxes " + std::to_string(Model->S.boxes.size()));
        shakeAt = Model->S.time;
        Feedback();
        if (Audio) Audio->Play("can_tap", 1);
    } else {
        Host::LogInfo("PURRO_CAN refused");
        if (Audio) Audio->Play("deny", 0.6f);
    }
}

}  // namespace Zorvello
