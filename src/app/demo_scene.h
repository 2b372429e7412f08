// A small scene that shows the renderer's features until the game takes over the program:
// 9-sliced panels at several sizes, radial fills, turned, mirrored and scaled sprites about their
// pivots, tints, alpha and nested clips.
#pragma once

#include "host/app.h"
#include "host/texture.h"

namespace Zorvello {

class DemoScene : public Host::AppHandler {
public:
    void Start(Host::App& app) override;
    void Frame(Host::App& app, const Host::FrameTime& time) override;
    void Back(Host::App& app) override { app.RequestQuit(); }

private:
    Host::TexturePtr panel_;
    Host::TexturePtr ring_;
    Host::TexturePtr arrow_;
};

}  // namespace Zorvello
