#pragma once

// What the page's own scripts may ask of the screen in a browser build (web_nodes.cpp): where a
// node stands, by name, so a test taps what a player sees. The canvases enter and leave the list
// as they are made and destroyed.

namespace Zorvello::Host {

class Canvas;

namespace WebNodes {
void Add(Canvas& canvas);
void Remove(Canvas& canvas);
}  // namespace WebNodes

}  // namespace Zorvello::Host
