// Taps on the alley: the field's pointer catcher hands the field point here as the finger goes
// down, and the tap goes to the first thing that wants it (tap_rules.h).

#include <algorithm>

#include "host/log.h"
#include "presentation/tap_rules.h"
#include "ui/alley_view.h"

namespace Zorvello {

// Turns a screen point into field units, the inverse of the scaling Reconcile applies to
// positions: a local x of 100 on a field 400 wide becomes a quarter of FieldSize.x.
Point AlleyView::FieldTap(Host::Vec2 screen) const {
    if (!field_) return {0, 0};
    const Host::Vec2 local = field_->ScreenToLocal(screen);
    const Host::Vec2 size = field_->RectSize();
    // The floor keeps a field of zero size from dividing by zero.
    return {local.x / std::max(1e-6f, size.x) * FieldSize.x,
            local.y / std::max(1e-6f, size.y) * FieldSize.y};
}

void AlleyView::Tap(Point p) {
    const Alley::TapChoice choice = Alley::ChooseTap(model, p, FieldAspect());
    bool accepted = false;
    switch (choice.kind) {
        case Alley::TapKind::Nothing:
            return;
        case Alley::TapKind::Can:
            // Returns rather than breaks, as TapCan gives its own buzz and sound.
            TapCan();
            return;
        case Alley::TapKind::Repel:
            accepted = model.Repel(choice.id);
            break;
        case Alley::TapKind::Recruit:
            // For this kind the choice's id carries the argument of Recruit, which takes an int.
            accepted = model.Recruit(static_cast<int>(choice.id));
            break;
        case Alley::TapKind::SellJunk:
            accepted = model.SellJunk(choice.id, 1);
            break;
        case Alley::TapKind::SellCarton:
            accepted = model.SellCarton(choice.id);
            break;
        case Alley::TapKind::Hit:
            accepted = model.Hit(choice.id, 1, -1);
            break;
    }
    // A refusal by the model gets no buzz.
    if (accepted) host.Buzz();
}

void AlleyView::TapCan() {
    if (model.DispenseFromCan()) {
        Host::LogInfo("PURRO_CAN a box drops, boxes " + std::to_string(model.S.boxes.size()));
        // Stamped in the model's time, not the clock's.
        shakeAt_ = model.S.time;
        host.Buzz();
        host.Play("can_tap");
    } else {
        Host::LogInfo("PURRO_CAN refused");
        host.Play("deny", 0.6f);
    }
}

}  // namespace Zorvello
