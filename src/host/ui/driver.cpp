/*
 * Plays pointer input and frames into a canvas under a virtual clock. Taps, drags and wheel steps
 * become PointerInput values for Canvas::Pointer, so they pass through the canvas's own hit
 * testing and event delivery. The clock moves only in Step, which then calls the replaceable frame
 * function with the new time.
 */
#include "host/ui/driver.h"

#include "host/log.h"

namespace Zorvello::Host {
namespace {

const Text* FirstText(const Node& node) {
    // The node's own text wins, even when it is empty; otherwise the children are searched depth
    // first in order.
    if (node.text) return node.text.get();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        if (const Text* t = FirstText(*node.Child(i))) return t;
    }
    return nullptr;
}

}  // namespace

UiDriver::UiDriver(Canvas& canvas, double start) : canvas_(canvas), now_(start) {
    // The default frame captures this driver's address, so it must not outlive the driver or be
    // copied into another one.
    frame = [this](double now, float) {
        canvas_.GetRenderer().Clear({0, 0, 0, 1});
        canvas_.Frame(now);
    };
}

Node* UiDriver::Find(std::string_view path) const {
    Node* node = canvas_.Root().FindPath(path);
    if (!node) LogWarning("No node at " + std::string(path));
    return node;
}

bool UiDriver::Tap(std::string_view path) {
    canvas_.LayOut();
    const Node* node = Find(path);
    if (node) Tap(*node);
    return node != nullptr;
}

void UiDriver::Tap(const Node& node) {
    canvas_.LayOut();
    // The tap lands on whatever is topmost at this point, so a node covered by another target does
    // not receive it.
    const Vec2 at = node.ScreenCenter();
    Down(at);
    Up(at);
}

void UiDriver::Down(Vec2 screen, std::int64_t id) {
    canvas_.Pointer({PointerInput::Kind::Down, id, screen, 0});
}

void UiDriver::Move(Vec2 screen, std::int64_t id) {
    canvas_.Pointer({PointerInput::Kind::Move, id, screen, 0});
}

void UiDriver::Up(Vec2 screen, std::int64_t id) {
    canvas_.Pointer({PointerInput::Kind::Up, id, screen, 0});
}

void UiDriver::Drag(Vec2 from, Vec2 to, int steps, std::int64_t id) {
    Down(from, id);
    for (int i = 1; i <= steps; ++i) {
        // Four steps give 0.25, 0.5, 0.75 and 1, so the last move lands on the end point. With
        // zero steps there is no move, and so no drag begins.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t, id);
    }
    Up(to, id);
}

void UiDriver::Wheel(Vec2 screen, float steps) {
    canvas_.Pointer({PointerInput::Kind::Wheel, -1, screen, steps});
}

std::optional<std::string> UiDriver::ReadText(std::string_view path) const {
    const Node* node = Find(path);
    const Text* text = node ? FirstText(*node) : nullptr;
    if (!text) return std::nullopt;
    return text->value;
}

void UiDriver::Step(float dt) {
    now_ += dt;
    frame(now_, dt);
}

void UiDriver::Steps(int count, float dt) {
    for (int i = 0; i < count; ++i) Step(dt);
}

bool UiDriver::Screenshot(const std::string& file) {
    frame(now_, 0);
    return canvas_.GetRenderer().SaveScreenshot(file);
}

}  // namespace Zorvello::Host
