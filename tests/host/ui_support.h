// A headless canvas of 390 x 844 pixels (one pixel per canvas unit) for toolkit tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/resources.h"
#include "host/ui/canvas.h"
#include "host/ui/driver.h"
#include "pixel_support.h"

namespace Zorvello::Host {

class UiTest : public ::testing::Test {
protected:
    // A width other than 390 changes the scale: 780 gives two pixels per unit.
    explicit UiTest(int width = 390, int height = 844)
        : renderer_(Renderer::Headless(width, height)),
          resources_(PURRO_DEFAULT_ASSETS),
          canvas_(*renderer_, resources_),
          driver_(canvas_) {}

    Node& Root() { return canvas_.Root(); }
    Node* Rect(Node& parent, const char* name, float x, float y, float w, float h) {
        Node* n = parent.AddChild(name);
        n->SetRect(x, y, w, h);
        return n;
    }
    Node* Target(Node& parent, const char* name, float x, float y, float w, float h) {
        Node* n = Rect(parent, name, x, y, w, h);
        // Hit testing passes over nodes without this flag, so plain Rect() nodes let pointers
        // through.
        n->raycast = true;
        return n;
    }

    // The order matters: the canvas is built on the renderer and the resources, and the driver on
    // the canvas, and destruction runs in reverse.
    std::unique_ptr<Renderer> renderer_;
    Resources resources_;
    Canvas canvas_;
    UiDriver driver_;
};

}  // namespace Zorvello::Host
