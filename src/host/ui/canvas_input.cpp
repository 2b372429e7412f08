// Pointer events, delivered the way retained UIs commonly do: the topmost pointer target under
// the pointer is pressed; each kind of event goes to the nearest node upward that handles it; a
// click is a press and a release on the same handler; a drag starts past a small threshold, goes
// to the nearest drag handler and cancels the click.
#include <algorithm>
#include <cmath>

#include "host/ui/canvas.h"
#include "host/ui/scroll.h"

namespace Zorvello::Host {
namespace {

// The pressed node hears both the press and the release.
bool TakesPress(const Node& n) {
    return n.press || (n.handlers && (n.handlers->down || n.handlers->up));
}
bool TakesExit(const Node& n) {
    return n.press || (n.handlers && n.handlers->exit);
}
bool TakesClick(const Node& n) {
    return n.press || (n.handlers && n.handlers->click);
}
bool TakesDrag(const Node& n) {
    return n.scrollView ||
           (n.handlers && (n.handlers->dragBegin || n.handlers->drag || n.handlers->dragEnd));
}
bool TakesScroll(const Node& n) {
    return n.scrollView || (n.handlers && n.handlers->scroll);
}

template <typename Pred>
Node* Nearest(Node* from, Pred takes) {
    // A null start gives null, so callers can pass a hit test's result straight in.
    for (Node* n = from; n; n = n->Parent()) {
        if (takes(*n)) return n;
    }
    return nullptr;
}

bool IsAncestorOrSelf(const Node* ancestor, const Node* of) {
    for (const Node* n = of; n; n = n->Parent()) {
        if (n == ancestor) return true;
    }
    return false;
}

// The press behaviour's own reactions.
void PressHeld(Node& node, Canvas& canvas, bool held) {
    Press& p = *node.press;
    if (held) {
        // A control that refuses the press stays unheld, which is how PointerDown knows not to
        // list it for repeating.
        if (!p.interactable) return;
        p.held = true;
        p.repeated = false;
        p.nextAt = canvas.Now() + Press::RepeatDelay;
        node.scale = {Press::PressedScale, Press::PressedScale};
    } else {
        // Leaving the node, starting a drag and lifting the pointer can each release the same
        // press; this makes heldChanged(false) fire once per hold.
        if (!p.held) return;
        p.held = false;
        node.scale = {1, 1};
    }
    if (p.heldChanged) p.heldChanged(held);
}

Vec2 LocalDelta(const Node& node, Vec2 screenDelta) {
    // Only the linear part of the inverse applies, as a movement has no origin: at scale 2, 10
    // screen pixels are 5 units.
    return node.World().Inverse().ApplyLinear(screenDelta);
}

}  // namespace

Canvas::PointerState* Canvas::State(std::int64_t id, bool create) {
    for (PointerState& s : pointers_) {
        if (s.inUse && s.id == id) return &s;
    }
    if (!create) return nullptr;
    for (PointerState& s : pointers_) {
        if (!s.inUse) {
            // Clears the handles and flags left by the pointer that used this slot before.
            s = PointerState{};
            s.inUse = true;
            s.id = id;
            return &s;
        }
    }
    return nullptr;  // more fingers than we follow: ignored
}

void Canvas::Pointer(const PointerInput& input) {
    LayOut();  // hit-test what the handlers built since the last frame
    if (input.kind == PointerInput::Kind::Wheel) return Wheel(input.position, input.wheel);
    // A release without a known pointer must not take a slot. A move may take one, so that a
    // hovering pointer has its entered node tracked before any press.
    PointerState* s = State(input.id, input.kind != PointerInput::Kind::Up);
    if (!s) return;
    switch (input.kind) {
        case PointerInput::Kind::Down:
            PointerDown(*s, input.position);
            break;
        case PointerInput::Kind::Move:
            PointerMove(*s, input.position);
            break;
        case PointerInput::Kind::Up:
            PointerUp(*s, input.position);
            break;
        case PointerInput::Kind::Wheel:
            break;
    }
}

Node* Canvas::HitTest(Vec2 screen) {
    return HitTest(*root_, screen);
}

Node* Canvas::HitTest(Node& node, Vec2 screen) {
    if (!node.active) return nullptr;
    const bool inside = node.ContainsScreenPoint(screen);
    if (node.clip && !inside) return nullptr;
    // Later children are drawn over earlier ones, so they are tested first, and the node itself
    // comes last because it lies beneath them. Children outside the node's rectangle can still be
    // hit unless it clips.
    for (auto it = node.children_.rbegin(); it != node.children_.rend(); ++it) {
        if (Node* hit = HitTest(**it, screen)) return hit;
    }
    return node.raycast && inside ? &node : nullptr;
}

void Canvas::Enter(PointerState& s, Node* now, const PointerEvent& e) {
    Node* before = s.entered.Get();
    if (before == now) return;
    // Stored before any handler runs, so a handler that sends further pointer input finds the new
    // target already in place.
    s.entered = now ? now->Handle() : NodeHandle();
    // Everything the pointer has left, from the old target upward, hears of it.
    std::vector<NodeHandle> left;
    // Moving from A/B/C to A/D tells C and then B, but not A, which the pointer is still within.
    // Handles are gathered first because an exit handler may destroy nodes further up the chain.
    for (Node* n = before; n; n = n->Parent()) {
        if (!IsAncestorOrSelf(n, now) && TakesExit(*n)) left.push_back(n->Handle());
    }
    for (const NodeHandle& h : left) {
        Node* n = h.Get();
        if (!n) continue;
        if (n->handlers && n->handlers->exit) n->handlers->exit(e);
        // Looked up again, since the exit handler may have destroyed the node.
        if ((n = h.Get()) && n->press) PressHeld(*n, *this, false);
    }
}

void Canvas::ExitAll(PointerState& s, const PointerEvent& e) {
    Enter(s, nullptr, e);
}

void Canvas::PointerDown(PointerState& s, Vec2 at) {
    const PointerEvent e{s.id, at, {0, 0}, at};
    Node* target = HitTest(at);
    Enter(s, target, e);
    s.pressed = true;
    s.dragging = false;
    s.pressPosition = s.last = at;
    // The three searches are independent: on a button inside a scroll view, the button takes the
    // press and the click while the scroll view takes the drag.
    Node* down = Nearest(target, TakesPress);
    Node* click = Nearest(target, TakesClick);
    Node* drag = Nearest(target, TakesDrag);
    s.down = down ? down->Handle() : NodeHandle();
    s.click = click ? click->Handle() : NodeHandle();
    s.drag = drag ? drag->Handle() : NodeHandle();
    s.clickable = click != nullptr;
    if (!down) return;
    if (down->handlers && down->handlers->down) down->handlers->down(e);
    // The handler may have destroyed the node, so it is resolved again before its press is
    // touched.
    if ((down = s.down.Get()) && down->press) {
        PressHeld(*down, *this, true);
        if (down->press->held) held_.push_back(s.down);
    }
}

void Canvas::PointerMove(PointerState& s, Vec2 at) {
    const PointerEvent e{s.id, at, at - s.last, s.pressPosition};
    s.last = at;
    // Runs with or without a press, so hovering reports exits too. Sliding off a control releases
    // its hold but leaves the click possible, so coming back before the release still clicks.
    Enter(s, HitTest(at), e);
    if (!s.pressed) return;
    Node* drag = s.drag.Get();
    if (!drag) return;
    if (!s.dragging) {
        const Vec2 moved = at - s.pressPosition;
        // The threshold is in canvas units and the movement in pixels: 5 units at scale 2 means 10
        // pixels.
        if (std::hypot(moved.x, moved.y) < dragThreshold * Scale()) return;
        s.dragging = true;
        s.clickable = false;
        // A drag is not a press: the control under the finger lets go.
        if (Node* down = s.down.Get(); down && down->press) PressHeld(*down, *this, false);
        if ((drag = s.drag.Get()) && drag->scrollView) {
            if (Node* content = drag->scrollView->content.Get()) {
                // The position at the start of the drag is the base for each later move.
                drag->scrollView->dragStartY = content->position.y;
            }
        }
        if (drag && drag->handlers && drag->handlers->dragBegin) drag->handlers->dragBegin(e);
    }
    if (!(drag = s.drag.Get())) return;
    if (drag->scrollView) {
        if (Node* content = drag->scrollView->content.Get()) {
            // Computed from the whole distance since the press and not added up move by move.
            // After the content is clamped at an end, it therefore starts back only once the
            // pointer has returned past the point where it stopped.
            content->position.y =
                drag->scrollView->dragStartY + LocalDelta(*drag, at - s.pressPosition).y;
            ClampScroll(*drag);
        }
    }
    if (drag->handlers && drag->handlers->drag) drag->handlers->drag(e);
}

void Canvas::PointerUp(PointerState& s, Vec2 at) {
    const PointerEvent e{s.id, at, at - s.last, s.pressPosition};
    s.last = at;
    if (s.pressed) {
        s.pressed = false;
        if (s.dragging) {
            s.dragging = false;
            Node* drag = s.drag.Get();
            // The order on release is drag end, then up, then click. Each step resolves its handle
            // anew, because the one before may have destroyed nodes.
            if (drag && drag->handlers && drag->handlers->dragEnd) drag->handlers->dragEnd(e);
        }
        if (Node* down = s.down.Get()) {
            if (down->handlers && down->handlers->up) down->handlers->up(e);
            if ((down = s.down.Get()) && down->press) PressHeld(*down, *this, false);
        }
        Node* click = s.click.Get();
        // The hit test is repeated at the release point, and the nearest click handler there must
        // be the one that was pressed. Releasing on another child of the same button still counts.
        if (s.clickable && click && Nearest(HitTest(at), TakesClick) == click) {
            if (click->handlers && click->handlers->click) click->handlers->click(e);
            if ((click = s.click.Get()) && click->press) {
                const Press& p = *click->press;
                // A hold that has already repeated has fired its clicks from Update, so the
                // release adds none.
                if (p.interactable && !p.repeated && p.click) p.click();
            }
        }
        s.down = s.click = s.drag = NodeHandle();
    }
    // A lifted finger leaves whatever it was on; the mouse stays where it is.
    if (s.id != -1) {
        // The exits run while the slot is still taken, so input sent from a handler cannot claim
        // it for another pointer.
        ExitAll(s, e);
        s.inUse = false;
    }
}

void Canvas::Wheel(Vec2 at, float steps) {
    Node* target = Nearest(HitTest(at), TakesScroll);
    if (!target) return;
    // A node with both a scroll view and a scroll handler gets both: the view moves first, then
    // the handler receives the raw steps.
    if (target->scrollView) ScrollBy(*target, steps * target->scrollView->wheelSensitivity);
    if (target->handlers && target->handlers->scroll) target->handlers->scroll(steps);
}

}  // namespace Zorvello::Host
