#pragma once

// What the page's own scripts may ask of the screen in a browser build (web_inspect.cpp): where a
// node stands, by name, so a test taps what a player sees. The canvases enter and leave the list
// as they are made and destroyed.

namespace Zorvello::Host {

class Canvas;

namespace WebInspect {
void Add(Canvas& canvas);
void Remove(Canvas& canvas);
}  // namespace WebInspect

}  // namespace Zorvello::Host
