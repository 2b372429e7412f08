// A small scene that shows the renderer's features until the game takes over the program:
// 9-sliced panels at several sizes, radial fills, turned, mirrored and scaled sprites about their
// pivots, tints, alpha and nested clips, with a caption and a tappable counter from the UI
// toolkit on top.
#pragma once

#include <memory>

#include "host/app.h"
#include "host/texture.h"
#include "host/ui/canvas.h"

namespace Zorvello {

class DemoScene : public Host::AppHandler {
public:
    void Start(Host::App& app) override;
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Back(Host::App& app) override { app.RequestQuit(); }
    void Pointer(Host::App&, const Host::PointerInput& input) override;

private:
    void DrawRenderer(Host::Renderer& r, const Host::FrameTime& time);

    Host::TexturePtr panel_;
    Host::TexturePtr ring_;
    Host::TexturePtr arrow_;
    std::unique_ptr<Host::Canvas> canvas_;
    int taps_ = 0;
};

}  // namespace Zorvello
