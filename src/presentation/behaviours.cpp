// The kit's two pointer behaviours besides Press (which the host's toolkit provides): dragging the
// menu sheet down to close it, and an action on pointer down.

#include "presentation/kit.h"

namespace Zorvello {

std::shared_ptr<Kit::SheetDrag> Kit::SheetDrag::Attach(Node& strip, Node& sheet,
                                                       std::function<void()> close) {
    auto drag = std::make_shared<SheetDrag>();
    drag->sheet = sheet.Handle();
    drag->close = std::move(close);
    Host::Handlers& h = strip.GetHandlers();
    h.dragBegin = [drag](const Host::PointerEvent&) {
        if (Node* s = drag->sheet.Get()) drag->start = s->position.y;
    };
    h.drag = [drag](const Host::PointerEvent& e) {
        Node* s = drag->sheet.Get();
        if (!s) return;
        // Screen pixels into the units the sheet's position is measured in.
        const Node* parent = s->Parent();
        const float dy = parent ? parent->World().Inverse().ApplyLinear(e.delta).y : e.delta.y;
        s->position.y = std::max(drag->start, s->position.y + dy);
    };
    h.dragEnd = [drag](const Host::PointerEvent&) {
        Node* s = drag->sheet.Get();
        if (!s) return;
        if (s->position.y - drag->start > CloseDistance) {
            if (drag->close) drag->close();
        } else {
            s->position.y = drag->start;
        }
    };
    return drag;
}

void Kit::PointerAction::Attach(Node& element,
                                std::function<void(const Host::PointerEvent&)> action) {
    element.GetHandlers().down = std::move(action);
}

}  // namespace Zorvello
