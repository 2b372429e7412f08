// Drives a UI tree the way a player would, for tests: find a node by its path of names, tap it,
// drag between points, read a text, step a virtual clock and take a screenshot.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/ui/canvas.h"

namespace Zorvello::Host {

class UiDriver {
public:
    explicit UiDriver(Canvas& canvas, double start = 0);

    // What one frame does; by default it clears the screen and runs the canvas's frame.
    std::function<void(double now, float dt)> frame;

    // A node by child names from the root, separated by '/'; null (logged) when absent.
    Node* Find(std::string_view path) const;
    // Down and up at the node's centre, in screen pixels; false when there is no such node.
    bool Tap(std::string_view path);
    void Tap(const Node& node);
    void Down(Vec2 screen, std::int64_t id = 0);
    void Move(Vec2 screen, std::int64_t id = 0);
    void Up(Vec2 screen, std::int64_t id = 0);
    // Down at `from`, `steps` moves to `to`, up there.
    void Drag(Vec2 from, Vec2 to, int steps = 8, std::int64_t id = 0);
    void Wheel(Vec2 screen, float steps);
    // The node's text, or the first text below it.
    std::optional<std::string> ReadText(std::string_view path) const;

    // Advances the virtual clock by dt and runs one frame.
    void Step(float dt);
    void Steps(int count, float dt);
    double Now() const { return now_; }
    // Draws a frame without advancing the clock and saves it as PNG.
    bool Screenshot(const std::string& file);

private:
    Canvas& canvas_;
    double now_;
};

}  // namespace Zorvello::Host
